/*
 * Drives the general module's breeder page through its widgets: tests set line edits, click push
 * buttons, then compare the stored record, the status bar and the message boxes raised. Rows the
 * page must find on loading are written before open(), which builds the view and its controller.
 * Replies to choosers and questions are queued on ui_ before the click that needs them. Saving,
 * filling the declaration, exporting a sheet and closing the window are covered together because
 * each of them can store the form.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "domain/general/breeder_form.h"
#include "domain/xlsx/workbook_template.h"
#include "general_fixture.h"
#include "screens/catalogue.h"
#include "screens/general/breeder_page.h"
#include "support/unwritable.h"
#include "ui/main_window.h"

namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;

// Short access to the page's widgets by object name. The helpers go through view_, so they work
// only after open().
class BreederPageTest : public GeneralScreenTest {
  protected:
    // The "geral." prefix is added here, so callers pass "field.name" for the widget
    // "geral.field.name". The pointer is dereferenced at once: the name must belong to an existing
    // line edit.
    QLineEdit& entry(const std::string& name) {
        return *view_->findChild<QLineEdit*>(QString::fromStdString("geral." + name));
    }
    // Unlike entry(), this takes the full object name, prefix included.
    void click(const char* name) {
        QTest::mouseClick(view_->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    }
    // Replaces the whole text in one step. Qt emits textChanged for it but not textEdited, so a
    // page that listened only for the latter would not notice this typing.
    void type(const std::string& name, const QString& text) { entry(name).setText(text); }
    // Message boxes only. File choosers are recorded in ui_.shown() but not here, so tests that
    // care about a chooser look there.
    std::vector<Shown> boxes() const { return ui_.boxes(); }
};

// Opening the page is enough to write the template path: no button is clicked before the stored
// value is checked.
TEST_F(BreederPageTest, LoadingPutsTheDefaultTemplateIntoAnEmptyRecordAndStoresIt) {
    open();
    EXPECT_EQ(entry("template_path").text().toStdString(), default_template().string());
    EXPECT_EQ(stored("excel_template_path"), default_template().string());
    EXPECT_TRUE(entry("field.name").text().isEmpty());
    EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(BreederPageTest, SavingStoresTheFormAsTyped) {
    open();
    // The spaces around the name are there on purpose: "  Maria Criadora " must be stored as
    // "Maria Criadora".
    type("field.name", QStringLiteral("  Maria Criadora "));
    type("field.cites_number", QStringLiteral("CITES-77"));
    // No such workbook exists. Saving takes the path as typed and leaves a missing template to be
    // reported when the declaration is filled.
    type("template_path", QStringLiteral("/sem/esse/livro.xlsx"));
    click("geral.save_breeder");

    EXPECT_EQ(stored("name"), "Maria Criadora");
    EXPECT_EQ(stored("cites_number"), "CITES-77");
    EXPECT_EQ(stored("excel_template_path"), "/sem/esse/livro.xlsx");
    EXPECT_EQ(statusbar_->text(), "Dados do criador guardados com sucesso.");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, Shown::Info);
    EXPECT_EQ(boxes()[0].title, "ℹ️ Informação — Dados");
    EXPECT_EQ(boxes()[0].text, "Dados guardados com sucesso.");
}

// The stored data could not be read when the page opened (the file held by
// another program): the empty form is never saved over them, by "Guardar dados",
// by filling the declaration or on leaving; they are read into it first, beside
// what was typed, for the breeder to confirm.
TEST_F(BreederPageTest, DataThatCouldNotBeReadAreNeverSavedOverWithTheEmptyForm) {
    ctx().db().get_breeder_info();
    ctx().db().save_breeder_info({{"name", "Ana Criadora"}, {"nif", "123456789"}});
    // With the table under another name the page's read fails while it opens, which leaves the
    // form empty. The name is put back before the first save, so that the save finds the earlier
    // data again.
    exec_insert("ALTER TABLE breeder_info RENAME TO breeder_kept", {});
    open();
    EXPECT_TRUE(entry("field.name").text().isEmpty());
    exec_insert("ALTER TABLE breeder_kept RENAME TO breeder_info", {});
    type("field.phone", QStringLiteral("912345678"));

    // This first click stores nothing. It reads the record into the form and keeps what was typed:
    // name and NIF come from the database, the phone 912345678 from the form, and the stored phone
    // is still empty.
    click("geral.save_breeder");

    EXPECT_EQ(stored("name"), "Ana Criadora");
    EXPECT_EQ(stored("phone"), "");
    EXPECT_EQ(entry("field.name").text(), "Ana Criadora");
    EXPECT_EQ(entry("field.nif").text(), "123456789");
    EXPECT_EQ(entry("field.phone").text(), "912345678");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "❌ Erro");
    EXPECT_EQ(boxes()[0].text,
              "Os dados do criador guardados não tinham sido lidos quando a página abriu: estão "
              "agora no formulário, com o que escreveste. Confirma-os e guarda de novo.");

    // The form now holds both the stored and the typed values, so the same button saves it without
    // losing the name.
    click("geral.save_breeder");
    EXPECT_EQ(stored("name"), "Ana Criadora");
    EXPECT_EQ(stored("phone"), "912345678");
}

// A save is all or nothing: the name is valid, yet it is not stored either, because the address
// beside it is refused.
TEST_F(BreederPageTest, AFieldBeyondItsLimitIsRefusedAndNothingIsStored) {
    open();
    type("field.name", QStringLiteral("Maria"));
    type("field.address", QString(201, QLatin1Char('x')));
    click("geral.save_breeder");

    EXPECT_EQ(stored("name"), "");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "❌ Erro");
    EXPECT_EQ(boxes()[0].text, "O campo \"ENDEREÇO\" é demasiado longo.");
}

TEST_F(BreederPageTest, ChoosingTheTemplateTakesAWorkbookWithoutStoringItAndRefusesOtherFiles) {
    const fs::path other = dir_.path() / "Modelo Próprio.xlsx";
    // Both files hold the same single letter, so neither is a real workbook. One is accepted and
    // the other refused, which shows that the choice is judged by the file name's extension and
    // not by its contents.
    std::ofstream(other) << "x";
    const fs::path list = dir_.path() / "lista.csv";
    std::ofstream(list) << "x";
    open();
    // A fresh install: the field shows the program's own template.
    ASSERT_EQ(entry("template_path").text().toStdString(), default_template().string());

    ui_.answer_open_file(QString::fromStdString(other.string()));
    click("geral.browse_template");
    ASSERT_EQ(ui_.shown().size(), 1u);
    const Shown& chooser = ui_.shown()[0];
    EXPECT_EQ(chooser.kind, Shown::OpenFile);
    EXPECT_EQ(chooser.title, "Selecionar ficheiro modelo Excel");
    // Never the program's own templates folder: no folder of its own, so the
    // chooser opens in the documents folder, or the one last chosen from.
    EXPECT_TRUE(chooser.chooser.initial_dir.isEmpty()) << chooser.chooser.initial_dir.toStdString();
    ASSERT_EQ(chooser.chooser.file_types.size(), 2);
    EXPECT_EQ(chooser.chooser.file_types[0].label, "Excel");
    EXPECT_EQ(chooser.chooser.file_types[0].pattern, "*.xlsx");
    EXPECT_EQ(chooser.chooser.file_types[1].label, "Todos os ficheiros");
    EXPECT_EQ(entry("template_path").text().toStdString(), other.string());
    // Choosing changes only the field. The record keeps the default path until the form is stored
    // by one of the actions that save it.
    EXPECT_EQ(stored("excel_template_path"), default_template().string());

    // A file of another type, through "Todos os ficheiros", is refused and the
    // field keeps the template chosen before.
    ui_.clear();
    ui_.answer_open_file(QString::fromStdString(list.string()));
    click("geral.browse_template");
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].kind, Shown::Warning);
    EXPECT_EQ(ui_.boxes()[0].title, "⚠️ Atenção — Livro modelo");
    EXPECT_EQ(ui_.boxes()[0].text,
              "O ficheiro escolhido não é um livro Excel (.xlsx, .xlsm, .xltx ou .xltm). Escolhe "
              "o livro modelo da declaração.");
    EXPECT_EQ(entry("template_path").text().toStdString(), other.string());

    // An empty answer stands for a chooser closed without a choice. The field must then keep its
    // text, even text that is no valid path.
    ui_.answer_open_file(std::nullopt);
    type("template_path", QStringLiteral("como estava"));
    click("geral.browse_template");
    EXPECT_EQ(entry("template_path").text(), "como estava");
}

// Filling stores the form first, then writes the workbook under a fixed name in the exports folder
// and hands it to the desktop opener.
TEST_F(BreederPageTest, FillingTheDeclarationStoresTheFormAndOpensTheFile) {
    open();
    type("field.name", QStringLiteral("Maria Criadora"));
    click("geral.fill_declaration");

    const fs::path saved = paths_.DATA_DIR / "exports" / "Declaracao_de_Cedencia_preenchida.xlsx";
    EXPECT_EQ(stored("name"), "Maria Criadora");
    EXPECT_TRUE(fs::exists(saved));
    // The fixture's recorder stands in for the desktop, so the path is noted here and no viewer
    // starts.
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], saved);
    EXPECT_EQ(statusbar_->text(), "Declaração preenchida: Declaracao_de_Cedencia_preenchida.xlsx");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "ℹ️ Informação — Declaração");
    EXPECT_EQ(boxes()[0].text.toStdString(),
              "Ficheiro preenchido e aberto com sucesso\n" + saved.string());
}

// A register opened only to be read still fills the declaration (an export)
// from what it holds; a changed form, which would need a write, is refused.
TEST_F(BreederPageTest, ARegisterOnlyToBeReadStillFillsTheDeclaration) {
    ctx().db().save_breeder_info({{"name", "Maria Criadora"}});
    // The first context is released before the file is protected, so that the next one opens the
    // database anew and finds it unwritable.
    context_.reset();
    Unwritable locked(paths_.DB_PATH);
    // Without real protection the register would open for writing and the checks below would prove
    // nothing, so the test is skipped and not failed.
    if (!locked.ok()) {
        GTEST_SKIP() << "this file system cannot protect a file";
    }
    context_ = build_context(paths_.DB_PATH);
    ASSERT_TRUE(ctx().db().read_only().has_value());
    open();
    click("geral.fill_declaration");
    const fs::path saved = paths_.DATA_DIR / "exports" / "Declaracao_de_Cedencia_preenchida.xlsx";
    EXPECT_TRUE(fs::exists(saved));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "ℹ️ Informação — Declaração");

    // The form now differs from the record, so filling would have to store it first. That is
    // refused with a second box, and the typed name stays in its field.
    type("field.name", QStringLiteral("Outra Criadora"));
    click("geral.fill_declaration");
    ASSERT_EQ(boxes().size(), 2u);
    // The reason is taken from the database object, so the test fixes the sentence around it but
    // not the wording of the reason.
    EXPECT_EQ(boxes()[1].text.toStdString(),
              "Não foi possível gravar: o registo está aberto só para leitura, porque " +
                  ctx().db().read_only()->reason + ". Nada foi alterado.");
    EXPECT_EQ(entry("field.name").text(), "Outra Criadora");
    // The controller refers to the context, so it goes first. Both are dropped here because locked
    // is destroyed at the end of the test body, before the fixture's own members: the database is
    // closed while its file is still protected.
    controller_.reset();
    context_.reset();
}

TEST_F(BreederPageTest, ADeclarationThatCannotBeOpenedSaysItWasFilled) {
    open();
    // Replaces the recorder installed by the fixture, whose destructor clears the opener again.
    // The exception must end in a warning: the file is written and the status bar still reports it
    // as filled.
    desktop::set_opener([](const fs::path&) { throw std::runtime_error("sem visualizador"); });
    click("geral.fill_declaration");

    const fs::path saved = paths_.DATA_DIR / "exports" / "Declaracao_de_Cedencia_preenchida.xlsx";
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_EQ(statusbar_->text(), "Declaração preenchida: Declaracao_de_Cedencia_preenchida.xlsx");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, Shown::Warning);
    EXPECT_EQ(boxes()[0].title, "⚠️ Atenção — Declaração");
    EXPECT_EQ(boxes()[0].text.toStdString(),
              "Ficheiro preenchido, mas não foi possível abri-lo:\n" + saved.string());
}

// Closing the window with breeder data typed and not stored asks; "Cancelar"
// keeps the window (and the data) open.
TEST_F(BreederPageTest, ClosingWithTypedBreederDataAsksWhetherToSaveIt) {
    open();
    EXPECT_TRUE(controller_->settle_before_close());  // nothing typed: nothing asked
    EXPECT_TRUE(ui_.shown().empty());

    struct Case {
        ui::Reply reply;
        bool closes;
        const char* stored;
    };
    // The order matters. Cancel and No both leave the record empty, which the next round relies
    // on; Yes stores the name and so has to come last.
    const Case cases[] = {
        {ui::Reply::Cancel, false, ""},
        {ui::Reply::No, true, ""},
        {ui::Reply::Yes, true, "Maria Criadora"},
    };
    for (const auto& c : cases) {
        ui_.clear();
        // Typed again in each round, so that every round starts with the same unsaved change
        // whatever the reply before it did to the form.
        type("field.name", QStringLiteral(" Maria Criadora "));
        ui_.answer_yes_no_cancel(c.reply);
        EXPECT_EQ(controller_->settle_before_close(), c.closes);
        ASSERT_EQ(ui_.shown().size(), 1u);
        EXPECT_EQ(ui_.shown()[0].kind, Shown::QuestionWithCancel);
        EXPECT_EQ(ui_.shown()[0].title, "Confirmar ação — Dados do criador");
        EXPECT_EQ(ui_.shown()[0].text,
                  "Os dados do criador têm alterações por guardar.\n\n"
                  "Queres guardá-las antes de sair?");
        EXPECT_EQ(stored("name"), c.stored);
    }
    ui_.clear();
    // The name was typed with spaces around it and stored without them, yet the form counts as
    // unchanged: the difference in spaces must not bring the question back.
    EXPECT_TRUE(controller_->settle_before_close());  // stored now: nothing to ask
    EXPECT_TRUE(ui_.shown().empty());
}

// The same question comes with the main window's close button.
TEST_F(BreederPageTest, TheMainWindowAsksBeforeItClosesWithUnsavedBreederData) {
    add_species("Caturras");
    // The window builds its own pages from the catalogue and open() is not called. view_ and
    // controller_ stay null, so the field is looked up from the window and not through entry().
    ui::MainWindow window(ctx(), ui_, screens::catalogue());
    window.show();
    auto* name = window.findChild<QLineEdit*>(QStringLiteral("geral.field.name"));
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("Maria Criadora"));

    ui_.answer_yes_no_cancel(ui::Reply::Cancel);
    // QWidget::close() returns false when the close event is ignored, which is how a cancelled
    // question keeps the window on screen.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());

    ui_.answer_yes_no_cancel(ui::Reply::Yes);
    EXPECT_TRUE(window.close());
    EXPECT_EQ(stored("name"), "Maria Criadora");
}

TEST_F(BreederPageTest, AFailedDeclarationShowsTheErrorAndKeepsTheDataStored) {
    open();
    // Removes the copy made by the fixture, not the shipped template. It is removed after open(),
    // so the page has already loaded its path.
    fs::remove(default_template());
    type("field.name", QStringLiteral("Maria Criadora"));
    // A marker text: if it is still there after the click, no success message was written over it.
    // The name, on the other hand, is stored, since storing comes before filling.
    statusbar_->set_text(QStringLiteral("antes"));
    click("geral.fill_declaration");

    EXPECT_EQ(stored("name"), "Maria Criadora");
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(statusbar_->text(), "antes");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, Shown::Error);
    EXPECT_EQ(boxes()[0].title, "❌ Erro");
    EXPECT_EQ(boxes()[0].text, "O ficheiro Excel da declaração não foi encontrado.");
}

TEST_F(BreederPageTest, ExportingOneBirdsSheetByItsRing) {
    auto caturras = add_species("Caturras");
    // The ring is stored in capitals and typed below as " pt/ab-12 ", so the search has to ignore
    // both letter case and surrounding spaces.
    add_bird(caturras, "PT/AB-12", "Kiwi");
    open();

    // With no ring typed, the page answers with a request for one, as information and not as an
    // error.
    click("geral.export_bird");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "ℹ️ Informação — Exportação");
    EXPECT_EQ(boxes()[0].text, "Indica a anilha da ave.");
    ui_.clear();

    const fs::path target = dir_.path() / "ficha.xlsx";
    ui_.answer_save_file(QString::fromStdString(target.string()));
    type("bird_ring", QStringLiteral(" pt/ab-12 "));
    type("field.name", QStringLiteral("Maria Criadora"));
    click("geral.export_bird");

    // The chooser comes first and the success box second, so both are read from shown() by
    // position.
    ASSERT_EQ(ui_.shown().size(), 2u);
    const Shown& chooser = ui_.shown()[0];
    EXPECT_EQ(chooser.kind, Shown::SaveFile);
    EXPECT_EQ(chooser.title, "Guardar ficha Excel");
    EXPECT_EQ(chooser.chooser.default_extension, ".xlsx");
    // The slash of the ring cannot stand in a file name.
    EXPECT_EQ(chooser.chooser.initial_file, "ficha_ave_pt-ab-12_2025-03-15.xlsx");
    EXPECT_TRUE(fs::exists(target));
    // Filled on the one-bird sheet's own template, not on the declaration.
    EXPECT_EQ(xlsx::WorkbookTemplate(target).sheet_names(),
              std::vector<std::string>{"FICHA DA AVE"});
    // Exporting a sheet stores the form too, as filling the declaration does.
    EXPECT_EQ(stored("name"), "Maria Criadora");
    EXPECT_EQ(statusbar_->text(), "Ficha Excel exportada: ficha.xlsx");
    EXPECT_EQ(ui_.shown()[1].text.toStdString(), "Ficha exportada com sucesso\n" + target.string());

    ui_.clear();
    ui_.answer_save_file(QString::fromStdString(target.string()));
    type("bird_ring", QStringLiteral("PT-NADA"));
    click("geral.export_bird");
    // Counts message boxes only, so the check holds whether or not a chooser was shown before the
    // ring was looked up.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "❌ Erro");
    EXPECT_EQ(boxes()[0].text, "Ave com anilha PT-NADA não encontrada.");
}

}  // namespace
}  // namespace plumaris::testing
