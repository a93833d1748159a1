#pragma once

#include <QString>
#include <functional>

#include "shared/ui/flat_widgets.h"

class QLabel;

namespace plumaris::ui {

// A box with a one-pixel border holding an icon and a message, coloured by its
// level; a click anywhere on it runs on_clicked.
class AlertBanner : public Card {
  public:
    explicit AlertBanner(QWidget* parent);

    // "info", "success", "warning" or "danger"; any other level looks like "warning".
    void show_alert(const QString& message, const QString& level);

    QString message() const;
    QString icon() const;

    std::function<void()> on_clicked;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Reached with Tab, it answers Return and Space as a click, and shows its focus.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void click();

    QLabel* icon_;
    QLabel* message_;
};

}  // namespace plumaris::ui
