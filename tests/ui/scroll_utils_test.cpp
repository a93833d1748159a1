/*
 * Checks how wheel events become scroll steps and when a bound text box reacts to them. The first
 * test covers the arithmetic alone; the others send made-up enter, leave and wheel events to a
 * small window and compare scroll bar positions. A separate counting widget shows whether an event
 * was consumed by the binding or went on to its target.
 */
#include "ui/scroll_utils.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace plumaris::testing {
namespace {

using namespace plumaris::ui;

// A button wins with one unit, 4 up and 5 down. Otherwise the delta is divided by 120, cut towards
// zero and negated, so 200 gives -1; a non-zero delta too small for that still gives one unit, so
// 30 gives -1 and -1 gives 1.
TEST(WheelUnitsTest, FollowsTheUnitRule) {
    struct Case {
        std::optional<int> button;
        int delta;
        int units;
    };
    const Case cases[] = {
        {4, 0, -1},
        {5, 0, 1},
        {std::nullopt, 0, 0},
        {std::nullopt, 120, -1},
        {std::nullopt, 240, -2},
        {std::nullopt, 200, -1},
        {std::nullopt, -360, 3},
        {std::nullopt, 30, -1},
        {std::nullopt, -1, 1},
        {std::nullopt, -119, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wheel_units(c.button, c.delta), c.units)
            << c.button.value_or(0) << " / " << c.delta;
    }
}

// Counts the wheel events that reach it.
class WheelCounter : public QLabel {
  public:
    using QLabel::QLabel;
    int wheels = 0;

  protected:
    void wheelEvent(QWheelEvent* event) override {
        ++wheels;
        event->accept();
    }
};

class WheelBindingTest : public ::testing::Test {
  protected:
    // Unwrapped, repeated text in a 400 by 300 window leaves both scroll bars room to move. Events
    // are processed so that the layout has settled before a test reads the bars.
    WheelBindingTest() {
        auto* layout = new QVBoxLayout(&window_);
        QStringList lines;
        for (int i = 0; i < 300; ++i) {
            lines << QStringLiteral("linha %1 ").arg(i).repeated(20);
        }
        log_->setLineWrapMode(QPlainTextEdit::NoWrap);
        log_->setPlainText(lines.join('\n'));
        layout->addWidget(log_);
        layout->addWidget(hotspot_);
        window_.resize(400, 300);
        window_.show();
        QApplication::processEvents();
    }

    void send(QEvent::Type type, QWidget* to) {
        QEvent event(type);
        QApplication::sendEvent(to, &event);
    }

    void wheel(QWidget* to, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWheelEvent event(QPointF(5, 5), to->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(to, &event);
    }

    // The distance one wheel unit should move a bar, computed from the current settings so that
    // the tests hold under other scroll preferences.
    int step(QScrollBar* bar) const { return bar->singleStep() * QApplication::wheelScrollLines(); }

    QWidget window_;
    // The layout gives this and the hotspot to window_, which deletes them; elsewhere_ has no
    // parent and belongs to the fixture.
    QPlainTextEdit* log_ = new QPlainTextEdit;
    WheelCounter* hotspot_ = new WheelCounter(QStringLiteral("sobre mim"));
    WheelCounter elsewhere_{QStringLiteral("noutro sítio")};
};

TEST_F(WheelBindingTest, TheWheelActsOnlyWhileThePointerIsOverAHotspot) {
    bind_mousewheel(log_, {hotspot_});
    QScrollBar* vertical = log_->verticalScrollBar();
    QScrollBar* horizontal = log_->horizontalScrollBar();

    wheel(&elsewhere_, -120);
    EXPECT_EQ(vertical->value(), 0);
    EXPECT_EQ(elsewhere_.wheels, 1);

    send(QEvent::Enter, hotspot_);
    wheel(&elsewhere_, -240);  // application-wide while on
    EXPECT_EQ(vertical->value(), 2 * step(vertical));
    EXPECT_EQ(elsewhere_.wheels, 1);  // handled, so it went no further
    wheel(hotspot_, 120);
    EXPECT_EQ(vertical->value(), step(vertical));
    EXPECT_EQ(hotspot_->wheels, 0);

    // Shift sends the same unit to the horizontal bar, and the vertical one must stay put.
    wheel(hotspot_, -120, Qt::ShiftModifier);
    EXPECT_EQ(horizontal->value(), step(horizontal));
    EXPECT_EQ(vertical->value(), step(vertical));

    send(QEvent::Leave, hotspot_);
    wheel(&elsewhere_, -120);
    EXPECT_EQ(vertical->value(), step(vertical));
    EXPECT_EQ(elsewhere_.wheels, 2);
}

TEST_F(WheelBindingTest, LeavingAChildForItsContainerKeepsTheWheelOn) {
    bind_mousewheel_recursive(log_, &window_);  // the window and its direct children
    send(QEvent::Enter, &window_);
    // With this flag set, the child's Leave must not switch the wheel off; once it is cleared, the
    // window's own Leave does.
    window_.setAttribute(Qt::WA_UnderMouse, true);  // the pointer is still over the window
    send(QEvent::Enter, hotspot_);
    send(QEvent::Leave, hotspot_);
    wheel(&elsewhere_, -120);
    EXPECT_EQ(log_->verticalScrollBar()->value(), step(log_->verticalScrollBar()));

    window_.setAttribute(Qt::WA_UnderMouse, false);
    send(QEvent::Leave, &window_);
    wheel(&elsewhere_, -120);
    EXPECT_EQ(log_->verticalScrollBar()->value(), step(log_->verticalScrollBar()));
}

}  // namespace
}  // namespace plumaris::testing
