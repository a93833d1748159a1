#include "shared/ui/startup.h"

#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/errors.h"
#include "core/logging.h"
#include "support/test_support.h"
#include "ui/support/qt_printers.h"

namespace plumaris::testing {
namespace {

class StartupTest : public ContextTest {
  protected:
    StartupTest() : log_path_(logging::setup_logging(paths_.LOG_DIR)) {}

    std::string log_text() const {
        logging::flush();
        std::ifstream in(log_path_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path log_path_;
};

TEST_F(StartupTest, TheBackupStepLogsTheArchiveOrTheFailureAndStartUpGoesOn) {
    const std::filesystem::path archive = paths_.BACKUP_DIR / "plumaris_startup_20250615.zip";
    ui::run_startup_backup(ctx(), [&](AppContext&) { return archive; });
    ui::run_startup_backup(ctx(), [](AppContext&) { return std::nullopt; });
    EXPECT_NO_THROW(
        ui::run_startup_backup(ctx(), [](AppContext&) -> std::optional<std::filesystem::path> {
            throw DatabaseError("disk I/O error");
        }));

    const std::string log = log_text();
    const std::string made = "| INFO | plumaris | Backup automático criado no arranque: ";
    EXPECT_NE(log.find(made + archive.string()), std::string::npos);
    EXPECT_EQ(log.find(made), log.rfind(made));  // only the archive that was made
    EXPECT_NE(log.find("| ERROR | plumaris | Falha ao criar backup automático de arranque\n"
                       "plumaris::DatabaseError: disk I/O error\n  at "),
              std::string::npos);
}

TEST_F(StartupTest, TheStartupErrorShowsTheMessageABlankLineAndTheTrace) {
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
