/*
 * Checks the text shown when the program cannot start: advice that depends on the step that
 * failed, then the error's message, then its type and trace. The same text goes to standard output
 * when no box can be shown.
 */
#include "shared/ui/startup.h"

#include <gtest/gtest.h>
#include <stdexcept>

#include "core/errors.h"
#include "core/paths.h"
#include "ui/support/qt_printers.h"

namespace plumaris::testing {
namespace {

TEST(StartupTest, TheStartupErrorSaysWhatToDoThenGivesTheMessageAndTheTrace) {
    std::exception_ptr error;
    // Thrown and caught so that the text is built from a real `exception_ptr`, as a failed start
    // would hand it over.
    try {
        throw IntegrityError("database disk image is malformed");
    } catch (...) {
        error = std::current_exception();
    }
    const AppPaths paths = paths_for_program_dir("/casa/ana/Plumaris");
    // Stops at the first "at" because the frames after it vary; the texts are therefore compared
    // by their beginning.
    const QString tail =
        "\n\ndatabase disk image is malformed\n\n"
        "plumaris::IntegrityError: database disk image is malformed\n  at ";
    // The folders in the advice derive from the program's folder, so `/casa/ana/Plumaris` gives
    // `/casa/ana/Plumaris/data/app.db`.
    const struct {
        ui::StartupStep step;
        QString advice;
    } cases[] = {
        {ui::StartupStep::data_folder,
         "Não foi possível preparar a pasta de dados /casa/ana/Plumaris/data: confirma que podes "
         "escrever nela, que há espaço livre no disco e que backups, logs e photos lá dentro são "
         "pastas e não ficheiros, e volta a abrir o Plumaris."},
        {ui::StartupStep::database,
         "Não foi possível abrir a base de dados /casa/ana/Plumaris/data/app.db: os backups estão "
         "em /casa/ana/Plumaris/data/backups, e para repor um guarda noutro local o app.db atual "
         "(e o app.db-journal, se existir), extrai o app.db do backup mais recente para "
         "/casa/ana/Plumaris/data e volta a abrir o Plumaris."},
        {ui::StartupStep::window,
         "O Plumaris não conseguiu abrir a sua janela: volta a abrir o programa e, se o erro se "
         "repetir, envia o registo /casa/ana/Plumaris/data/logs/plumaris.log a quem te dá apoio."},
    };
    for (const auto& c : cases) {
        const QString text = ui::startup_error_text(error, c.step, paths);
        EXPECT_TRUE(text.startsWith(c.advice + tail)) << text.toStdString();
    }

    const QString text = ui::startup_error_text(error, ui::StartupStep::database, paths);
    ::testing::internal::CaptureStdout();
    ui::show_startup_error(text, /*can_show_box=*/false);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), text.toStdString() + "\n");
}

}  // namespace
}  // namespace plumaris::testing
