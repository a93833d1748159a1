#pragma once

#include <QFont>
#include <QString>

class QWidget;

// The look of the whole interface: the Fusion style, the application palette and
// one style sheet generated from the colours of palette.h, installed once at
// start-up before any widget is built. Screens never colour a widget themselves
// (no setStyleSheet, no setPalette for colour, no hover event filters): they give
// it a role, a tone or a state below, and the sheet does the rest, pointer,
// pressed, focus and disabled states included. A new look is a new role here and
// its rules in theme_sheet.cpp.
//
// Roles (set_role, the dynamic property "role"):
//   labels   title       "Segoe UI" 18 bold, text
//            subtitle    "Segoe UI" 10, muted
//            card-title  "Segoe UI" 11 bold, text on card
//            muted       muted text (the font stays the widget's)
//            heading     the general module's headings and field labels (#5c4620)
//            note        the general module's explanations (#6b5a3c)
//            ring-result the general page's ring search result line
//            info        the grey information lines and legends of the lists (#555)
//            hint        their lighter hints and separators (#666)
//   buttons  secondary   the default of every button: secondary, secondary_hover
//            primary     primary, white text; primary_hover
//            danger      danger, white text; danger_hover
//            module      a sidebar module button (text at the left); with the state
//                        "active" it is primary with white text and keeps it
//   frames   figure      a coloured figure card: give it a tone (background, text
//                        and border in the tone's colours, its labels in the text
//                        colour)
//            sheet       the breeder page's cards (two-pixel border)
//            page        the general module's page background
//            card-body   card background without border (a scrolling form body)
//   tabs     module-tabs the tab sets of the birds and clutches pages ("Segoe UI" 12 bold)
//            tab-list    the button that lists every species tab, beside them
//   text     log         the settings page's log view
// Card (flat_widgets.h) takes its background and border from the colours it is
// given, which must be named in palette.h.
//
// Tones (set_tone, the property "tone"): the names of TONES in palette.h. A
// button of a tone takes its colours and turns a shade darker under the pointer.
//
// Every button shows the keyboard focus as a ring in FOCUS_RING; the inner
// spacing of 12 x 8 pixels includes that ring's room.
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

// Fusion style (when available), palette, fonts and the style sheet, program-wide.
// Every window's background is `bg`; the root, when given, is repainted with it.
void apply_theme(QWidget* root = nullptr);

// These set the property and re-polish the widget, so they may be called before
// or after apply_theme, and again whenever the look must change.
void set_role(QWidget* widget, const char* role);
void set_tone(QWidget* widget, const char* tone);
void set_active(QWidget* widget, bool active);
// A literal colour a screen states for one widget's text or background, which
// must be named in palette.h (std::invalid_argument otherwise): the sheet holds a
// rule for every named colour, so nothing is painted per widget.
void set_text_colour(QWidget* widget, const char* hex);
void set_fill_colour(QWidget* widget, const char* hex);

// The style sheet apply_theme installs.
QString theme_style_sheet();

}  // namespace plumaris::ui
