#pragma once

#include <QLabel>
#include <QString>
#include <optional>

#include "shared/ui/flat_widgets.h"

class QPushButton;
class QScrollArea;
class QVBoxLayout;

// Small widgets shared by the two pages of the general module.
namespace plumaris::ui::geral {

inline constexpr const char* PAGE_BACKGROUND = "#f7f4ee";
inline constexpr const char* HEADING_COLOUR = "#5c4620";

// A plain-text label in "Segoe UI" with its own text colour (and background, when given).
QLabel* make_label(QWidget* parent, const QString& text, int points, bool bold, const QString& fg,
                   const std::optional<QString>& bg = std::nullopt);

// A page that scrolls vertically over the page background; its body (20-pixel
// margin) always takes the page's width.
struct ScrollingPage {
    QScrollArea* canvas;
    QWidget* body;
    QVBoxLayout* layout;
};
ScrollingPage make_scrolling_page(QWidget* page);

// A coloured box with a title at its top left and a number centred below it.
class FigureCard : public Card {
  public:
    struct Style {
        int height;
        int title_points;
        int value_points;
    };
    static constexpr Style LARGE{92, 10, 26};
    static constexpr Style SMALL{76, 9, 16};

    FigureCard(QWidget* parent, const QString& title, const QString& bg, const QString& fg,
               Style style);
    void set_value(const QString& value) { value_->setText(value); }
    QString value() const { return value_->text(); }
    QString title() const { return title_->text(); }

  private:
    QLabel* title_;
    QLabel* value_;
};

// A flat button with its own colours; under the pointer it turns a shade darker.
QPushButton* make_coloured_button(QWidget* parent, const QString& text, const QString& bg,
                                  const QString& fg, int points);

}  // namespace plumaris::ui::geral
