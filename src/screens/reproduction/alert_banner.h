#pragma once

#include <QString>
#include <functional>

#include "ui/clickable_card.h"

class QLabel;

namespace plumaris::ui {

// A box with a one-pixel border holding an icon and a message, coloured by its
// level; a click anywhere on it runs on_clicked.
class AlertBanner : public ClickableCard {
  public:
    explicit AlertBanner(QWidget* parent);

    // "info", "success", "warning" or "danger"; any other level looks like "warning".
    void show_alert(const QString& message, const QString& level);

    QString message() const;
    QString icon() const;

  private:
    QLabel* icon_;
    QLabel* message_;
};

}  // namespace plumaris::ui
