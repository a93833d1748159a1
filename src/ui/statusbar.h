#pragma once

#include <QColor>
#include <QString>

#include "ui/flat_widgets.h"

namespace plumaris::ui {

class ElidedLabel;

// The line at the bottom of the main window through which every controller
// reports its outcomes: a coloured circle and a text.
class StatusBar : public Card {
  public:
    explicit StatusBar(QWidget* parent);

    // Replaces the text; the circle keeps its colours.
    void set_text(const QString& text);
    // "success", "warning", "error" or "info" (any other kind is "info"): colours
    // the circle and writes the kind's symbol, a space and the text.
    void set_state(const QString& kind, const QString& text);

    QString text() const;
    QColor circle_fill() const;
    QColor circle_outline() const;

  private:
    class Circle;
    Circle* circle_;
    ElidedLabel* label_;
};

// Writes a screen's own text, such as the counts of a list it refreshed, only
// while the screen is in sight: a screen refreshed on an event behind another
// (the finance screen after a young bird was created in the clutches screen)
// leaves the text of the screen in sight alone. An outcome of the user's own
// request is written whatever is in sight.
void report_in_sight(StatusBar& bar, const QWidget& screen, const QString& text);

}  // namespace plumaris::ui
