/*
 * Checks tasks that run while a progress box is open, on a thread of their own and on the
 * interface's thread. Most tests queue an answer that runs the box's real event loop, then start a
 * task that reports through Progress::step. Timers on the interface's thread play the user, and
 * flags shared with the task decide when it may end, so the outcome does not hang on exact timing.
 * The checks cover the three ways back to the caller: a result, a cancel that gives an empty or
 * false one, and an error thrown again.
 */
#include "ui/background_task.h"

#include <gtest/gtest.h>

#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "support/ui/scripted_interaction.h"
#include "util/errors.h"

namespace plumaris::testing {
namespace {

using namespace std::chrono_literals;

// The box run as the program runs it: its own event loop until it closes.
int run_box(QDialog& box) {
    return box.exec();
}

ui::ProgressDialog& as_progress(QDialog& box) {
    // A cast to a reference throws std::bad_cast when the dialog is of another type, so a wrong
    // box cannot go unnoticed.
    return dynamic_cast<ui::ProgressDialog&>(box);
}

TEST(BackgroundTaskTest, TheTaskRunsBesideTheEventLoopAndItsResultComesBack) {
    ScriptedInteraction ui;
    ui.answer_dialog(run_box);
    // Atomic because the interface's thread writes it while the task's thread reads it.
    std::atomic<bool> released{false};
    // Released by a timer of the interface's thread: if that thread waited for
    // the task, neither would ever end.
    QTimer::singleShot(20, [&] { released = true; });

    const auto result =
        ui::run_with_progress_for(ui, nullptr, "A trabalhar", [&](const Progress& progress) {
            while (!released) {
                progress.step(0.5, "À espera");
                std::this_thread::sleep_for(1ms);
            }
            progress.step(1, "Feito");
            return 42;
        });

    ASSERT_EQ(result, 42);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].kind, Shown::Dialog);
    EXPECT_EQ(ui.shown()[0].title, "A trabalhar");
}

TEST(BackgroundTaskTest, ACancelStopsTheTaskAndTheBoxWaitsForIt) {
    ScriptedInteraction ui;
    std::atomic<bool> task_ended{false};
    bool ended_when_closed = false;
    QString stage_after_cancel;
    ui.answer_dialog([&](QDialog& box) {
        // As soon as the box shows the work, the user presses "Cancelar".
        auto* poll = new QTimer(&box);
        // The timer belongs to the box and goes with it. It looks each millisecond until the
        // task's first report is on screen, then stops, so the button is clicked just once.
        QObject::connect(poll, &QTimer::timeout, &box, [&box, &stage_after_cancel, poll] {
            auto& progress_box = as_progress(box);
            if (progress_box.stage().startsWith("A copiar")) {
                poll->stop();
                QTest::mouseClick(&progress_box.cancel_button(), Qt::LeftButton);
                // Read straight after the click, so the new text must come from the click itself
                // and not from a later report of the task.
                stage_after_cancel = progress_box.stage();
            }
        });
        poll->start(1);
        const int code = box.exec();
        // Taken the moment the box closes. The task sets its flag only after a 30 ms pause, so a
        // box that closed on the click would leave this false.
        ended_when_closed = task_ended;
        return code;
    });

    const auto result =
        ui::run_with_progress_for(ui, nullptr, "A copiar", [&](const Progress& progress) {
            for (;;) {
                if (progress.cancelled()) {
                    // Undoing takes a moment.
                    std::this_thread::sleep_for(30ms);
                    task_ended = true;
                    // Once a cancel was asked for, check() is expected to throw, and that is the
                    // only way out of this loop. The return after it just gives the lambda its
                    // type.
                    progress.check();
                }
                progress.step(0.3, "A copiar");
                std::this_thread::sleep_for(1ms);
            }
            return 1;
        });

    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(ended_when_closed);
    EXPECT_EQ(stage_after_cancel, "A cancelar e a deixar tudo como estava…");
}

