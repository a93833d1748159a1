#pragma once

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

namespace plumaris::ui {

// Shown in the module area while no species exists: a welcome card with the
// name entry for the first species.
class FirstRunScreen : public QWidget {
  public:
    explicit FirstRunScreen(QWidget* parent);

    QLineEdit* name_entry() const { return name_; }
    QPushButton* create_button() const { return create_; }

    // The button and Return in the entry.
    std::function<void()> on_create;

  private:
    QLineEdit* name_;
    QPushButton* create_;
};

}  // namespace plumaris::ui
