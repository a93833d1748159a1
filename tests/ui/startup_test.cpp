/*
 * Pins the wording of the start-up error for each step that can fail, without opening a window.
 * Both tests hold a DatabaseError in an exception_ptr, as a catch block would, and hand it to
 * ui::startup_error_text with the step and the paths. The result is compared from its start: the
 * advice, the message, then the beginning of the trace. The advice varies with the step, the
 * SQLite code and whether a restore is offered.
 */
#include "ui/startup.h"

#include <gtest/gtest.h>
#include <stdexcept>

#include "support/ui/qt_printers.h"
#include "util/errors.h"
#include "util/paths.h"

namespace plumaris::testing {
namespace {

TEST(StartupTest, TheStartupErrorSaysWhatToDoThenGivesTheMessageAndTheTrace) {
    // Throwing and catching gives current_exception something to hold; the returned pointer keeps
    // the exception alive after the handler ends.
    const auto raised = [](const DatabaseError& e) {
        try {
            throw e;
        } catch (...) {
            return std::current_exception();
        }
    };
    const int corrupt = 11;  // SQLITE_CORRUPT: the one cause that calls for a backup
    const std::exception_ptr error =
        raised(DatabaseError("database disk image is malformed", corrupt, corrupt));
    const AppPaths paths = paths_for_program_dir("/casa/ana/Plumaris");
    // The message appears twice, once alone and once after the type name in the trace. The
    // expected text stops at "at ", since the place named after it is not fixed by the test.
    const QString tail =
        "\n\ndatabase disk image is malformed\n\n"
        "plumaris::DatabaseError: database disk image is malformed\n  at ";
    // The same damage is reported at all three steps, so the step alone accounts for the different
    // advice.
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
    // A failure nothing tells apart is never answered with a backup over a
    // database that may be healthy.
    const QString unknown = ui::startup_error_text(
        raised(DatabaseError("no such table: birds", 1, 1)), ui::StartupStep::database, paths);
    EXPECT_TRUE(unknown.startsWith(
        "Não foi possível abrir a base de dados /casa/ana/Plumaris/data/app.db: volta a abrir o "
        "Plumaris e, se o erro se repetir, envia o registo "
        "/casa/ana/Plumaris/data/logs/plumaris.log a quem te dá apoio. Não substituas o app.db "
        "por um backup sem saber porque falhou: perderias o que gravaste depois dele.\n\nno such "
        "table: birds\n\n"))
        << unknown.toStdString();

    const QString text = ui::startup_error_text(error, ui::StartupStep::database, paths);
    ::testing::internal::CaptureStdout();
    // Without a box the text goes to standard output, followed by one newline.
    ui::show_startup_error(text, /*can_show_box=*/false);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), text.toStdString() + "\n");
}

TEST(StartupTest, ADamagedRegisterIsNeverSentToAPageNoWindowShowsYet) {
    // As the database raises it: the sentence for a running program, which sends
    // the breeder to Definições, and SQLite's own words as its detail.
    std::exception_ptr error;
    try {
        // The detail, and not the sentence, is what the expected text shows as the message and in
        // the trace.
        throw DatabaseError(
            "Não foi possível ler ou gravar os dados: o ficheiro da base de dados está "
            "danificado. Repõe um backup em Definições.",
            26, 26, "file is not a database");  // SQLITE_NOTADB
    } catch (...) {
        error = std::current_exception();
    }
    const AppPaths paths = paths_for_program_dir("/casa/ana/Plumaris");
    // One failure, two answers: with a restore on offer the advice points to the button, and
    // without one it explains the replacement by hand.
    const struct {
        bool restore_offered;
        QString advice;
    } cases[] = {
        {true,
         "A base de dados /casa/ana/Plumaris/data/app.db está danificada e o Plumaris não a "
         "consegue abrir: repõe um backup com «Repor backup…»."},
        {false,
         "Não foi possível abrir a base de dados /casa/ana/Plumaris/data/app.db: os backups estão "
         "em /casa/ana/Plumaris/data/backups, e para repor um guarda noutro local o app.db atual "
         "(e o app.db-journal, se existir), extrai o app.db do backup mais recente para "
         "/casa/ana/Plumaris/data e volta a abrir o Plumaris."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.restore_offered ? "restore offered" : "no archive");
        const QString text =
            ui::startup_error_text(error, ui::StartupStep::database, paths, c.restore_offered);
        EXPECT_TRUE(text.startsWith(c.advice +
                                    "\n\nfile is not a database\n\n"
                                    "plumaris::DatabaseError: file is not a database\n  at "))
            << text.toStdString();
        // The whole text is searched, so the sentence must not come back through the trace either.
        EXPECT_FALSE(text.contains("Definições")) << text.toStdString();
    }
}

}  // namespace
}  // namespace plumaris::testing
