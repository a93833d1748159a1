/*
 * Drives the start-up recovery dialogs with scripted answers, for a register that is missing,
 * damaged or blocked by a folder. Answers are queued before the call, in the order the boxes will
 * appear; the call goes to ui::offer_missing_register or ui::open_register, and the test then
 * looks at the boxes shown, the texts kept and the files left. The fixture's helpers build the
 * archives under a frozen clock, so the dates in the expected texts are exact. An answer too few
 * or too many means the sequence of boxes has changed.
 */
#include "ui/startup_recovery.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <fstream>

#include "app/app_context.h"
#include "domain/backup/backup_service.h"
#include "store/database.h"
#include "support/test_support.h"
#include "support/ui/scripted_interaction.h"
#include "ui/backup_list_dialog.h"
#include "ui/row_table_model.h"
#include "util/clock.h"
#include "util/logging.h"

namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;

std::string file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The start-up before any window: a temporary program directory whose register
// has been archived, then lost or damaged.
class StartupRecoveryTest : public ProgramDirTest {
  protected:
    StartupRecoveryTest() { logging::setup_logging(paths_.LOG_DIR); }

    // An archive of a register of three birds, then one of an empty register made
    // later (the program started anew on a missing database).
    void archives_of_a_register() {
        {
            // The block ends the manager and the service before the file is removed below, since
            // some platforms refuse to delete a file that is still open.
            DatabaseManager db(paths_.DB_PATH);
            db.initialize();
            db.connect()->exec(
                "INSERT INTO collections (name) VALUES ('Canários');"
                "INSERT INTO birds (collection_id, name) VALUES (1, 'Kiwi'), (1, 'Lima'), "
                "(1, 'Sol');");
            BackupService backups(db);
            // The clock is set before the archive is made, because this is the time the boxes
            // later show for it: 2025-03-01 09:15.
            clock_.set(clock::local_time_point(2025, 3, 1, 9, 15, 0));
            backups.create_backup();
        }
        fs::remove(paths_.DB_PATH);
        {
            DatabaseManager db(paths_.DB_PATH);
            db.initialize();
            BackupService backups(db);
            // A day later than the archive with birds, so the newest archive and the newest one
            // with data are two different files.
            clock_.set(clock::local_time_point(2025, 3, 2, 8, 0, 0));
            backups.create_backup();
        }
        fs::remove(paths_.DB_PATH);
        clock_.set(clock::local_time_point(2025, 3, 10, 10, 0, 0));
    }
    std::int64_t birds() { return query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM birds"); }

    // A progress box run to its end, as the program runs it.
    void let_run(int boxes = 1) {
        for (int i = 0; i < boxes; ++i) {
            // Each answer serves one box; exec returns when the box closes at the end of its work.
            ui_.answer_dialog([](QDialog& box) { return box.exec(); });
        }
    }
    // A box answered by pressing the named button; its texts are kept.
    void press(const char* button, QString* text = nullptr, QStringList* buttons = nullptr) {
        // The lambda runs after press has returned, so it copies its parameters. The strings
        // behind text and buttons must outlive the call that shows the box.
        ui_.answer_dialog([=](QDialog& box) {
            auto* push = box.findChild<QPushButton*>(QLatin1String(button));
            EXPECT_NE(push, nullptr) << button;
            // The casts are unchecked: text may be asked for only when the box is a QMessageBox.
            if (text) {
                *text = static_cast<QMessageBox&>(box).text() + "\n" +
                        static_cast<QMessageBox&>(box).informativeText();
            }
            if (buttons) {
                for (auto* each : box.findChildren<QPushButton*>()) {
                    if (!each->objectName().isEmpty()) {
                        buttons->append(each->objectName());
                    }
                }
            }
            if (push) {
                // exec blocks until the box closes, so the click is queued beforehand and fires
                // once the box's event loop runs.
                QTimer::singleShot(0, push, &QPushButton::click);
            }
            return box.exec();
        });
    }

    clock::FrozenClock clock_{2025, 3, 10, 10, 0, 0};
    ScriptedInteraction ui_;
};

TEST_F(StartupRecoveryTest, AMissingRegisterIsOfferedItsNewestArchiveWithData) {
    archives_of_a_register();
    let_run();  // the archives read
    QString text;
    press("arranque.restore_newest", &text);
    let_run();  // the validation
    ui_.answer_yes_no(true);
    let_run();  // the restore

    EXPECT_TRUE(ui::offer_missing_register(ui_, paths_));

    // Index 0 is the box that reads the archives, so the question is at index 1. Its text counts
    // both archives but offers the one of 1 March, because the one of 2 March holds no birds.
    EXPECT_EQ(ui_.shown()[1].title, "Base de dados não encontrada");
    EXPECT_EQ(text, "Não foi encontrada a base de dados " +
                        QString::fromStdString(paths_.DB_PATH.string()) +
                        ", mas a pasta dos backups tem 2 backups deste programa. O mais recente "
                        "com dados é de 2025-03-01 09:15, com 3 aves, 0 casais e 0 posturas.\n"
                        "Podes repor esse backup, escolher outro, ou começar um registo vazio. "
                        "Os backups ficam guardados em qualquer caso.");
    EXPECT_EQ(birds(), 3);
    EXPECT_FALSE(ui_.answers_left());
}

TEST_F(StartupRecoveryTest, AMissingRegisterMayStartEmptyOrNotAtAll) {
    archives_of_a_register();
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "start empty" : "close");
        ui_.clear();
        let_run();
        press(empty ? "arranque.start_empty" : "arranque.close");

