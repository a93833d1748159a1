/*
 * Takes each paper output from a click, or for the pedigree a direct call, to the file on disk. A
 * test puts data in the fixture's services, queues the answers the flow will ask for, starts it,
 * and then checks what the chooser proposed, the boxes, the status text and the written file.
 * Answers have to be queued before the click, because the checks right after it expect the whole
 * flow to be over. Page counts come from the file itself, while texts are compared only where
 * pdftotext gives an answer.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "screens/births/breeding_fixture.h"
#include "screens/finance/finance_controller.h"
#include "screens/finance/finance_view.h"
#include "screens/pairs/pairs_controller.h"
#include "screens/pairs/pairs_view.h"
#include "screens/settings/settings_controller.h"
#include "screens/settings/settings_view.h"
#include "store/database.h"
#include "ui/paper/paper_flows.h"
#include "ui/paper/pdf_reader.h"
#include "ui/path_text.h"
#include "util/desktop.h"

namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;

// The breeding fixture (10 June 2025, "Caturras") with a recorder in place of
// the desktop's viewer.
class PaperFlowsTest : public BreedingScreenTest {
  protected:
    PaperFlowsTest() {
        // The opener is global and this lambda holds the fixture's address, so the destructor has
        // to replace it before opened_ is destroyed. Without that, a later test could write into a
        // dead object.
        desktop::set_opener([this](const fs::path& path) { opened_.push_back(path); });
        // The pedigree test reads this name and NIF back from the certificate.
        ctx().db().save_breeder_info({{"name", "Quinta das Aves"}, {"nif", "123456789"}});
    }
    ~PaperFlowsTest() override { desktop::set_opener({}); }

    fs::path target(const std::string& name) const { return dir_.path() / "papel" / name; }
    // Queues the path as the answer to the next save chooser and returns it in the same text form,
    // so that a test can look for it in a message.
    QString answer(const std::string& name) {
        const QString path = ui::to_qstring(target(name));
        ui_.answer_save_file(path);
        return path;
    }
    // The file's pages, read as the file says and, where it is installed, by pdfinfo.
    static int pages(const fs::path& file) {
        // The count is -1 when the file cannot be opened, so a missing file fails the caller's
        // comparison instead of passing as an empty one.
        const int counted = pdf_page_count(file);
        // A disagreement is only an EXPECT: the test is marked as failed, but the count still
        // reaches the caller.
        if (const auto info = pdfinfo_pages(file)) {
            EXPECT_EQ(*info, counted) << file;
        }
        return counted;
    }
    static void expect_texts(const fs::path& file, std::initializer_list<const char*> texts) {
        const auto text = pdf_text(file);
        // Without a text the check is left out and the test can still pass; the printed line is
        // the only trace of it.
        if (!text) {
            std::printf("pdftotext is not installed: the texts of %s are not read back\n",
                        file.filename().c_str());
            return;
        }
        for (const char* wanted : texts) {
            EXPECT_TRUE(text->contains(QString::fromUtf8(wanted))) << wanted << "\n--- in ---\n"
                                                                   << text->toStdString();
        }
    }
    // Filters the save choosers out of everything shown, in order. The result is a copy, so a test
    // has to call this again after another click.
    std::vector<Shown> choosers() const {
        std::vector<Shown> found;
        for (const auto& shown : ui_.shown()) {
            if (shown.kind == Shown::SaveFile) {
                found.push_back(shown);
            }
        }
        return found;
    }

    std::vector<fs::path> opened_;
};

TEST_F(PaperFlowsTest, CageCardsFromThePairsPage) {
    // Five active pairs run over to a second page; the single pair in the failure test below fills
    // only one.
    for (const char* tag : {"A", "B", "C", "D", "E"}) {
        new_pair(tag);
    }
    // This pair is ended before the page opens, so its ring RM-Z must not appear on the cards.
    ctx().pair_service().terminate_pair(new_pair("Z"), "2025-05-01");
    auto& view = open<ui::PairsView, ui::PairsController>();
    // In the header, right before "➕ Novo Casal".
    auto* cards = find(view, "pairs.cage_cards");
    QHBoxLayout& header = view.header_row();
    EXPECT_LT(header.indexOf(cards), header.indexOf(find(view, "pairs.new")));
    EXPECT_EQ(cards->text(), "Cartões de gaiola (PDF)");

    answer("cartoes.pdf");
    click(view, "pairs.cage_cards");
    ASSERT_EQ(choosers().size(), 1u);
    // Copied on purpose: choosers() returns a temporary vector, and a reference to its element
    // would dangle after this line.
    const Shown chooser = choosers()[0];
    EXPECT_EQ(chooser.chooser.title, "Guardar PDF");
    EXPECT_EQ(chooser.chooser.initial_file, "cartoes_gaiola_2025-06-10.pdf");
    EXPECT_EQ(chooser.chooser.default_extension, ".pdf");
    EXPECT_TRUE(errors().empty());
    ASSERT_EQ(opened_, (std::vector<fs::path>{target("cartoes.pdf")}));
    // The status and the file carry the name answered in the chooser, not the dated one it
    // proposed.
    EXPECT_EQ(status(), "PDF gravado e aberto: cartoes.pdf");
    EXPECT_EQ(pages(target("cartoes.pdf")), 2);
    expect_texts(target("cartoes.pdf"),
                 {"Gaiola", "Casal #1", "RM-A", "RF-E", "Caturras", "Data postura", "Início"});
    // With no text to search, value_or gives an empty one and this check holds without proving
    // anything.
    EXPECT_FALSE(pdf_text(target("cartoes.pdf")).value_or("").contains("RM-Z"));
}

TEST_F(PaperFlowsTest, WithoutActivePairsNoFileIsAskedFor) {
    auto& view = open<ui::PairsView, ui::PairsController>();
    click(view, "pairs.cage_cards");
    // The refusal has to come before the chooser, so this test queues no save answer.
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].text, "Não há casais ativos nesta espécie.");
    EXPECT_TRUE(choosers().empty());
}

// A file saved but not opened is said to be so; a target that is the program's
// own file is refused and nothing is touched.
TEST_F(PaperFlowsTest, FailuresToOpenAndToWriteAreReported) {
    new_pair("A");
    auto& view = open<ui::PairsView, ui::PairsController>();
    // Takes the place of the fixture's recorder. The exception comes after the PDF is written,
    // which is why the flow answers with a warning and not an error.
    desktop::set_opener([](const fs::path&) { throw std::runtime_error("sem visualizador"); });
    answer("cartoes.pdf");
    click(view, "pairs.cage_cards");
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].kind, Shown::Warning);
    EXPECT_EQ(ui_.boxes()[0].text, "O PDF foi gravado, mas não foi possível abri-lo:\n" +
                                       ui::to_qstring(target("cartoes.pdf")));
    EXPECT_EQ(status(), "PDF gravado: cartoes.pdf");
    EXPECT_EQ(pages(target("cartoes.pdf")), 1);

    // Forgets the warning above, so that the counts below belong to the next click alone.
    ui_.clear();
    // Taken before the refused export and compared after it, to show that the database was not
    // overwritten.
    const auto size = fs::file_size(paths_.DB_PATH);
    ui_.answer_save_file(ui::to_qstring(paths_.DB_PATH));
    click(view, "pairs.cage_cards");
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].text,
              "O ficheiro app.db é a base de dados do programa e não pode ser substituído por "
              "uma exportação.");
    EXPECT_EQ(fs::file_size(paths_.DB_PATH), size);

    // A folder where the file should go: the file system's refusal, in Portuguese.
    ui_.clear();
    fs::create_directories(target("pasta.pdf"));
    answer("pasta.pdf");
    click(view, "pairs.cage_cards");
    ASSERT_EQ(errors().size(), 1u);
    // Only the start is compared, because the rest is the reason the write failed.
    EXPECT_TRUE(errors()[0].text.startsWith("Não foi possível gravar o ficheiro pasta.pdf: "))
        << errors()[0].text.toStdString();
}

TEST_F(PaperFlowsTest, PedigreeCertificateOfABird) {
    BirdData father = bird_data("Zeus", "M", "PT-PAI");
    father.mutation_visual = "Cinzento";
    // The father is stored first because the younger bird's record needs his id.
    const auto father_id = *ctx().bird_service().create_bird(father).id;
    BirdData bird = bird_data("Kiwi", "M", "PT-24/001");
    bird.species = "Nymphicus hollandicus";
    bird.father_bird_id = father_id;
    const auto bird_id = *ctx().bird_service().create_bird(bird).id;
    ui::StatusBar statusbar(nullptr);
    answer("pedigree.pdf");
    // Called directly, without a view, so the test supplies its own status bar and a null parent.
    const auto saved = ui::save_pedigree_pdf(ctx(), ui_, &statusbar, nullptr, bird_id);
    // An ASSERT, since the lines below dereference the path.
    ASSERT_TRUE(saved);
    // The ring's slash becomes a hyphen, PT-24/001 to PT-24-001, because in a file name it would
    // start a folder. The certificate itself keeps the slash.
    EXPECT_EQ(choosers()[0].chooser.initial_file, "pedigree_PT-24-001_2025-06-10.pdf");
    EXPECT_EQ(pages(*saved), 1);
    // Only the father is on record, so the other ancestors read "Desconhecido". With one known
    // parent there is no common ancestor, hence 0.00 %.
    expect_texts(*saved, {"Quinta das Aves", "NIF 123456789", "Certificado de pedigree",
                          "PT-24/001", "Nymphicus hollandicus", "Consanguinidade (COI)", "0.00 %",
                          "PT-PAI", "Cinzento", "Desconhecido"});

    ui_.clear();
    // No bird has this id; the flow must report it and return nothing before a chooser opens.
    EXPECT_FALSE(ui::save_pedigree_pdf(ctx(), ui_, &statusbar, nullptr, 9999));
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].text, "Ave não encontrada.");
    EXPECT_TRUE(choosers().empty());
}

TEST_F(PaperFlowsTest, MovementBookOfTheYearTheFinanceScreenShows) {
    BirdData bought = bird_data("Comprada", "F", "PT-900");
    // Origin, price and date together describe a purchase in 2024, a year before the fixture's
    // today, so the book must follow the year chosen on the screen.
    bought.origin = "Comprada";
    bought.purchase_price = "40";
    bought.purchase_date = "2024-05-02";
    ctx().bird_service().create_bird(bought);
    auto& view = open<ui::FinanceView, ui::FinanceController>();
    auto* year = view.findChild<QComboBox*>(QStringLiteral("finance.year"));
    ASSERT_NE(year, nullptr);
    year->setCurrentText(QStringLiteral("2024"));
    // Qt sends activated only when a user picks an entry, not when code changes the selection, so
    // the test sends it itself.
    Q_EMIT year->activated(year->currentIndex());
    answer("livro_2024.pdf");
    click(view, "finance.movement_book");
    EXPECT_TRUE(errors().empty());
    ASSERT_EQ(choosers().size(), 1u);
    EXPECT_EQ(choosers()[0].chooser.initial_file, "livro_registo_2024.pdf");
    EXPECT_EQ(pages(target("livro_2024.pdf")), 1);
    expect_texts(target("livro_2024.pdf"), {"Livro de registo 2024", "PT-900", "Compra"});
    EXPECT_EQ(opened_, std::vector<fs::path>{target("livro_2024.pdf")});
}

TEST_F(PaperFlowsTest, MovementBookFromTheSettingsPage) {
    // Thirty birds are enough to push the book onto a second page. Their rings run from PT-100 to
    // PT-129, and the last one is looked for in the text.
    for (int i = 0; i < 30; ++i) {
        BirdData young = bird_data("Ave " + std::to_string(i), i % 2 ? "M" : "F",
                                   "PT-" + std::to_string(100 + i));
        young.origin = "Criada";
        // Keeps the day at two digits: i = 8 gives 2025-03-09, i = 9 gives 2025-03-10 and i = 29
        // gives 2025-03-30.
        young.birth_date = "2025-03-" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1);
        ctx().bird_service().create_bird(young);
    }
    auto& view = open<ui::SettingsView, ui::SettingsController>();
    // The flow asks for the year first and for the file second; both answers are waiting before
    // the click.
    ui_.answer_text(QStringLiteral("2025"));
    answer("livro.pdf");
    click(view, "settings.export_movement_book_pdf");
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(choosers()[0].chooser.initial_file, "livro_registo_2025.pdf");
    EXPECT_EQ(pages(target("livro.pdf")), 2);
    expect_texts(target("livro.pdf"),
                 {"Livro de registo 2025", "Espécie: Caturras", "Aves no início do ano: 0",
                  "Entradas: 30", "PT-129", "Nascimento", "Página 2 de 2"});

    ui_.clear();
    // Spaces around the year are accepted and do not reach the proposed file name.
    ui_.answer_text(QStringLiteral(" 2025 "));
    const QString csv = answer("livro.csv");
    click(view, "settings.export_movement_book_csv");
    EXPECT_EQ(choosers()[0].chooser.initial_file, "livro_registo_2025.csv");
    ASSERT_EQ(ui_.boxes().size(), 1u);
    // The box names the full path, while the status below gives only the file name.
    EXPECT_EQ(ui_.boxes()[0].text, "Livro de registo exportado com sucesso:\n" + csv);
    EXPECT_EQ(status(), "CSV do livro de registo exportado: livro.csv");
    EXPECT_TRUE(fs::exists(target("livro.csv")));

    ui_.clear();
    // Text that is no number stops the flow at the year, so no file is asked for.
    ui_.answer_text(QStringLiteral("dois mil"));
    click(view, "settings.export_movement_book_pdf");
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].text, "Ano inválido.");
    EXPECT_TRUE(choosers().empty());
}

}  // namespace
}  // namespace plumaris::testing
