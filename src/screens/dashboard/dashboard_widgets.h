#pragma once

#include <QString>
#include <functional>

#include "ui/clickable_card.h"
#include "ui/flat_widgets.h"
#include "ui/palette.h"

class QLabel;

// The tinted boxes of the dashboard: a figure with its title, and a clickable
// alert card.
namespace plumaris::ui {

// A box 74 pixels high with a thin border in its background colour, its title
// at the top left and its value in the centre.
class FigureTile : public Card {
  public:
    struct Fonts {
        int title_points;
        int value_points;
    };
    static constexpr Fonts LARGE{10, 22};
    static constexpr Fonts SMALL{9, 16};

    FigureTile(QWidget* parent, const QString& title, Tint tint, Fonts fonts);
    void set_value(const QString& value);
    QString value() const;
    QString title() const;

  private:
    QLabel* title_;
    QLabel* value_;
};

// A card 96 pixels high with its title, its count and an underlined "Abrir"; a
// click anywhere on it, or Return and Space once reached with Tab, runs on_clicked.
class AlertTile : public ClickableCard {
  public:
    AlertTile(QWidget* parent, const QString& title, Tint tint);
    void set_count(int count);
    QString count() const;
    QString title() const;

  private:
    QLabel* title_;
    QLabel* count_;
};

}  // namespace plumaris::ui
