/*
 * Shrinks and moves a window so that it fits, frame included, into the available area of its
 * screen. keep_within_screen hangs one event-filtering object on the window; on each trigger it
 * passes the window's present geometry to fit_to_screen, which is plain arithmetic, and writes the
 * result back. The minimum size read at that moment is the base of later calculations, so callers
 * set it first.
 */
#include "ui/screen_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "ui/application.h"

namespace plumaris::ui {

namespace {

// What a desktop's title bar and borders usually take, until the window is shown
// and its real frame is known.
constexpr QMargins USUAL_FRAME(2, 30, 2, 2);
// The window manager reports the frame a little after the window is mapped.
constexpr int FRAME_KNOWN_MS = 200;

// The low bound wins when the range is empty: value 50, low 0, high -20 gives 0, so a window with
// too little room starts at the left or top edge.
int clamped(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}

class ScreenKeeper final : public QObject {
  public:
    explicit ScreenKeeper(QWidget* window) : QObject(window), window_(window) {
        // Read before apply() lowers it; read afterwards, the lowered size would pass for the
        // usual one and never rise again on a larger screen.
        usual_minimum_ = window->minimumSize();
        window->installEventFilter(this);
        apply();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) {
            follow_screen();
            apply();
            // The apply above may still reckon with USUAL_FRAME; this one measures again.
            later(FRAME_KNOWN_MS, window_, [this] { apply(); });
        }
        return false;
    }

  private:
    // Margins are the differences between outer and inner edges: outer left 100 and inner left 102
    // give 2. Equal rectangles mean the frame is not reported yet, so the estimate serves.
    QMargins frame() const {
        if (window_->testAttribute(Qt::WA_WState_Created) && window_->isVisible()) {
            const QRect outer = window_->frameGeometry();
            const QRect inner = window_->geometry();
            if (outer != inner) {
                return {inner.left() - outer.left(), inner.top() - outer.top(),
                        outer.right() - inner.right(), outer.bottom() - inner.bottom()};
            }
        }
        const bool framed = QGuiApplication::platformName() != QLatin1String("offscreen") &&
                            !(window_->windowFlags() & Qt::FramelessWindowHint);
        return framed ? USUAL_FRAME : QMargins();
    }

    void follow_screen() {
        QWindow* handle = window_->windowHandle();
        // The native window exists only once created. A handle already followed is not connected
        // twice at the next showing, while a recreated one is.
        if (!handle || followed_ == handle) {
            return;
        }
        followed_ = handle;
        connect(handle, &QWindow::screenChanged, this, [this](QScreen* screen) {
            watch(screen);
            apply();
        });
        watch(handle->screen());
    }

    void watch(QScreen* screen) {
        // Without this, changes of the screen the window has left would still call apply().
        if (screen_connection_) {
            disconnect(screen_connection_);
        }
        if (screen) {
            screen_connection_ =
                connect(screen, &QScreen::availableGeometryChanged, this, [this] { apply(); });
        }
    }

    void apply() {
        const QScreen* screen = window_->screen();
        if (!screen) {
            return;
        }
        const bool shown = window_->isVisible();
        const ScreenFit fit = fit_to_screen(usual_minimum_, QRect(window_->pos(), window_->size()),
                                            screen->availableGeometry(), frame());
        // Goes before the resize, because Qt does not let a widget become smaller than its minimum
        // size.
        window_->setMinimumSize(fit.minimum);
        if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
            return;  // the desktop sizes these to the screen
        }
        if (window_->size() != fit.geometry.size()) {
            window_->resize(fit.geometry.size());
        }
        // Before it shows, a window the program has not placed is placed by the
        // toolkit (a dialog over its parent) inside the screen.
        if ((shown || window_->testAttribute(Qt::WA_Moved)) &&
            window_->pos() != fit.geometry.topLeft()) {
            window_->move(fit.geometry.topLeft());
        }
    }

    QWidget* window_;
    QSize usual_minimum_;
    QPointer<QWindow> followed_;
    QMetaObject::Connection screen_connection_;
};

}  // namespace

// With 1093x614 available at (0, 0) and a frame of 2, 30, 2, 2, the room is 1089x582. A minimum of
// 1100x700 and a wanted 1200x800 at (50, 40) both become 1089x582, placed at (0, 0).
ScreenFit fit_to_screen(const QSize& usual_minimum, const QRect& wanted, const QRect& available,
                        const QMargins& frame) {
    const QSize frame_size(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize room = (available.size() - frame_size).expandedTo(QSize(1, 1));
    const QSize minimum = usual_minimum.boundedTo(room);
    // The minimum is already within the room, so raising the size to it cannot push the window out
    // again.
    const QSize size = wanted.size().boundedTo(room).expandedTo(minimum);
    // The position is the frame's, as a top-level window's position is.
    const int x = clamped(wanted.x(), available.left(),
                          available.left() + available.width() - size.width() - frame_size.width());
    const int y =
        clamped(wanted.y(), available.top(),
                available.top() + available.height() - size.height() - frame_size.height());
    return {minimum, QRect(QPoint(x, y), size)};
}

// A second call changes nothing: the first keeper stays, with the minimum it noted.
void keep_within_screen(QWidget* window) {
    for (QObject* child : window->children()) {
        if (dynamic_cast<ScreenKeeper*>(child)) {
            return;
        }
    }
    new ScreenKeeper(window);
}

}  // namespace plumaris::ui
