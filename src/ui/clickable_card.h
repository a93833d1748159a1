#pragma once

#include <QMargins>
#include <QString>
#include <functional>

#include "ui/flat_widgets.h"

class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

namespace plumaris::ui {

// A card that acts as a button: a click anywhere on it, or Return and Space once
// it is reached with Tab, runs on_clicked; it shows the keyboard focus with a
// dotted frame and a hand cursor under the pointer.
class ClickableCard : public Card {
  public:
    ClickableCard(QWidget* parent, const QString& bg, const QString& border,
                  const QMargins& margins);

    std::function<void()> on_clicked;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void click();
};

}  // namespace plumaris::ui