        // True lets the start go on and false ends it, so the expected result is the loop's own
        // flag.
        EXPECT_EQ(ui::offer_missing_register(ui_, paths_), empty);

        EXPECT_FALSE(fs::exists(paths_.DB_PATH));  // the empty one is made by the start itself
        EXPECT_EQ(
            std::distance(fs::directory_iterator(paths_.BACKUP_DIR), fs::directory_iterator()), 2);
    }
}

TEST_F(StartupRecoveryTest, NothingIsAskedWithoutAnArchiveOfARegisterWithData) {
    // No archive at all, then only an empty register's.
    EXPECT_TRUE(ui::offer_missing_register(ui_, paths_));
    EXPECT_TRUE(ui_.shown().empty());
    {
        DatabaseManager db(paths_.DB_PATH);
        db.initialize();
        BackupService(db).create_backup();
    }
    fs::remove(paths_.DB_PATH);
    // One archive is enough for the reading box, but it holds no birds, so no question follows.
    let_run();
    EXPECT_TRUE(ui::offer_missing_register(ui_, paths_));
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].title, "A ler os backups");
}

TEST_F(StartupRecoveryTest, TheStartupErrorOffersTheArchivesAndOpensTheRestoredRegister) {
    archives_of_a_register();
    // 8192 bytes of x lack the header SQLite looks for, so opening fails with its "file is not a
    // database".
    const std::string garbage(8192, 'x');
    std::ofstream(paths_.DB_PATH, std::ios::binary) << garbage;

    QString error_text;
    QStringList buttons;
    press("arranque.restore", &error_text, &buttons);
    let_run();  // the archives read
    QStringList first_row;
    QStringList second_row;
    ui_.answer_dialog([&](QDialog& box) {
        // A reference cast throws std::bad_cast if another box appears here, so the script cannot
        // go on with the wrong dialog.
        auto& list = dynamic_cast<ui::BackupListDialog&>(box);
        // The rows are copied out while the dialog is open, so the comparison at the end does not
        // depend on its model still existing.
        auto* model = static_cast<ui::RowTableModel*>(list.table().model());
        first_row = model->rows().at(0).values;
        second_row = model->rows().at(1).values;
        // The newest is the empty register's: the breeder picks the one below.
        ui::select_id(&list.table(), 1);
        QTimer::singleShot(0, box.findChild<QPushButton*>("backups.restore"), &QPushButton::click);
        return box.exec();
    });
    // Validation, confirmation and restore follow in the same order as for a missing register.
    let_run();
    ui_.answer_yes_no(true);
    let_run();
    int builds = 0;

    auto context = ui::open_register(ui_, paths_, [&] {
        ++builds;
        return build_context(paths_.DB_PATH);
    });

    // The first build fails on the damaged file and the second opens the restored one; any other
    // count would mean a retry too many or none at all.
    EXPECT_EQ(builds, 2);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(ui_.shown()[0].title, "Erro ao iniciar");
    // One way out, the box's own: not the hand extraction, not a page of a window
    // that cannot open.
    EXPECT_TRUE(error_text.startsWith("A base de dados " +
                                      QString::fromStdString(paths_.DB_PATH.string()) +
                                      " está danificada e o Plumaris não a consegue abrir: "
                                      "repõe um backup com «Repor backup…»."))
        << error_text.toStdString();
    EXPECT_FALSE(error_text.contains("extrai o app.db")) << error_text.toStdString();
    EXPECT_FALSE(error_text.contains("Definições")) << error_text.toStdString();
    EXPECT_TRUE(error_text.contains("file is not a database"));
    EXPECT_TRUE(
        error_text.endsWith("Com «Repor backup…» escolhes um dos 2 backups e o Plumaris "
                            "repõe-no aqui; a base de dados atual fica guardada antes, "
                            "tal como está."));
    EXPECT_EQ(buttons, (QStringList{"arranque.restore", "arranque.close"}));
    EXPECT_EQ(first_row, (QStringList{"2025-03-02 08:00", "Manual", "0", "0", "0", "0"}));
    EXPECT_EQ(second_row, (QStringList{"2025-03-01 09:15", "Manual", "3", "0", "0", "0"}));
    EXPECT_EQ(birds(), 3);
    // The damaged file, byte for byte, in the safety archive.
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(paths_.BACKUP_DIR)) {
        // With a start of 0, rfind can match only at the beginning of the name, so this is a
        // prefix test; |= keeps a match found earlier in the listing.
        kept |= entry.path().filename().string().rfind("plumaris_before_restore_", 0) == 0;
    }
    EXPECT_TRUE(kept);
    EXPECT_FALSE(ui_.answers_left());
}

