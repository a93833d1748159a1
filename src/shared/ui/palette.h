#pragma once

#include <QColor>

// The colours of the interface. Every colour a screen uses comes from here, except
// the few literal colours a screen states for itself.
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
};

inline constexpr Palette PALETTE{};

inline constexpr const char* WHITE = "#ffffff";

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

inline QColor color(const char* hex) {
    return QColor(QLatin1String(hex));
}

}  // namespace plumaris::ui
