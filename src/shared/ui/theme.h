#pragma once

#include <QFont>
#include <QString>

class QWidget;

// The look of the whole interface: the Fusion style, the application palette and
// one style sheet generated from PALETTE.
//
// Named styles are chosen per widget with the dynamic property "role":
//   labels   title, subtitle, card-title, muted
//   buttons  primary, secondary, danger (a button without a role is secondary)
//   frames   card (card background with the soft border)
// set_role() sets the property and re-polishes the widget, so it may be called
// before or after apply_theme.
namespace plumaris::ui {

inline constexpr const char* UI_FONT_FAMILY = "Segoe UI";

// The interface font at a point size. Its family list names the fallbacks, so
// accents render with Noto Sans and emoji in colour (not in a monochrome
// symbol font) where Segoe UI is not installed.
QFont ui_font(int point_size, bool bold = false);

// For symbols meant as text (◀ ▶ ✔ ⚠ ✖ ℹ): a text symbol font comes before the
// colour emoji.
QFont symbol_font(int point_size, bool bold = false);

// Makes every "Segoe UI" in the program fall back to the fonts above.
void install_font_fallbacks();

// Fusion style (when available), palette, fonts and the style sheet, program-wide;
// the root window's background becomes `bg`.
void apply_theme(QWidget* root);

void set_role(QWidget* widget, const char* role);

}  // namespace plumaris::ui
