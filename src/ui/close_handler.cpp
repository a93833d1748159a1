/*
 * Each window gets one event filter, created on first use and owned by the window, which holds its
 * checks, hooks and handler. A close event passes through them in that order: a refusing check
 * ends it, the hooks then run, and a handler takes the place of the close itself.
 */
#include "ui/close_handler.h"

#include <QCloseEvent>
#include <QWidget>
#include <vector>

#include "ui/application.h"

namespace plumaris::ui {

namespace {

class CloseGuard final : public QObject {
  public:
    explicit CloseGuard(QWidget* window) : QObject(window), watched_(window) {
        window->installEventFilter(this);
    }

    std::function<void()> handler;
    std::vector<std::function<void()>> before_close;
    std::vector<std::function<bool()>> checks;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // While the handler runs, a close it asks for goes straight through, so the checks and
        // hooks do not run a second time.
        if (event->type() != QEvent::Close || passing_) {
            return false;
        }
        for (const auto& check : checks) {
            bool allowed = false;  // a check that fails keeps the window and its data
            run_guarded(watched_, [&] { allowed = check(); });
            if (!allowed) {
                event->ignore();
                return true;
            }
        }
        for (const auto& hook : before_close) {
            run_guarded(watched_, hook);
        }
        // Without a handler the event goes on to the window, which closes as usual.
        if (!handler) {
            return false;
        }
        // From here the window stays open unless the handler closes it.
        event->ignore();
        // A handler that closes the window itself must reach the toolkit's close.
        passing_ = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{passing_};
        auto run = handler;  // the handler may replace itself
        run_guarded(watched_, run);
        return true;
    }

  private:
    QWidget* watched_;
    bool passing_ = false;
};

// Reusing the guard keeps all registrations in one filter, and so in their fixed order.
CloseGuard* guard_of(QWidget* window) {
    for (QObject* child : window->children()) {
        if (auto* guard = dynamic_cast<CloseGuard*>(child)) {
            return guard;
        }
    }
    return new CloseGuard(window);
}

}  // namespace

void set_close_handler(QWidget* window, std::function<void()> handler) {
    guard_of(window)->handler = std::move(handler);
}

void add_before_close(QWidget* window, std::function<void()> hook) {
    guard_of(window)->before_close.push_back(std::move(hook));
}

void add_close_check(QWidget* window, std::function<bool()> check) {
    guard_of(window)->checks.push_back(std::move(check));
}

}  // namespace plumaris::ui
