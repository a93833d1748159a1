// The UI tests run on the offscreen platform inside the program's own
// QApplication, prepared as the program prepares it, so the error handling of the
// event loop, the look and the keys are the real ones.
#include <gtest/gtest.h>

#include "ui/application.h"
#include "ui/start_interface.h"
#include "util/errors.h"

int main(int argc, char** argv) {
    // A desktop's screen (1920x1200), so windows open at their own sizes; the
    // offscreen platform's own screen is 800x800. A test run on another screen
    // names its configuration in the variable itself.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" PLUMARIS_TEST_SCREEN);
    }
    ::testing::InitGoogleTest(&argc, argv);
    plumaris::ui::Application app(argc, argv);
    // As the program does: translation, theme and keys before any widget.
    plumaris::ui::start_interface(app);
    // An error escaping a callback fails the test that caused it.
    app.set_error_handler([](const std::exception_ptr& error, QObject*, QEvent*) {
        ADD_FAILURE() << "error escaped a UI callback: "
                      << plumaris::describe_exception_text(error);
    });
    return RUN_ALL_TESTS();
}
