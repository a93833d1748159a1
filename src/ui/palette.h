#pragma once

#include <QColor>
#include <QString>
#include <algorithm>
#include <array>
#include <vector>

// The colours of the interface, each named once. The style sheet (theme.cpp) is
// generated from these names; screens choose a look by role or tone (theme.h),
// never by a colour of their own. A colour a screen states for itself gets a
// name here first.
namespace plumaris::ui {

struct Palette {
    const char* bg = "#f6f3ee";
    const char* surface = "#fffdf9";
    const char* card = "#fffaf2";
    const char* sidebar = "#eadfca";
    const char* sidebar_dark = "#d8c4a1";
    const char* border = "#d7c5a3";
    const char* border_soft = "#e8dcc7";
    const char* text = "#2f2415";
    const char* muted = "#78664a";
    const char* primary = "#b88a44";
    const char* primary_hover = "#a97a35";
    const char* secondary = "#efe4d2";
    const char* secondary_hover = "#e3d4bc";
    const char* danger = "#b4544c";
    const char* danger_hover = "#9f443d";
    const char* success_bg = "#e8f5ea";
    const char* success_fg = "#235423";
    const char* warning_bg = "#f8efd8";
    const char* warning_fg = "#6b4d12";
    const char* error_bg = "#f8e6e6";
    const char* error_fg = "#7a2323";
    const char* neutral_bg = "#efefef";
    const char* neutral_fg = "#4b4b4b";
    const char* status = "#f2eadb";
    const char* status_border = "#dcc9a4";
    // The grey of the pair and clutch screens' information lines, and of their hints.
    const char* info_text = "#555555";
    const char* hint_text = "#666666";
    // The clutch rows by state: young to create, overdue, hatching soon, in
    // progress, closed, empty.
    const char* clutch_pending_creation = "#fff1cf";
    const char* clutch_overdue = "#ffd9d9";
    const char* clutch_hatching_soon = "#fff6cc";
    const char* clutch_active = "#eef7ea";
    const char* clutch_closed = "#edf2ff";
    const char* clutch_empty = "#f4f4f4";
};

inline constexpr Palette PALETTE{};

inline constexpr const char* WHITE = "#ffffff";
// The text of a disabled primary or danger button.
inline constexpr const char* ON_ACCENT_DISABLED = "#f8f3ec";
// The ring around the button that has the keyboard focus.
inline constexpr const char* FOCUS_RING = PALETTE.text;

// The circle of the status bar, by state.
struct StatusLight {
    const char* fill;
    const char* outline;
};
struct StatusLights {
    StatusLight ready{"#5f8f2f", "#4d7525"};
    StatusLight success{"#3d8b3d", "#2d6b2d"};
    StatusLight warning{"#c0902f", "#9a7222"};
    StatusLight error{"#bb5656", "#944141"};
    StatusLight info{"#7d6b4c", "#5b4e38"};
};
inline constexpr StatusLights STATUS_LIGHTS{};

// The general module's pages.
struct GeneralColours {
    const char* page = "#f7f4ee";            // behind both scrolling pages
    const char* heading = "#5c4620";         // titles, headings and field labels
    const char* note = "#6b5a3c";            // the explanations of the breeder page
    const char* ring_result_bg = "#f9f6ef";  // the ring search's result line
    const char* ring_result_fg = "#5b4a2e";
    const char* sheet = "#fffdf9";  // the breeder page's cards
    const char* sheet_border = "#e5d7b7";
    const char* chart = "#fffdf9";  // the two chart canvases
    const char* chart_border = "#d8c7a1";
};
inline constexpr GeneralColours GENERAL_COLOURS{};

// The settings page's log view.
struct LogColours {
    const char* bg = "#fffdf9";
    const char* text = "#2f2415";
};
inline constexpr LogColours LOG_COLOURS{};

// A tone: a background and the text colour that goes on it. Figure cards take
// both (the border in the text colour); buttons of a tone turn a shade darker
// under the pointer.
struct Tone {
    const char* name;
    const char* bg;
    const char* fg;
};
inline constexpr std::array<Tone, 14> TONES{{
    {"blue", "#e8f1ff", "#254d8c"},
    {"sand", "#f6f1e7", "#8a6a16"},
    {"green", "#eef7eb", "#2d6a3a"},
    {"red", "#fdecec", "#a63d40"},
    {"amber", "#fff4dc", "#946200"},
    {"mint", "#e8f6ee", "#2d6a3a"},
    {"rose", "#f9e9ed", "#8e3046"},
    {"orange", "#fff0e5", "#9a4d16"},
    {"violet", "#efe8ff", "#5b3ea8"},
    {"gold", "#fff4dc", "#9a6a00"},
    {"sky", "#e7f0ff", "#2b5fa8"},
    {"straw", "#e7dcc4", "#5c4620"},  // the breeder page's "Procurar..."
    {"honey", "#d6b25e", "#1f1a12"},  // "Preencher declaração e abrir ficheiro"
    {"leaf", "#5e8c61", "#ffffff"},   // "💾 Guardar dados"
}};

// A background and a text colour given together, for a tinted card or banner.
struct Tint {
    const char* bg;
    const char* fg;
};

// The tints of the figure and alert cards.
struct Tints {
    Tint blue{"#e8f1ff", "#254d8c"};
    Tint sand{"#f6f1e7", "#8a6a16"};
    Tint green{"#eef7eb", "#2d6a3a"};
    Tint amber{"#fff4dc", "#946200"};
    Tint mint{"#e8f6ee", "#2d6a3a"};
    Tint red{"#fdecec", "#a63d40"};
    Tint violet{"#efe8ff", "#5b3ea8"};
    Tint orange{"#fff0e5", "#9a4d16"};
    Tint pink{"#f9e9ed", "#8e3046"};
};

inline constexpr Tints TINTS{};

// The dashboard page around its cards.
struct DashboardColours {
    const char* page = "#f7f4ee";
    const char* season_line = "#444444";
    const char* alert_strip = "#f6f1e7";
    const char* alert_hint = "#6d6256";
};

inline constexpr DashboardColours DASHBOARD_COLOURS{};

// The reproduction overview's alert banner, by level.
struct BannerTints {
    Tint info{"#eff6ff", "#1d4ed8"};
    Tint success{"#ecfdf5", "#047857"};
    Tint warning{"#fff7ed", "#9a3412"};
    Tint danger{"#fef2f2", "#b91c1c"};
};

inline constexpr BannerTints BANNER_TINTS{};

// The finance screen's own colours: the rows of expenses and of revenues, and
// the grey of its captions and notes.
inline constexpr const char* EXPENSE_ROW_BG = "#FDECEC";
inline constexpr const char* REVENUE_ROW_BG = "#EDF8EE";

inline QColor color(const char* hex) {
    return QColor(QLatin1String(hex));
}

// The literal colours the birds screens state for themselves.
struct BirdColours {
    // Backgrounds of the birds list's rows, by tag.
    const char* row_danger = "#FDECEC";
    const char* row_warning = "#FFF6DD";
    const char* row_info = "#EAF3FF";
    const char* row_ok = "#EDF8EE";
    // The record's status badge: background and text.
    const char* badge_initial_bg = "#e5e7eb";
    const char* badge_initial_fg = "#111827";
    const char* badge_breeding_bg = "#fef3c7";
    const char* badge_breeding_fg = "#92400e";
    const char* badge_sold_bg = "#dbeafe";
    const char* badge_sold_fg = "#1d4ed8";
    const char* badge_dead_bg = "#e5e7eb";
    const char* badge_dead_fg = "#111827";
    const char* badge_transferred_bg = "#ede9fe";
    const char* badge_transferred_fg = "#6d28d9";
    const char* badge_active_bg = "#dcfce7";
    const char* badge_active_fg = "#166534";
};

inline constexpr BirdColours BIRD_COLOURS{};

// Every colour named above, each once, in lower case: the only colours a Card
// may be given.
inline const std::vector<QString>& named_colours() {
    static const std::vector<QString> colours = [] {
        const auto& p = PALETTE;
        std::vector<const char*> all{p.bg,
                                     p.surface,
                                     p.card,
                                     p.sidebar,
                                     p.sidebar_dark,
                                     p.border,
                                     p.border_soft,
                                     p.text,
                                     p.muted,
                                     p.primary,
                                     p.primary_hover,
                                     p.secondary,
                                     p.secondary_hover,
                                     p.danger,
                                     p.danger_hover,
                                     p.success_bg,
                                     p.success_fg,
                                     p.warning_bg,
                                     p.warning_fg,
                                     p.error_bg,
                                     p.error_fg,
                                     p.neutral_bg,
                                     p.neutral_fg,
                                     p.status,
                                     p.status_border,
                                     p.info_text,
                                     p.hint_text,
                                     WHITE,
                                     ON_ACCENT_DISABLED};
        const auto& g = GENERAL_COLOURS;
        all.insert(all.end(), {g.page, g.heading, g.note, g.ring_result_bg, g.ring_result_fg,
                               g.sheet, g.sheet_border, g.chart, g.chart_border});
        all.insert(all.end(), {LOG_COLOURS.bg, LOG_COLOURS.text});
        const auto& s = STATUS_LIGHTS;
        for (const StatusLight& light : {s.ready, s.success, s.warning, s.error, s.info}) {
            all.insert(all.end(), {light.fill, light.outline});
        }
        for (const Tint& tint :
             {TINTS.blue, TINTS.sand, TINTS.green, TINTS.amber, TINTS.mint, TINTS.red, TINTS.violet,
              TINTS.orange, TINTS.pink, BANNER_TINTS.info, BANNER_TINTS.success,
              BANNER_TINTS.warning, BANNER_TINTS.danger}) {
            all.insert(all.end(), {tint.bg, tint.fg});
        }
        const auto& b = BIRD_COLOURS;
        all.insert(all.end(),
                   {b.row_danger, b.row_warning, b.row_info, b.row_ok, b.badge_initial_bg,
                    b.badge_initial_fg, b.badge_breeding_bg, b.badge_breeding_fg, b.badge_sold_bg,
                    b.badge_sold_fg, b.badge_dead_bg, b.badge_dead_fg, b.badge_transferred_bg,
                    b.badge_transferred_fg, b.badge_active_bg, b.badge_active_fg});
        const auto& d = DASHBOARD_COLOURS;
        all.insert(all.end(), {d.page, d.season_line, d.alert_strip, d.alert_hint});
        for (const Tone& tone : TONES) {
            all.insert(all.end(), {tone.bg, tone.fg});
        }
        std::vector<QString> unique;
        for (const char* hex : all) {
            const QString name = QString::fromLatin1(hex).toLower();
            if (std::find(unique.begin(), unique.end(), name) == unique.end()) {
                unique.push_back(name);
            }
        }
        return unique;
    }();
    return colours;
}

}  // namespace plumaris::ui
