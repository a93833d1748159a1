#pragma once

#include <QFrame>
#include <QMargins>
#include <QString>
#include <functional>
#include <optional>

class QAbstractButton;
class QPushButton;
class QWidget;

// Classic widgets coloured per widget: flat buttons with hover colours and cards.
namespace plumaris::ui {

enum class FlatKind { Primary, Secondary, Danger };

// "&" marks a keyboard shortcut in button and tab texts; user text shows it doubled.
QString escape_mnemonic(const QString& text);

// Width of `chars` average characters ("0") of the widget's font, as widths given
// in characters are meant.
int char_width(const QWidget* widget, int chars);

// Gives a classic button its own background and text colour (the text colour is
// kept when absent).
void set_button_colors(QAbstractButton* button, const QString& bg,
                       const std::optional<QString>& fg = std::nullopt);

// Adds, beside any other handlers, pointer-enter and pointer-leave colouring.
// Returns the button.
QAbstractButton* apply_button_hover(QAbstractButton* button, const QString& normal_bg,
                                    const QString& hover_bg,
                                    const std::optional<QString>& normal_fg = std::nullopt,
                                    const std::optional<QString>& hover_fg = std::nullopt);

// A flat button: no border or focus ring, hand cursor, 12 x 8 pixels of inner
// spacing, "Segoe UI" 10 bold, the kind's colours with hover colours, and, when
// width_chars is given, a width of that many characters.
// Gives an existing button the flat look of its kind, with or without the general
// hover colours (the sidebar colours its buttons itself).
void configure_flat_button(QPushButton* button, FlatKind kind, bool hover_colors = true);

QPushButton* make_flat_button(QWidget* parent, const QString& text, FlatKind kind,
                              std::optional<int> width_chars = std::nullopt,
                              std::function<void()> on_click = {});

// A classic frame painted with its own background and a 1-pixel border.
class Card : public QFrame {
  public:
    explicit Card(QWidget* parent, const QString& bg = {}, const QString& border = {},
                  const QMargins& margins = QMargins(12, 10, 12, 10));
    void set_colors(const QString& bg, const QString& border);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor bg_;
    QColor border_;
};

}  // namespace plumaris::ui
