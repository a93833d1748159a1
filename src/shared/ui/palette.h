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

// The finance screen's own colours: the rows of expenses and of revenues, and
// the grey of its captions and notes.
inline constexpr const char* EXPENSE_ROW_BG = "#FDECEC";
inline constexpr const char* REVENUE_ROW_BG = "#EDF8EE";
inline constexpr const char* FINANCE_NOTE_FG = "#555555";

inline QColor color(const char* hex) {
    return QColor(QLatin1String(hex));
}

}  // namespace plumaris::ui