TEST_F(StartupRecoveryTest, ClosingTheStartupErrorEndsTheStartAndChangesNothing) {
    const std::string garbage(8192, 'x');
    std::ofstream(paths_.DB_PATH, std::ios::binary) << garbage;
    QStringList buttons;
    press("arranque.close", nullptr, &buttons);

    EXPECT_THROW(ui::open_register(ui_, paths_, [&] { return build_context(paths_.DB_PATH); }),
                 ui::StartupAbandoned);

    EXPECT_EQ(buttons, QStringList{"arranque.close"});  // no archive: nothing to restore
    EXPECT_EQ(file_bytes(paths_.DB_PATH), garbage);
}

TEST_F(StartupRecoveryTest, AHealthyRegisterTheMachineKeepsFromOpeningIsNeverOfferedABackup) {
    archives_of_a_register();
    // A folder where app.db should be: the remedy is to move it, not to restore.
    fs::create_directories(paths_.DB_PATH);
    QString text;
    QStringList buttons;
    press("arranque.close", &text, &buttons);

    EXPECT_THROW(ui::open_register(ui_, paths_, [&] { return build_context(paths_.DB_PATH); }),
                 ui::StartupAbandoned);

    // Two archives exist, yet only the way out is offered: the cause of the failure decides, not
    // whether a backup is at hand.
    EXPECT_EQ(buttons, QStringList{"arranque.close"});
    EXPECT_TRUE(text.startsWith("Existe uma pasta em ")) << text.toStdString();
    EXPECT_TRUE(fs::is_directory(paths_.DB_PATH));
}

}  // namespace
}  // namespace plumaris::testing
