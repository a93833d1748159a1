#pragma once

#include <QLabel>
#include <QString>

#include "ui/flat_widgets.h"

class QPushButton;
class QScrollArea;
class QVBoxLayout;

// Small widgets shared by the two pages of the general module.
namespace plumaris::ui::geral {

// A plain-text label in "Segoe UI", in the look of its role (theme.h; the
// normal text colour without one).
QLabel* make_label(QWidget* parent, const QString& text, int points, bool bold,
                   const char* role = nullptr);

// A line of plain text that asks for the width of its whole text and wraps only
// when it is given less (a word-wrapped QLabel asks for a squarer shape).
class TextLine : public QLabel {
  public:
    explicit TextLine(QWidget* parent);
    QSize sizeHint() const override;
};

// A page that scrolls vertically over the page background; its body (20-pixel
// margin) always takes the page's width.
struct ScrollingPage {
    QScrollArea* canvas;
    QWidget* body;
    QVBoxLayout* layout;
};
ScrollingPage make_scrolling_page(QWidget* page);

// A box in the colours of a tone (palette.h) with a title at its top left and a
// number centred below it.
class FigureCard : public Card {
  public:
    struct Style {
        int height;
        int title_points;
        int value_points;
    };
    static constexpr Style LARGE{92, 10, 26};
    static constexpr Style SMALL{76, 9, 16};

    FigureCard(QWidget* parent, const QString& title, const char* tone, Style style);
    void set_value(const QString& value) { value_->setText(value); }
    QString value() const { return value_->text(); }
    QString title() const { return title_->text(); }

  private:
    QLabel* title_;
    QLabel* value_;
};

// A flat button in the colours of a tone; under the pointer it turns a shade darker.
QPushButton* make_tone_button(QWidget* parent, const QString& text, const char* tone, int points);

}  // namespace plumaris::ui::geral