TEST(BackgroundTaskTest, PastThePointOfNoReturnTheCancelIsGreyAndTheTaskRunsToItsEnd) {
    ScriptedInteraction ui;
    std::atomic<bool> may_end{false};
    bool greyed = false;
    ui.answer_dialog([&](QDialog& box) {
        auto* poll = new QTimer(&box);
        QObject::connect(poll, &QTimer::timeout, &box, [&, poll] {
            auto& progress_box = as_progress(box);
            // The task reports "A gravar" and the box shows it with an ellipsis added.
            if (progress_box.stage() == "A gravar…") {
                poll->stop();
                greyed = !progress_box.cancel_button().isEnabled();
                progress_box.reject();  // Escape: no longer taken
                // Set after the reject, so the task is certainly still running when the box is
                // told to close. The result of 7 then shows that the reject changed nothing.
                may_end = true;
            }
        });
        poll->start(1);
        return box.exec();
    });

    const auto result =
        ui::run_with_progress_for(ui, nullptr, "A gravar", [&](const Progress& progress) {
            // Comes before the first step, so the button must already be grey when the stage text
            // appears.
            progress.forbid_cancel();
            while (!may_end) {
                progress.step(0.9, "A gravar");
                std::this_thread::sleep_for(1ms);
            }
            progress.step(1, "A gravar");
            return 7;
        });

    EXPECT_TRUE(greyed);
    EXPECT_EQ(result, 7);
}

TEST(BackgroundTaskTest, TheTasksErrorReachesTheCallerOnTheInterfaceThread) {
    ScriptedInteraction ui;
    ui.answer_dialog(run_box);
    const auto caller = std::this_thread::get_id();
    try {
        // Thrown on the task's thread, the error has to arrive with its type and text intact for
        // the catch below to match.
        ui::run_with_progress(ui, nullptr, "A validar", [](const Progress&) {
            throw ValidationError("O ficheiro x.zip não é um backup válido: não é um arquivo ZIP.");
        });
        FAIL() << "no error";
    } catch (const ValidationError& e) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_STREQ(e.what(), "O ficheiro x.zip não é um backup válido: não é um arquivo ZIP.");
    }
}

// On the interface's thread the box still answers: a timer of that thread fires
// and "Cancelar" is taken while the task runs, because the task's reports let
// the box's events through.
TEST(BackgroundTaskTest, ATaskOnTheInterfacesThreadKeepsTheBoxAnswering) {
    ScriptedInteraction ui;
    ui.answer_dialog(run_box);
    // A plain bool is enough here, since the timer and the task share one thread. The timer can
    // fire only while step() lets events through, so without that the loop would not end.
    bool released = false;
    QTimer::singleShot(20, [&] { released = true; });
    const std::thread::id interface_thread = std::this_thread::get_id();
    const auto result =
        ui::run_here_with_progress_for(ui, nullptr, "A gravar", [&](const Progress& progress) {
            EXPECT_EQ(std::this_thread::get_id(), interface_thread);
            while (!released) {
                progress.step(0.5, "À espera");
                std::this_thread::sleep_for(1ms);
            }
            return 7;
        });
    EXPECT_EQ(result, 7);

    int steps_after_cancel = 0;
    ui.answer_dialog([](QDialog& box) {
        QTimer::singleShot(10, &box, [&box] {
            QTest::mouseClick(&as_progress(box).cancel_button(), Qt::LeftButton);
        });
        return box.exec();
    });
    EXPECT_FALSE(ui::run_here_with_progress(ui, nullptr, "A gravar", [&](const Progress& progress) {
        // The loop never asks about a cancel, so only an exception out of step() can end it. The
        // counter shows that some steps returned normally before the click.
        for (;;) {
            progress.step(0.5, "A gravar");
            ++steps_after_cancel;
            std::this_thread::sleep_for(1ms);
        }
    }));
    EXPECT_GT(steps_after_cancel, 0);

    // Any other error reaches the caller once the box is gone.
    ui.answer_dialog(run_box);
    EXPECT_THROW(ui::run_here_with_progress(
                     ui, nullptr, "A gravar",
                     [](const Progress&) { throw ValidationError("Anilha repetida."); }),
                 ValidationError);
    // Each of the three runs has used up its queued answer, so each showed its box, the failing
    // one included.
    EXPECT_FALSE(ui.answers_left());
}

}  // namespace
}  // namespace plumaris::testing
