#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// A window never asks for more than its screen's available area (the screen less
// the desktop's panels). On a small or scaled screen (a 1366x768 laptop at 125 %
// is 1093x614 logical pixels) the window's usual minimum is lowered to what
// fits, and its remembered or default size and position are brought inside; the
// pages and dialog bodies then scroll, and their buttons stay in sight.
namespace plumaris::ui {

struct ScreenFit {
    QSize minimum;
    QRect geometry;  // the window's own area, without its frame
};

// What a window with this usual minimum and wanted geometry gets on a screen
// whose available area is `available`, its frame taking `frame` around it.
ScreenFit fit_to_screen(const QSize& usual_minimum, const QRect& wanted, const QRect& available,
                        const QMargins& frame);

// Keeps the window inside its screen from now on, with its current minimum size
// as its usual one: on showing, on moving to another screen and when the
// screen's area changes. attach_window_state calls it for every remembered
// window.
void keep_within_screen(QWidget* window);

}  // namespace plumaris::ui
