#include "shared/ui/startup.h"

#include <gtest/gtest.h>
#include <stdexcept>

#include "core/errors.h"
#include "ui/support/qt_printers.h"

namespace plumaris::testing {
namespace {

TEST(StartupTest, TheStartupErrorShowsTheMessageABlankLineAndTheTrace) {
    std::exception_ptr error;
    try {
        throw IntegrityError("database disk image is malformed");
    } catch (...) {
        error = std::current_exception();
    }
    const QString text = ui::startup_error_text(error);
    EXPECT_TRUE(
        text.startsWith("database disk image is malformed\n\n"
                        "plumaris::IntegrityError: database disk image is malformed\n"
                        "  at "))
        << text.toStdString();

    ::testing::internal::CaptureStdout();
    ui::show_startup_error(text, /*can_show_box=*/false);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), text.toStdString() + "\n");
}

}  // namespace
}  // namespace plumaris::testing
