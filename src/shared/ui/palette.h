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

inline QColor color(const char* hex) {
    return QColor(QLatin1String(hex));
}

}  // namespace plumaris::ui
