/*
 * Tests the settings page through its buttons: exports, backups and restores, the log view, the
 * renaming of a species and the breeding calendar. SettingsTest builds the view, a status bar and
 * the controller in a bare window, and two further fixtures use the whole main window or the
 * calendar fields. A test queues its answers in ui_, clicks, and then reads the boxes shown in
 * order, the status bar, the files and the database. Restores go chooser, validation box,
 * question, restore box, message, and interaction_ lets a test act while the question is open.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <fstream>

#include "domain/backup/backup_files.h"
#include "domain/backup/backup_service.h"
#include "domain/birds/bird_service.h"
#include "domain/collections/collection_service.h"
#include "domain/finance/expense_service.h"
#include "screens/catalogue.h"
#include "screens/settings/calendar_group.h"
#include "screens/settings/settings_controller.h"
#include "screens/settings/settings_view.h"
#include "store/event_bus.h"
#include "support/records.h"
#include "support/test_support.h"
#include "support/ui/scripted_interaction.h"
#include "ui/background_task.h"
#include "ui/clutch_form/clutch_form_flow.h"
#include "ui/collection_tabs_controller.h"
#include "ui/main_window.h"
#include "ui/statusbar.h"
#include "util/clock.h"
#include "util/desktop.h"
#include "util/version.h"

namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;

// Opened in binary so that no line ending is translated and two files can be compared byte for
// byte. A file that cannot be opened gives an empty string.
std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Answers like the scripted interaction, and runs a step of the test while the
// restore's question is open (between the validation and the restore itself).
class InterruptingInteraction final : public ui::Interaction {
  public:
    // Keeps a reference, so the inner interaction must outlive this one.
    explicit InterruptingInteraction(ScriptedInteraction& inner) : inner_(inner) {}
    // Stays set until it is replaced, so it runs again at each later question; when empty, nothing
    // is run.
    std::function<void()> on_question;

    void show_message(ui::BoxKind kind, const QString& title, const QString& text,
                      QWidget* parent) override {
        inner_.show_message(kind, title, text, parent);
    }
    bool ask_yes_no(const QString& title, const QString& text, ui::BoxIcon icon, QWidget* parent,
                    ui::DefaultAnswer default_answer) override {
        // Runs before the inner answer is taken, so the program is still waiting for its reply
        // while the step changes files or locks the database.
        if (on_question) {
            on_question();
        }
        return inner_.ask_yes_no(title, text, icon, parent, default_answer);
    }
    ui::Reply ask_yes_no_cancel(const QString& title, const QString& text, ui::BoxIcon icon,
                                QWidget* parent) override {
        return inner_.ask_yes_no_cancel(title, text, icon, parent);
    }
    std::optional<QString> ask_text(const QString& title, const QString& prompt,
                                    const QString& initial, QWidget* parent) override {
        return inner_.ask_text(title, prompt, initial, parent);
    }
    std::optional<QString> choose_open_file(const ui::FileChooserOptions& options,
                                            QWidget* parent) override {
        return inner_.choose_open_file(options, parent);
    }
    std::optional<QString> choose_save_file(const ui::FileChooserOptions& options,
                                            QWidget* parent) override {
        return inner_.choose_save_file(options, parent);
    }
    int run_dialog(QDialog& dialog) override { return inner_.run_dialog(dialog); }

  private:
    ScriptedInteraction& inner_;
};

// The settings page on its own window, over a production context on a frozen
// 15 March 2025.
class SettingsTest : public ContextTest {
  protected:
    // The controller refers to the view and the status bar, which are children of the window, so
    // it goes first. If the program has already deleted the window, the QPointer is null and the
    // delete does nothing.
    ~SettingsTest() override {
        controller_.reset();
        delete window_.data();
    }

    // Must run before click() or any use of view_. The view and the status bar are children of the
    // window and are deleted with it; the window itself belongs to the fixture.
    ui::SettingsView& open() {
        window_ = new QWidget;
        auto* layout = new QVBoxLayout(window_.data());
        view_ = new ui::SettingsView(window_.data());
        statusbar_ = new ui::StatusBar(window_.data());
        layout->addWidget(view_);
        layout->addWidget(statusbar_);
        // The controller gets interaction_, not ui_, so that a test's on_question step is reached.
        controller_ =
            std::make_unique<ui::SettingsController>(*view_, ctx(), *statusbar_, interaction_);
        window_->resize(1100, 800);
        window_->show();
        return *view_;
    }
    void click(const char* name) {
        QTest::mouseClick(view_->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    }
    std::int64_t species_count() {
        // Counts in the database file itself, which shows what a restore really put in place.
        return query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM collections");
    }
    // The temporaries of the backup service: a checked copy waiting for its restore.
    int temporaries() {
        int found = 0;
        for (const auto& entry : fs::directory_iterator(paths_.BACKUP_DIR)) {
            // rfind() from position 0 matches only at the start of the name, so this adds one for
            // each file with the temporary prefix.
            found += entry.path().filename().string().rfind(backup_files::TEMPORARY_PREFIX, 0) == 0;
        }
        return found;
    }

    // The progress boxes of a validation and of a restore, run to their end.
    void let_run(int boxes) {
        // Queues one answer per box. Each runs the box's own event loop until the box closes, so
        // the background work really happens.
        for (int i = 0; i < boxes; ++i) {
            ui_.answer_dialog([](QDialog& box) { return box.exec(); });
        }
    }

    // The dated export names come from this day, and two backups made without moving the clock get
    // the same archive name.
    clock::FrozenClock clock_{2025, 3, 15};
    ScriptedInteraction ui_;
    // Declared after ui_, which it forwards to, and so destroyed before it.
    InterruptingInteraction interaction_{ui_};
    // Becomes null by itself when the window is deleted, which is how the tests tell whether the
    // program closed its window.
    QPointer<QWidget> window_;
    ui::SettingsView* view_ = nullptr;
    ui::StatusBar* statusbar_ = nullptr;
    std::unique_ptr<ui::SettingsController> controller_;
};

// Each list as CSV and as an Excel workbook; the finances of the year the user
// names, last year's in January included.
TEST_F(SettingsTest, ExportsProposeTheirNamesAndReportTheFileWritten) {
    add_species("Caturras");
    BirdData bird;
    bird.name = "Kiwi";
    bird.ring_number = "PT-1";
    ctx().bird_service().create_bird(bird);
    // Dated in 2024 while the clock stands in 2025, so it tells the two years' finance exports
    // apart.
    ctx().expense_service().create_expense(testing::entry("2024-12-20", "Ração", "12.5"));
    open();

    struct Case {
        const char* button;
        const char* year;  // the answer to the year prompt, when one is asked
        const char* proposed;
        const char* format;
        const char* status;
        const char* box;
    };
    // The lists of birds and clutches are named after the day, the finances and the movement book
    // after the year typed. The answer " 2024 " with its spaces must be read as 2024.
    const Case cases[] = {
        {"settings.export_birds", nullptr, "aves_2025-03-15.csv", "CSV",
         "CSV de aves exportado: ", "Aves exportadas com sucesso:\n"},
        {"settings.export_birds_xlsx", nullptr, "aves_2025-03-15.xlsx", "Excel",
         "Excel de aves exportado: ", "Aves exportadas com sucesso:\n"},
        {"settings.export_clutches", nullptr, "posturas_2025-03-15.csv", "CSV",
         "CSV de posturas exportado: ", "Posturas exportadas com sucesso:\n"},
        {"settings.export_clutches_xlsx", nullptr, "posturas_2025-03-15.xlsx", "Excel",
         "Excel de posturas exportado: ", "Posturas exportadas com sucesso:\n"},
        {"settings.export_finances", "2025", "financas_2025.csv", "CSV",
         "CSV de finanças exportado: ", "Finanças exportadas com sucesso:\n"},
        {"settings.export_finances_xlsx", " 2024 ", "financas_2024.xlsx", "Excel",
         "Excel de finanças exportado: ", "Finanças exportadas com sucesso:\n"},
        {"settings.export_movement_book_xlsx", "2024", "livro_registo_2024.xlsx", "Excel",
         "Excel do livro de registo exportado: ", "Livro de registo exportado com sucesso:\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Starts each case with an empty record, so the positions below count from this click.
        ui_.clear();
        // No step of the test creates the folder saida, so the first export has to make it.
        const fs::path target = dir_.path() / "saida" / c.proposed;
        if (c.year) {
            ui_.answer_text(QString::fromUtf8(c.year));
        }
        ui_.answer_save_file(QString::fromStdString(target.string()));
        click(c.button);

        // The year prompt, when there is one, comes first and moves the others by one: two entries
        // without it, the chooser and the message, and three with it.
        const std::size_t asked = c.year ? 1 : 0;
        ASSERT_EQ(ui_.shown().size(), 2u + asked);
        if (c.year) {
            EXPECT_EQ(ui_.shown()[0].kind, Shown::Text);
            EXPECT_EQ(ui_.shown()[0].text.toStdString().substr(0, 3), "Ano");
        }
        const Shown& chooser = ui_.shown()[asked];
        const bool excel = std::string(c.format) == "Excel";
        EXPECT_EQ(chooser.title, QStringLiteral("Guardar exportação %1").arg(c.format));
        EXPECT_EQ(chooser.chooser.initial_file, c.proposed);
        EXPECT_EQ(chooser.chooser.default_extension, excel ? ".xlsx" : ".csv");
        ASSERT_EQ(chooser.chooser.file_types.size(), 2);
        EXPECT_EQ(chooser.chooser.file_types[0].pattern, excel ? "*.xlsx" : "*.csv");
        EXPECT_EQ(chooser.chooser.file_types[1].label, "Todos os ficheiros");
        // Checked first, since bytes_of() gives an empty string for a missing file.
        ASSERT_TRUE(fs::exists(target));
        // A workbook is a ZIP package, a CSV file starts with its byte-order mark.
        EXPECT_EQ(bytes_of(target).substr(0, 3), excel ? "PK\x03" : "\xEF\xBB\xBF");
        EXPECT_EQ(statusbar_->text().toStdString(), std::string(c.status) + c.proposed);
        EXPECT_EQ(ui_.shown()[asked + 1].title, "ℹ️ Informação — Exportação");
        EXPECT_EQ(ui_.shown()[asked + 1].text.toStdString(), c.box + target.string());
    }
    // The year named is the year written.
    EXPECT_NE(bytes_of(dir_.path() / "saida" / "financas_2025.csv").find("ID;Tipo"),
              std::string::npos);
    // The expense of December 2024 must be absent from the 2025 file, while the header above is
    // there even with no entry of that year.
    EXPECT_EQ(bytes_of(dir_.path() / "saida" / "financas_2025.csv").find("2024-12-20"),
              std::string::npos);

    // Cancelling the chooser writes nothing; a year that is none asks for no file.
    ui_.clear();
    // No value stands for a cancelled chooser. The single entry is the chooser itself, so neither
    // a message nor an error follows it.
    ui_.answer_save_file(std::nullopt);
    click("settings.export_birds");
    EXPECT_EQ(ui_.shown().size(), 1u);
    ui_.clear();
    ui_.answer_text(QStringLiteral("o ano passado"));
    click("settings.export_finances_xlsx");
    // The prompt and the error, with no chooser between them: the year is checked before a file is
    // asked for.
    ASSERT_EQ(ui_.shown().size(), 2u);
    EXPECT_EQ(ui_.shown()[1].title, "❌ Erro");
    EXPECT_EQ(ui_.shown()[1].text, "Ano inválido.");
}

// No species is added here, so there is nothing current to export, and the file named by the
// answer must not appear.
TEST_F(SettingsTest, AnExportWithoutACurrentSpeciesShowsTheError) {
    open();
    ui_.answer_save_file(QString::fromStdString((dir_.path() / "aves.csv").string()));
    click("settings.export_birds");
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].title, "❌ Erro");
    EXPECT_EQ(ui_.boxes()[0].text, "Nenhuma espécie ativa selecionada.");
    EXPECT_FALSE(fs::exists(dir_.path() / "aves.csv"));
}

TEST_F(SettingsTest, AFileThatIsNoBackupIsRefusedBeforeAnyQuestion) {
    open();
    const fs::path bogus = dir_.path() / "nada.zip";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the restore reads it.
    std::ofstream(bogus) << "isto não é um zip";
    ui_.answer_open_file(QString::fromStdString(bogus.string()));
    // One box only, the validation. The file fails there, so neither the question nor the restore
    // box is reached, and the three entries are chooser, validation and error.
    let_run(1);
    click("settings.restore");

    ASSERT_EQ(ui_.shown().size(), 3u);
    EXPECT_EQ(ui_.shown()[0].title, "Selecionar backup");
    ASSERT_EQ(ui_.shown()[0].chooser.file_types.size(), 2);
    EXPECT_EQ(ui_.shown()[0].chooser.file_types[0].label, "Backup ZIP");
    EXPECT_EQ(ui_.shown()[1].kind, Shown::Dialog);
    EXPECT_EQ(ui_.shown()[1].title, "A validar o backup");
    EXPECT_EQ(ui_.shown()[2].kind, Shown::Error);
    EXPECT_EQ(ui_.shown()[2].title, "❌ Erro — Backup inválido");
    EXPECT_EQ(ui_.shown()[2].text,
              "O ficheiro nada.zip não é um backup válido: não é um arquivo ZIP.");
    EXPECT_TRUE(window_);
}

// The archive is made with one species and a second is added afterwards, so a count of 1 at the
// end proves that the archive's data replaced the current ones.
TEST_F(SettingsTest, RestoringAValidBackupAsksWithItsFiguresThenStartsTheProgramAgain) {
    add_species("Caturras");
    const fs::path archive = ctx().backup_service().create_backup();
    add_species("Agapornis");
    open();

    ui_.answer_open_file(QString::fromStdString(archive.string()));
    QString validated_stage;
    int validated_bar = 0;
    // Written out instead of using let_run(), because the stage and the bar must be read after
    // exec() returns and before the box is destroyed.
    ui_.answer_dialog([&](QDialog& box) {
        const int code = box.exec();
        // The box showed the validation to its end before it closed.
        auto& progress = dynamic_cast<ui::ProgressDialog&>(box);
        validated_stage = progress.stage();
        validated_bar = progress.bar().value();
        return code;
    });
    ui_.answer_yes_no(true);
    let_run(1);
    click("settings.restore");

    ASSERT_EQ(ui_.shown().size(), 5u);
    EXPECT_EQ(ui_.shown()[0].chooser.initial_dir.toStdString(), paths_.BACKUP_DIR.string());
    EXPECT_EQ(validated_stage, "Backup verificado…");
    // 1000 is the value of the full bar. If the second entry were another box, the -1 would make
    // the comparison fail.
    EXPECT_EQ(validated_bar, ui_.shown()[1].title == "A validar o backup" ? 1000 : -1);
    const Shown& question = ui_.shown()[2];
    EXPECT_EQ(question.kind, Shown::Question);
    EXPECT_EQ(question.title, "Confirmar ação — Repor Backup");
    EXPECT_EQ(question.icon, ui::BoxIcon::Question);
    // No is the default, so a hasty Enter does not replace the database.
    EXPECT_EQ(question.default_answer, ui::DefaultAnswer::No);
    EXPECT_EQ(
        question.text.toStdString(),
        "O backup foi validado com sucesso.\n\nVersão do programa: " + std::string(APP_VERSION) +
            "\nVersão da base de dados: 5\nAves: 0\n"
            "Casais: 0\nPosturas: 0\n\nA base de dados atual será guardada automaticamente "
            "antes do restauro.\n\nQueres continuar?");
    EXPECT_EQ(ui_.shown()[3].title, "A repor o backup");
    EXPECT_EQ(ui_.shown()[4].title, "ℹ️ Informação — Backup");
    EXPECT_EQ(ui_.shown()[4].text,
              "Backup reposto com sucesso. O Plumaris vai fechar e abrir de novo com os dados "
              "repostos.");
    EXPECT_EQ(species_count(), 1);
    EXPECT_TRUE(ctx().restart_requested());

    // The controller refers to the window's widgets, so it goes before they do. A deletion asked
    // for with deleteLater() waits for an event loop, and sending the posted events by hand
    // carries it out here.
    controller_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window_);  // the program's window is gone: it ends, to start again
}

TEST_F(SettingsTest, ARestoreCancelledOnItsProgressBoxLeavesEverythingAsItWas) {
    add_species("Caturras");
    const fs::path archive = ctx().backup_service().create_backup();
    add_species("Agapornis");
    open();
    // Taken after the second species is added and just before the restore, so that equal bytes
    // later mean the database file was not touched.
    const std::string live = bytes_of(paths_.DB_PATH);

    ui_.answer_open_file(QString::fromStdString(archive.string()));
    let_run(1);
    ui_.answer_yes_no(true);
    // "Cancelar" pressed as the restore's box opens.
    ui_.answer_dialog([](QDialog& box) {
        // A timer of 0 fires once the box's event loop is running, so the click lands on an open
        // box. Giving the box as context drops the timer if the box goes first.
        QTimer::singleShot(0, &box, [&box] {
            QTest::mouseClick(&dynamic_cast<ui::ProgressDialog&>(box).cancel_button(),
                              Qt::LeftButton);
        });
        return box.exec();
    });
    click("settings.restore");

    ASSERT_EQ(ui_.shown().size(), 5u);
    EXPECT_EQ(ui_.shown()[4].title, "ℹ️ Informação — Backup");
    EXPECT_EQ(ui_.shown()[4].text,
              "O restauro foi cancelado: a base de dados, as fotos e os backups ficaram como "
              "estavam.");
    EXPECT_EQ(bytes_of(paths_.DB_PATH), live);
    EXPECT_EQ(species_count(), 2);
    EXPECT_EQ(std::distance(fs::directory_iterator(paths_.BACKUP_DIR), fs::directory_iterator()),
              1);  // the archive alone: no safety archive, no temporary
    EXPECT_FALSE(ctx().restart_requested());
    // Carries out a deletion that might be waiting; without this, the window would still be there
    // even if the program had asked to close it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window_);
}

TEST_F(SettingsTest, BackupNowRunsBehindAProgressBox) {
    add_species("Caturras");
    open();
    let_run(1);
    click("settings.backup");

    ASSERT_EQ(ui_.shown().size(), 2u);
    EXPECT_EQ(ui_.shown()[0].title, "A criar o backup");
    EXPECT_EQ(ui_.shown()[1].title, "ℹ️ Informação — Backup");
    // The distance between the two iterators is the number of entries in the folder: the new
    // archive and no temporary beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(paths_.BACKUP_DIR), fs::directory_iterator()),
              1);

    // Cancelled: no archive, and the status bar says so.
    ui_.clear();
    ui_.answer_dialog([](QDialog& box) {
        // Cancels before the box starts its loop, so the backup is already called off when exec()
        // runs.
        box.reject();
        return box.exec();
    });
    // Moves the clock so that a second archive would get a name of its own. In the same second it
    // would replace the first, and the count of 1 below would prove nothing.
    clock_.set(clock::local_time_point(2025, 3, 15, 12, 30, 0));
    click("settings.backup");
    EXPECT_EQ(statusbar_->text(), "Backup cancelado.");
    EXPECT_EQ(std::distance(fs::directory_iterator(paths_.BACKUP_DIR), fs::directory_iterator()),
              1);
}

TEST_F(SettingsTest, TheAnswerRestoresTheCopyCheckedForTheQuestionWhateverBecameOfTheArchive) {
    add_species("Caturras");
    const fs::path archive = ctx().backup_service().create_backup();
    add_species("Agapornis");
    open();

    // Starts at -1, which no count can give, so the check below also proves that the step ran.
    int waiting = -1;
    interaction_.on_question = [&] {
        // The archive at this path now holds two species, while the copy checked before the
        // question holds one. Ending with 1 shows that the copy was restored, and the last check
        // that it was then removed.
        waiting = temporaries();
        // Replaced while the question is open: the same name, in this same second.
        EXPECT_EQ(ctx().backup_service().create_backup(), archive);
    };
    ui_.answer_open_file(QString::fromStdString(archive.string()));
    let_run(1);
    ui_.answer_yes_no(true);
    let_run(1);
    click("settings.restore");

    ASSERT_EQ(ui_.shown().size(), 5u);
    EXPECT_EQ(ui_.shown()[4].title, "ℹ️ Informação — Backup");
    EXPECT_EQ(waiting, 1);          // the checked copy, extracted once, waits for the answer
    EXPECT_EQ(species_count(), 1);  // the archive as it was checked, not as it became
    EXPECT_EQ(temporaries(), 0);
}

TEST_F(SettingsTest, ARestoreThatFailsAfterTheQuestionLeavesTheProgramOnItsData) {
    add_species("Caturras");
    const fs::path archive = ctx().backup_service().create_backup();
    add_species("Agapornis");
    // The restore meets a locked database below; a short wait makes it give up after about a tenth
    // of a second.
    ctx().backup_service().set_busy_timeout(std::chrono::milliseconds(100));
    open();

    // Another program starts a write while the question is open.
    SQLite::Database other(paths_.DB_PATH.string(), SQLite::OPEN_READWRITE);
    // BEGIN IMMEDIATE takes SQLite's write lock at once. Since it runs during the question, the
    // validation has already passed and the restore itself is what fails.
    interaction_.on_question = [&] { other.exec("BEGIN IMMEDIATE"); };
    ui_.answer_open_file(QString::fromStdString(archive.string()));
    let_run(1);
    ui_.answer_yes_no(true);
    let_run(1);
    click("settings.restore");
    // Frees the lock, so that the second attempt below meets an ordinary database.
    other.exec("ROLLBACK");

    ASSERT_EQ(ui_.shown().size(), 5u);
    EXPECT_EQ(ui_.shown()[4].kind, Shown::Error);
    EXPECT_EQ(ui_.shown()[4].title, "❌ Erro");
    EXPECT_EQ(ui_.shown()[4].text.toStdString(),
              "O backup " + archive.filename().string() +
                  " não foi reposto e a base de dados atual ficou como estava: a base de dados "
                  "está a ser usada por outro programa.");
    // Both species are still there, so the failed restore left the current data in place, and its
    // temporary copy is gone.
    EXPECT_EQ(species_count(), 2);
    EXPECT_EQ(temporaries(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window_);

    // Answering no changes nothing either, and the copy checked for the question goes.
    int waiting = -1;
    // Replaces the locking step, which would otherwise start another write at this question.
    interaction_.on_question = [&] { waiting = temporaries(); };
    ui_.clear();
    ui_.answer_open_file(QString::fromStdString(archive.string()));
    let_run(1);
    ui_.answer_yes_no(false);
    click("settings.restore");
    // Chooser, validation and question. After a no there is neither a restore box nor a message,
    // which is why a single box is queued.
    EXPECT_EQ(ui_.shown().size(), 3u);
    EXPECT_EQ(waiting, 1);
    EXPECT_EQ(species_count(), 2);
    EXPECT_EQ(temporaries(), 0);
}

TEST_F(SettingsTest, ALogsFolderThatCannotBeOpenedIsReported) {
    open();
    // The opener is set for the whole program, not for this page, so it is put back after the
    // click and the throwing one does not reach later tests.
    desktop::set_opener(
        [](const fs::path&) { throw std::runtime_error("sem gestor de ficheiros"); });
    click("settings.open_logs");
    desktop::set_opener({});

    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].title, "❌ Erro");
    EXPECT_EQ(
        ui_.boxes()[0].text.toStdString(),
        "Não foi possível abrir " + paths_.LOG_DIR.string() + " com a aplicação predefinida.");
}

TEST_F(SettingsTest, TheLogViewShowsTheLastLinesOfTheNewestLog) {
    open();
    // Before a log exists the page shows these texts in place of a name and lines.
    EXPECT_EQ(view_->log_name(), "(sem logs)");
    EXPECT_EQ(view_->log_text().toPlainText(), "Sem logs para mostrar.");

    {
        // The inner block closes the stream, so the lines are on disk before the page reads them.
        std::ofstream log(paths_.LOG_DIR / "plumaris.log");
        for (int i = 1; i <= 1000; ++i) {
            log << "linha " << i << "\n";
        }
    }
    click("settings.refresh_logs");
    EXPECT_EQ(view_->log_name(), "plumaris.log");
    // Skips the empty piece that a final line break would leave, which would otherwise count as a
    // line.
    const QStringList lines = view_->log_text().toPlainText().split('\n', Qt::SkipEmptyParts);
    // The last 300 of 1000 lines start at 1000 - 300 + 1 = 701.
    ASSERT_EQ(lines.size(), 300);
    EXPECT_EQ(lines.front(), "linha 701");
    EXPECT_EQ(lines.back(), "linha 1000");
    EXPECT_TRUE(view_->log_text().isReadOnly());
    EXPECT_EQ(view_->log_text().lineWrapMode(), QPlainTextEdit::NoWrap);
    QScrollBar* bar = view_->log_text().verticalScrollBar();
    // The view must be scrolled to its end, where the newest lines are.
    EXPECT_EQ(bar->value(), bar->maximum());
}

// Renaming goes through the whole window: the tab takes the new name and stays selected.
class SettingsInWindowTest : public ContextTest {
  protected:
    // The window goes while the interaction and the context it uses are still alive.
    ~SettingsInWindowTest() override { window_.reset(); }
    ScriptedInteraction ui_;
    std::unique_ptr<ui::MainWindow> window_;
};

TEST_F(SettingsInWindowTest, RenamingFromSettingsRelabelsTheTab) {
    auto caturras = *ctx().collection_service().create_collection("Caturras").id;
    ctx().collection_service().create_collection("Agapornis");
    // The window opens on "Geral", but the context still has a current species. This is what lets
    // the page name Caturras as the one to export while renaming is off.
    ctx().set_current_collection(caturras);
    window_ = std::make_unique<ui::MainWindow>(ctx(), ui_, screens::catalogue());
    window_->show();
    QTest::qWait(80);

    auto* view = static_cast<ui::SettingsView*>(window_->module_view("settings"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->current_collection_name(), "Geral");
    EXPECT_FALSE(view->rename_button().isEnabled());
    // On "Geral" the exports still write a species: the page names it.
    EXPECT_EQ(view->export_species_text(), "Espécie a exportar: Caturras");

    window_->species_tabs().setCurrentIndex(1);
    window_->show_module("settings");
    EXPECT_EQ(view->current_collection_name(), "Caturras");
    ASSERT_TRUE(view->rename_button().isEnabled());

    // A name another tab already has is refused: one box appears and the tab keeps its old name.
    ui_.answer_text(QStringLiteral("Agapornis"));
    QTest::mouseClick(&view->rename_button(), Qt::LeftButton);
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].text, "Já existe uma aba com esse nome.");
    EXPECT_EQ(window_->species_tabs().tabText(1), "Caturras");

    ui_.clear();
    // The spaces around the name are dropped before it is stored, as the label, the message and
    // the page below show.
    ui_.answer_text(QStringLiteral("  Calopsitas "));
    QTest::mouseClick(&view->rename_button(), Qt::LeftButton);
    ASSERT_EQ(ui_.shown().size(), 2u);
    EXPECT_EQ(ui_.shown()[0].title, "Mudar nome da aba");
    EXPECT_EQ(ui_.shown()[0].text, "Novo nome da espécie:");
    EXPECT_EQ(ui_.shown()[1].title, "ℹ️ Informação — Espécie");
    EXPECT_EQ(ui_.shown()[1].text, "Nome atualizado para: Calopsitas");
    EXPECT_EQ(window_->species_tabs().tabText(1), "Calopsitas");
    // The tab is relabelled in place, so the selection must not jump to another species.
    EXPECT_EQ(window_->species_tabs().currentIndex(), 1);
    EXPECT_EQ(view->current_collection_name(), "Calopsitas");
    EXPECT_EQ(window_->statusbar().text(), "Espécie renomeada: Calopsitas");

    // Once the species is deleted nothing is current: the page is back on "Geral".
    ui_.clear();
    ui_.answer_yes_no(true);
    // Deleting through the window's own controller asks first, hence the queued yes. The page is
    // not reopened and has to follow the change by itself.
    window_->species().delete_current_species();
    EXPECT_EQ(window_->species_tabs().currentIndex(), 0);
    EXPECT_EQ(view->current_collection_name(), "Geral");
    EXPECT_FALSE(view->rename_button().isEnabled());
    EXPECT_EQ(view->export_species_text(),
              "Espécie a exportar: nenhuma (escolhe primeiro a aba de uma espécie)");
}

TEST_F(SettingsTest, ALongSpeciesNameIsCutToThePageWidth) {
    // The 22 characters repeated nine times make 198, or 197 without the last space, far wider
    // than the page.
    const QString name = QString(QStringLiteral("Agapornis roseicollis ")).repeated(9).trimmed();
    add_species(name.toStdString());
    ui::SettingsView& view = open();
    // The text is cut to a width that is known only after the layout, so the pending events run
    // first.
    QApplication::processEvents();

    // The shortening is for display: the view still gives the whole name, and the tooltips below
    // end with it.
    EXPECT_EQ(view.current_collection_name(), name);
    auto* canvas = view.findChild<QScrollArea*>(QStringLiteral("settings.canvas"));
    auto* content = view.findChild<QWidget*>(QStringLiteral("settings.content"));
    // The content may not be wider than the viewport, or the long name would have pushed the page
    // sideways.
    EXPECT_LE(content->width(), canvas->viewport()->width());
    for (const char* label : {"settings.collection_name", "settings.export_species"}) {
        auto* shown = view.findChild<QLabel*>(QLatin1String(label));
        EXPECT_TRUE(shown->text().endsWith(QStringLiteral("…"))) << label;
        EXPECT_TRUE(shown->toolTip().endsWith(name)) << label;
    }
}

}  // namespace
}  // namespace plumaris::testing

namespace plumaris::testing {
namespace {

// Reaches the calendar fields by their object names in the page that open() builds, so open() has
// to come first. A name that is not there would give a null pointer, which field() does not check.
class CalendarGroupTest : public SettingsTest {
  protected:
    QLineEdit& field(const char* name) {
        return *view_->findChild<QLineEdit*>(QLatin1String(name));
    }
    QString note() { return view_->calendar_group().note(); }
};

TEST_F(CalendarGroupTest, TheProposalIsShownSavedWithGuardarAndStartsTheNextClutch) {
    add_species("Canários");
    open();
    EXPECT_EQ(field("settings.calendar.scientific_name").text(), "Serinus canaria");
    EXPECT_EQ(field("settings.calendar.incubation_days").text(), "13");
    EXPECT_EQ(field("settings.calendar.ring_from_day").text(), "5");
    EXPECT_EQ(field("settings.calendar.ring_to_day").text(), "8");
    EXPECT_EQ(field("settings.calendar.weaning_day").text(), "25");
    EXPECT_TRUE(note().startsWith("Proposta para Serinus canaria"));
    // The proposal of 13 days is shown but not stored yet, so a new clutch still starts with 18.
    // Once 14 is saved, a new clutch starts with 14.
    EXPECT_EQ(ui::new_clutch_values(ctx(), std::nullopt).incubation_days, "18");

    field("settings.calendar.incubation_days").setText("14");
    click("settings.calendar.save");
    EXPECT_TRUE(ui_.boxes().empty());
    EXPECT_EQ(statusbar_->text(), "Calendário de criação guardado.");
    EXPECT_TRUE(note().startsWith("Calendário guardado"));
    // Read from the table itself, to show that the edited value was saved and not the proposed 13.
    EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT incubation_days FROM breeding_calendars"), 14);
    EXPECT_EQ(ui::new_clutch_values(ctx(), std::nullopt).incubation_days, "14");
}

// The species' own name leads to no sure proposal, so the note asks for confirmation. A known
// scientific name then fills the fields when the proposal is asked for again.
TEST_F(CalendarGroupTest, AnUnknownNameIsProposedToCheckAndAWrongWindowIsRefused) {
    add_species("Faisões");
    open();
    EXPECT_TRUE(note().startsWith("Proposta a confirmar"));
    field("settings.calendar.scientific_name").setText("Agapornis personatus");
    click("settings.calendar.propose");
    EXPECT_EQ(field("settings.calendar.incubation_days").text(), "23");
    EXPECT_TRUE(note().startsWith("Proposta para Agapornis personatus"));

    // Day 9 comes before the first ringing day proposed for this species, so the window ends
    // before it begins.
    field("settings.calendar.ring_to_day").setText("9");
    click("settings.calendar.save");
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].title, "❌ Erro");
    EXPECT_EQ(ui_.boxes()[0].text,
              "Anilhar entre os dias: o último dia não pode ser anterior ao primeiro.");
    // Nothing was saved, and the wrong value stays in its field for the user to correct.
    EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM breeding_calendars"), 0);
    EXPECT_EQ(field("settings.calendar.ring_to_day").text(), "9");
}

TEST_F(CalendarGroupTest, WithoutASpeciesTheGroupCannotBeUsed) {
    open();
    EXPECT_FALSE(field("settings.calendar.incubation_days").isEnabled());
    EXPECT_FALSE(view_->findChild<QPushButton*>("settings.calendar.save")->isEnabled());
    // Added while the page is open: the fields must become usable and take the new species'
    // proposal without the page being built again.
    add_species("Caturras");
    EXPECT_TRUE(field("settings.calendar.incubation_days").isEnabled());
    EXPECT_EQ(field("settings.calendar.incubation_days").text(), "19");
}

}  // namespace
}  // namespace plumaris::testing
