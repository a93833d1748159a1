#pragma once

#include <QFrame>
#include <QMargins>
#include <QString>
#include <functional>
#include <optional>

class QAbstractButton;
class QPushButton;
class QWidget;

// The classic widgets of the screens: flat buttons and cards, both coloured by the
// style sheet (theme.h).
namespace plumaris::ui {

enum class FlatKind { Primary, Secondary, Danger };

// "&" marks a keyboard shortcut in button and tab texts; user text shows it doubled.
QString escape_mnemonic(const QString& text);

// Width of `chars` average characters ("0") of the widget's font, as widths given
// in characters are meant.
int char_width(const QWidget* widget, int chars);

// A flat button: no border, hand cursor, 12 x 8 pixels of inner spacing, "Segoe UI"
// 10 bold, the colours of its kind (the role of the same name, theme.h) and, when
// width_chars is given, a width of that many characters. It takes the focus by
// the keyboard only, and shows it like every button.
// Gives an existing button the flat look of its kind; without hover colours it
// keeps its background under the pointer.
void configure_flat_button(QPushButton* button, FlatKind kind, bool hover_colors = true);

QPushButton* make_flat_button(QWidget* parent, const QString& text, FlatKind kind,
                              std::optional<int> width_chars = std::nullopt,
                              std::function<void()> on_click = {});

// A frame with a background (`card` unless given) and a 1-pixel border
// (`border_soft` unless given), 12 x 10 pixels of inner margin unless given, and a
// vertical box layout. The colours must be named in palette.h (std::invalid_argument
// otherwise); a role with its own background and border (figure, sheet) replaces them.
class Card : public QFrame {
  public:
    explicit Card(QWidget* parent, const QString& bg = {}, const QString& border = {},
                  const QMargins& margins = QMargins(12, 10, 12, 10));
    void set_colors(const QString& bg, const QString& border);
};

}  // namespace plumaris::ui
