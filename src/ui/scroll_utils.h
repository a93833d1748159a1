#pragma once

#include <QList>
#include <optional>

class QAbstractScrollArea;
class QWidget;

// The mouse wheel scrolls a list or a page while the pointer is over it, by the
// same unit rule on every platform. Entering a hotspot switches the handling on
// for the whole application (one binding at a time); leaving every hotspot
// switches it off. While on, the wheel scrolls the target vertically and
// Shift+wheel scrolls the horizontal target sideways; such a wheel event goes no
// further.
namespace plumaris::ui {

// Units to scroll (positive: down) for one wheel event: X11 button 4 is -1 and
// button 5 is +1; otherwise a delta of 0 scrolls nothing, a delta of 120 or more
// in absolute value scrolls -delta/120 truncated toward zero, and a smaller one
// scrolls one unit against its sign.
int wheel_units(std::optional<int> x11_button, int delta);

// Hotspots: the widgets over which the wheel acts (the target itself when empty).
void bind_mousewheel(QAbstractScrollArea* target, const QList<QWidget*>& hotspots = {},
                     QAbstractScrollArea* horizontal_target = nullptr);
// The container and its direct children at the time of the call as hotspots.
void bind_mousewheel_recursive(QAbstractScrollArea* target, QWidget* container,
                               QAbstractScrollArea* horizontal_target = nullptr);

// Scrolls by units of the target's scroll bar (one unit: the platform's lines per
// notch times the bar's single step).
void scroll_by_units(QAbstractScrollArea* target, int units, bool horizontal);

}  // namespace plumaris::ui
