#pragma once

#include <QFrame>
#include <QPointer>

namespace plumaris::ui {

// The module area: shows one module view at a time. Views are created once and
// only hidden and shown afterwards, so each keeps its widgets and state.
class ModuleHost : public QFrame {
  public:
    explicit ModuleHost(QWidget* parent);

    QWidget* current() const { return current_; }
    // Hides the current view, makes the given one current and lets it fill the host.
    void show(QWidget* view);
    // Hides the current view; nothing is current afterwards.
    void clear();

  private:
    QPointer<QWidget> current_;
};

}  // namespace plumaris::ui
