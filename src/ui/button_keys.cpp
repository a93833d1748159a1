/*
 * An event filter on the application sees a key press before its target does and turns a plain
 * Return or Enter on a focused button into a click. return_clicks_button makes the whole decision
 * without acting, so other code can ask it too. The filter is a child of the application and is
 * found again by its object name, which keeps it to one.
 */
#include "ui/button_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

#include "ui/application.h"

namespace plumaris::ui {

namespace {

class ReturnClicksButton final : public QObject {
  public:
    explicit ReturnClicksButton(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("plumaris.button_keys"));
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        if (!return_clicks_button(watched, *key)) {
            return false;
        }
        auto* button = static_cast<QAbstractButton*>(watched);
        // A held key clicks once: its repeats are swallowed too, without another click.
        if (!key->isAutoRepeat()) {
            run_guarded(button, [button] { button->click(); });
        }
        return true;
    }
};

}  // namespace

bool return_clicks_button(const QObject* target, const QKeyEvent& key) {
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) {
        return false;
    }
    // The keypad's Enter arrives with KeypadModifier set, so that one is masked out before the
    // test.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;  // Control+Return and the like keep their own meaning
    }
    const auto* button = qobject_cast<const QAbstractButton*>(target);
    if (!button ||
        !(qobject_cast<const QPushButton*>(button) || qobject_cast<const QToolButton*>(button))) {
        return false;
    }
    return button->hasFocus() && button->isEnabled() && button->isVisible();
}

void install_button_keys(QCoreApplication& app) {
    if (app.findChild<QObject*>(QStringLiteral("plumaris.button_keys"),
                                Qt::FindDirectChildrenOnly)) {
        return;
    }
    app.installEventFilter(new ReturnClicksButton(&app));
}

}  // namespace plumaris::ui
