// The UI tests run on the offscreen platform inside the program's own
// QApplication, so the error handling of the event loop is the real one.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "shared/ui/application.h"
#include "shared/ui/theme.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    plumaris::ui::Application app(argc, argv);
    // The theme before any widget, as every screen is built under it.
    plumaris::ui::apply_theme();
    // An error escaping a callback fails the test that caused it.
    app.set_error_handler([](const std::exception_ptr& error, QObject*, QEvent*) {
        ADD_FAILURE() << "error escaped a UI callback: "
                      << plumaris::describe_exception_text(error);
    });
    return RUN_ALL_TESTS();
}
