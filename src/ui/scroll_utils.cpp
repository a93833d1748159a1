/*
 * Turns wheel events into steps of a target's scroll bar. A bind call creates a WheelBinding owned
 * by the target; it watches its hotspots and, when the pointer enters one, becomes an event filter
 * of the application in place of the binding before it. Wheel events caught there get their amount
 * from wheel_units and move the bar through scroll_by_units. The pointer in active_binding is
 * shared by the bindings and changes together with the installed filter.
 */
#include "ui/scroll_utils.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <cstdlib>

namespace plumaris::ui {

namespace {

class WheelBinding;

// The one binding whose application-wide handling is on.
QPointer<QObject>& active_binding() {
    // A QPointer turns null when its binding is destroyed, so no stale address is compared or
    // removed later.
    static QPointer<QObject> active;
    return active;
}

// Hotspots and targets are held as QPointers, since a widget may be destroyed before the binding.
class WheelBinding final : public QObject {
  public:
    WheelBinding(QAbstractScrollArea* target, const QList<QWidget*>& hotspots,
                 QAbstractScrollArea* horizontal_target)
        : QObject(target),
          target_(target),
          horizontal_target_(horizontal_target ? horizontal_target : target) {
        for (QWidget* hotspot : hotspots) {
            hotspots_.append(hotspot);
            hotspot->installEventFilter(this);
        }
    }

    // Runs before the QObject base clears the QPointer, so switch_off still recognises this
    // binding as the active one.
    ~WheelBinding() override { switch_off(); }

  protected:
    // While the binding is on, an Enter or Leave of a hotspot arrives twice, through the
    // application's filter and the widget's own. This does no harm, as switching on or off again
    // has no effect.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Enter:
                if (is_hotspot(watched)) {
                    switch_on();
                }
                return false;
            case QEvent::Leave:
                if (is_hotspot(watched) && !pointer_over_other_hotspot(watched)) {
                    switch_off();
                }
                return false;
            case QEvent::Wheel:
                // The application's filter also sees the event on its way to the native window;
                // that one passes, and the event is handled when it reaches a widget.
                if (active_binding() == this && watched->isWidgetType()) {
                    return handle_wheel(static_cast<QWheelEvent*>(event));
                }
                return false;
            default:
                return false;
        }
    }

  private:
    bool is_hotspot(QObject* object) const {
        for (const auto& hotspot : hotspots_) {
            if (hotspot == object) {
                return true;
            }
        }
        return false;
    }

    // Moving from a child hotspot back onto its parent leaves the child only.
    bool pointer_over_other_hotspot(QObject* leaving) const {
        for (const auto& hotspot : hotspots_) {
            if (hotspot && hotspot != leaving && hotspot->underMouse()) {
                return true;
            }
        }
        return false;
    }

    void switch_on() {
        auto& active = active_binding();
        if (active == this) {
            return;
        }
        // The old filter comes off first, so that a single binding listens on the application.
        if (active) {
            qApp->removeEventFilter(active);
        }
        active = this;
        qApp->installEventFilter(this);
    }

    void switch_off() {
        auto& active = active_binding();
        if (active == this) {
            qApp->removeEventFilter(this);
            active = nullptr;
        }
    }

    bool handle_wheel(QWheelEvent* wheel) {
        bool sideways = wheel->modifiers() & Qt::ShiftModifier;
        QPoint delta = wheel->angleDelta();
        // A purely sideways turn has y 0 and counts by its x; the direction of scrolling still
        // depends on Shift alone.
        int amount = delta.y() != 0 ? delta.y() : delta.x();
        int units = wheel_units(std::nullopt, amount);
        QAbstractScrollArea* target = sideways ? horizontal_target_.data() : target_.data();
        if (target && units != 0) {
            scroll_by_units(target, units, sideways);
        }
        // The event is consumed even when nothing scrolled, so the widget under the pointer does
        // not act on it.
        return true;
    }

    QPointer<QAbstractScrollArea> target_;
    QPointer<QAbstractScrollArea> horizontal_target_;
    QList<QPointer<QWidget>> hotspots_;
};

}  // namespace

// A button number takes precedence over the delta. Deltas of 240, -300 and 40 give -2, 2 and -1.
int wheel_units(std::optional<int> x11_button, int delta) {
    if (x11_button == 4) {
        return -1;
    }
    if (x11_button == 5) {
        return 1;
    }
    if (delta == 0) {
        return 0;
    }
    if (std::abs(delta) >= 120) {
        return -delta / 120;  // integer division truncates toward zero
    }
    return delta > 0 ? -1 : 1;
}

void scroll_by_units(QAbstractScrollArea* target, int units, bool horizontal) {
    QScrollBar* bar = horizontal ? target->horizontalScrollBar() : target->verticalScrollBar();
    if (!bar) {
        return;
    }
    // With -2 units, a single step of 20 and 3 lines per notch the value drops by 120; the bar
    // itself keeps it within its range.
    bar->setValue(bar->value() + units * bar->singleStep() * QApplication::wheelScrollLines());
}

void bind_mousewheel(QAbstractScrollArea* target, const QList<QWidget*>& hotspots,
                     QAbstractScrollArea* horizontal_target) {
    QList<QWidget*> spots = hotspots;
    if (spots.isEmpty()) {
        spots.append(target);
    }
    // The target is the parent and deletes the binding, so no pointer is kept here.
    new WheelBinding(target, spots, horizontal_target);
}

void bind_mousewheel_recursive(QAbstractScrollArea* target, QWidget* container,
                               QAbstractScrollArea* horizontal_target) {
    QList<QWidget*> spots{container};
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        spots.append(child);
    }
    bind_mousewheel(target, spots, horizontal_target);
}

}  // namespace plumaris::ui
