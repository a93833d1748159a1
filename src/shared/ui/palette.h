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

inline QColor color(const char* hex) {
    return QColor(QLatin1String(hex));
}

}  // namespace plumaris::ui

// The literal colours the birds screens state for themselves.
namespace plumaris::ui {

struct BirdColours {
    // Backgrounds of the birds list's rows, by tag.
    const char* row_danger = "#FDECEC";
    const char* row_warning = "#FFF6DD";
    const char* row_info = "#EAF3FF";
    const char* row_ok = "#EDF8EE";
    // Hints, the legend, the photo path.
    const char* hint = "#555";
    // The separator of the counts and an empty list's line.
    const char* faint = "#666";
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
    // The genealogy's drawing area.
    const char* canvas = "#ffffff";
};

inline constexpr BirdColours BIRD_COLOURS{};

}  // namespace plumaris::ui
