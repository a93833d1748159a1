/*
 * Runs a callback once, at once for a visible view and otherwise from an event filter that the
 * view owns and that deletes itself after the first Show event.
 */
#include "ui/first_show.h"

#include <QEvent>
#include <QPointer>

#include "ui/application.h"

namespace plumaris::ui {

namespace {

// Watches the view for its first show, then removes itself.
class FirstShowWatch : public QObject {
  public:
    FirstShowWatch(QWidget& view, QObject* owner, std::function<void()> first)
        : QObject(&view), owner_(owner), first_(std::move(first)) {
        view.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            // Taken off before first_ runs, so a Show event the callback causes cannot run it a
            // second time.
            watched->removeEventFilter(this);
            if (owner_) {
                run_guarded(watched, first_);
            }
            // Deletion waits for the event loop, as this object's own eventFilter() is still
            // running.
            deleteLater();
        }
        return false;
    }

  private:
    QPointer<QObject> owner_;
    std::function<void()> first_;
};

}  // namespace

void on_first_show(QWidget& view, QObject* owner, std::function<void()> first) {
    if (view.isVisible()) {
        first();
        return;
    }
    new FirstShowWatch(view, owner, std::move(first));
}

}  // namespace plumaris::ui
