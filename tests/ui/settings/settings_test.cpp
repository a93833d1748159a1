/*
 * Drives the settings page through its buttons and checks the files, message boxes and database
 * that result. Most tests put the page in a bare window with its controller and a scripted
 * interaction; answers are queued in the order they will be asked, then a click runs the whole
 * exchange. A wrapper around that interaction lets a test act while the restore question is open,
 * between the check of a backup and its use. The rename test uses the full main window instead,
 * because the new name must reach the tab, the page and the status bar.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <fstream>

#include "core/clock.h"
#include "core/desktop.h"
#include "core/event_bus.h"
#include "modules/modules.h"
#include "modules/settings/settings_controller.h"
#include "modules/settings/settings_view.h"
#include "services/backup_files.h"
#include "services/backup_service.h"
#include "services/bird_service.h"
#include "services/collection_service.h"
#include "shared/ui/main_window.h"
#include "shared/ui/species_tabs_controller.h"
#include "shared/ui/statusbar.h"
#include "support/test_support.h"
#include "ui/support/scripted_interaction.h"
#include "version.h"

namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;

// Answers like the scripted interaction, and runs a step of the test while the
// restore's question is open (between the validation and the restore itself).
class InterruptingInteraction final : public ui::Interaction {
  public:
    // Keeps only a reference, so the wrapped interaction has to outlive this one; the fixture
    // declares it first for that reason.
    explicit InterruptingInteraction(ScriptedInteraction& inner) : inner_(inner) {}
    // Runs before each yes or no answer is given; when empty, the question goes straight through.
    // The other kinds of request never trigger it.
    std::function<void()> on_question;

    void show_message(ui::BoxKind kind, const QString& title, const QString& text,
                      QWidget* parent) override {
        inner_.show_message(kind, title, text, parent);
    }
    bool ask_yes_no(const QString& title, const QString& text, ui::BoxIcon icon, QWidget* parent,
                    ui::DefaultAnswer default_answer) override {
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
    // The controller holds references to the view and the status bar, which the window owns, so it
    // has to go first. If a test has already let the window be deleted, the pointer is null and
    // the delete does nothing.
    ~SettingsTest() override {
        controller_.reset();
        delete window_.data();
    }

    ui::SettingsView& open() {
        window_ = new QWidget;
        auto* layout = new QVBoxLayout(window_.data());
        view_ = new ui::SettingsView(window_.data());
        statusbar_ = new ui::StatusBar(window_.data());
        layout->addWidget(view_);
        layout->addWidget(statusbar_);
        // The controller gets the wrapper and not ui_ itself, otherwise on_question would never
        // run.
        controller_ =
            std::make_unique<ui::SettingsController>(*view_, ctx(), *statusbar_, interaction_);
        window_->resize(1100, 800);
        window_->show();
        return *view_;
    }
    void click(const char* name) {
        QTest::mouseClick(view_->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    }
    // Queries the database file by its path, so after a restore the count comes from what is on
    // disk.
    std::int64_t species_count() {
        return query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM collections");
    }
    // The temporaries of the backup service: a checked copy waiting for its restore.
    int temporaries() {
        int found = 0;
        for (const auto& entry : fs::directory_iterator(paths_.BACKUP_DIR)) {
            // Searching backwards from position 0 can only match at the start, so this adds one
            // for each name that begins with the prefix.
            found += entry.path().filename().string().rfind(backup_files::TEMPORARY_PREFIX, 0) == 0;
        }
        return found;
    }

    clock::FrozenClock clock_{2025, 3, 15};
    ScriptedInteraction ui_;
    InterruptingInteraction interaction_{ui_};
    // Becomes null by itself when the window is deleted, which is how the tests tell whether the
    // program is ending.
    QPointer<QWidget> window_;
    ui::SettingsView* view_ = nullptr;
    ui::StatusBar* statusbar_ = nullptr;
    std::unique_ptr<ui::SettingsController> controller_;
};

TEST_F(SettingsTest, CsvExportsProposeTheirNamesAndReportTheFileWritten) {
    add_species("Caturras");
    BirdData bird;
    bird.name = "Kiwi";
    bird.ring_number = "PT-1";
    ctx().bird_service->create_bird(bird);
    open();

    // One row per export button. The proposed names carry the frozen date, but the finance one
    // carries only its year.
    struct Case {
        const char* button;
        const char* proposed;
        const char* status;
        const char* box;
    };
    const Case cases[] = {
        {"settings.export_birds", "aves_2025-03-15.csv",
         "CSV de aves exportado: ", "Aves exportadas com sucesso:\n"},
        {"settings.export_clutches", "posturas_2025-03-15.csv",
         "CSV de posturas exportado: ", "Posturas exportadas com sucesso:\n"},
        {"settings.export_finances", "financas_2025.csv",
         "CSV de finanças exportado: ", "Finanças exportadas com sucesso:\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ui_.clear();
        // The test does not create the "saida" folder itself, so the file can be written only if
        // the folder gets made on the way.
        const fs::path target = dir_.path() / "saida" / c.proposed;
        ui_.answer_save_file(QString::fromStdString(target.string()));
        click(c.button);

        // One entry for the file chooser and one for the closing message, in that order.
        ASSERT_EQ(ui_.shown().size(), 2u);
        const Shown& chooser = ui_.shown()[0];
        EXPECT_EQ(chooser.title, "Guardar exportação CSV");
        EXPECT_EQ(chooser.chooser.initial_file, c.proposed);
        EXPECT_EQ(chooser.chooser.default_extension, ".csv");
        ASSERT_EQ(chooser.chooser.file_types.size(), 2);
        EXPECT_EQ(chooser.chooser.file_types[0].pattern, "*.csv");
        EXPECT_EQ(chooser.chooser.file_types[1].label, "Todos os ficheiros");
        EXPECT_TRUE(fs::exists(target));
        EXPECT_EQ(statusbar_->text().toStdString(), std::string(c.status) + c.proposed);
        EXPECT_EQ(ui_.shown()[1].title, "ℹ️ Informação — Exportação");
        EXPECT_EQ(ui_.shown()[1].text.toStdString(), c.box + target.string());
    }

    // Cancelling the chooser writes nothing.
    ui_.clear();
    // No file name stands for a cancelled chooser. The chooser is then the only thing shown:
    // neither a success nor an error follows.
    ui_.answer_save_file(std::nullopt);
    click("settings.export_birds");
    EXPECT_EQ(ui_.shown().size(), 1u);
}

TEST_F(SettingsTest, AnExportWithoutACurrentSpeciesShowsTheError) {
    open();
    // No species has been added, so the export fails after the file was chosen; the message must
    // appear and no file may be left behind.
    ui_.answer_save_file(QString::fromStdString((dir_.path() / "aves.csv").string()));
    click("settings.export_birds");
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].title, "❌ Erro — Erro");
    EXPECT_EQ(ui_.boxes()[0].text, "Nenhuma espécie ativa selecionada.");
    EXPECT_FALSE(fs::exists(dir_.path() / "aves.csv"));
}

TEST_F(SettingsTest, AFileThatIsNoBackupIsRefusedBeforeAnyQuestion) {
    open();
    const fs::path bogus = dir_.path() / "nada.zip";
    // Plain text under a .zip name: the refusal has to come from the content, since the name alone
    // would pass.
    std::ofstream(bogus) << "isto não é um zip";
    ui_.answer_open_file(QString::fromStdString(bogus.string()));
    click("settings.restore");

    // The chooser is followed directly by the error, so the user is never asked to confirm a file
    // that cannot be restored.
    ASSERT_EQ(ui_.shown().size(), 2u);
    EXPECT_EQ(ui_.shown()[0].title, "Selecionar backup");
    ASSERT_EQ(ui_.shown()[0].chooser.file_types.size(), 2);
    EXPECT_EQ(ui_.shown()[0].chooser.file_types[0].label, "Backup ZIP");
    EXPECT_EQ(ui_.shown()[1].kind, Shown::Error);
    EXPECT_EQ(ui_.shown()[1].title, "❌ Erro — Backup inválido");
    EXPECT_EQ(ui_.shown()[1].text,
              "O ficheiro nada.zip não é um backup válido: não é um arquivo ZIP.");
    EXPECT_TRUE(window_);
}

TEST_F(SettingsTest, RestoringAValidBackupAsksWithItsFiguresThenEndsTheProgram) {
    add_species("Caturras");
    const fs::path archive = ctx().backup_service->create_backup();
    // Added after the backup was taken, so the count tells the two states apart: two species now,
    // one once the backup is back.
    add_species("Agapornis");
    open();

    ui_.answer_open_file(QString::fromStdString(archive.string()));
    ui_.answer_yes_no(true);
    click("settings.restore");

    ASSERT_EQ(ui_.shown().size(), 3u);
    EXPECT_EQ(ui_.shown()[0].chooser.initial_dir.toStdString(), paths_.BACKUP_DIR.string());
    const Shown& question = ui_.shown()[1];
    EXPECT_EQ(question.kind, Shown::Question);
    EXPECT_EQ(question.title, "Confirmar ação — Repor Backup");
    EXPECT_EQ(question.icon, ui::BoxIcon::Question);
    // No is the default, so pressing Return without reading does not replace the data.
    EXPECT_EQ(question.default_answer, ui::DefaultAnswer::No);
    // The three zeros are the backup's own figures: it holds a species but no birds, pairs or
    // clutches.
    EXPECT_EQ(question.text.toStdString(),
              "O backup foi validado com sucesso.\n\nApp version: " + std::string(APP_VERSION) +
                  "\nSchema: 4\nAves: 0\n"
                  "Casais: 0\nPosturas: 0\n\nA base de dados atual será guardada automaticamente "
                  "antes do restauro.\n\nQueres continuar?");
    EXPECT_EQ(ui_.shown()[2].title, "ℹ️ Informação — Backup");
    EXPECT_EQ(ui_.shown()[2].text,
              "Backup reposto com sucesso. O programa vai fechar para reabrir com os dados "
              "repostos.");
    EXPECT_EQ(species_count(), 1);

    // The controller goes before the window because it refers to widgets that the window deletes.
    controller_.reset();
    // A deferred delete waits for the event loop, which does not run here, so the pending ones are
    // carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window_);  // the program's window is gone: it ends
}

TEST_F(SettingsTest, TheAnswerRestoresTheCopyCheckedForTheQuestionWhateverBecameOfTheArchive) {
    add_species("Caturras");
    const fs::path archive = ctx().backup_service->create_backup();
    add_species("Agapornis");
    open();

    // A value no count can give, so a question that never came up would show as -1.
    int waiting = -1;
    interaction_.on_question = [&] {
        waiting = temporaries();
        // Replaced while the question is open: the same name, in this same second.
        EXPECT_EQ(ctx().backup_service->create_backup(), archive);
    };
    ui_.answer_open_file(QString::fromStdString(archive.string()));
    ui_.answer_yes_no(true);
    click("settings.restore");

    ASSERT_EQ(ui_.shown().size(), 3u);
    EXPECT_EQ(ui_.shown()[2].title, "ℹ️ Informação — Backup");
    EXPECT_EQ(waiting, 1);          // the checked copy, extracted once, waits for the answer
    EXPECT_EQ(species_count(), 1);  // the archive as it was checked, not as it became
    // The checked copy is removed once it has served, so no temporary stays in the backup folder.
    EXPECT_EQ(temporaries(), 0);
}

TEST_F(SettingsTest, ARestoreThatFailsAfterTheQuestionLeavesTheProgramOnItsData) {
    add_species("Caturras");
    const fs::path archive = ctx().backup_service->create_backup();
    add_species("Agapornis");
    // The restore is going to meet a locked database; a short wait lets it give up after a tenth
    // of a second.
    ctx().backup_service->set_busy_timeout(std::chrono::milliseconds(100));
    open();

    // Another program starts a write while the question is open.
    SQLite::Database other(paths_.DB_PATH.string(), SQLite::OPEN_READWRITE);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write.
    // Because it happens during the question, the backup has already passed its check and only the
    // restore itself can fail.
    interaction_.on_question = [&] { other.exec("BEGIN IMMEDIATE"); };
    ui_.answer_open_file(QString::fromStdString(archive.string()));
    ui_.answer_yes_no(true);
    click("settings.restore");
    // Frees the lock, so that the second half of the test runs on a database nobody is holding.
    other.exec("ROLLBACK");

    ASSERT_EQ(ui_.shown().size(), 3u);
    EXPECT_EQ(ui_.shown()[2].kind, Shown::Error);
    EXPECT_EQ(ui_.shown()[2].title, "❌ Erro — Erro");
    EXPECT_EQ(ui_.shown()[2].text.toStdString(),
              "O backup " + archive.filename().string() +
                  " não foi reposto e a base de dados atual ficou como estava: a base de dados "
                  "está a ser usada por outro programa.");
    EXPECT_EQ(species_count(), 2);
    EXPECT_EQ(temporaries(), 0);
    // Carries out any pending deletion first; without this the window would still exist even if
    // its closing had been requested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window_);

    // Answering no changes nothing either, and the copy checked for the question goes.
    int waiting = -1;
    interaction_.on_question = [&] { waiting = temporaries(); };
    ui_.clear();
    ui_.answer_open_file(QString::fromStdString(archive.string()));
    ui_.answer_yes_no(false);
    click("settings.restore");
    // Only the chooser and the question: a no is not followed by any message.
    EXPECT_EQ(ui_.shown().size(), 2u);
    EXPECT_EQ(waiting, 1);
    EXPECT_EQ(species_count(), 2);
    EXPECT_EQ(temporaries(), 0);
}

TEST_F(SettingsTest, ALogsFolderThatCannotBeOpenedIsReported) {
    open();
    // The opener is shared by the whole program, so the throwing one is replaced again right after
    // the click and does not reach other tests.
    desktop::set_opener(
        [](const fs::path&) { throw std::runtime_error("sem gestor de ficheiros"); });
    click("settings.open_logs");
    desktop::set_opener({});

    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].title, "❌ Erro — Erro");
    // The message names the folder and leaves out the text of the exception.
    EXPECT_EQ(
        ui_.boxes()[0].text.toStdString(),
        "Não foi possível abrir " + paths_.LOG_DIR.string() + " com a aplicação predefinida.");
}

TEST_F(SettingsTest, TheLogViewShowsTheLastLinesOfTheNewestLog) {
    open();
    // Before any log exists the page shows placeholders instead of an empty box.
    EXPECT_EQ(view_->log_name(), "(sem logs)");
    EXPECT_EQ(view_->log_text().toPlainText(), "Sem logs para mostrar.");

    {
        // The inner block closes the stream at its end, so all the lines are in the file before
        // the page reads it.
        std::ofstream log(paths_.LOG_DIR / "plumaris.log");
        for (int i = 1; i <= 1000; ++i) {
            log << "linha " << i << "\n";
        }
    }
    click("settings.refresh_logs");
    EXPECT_EQ(view_->log_name(), "plumaris.log");
    const QStringList lines = view_->log_text().toPlainText().split('\n', Qt::SkipEmptyParts);
    // The view keeps the last 300 lines: of 1000, those are 701 to 1000.
    ASSERT_EQ(lines.size(), 300);
    EXPECT_EQ(lines.front(), "linha 701");
    EXPECT_EQ(lines.back(), "linha 1000");
    EXPECT_TRUE(view_->log_text().isReadOnly());
    EXPECT_EQ(view_->log_text().lineWrapMode(), QPlainTextEdit::NoWrap);
    QScrollBar* bar = view_->log_text().verticalScrollBar();
    // The view is scrolled to its end, where the newest lines are.
    EXPECT_EQ(bar->value(), bar->maximum());
}

// Renaming goes through the whole window: the tab takes the new name and stays selected.
class SettingsInWindowTest : public ContextTest {
  protected:
    // The window goes first, while the interaction and the context it was built on are still
    // alive.
    ~SettingsInWindowTest() override { window_.reset(); }
    ScriptedInteraction ui_;
    std::unique_ptr<ui::MainWindow> window_;
};

TEST_F(SettingsInWindowTest, RenamingFromSettingsRelabelsTheTab) {
    auto caturras = *ctx().collection_service->create_collection("Caturras").id;
    ctx().collection_service->create_collection("Agapornis");
    ctx().current_collection_id = caturras;
    window_ = std::make_unique<ui::MainWindow>(ctx(), ui_, default_modules());
    window_->show();
    // Lets the event loop run for a moment, so that work the window put off until after it was
    // shown is done.
    QTest::qWait(80);

    auto* view = static_cast<ui::SettingsView*>(window_->module_view("settings"));
    ASSERT_NE(view, nullptr);
    // The first tab, "Geral", is selected although Caturras is the current species. The page
    // follows the tab for renaming, which is off here, and the current species for the exports.
    EXPECT_EQ(view->current_collection_name(), "Geral");
    EXPECT_FALSE(view->rename_button().isEnabled());
    // On "Geral" the exports still write a species: the page names it.
    EXPECT_EQ(view->export_species_text(), "Espécie a exportar: Caturras");

    window_->species_tabs().setCurrentIndex(1);
    window_->show_module("settings");
    EXPECT_EQ(view->current_collection_name(), "Caturras");
    ASSERT_TRUE(view->rename_button().isEnabled());

    // The name already belongs to the other species, so the rename is refused and the tab keeps
    // its label.
    ui_.answer_text(QStringLiteral("Agapornis"));
    QTest::mouseClick(&view->rename_button(), Qt::LeftButton);
    // This counts message boxes only; the prompt for the name is not among them, whereas shown()
    // below includes it.
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].text, "Já existe uma aba com esse nome.");
    EXPECT_EQ(window_->species_tabs().tabText(1), "Caturras");

    ui_.clear();
    // The spaces around the name are dropped before it is stored, so the tab, the page and the
    // messages all show "Calopsitas".
    ui_.answer_text(QStringLiteral("  Calopsitas "));
    QTest::mouseClick(&view->rename_button(), Qt::LeftButton);
    ASSERT_EQ(ui_.shown().size(), 2u);
    EXPECT_EQ(ui_.shown()[0].title, "Mudar nome da aba");
    EXPECT_EQ(ui_.shown()[0].text, "Novo nome da espécie:");
    EXPECT_EQ(ui_.shown()[1].title, "ℹ️ Informação — Espécie");
    EXPECT_EQ(ui_.shown()[1].text, "Nome atualizado para: Calopsitas");
    EXPECT_EQ(window_->species_tabs().tabText(1), "Calopsitas");
    EXPECT_EQ(window_->species_tabs().currentIndex(), 1);
    EXPECT_EQ(view->current_collection_name(), "Calopsitas");
    EXPECT_EQ(window_->statusbar().text(), "Espécie renomeada: Calopsitas");

    // Once the species is deleted nothing is current: the page is back on "Geral".
    ui_.clear();
    // Deleting asks for confirmation first, so the yes is queued before the call.
    ui_.answer_yes_no(true);
    window_->species().delete_current_species();
    EXPECT_EQ(window_->species_tabs().currentIndex(), 0);
    EXPECT_EQ(view->current_collection_name(), "Geral");
    EXPECT_FALSE(view->rename_button().isEnabled());
    // With no current species left, the export line asks for a tab to be chosen, although
    // Agapornis still exists.
    EXPECT_EQ(view->export_species_text(),
              "Espécie a exportar: nenhuma (escolhe primeiro a aba de uma espécie)");
}

TEST_F(SettingsTest, ALongSpeciesNameIsCutToThePageWidth) {
    // Nine times 22 characters less the last space makes 197, far more than the page can show on
    // one line.
    const QString name = QString(QStringLiteral("Agapornis roseicollis ")).repeated(9).trimmed();
    add_species(name.toStdString());
    ui::SettingsView& view = open();
    // The labels can only be cut once the layout has given them their width, so the pending layout
    // events are run first.
    QApplication::processEvents();

    EXPECT_EQ(view.current_collection_name(), name);
    auto* canvas = view.findChild<QScrollArea*>(QStringLiteral("settings.canvas"));
    auto* content = view.findChild<QWidget*>(QStringLiteral("settings.content"));
    // Content no wider than the visible area means that the long name has not stretched the page
    // sideways.
    EXPECT_LE(content->width(), canvas->viewport()->width());
    for (const char* label : {"settings.collection_name", "settings.export_species"}) {
        auto* shown = view.findChild<QLabel*>(QLatin1String(label));
        EXPECT_TRUE(shown->text().endsWith(QStringLiteral("…"))) << label;
        // The label ends in an ellipsis, but its tooltip still holds the whole name, so nothing is
        // lost to the user.
        EXPECT_TRUE(shown->toolTip().endsWith(name)) << label;
    }
}

}  // namespace
}  // namespace plumaris::testing
