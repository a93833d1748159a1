/*
 * Opens the genetics calculator from the pair form, the pair sheet and the pairs screen, and
 * checks which birds it starts with and what young it predicts. The fixture gives a visual lutino
 * cock and a normal hen, so the expected percentages follow from sex-linked inheritance. Dialogs
 * are answered by queued callbacks that hold most of the expectations. A callback that never ran
 * would check nothing, so each test also asserts that no answers are left.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <filesystem>

#include "domain/genetics/catalogue_file.h"
#include "domain/genotypes/genotype_service.h"
#include "screens/births/breeding_fixture.h"
#include "screens/pairs/dialogs/pair_details_controller.h"
#include "screens/pairs/dialogs/pair_details_dialog.h"
#include "screens/pairs/dialogs/pair_form_dialog.h"
#include "screens/pairs/pairs_controller.h"
#include "screens/pairs/pairs_view.h"
#include "ui/genetics/calculator_dialog.h"

namespace plumaris::testing {
namespace {

using genetics::Genotype;
using genetics::Status;
using ui::CalculatorDialog;

// The cockatiels of the breeding screens, with the shipped genetics catalogues.
class PairGeneticsTest : public BreedingScreenTest {
  protected:
    // Puts the catalogues into the test's own assets folder, then records what the two birds
    // carry. The hen gets an empty genotype, which the calculator treats as normal.
    PairGeneticsTest() {
        namespace fs = std::filesystem;
        // The copy below creates the catalogue folder but not its missing parents, so the assets
        // folder has to exist first.
        fs::create_directories(paths_.ASSETS_DIR);
        fs::copy(fs::path(PLUMARIS_SOURCE_DIR) / "assets" / genetics::CATALOGUE_FOLDER,
                 paths_.ASSETS_DIR / genetics::CATALOGUE_FOLDER,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        cock_ = add_bird("Sol", "M", "PT-M");
        hen_ = add_bird("Lua", "F", "PT-F");
        ctx().genotype_service().set_genotype(cock_, Genotype{{{"lutino", Status::visual}}});
        ctx().genotype_service().set_genotype(hen_, Genotype{});
    }

    // What the calculator shows for the birds it opened with.
    static void expect_lutino_cock_by_normal_hen(CalculatorDialog& calculator) {
        EXPECT_EQ(calculator.note_text(),
                  "Os loci são tratados como independentes: cada um passa às crias sem depender "
                  "dos outros, também os ligados ao sexo.");
        // A cock has two Z chromosomes. Each son takes a lutino Z from the father and a normal one
        // from the mother, so all of them are carriers that look normal.
        EXPECT_EQ(
            calculator.young_lines(true),
            QStringList{QStringLiteral("100% | normal / portador de lutino | normal/lutino")});
        // A daughter gets her only Z from the father, and both of his carry lutino, so every
        // daughter shows it.
        EXPECT_EQ(calculator.young_lines(false),
                  QStringList{QStringLiteral("100% | lutino | lutino")});
    }

    std::int64_t cock_ = 0;
    std::int64_t hen_ = 0;
};

// Beside the inbreeding note, for the two birds chosen; then described by hand,
// a hen made a carrier of a sex-linked mutation is refused in the window.
TEST_F(PairGeneticsTest, ThePairFormOpensTheCalculatorForTheChosenBirds) {
    ui::PairsView& view = open<ui::PairsView, ui::PairsController>();
    ui_.answer_dialog([this](QDialog& dialog) {
        auto& form = static_cast<ui::PairFormDialog&>(dialog);
        // Queued from inside the form's own answer, because the calculator opens while the form is
        // still up. By then the outer answer has already been taken.
        ui_.answer_dialog([](QDialog& inner) {
            auto& calculator = static_cast<CalculatorDialog&>(inner);
            expect_lutino_cock_by_normal_hen(calculator);
            // Split for two sex-linked mutations: both phases are named.
            auto* pearl =
                calculator.findChild<QComboBox*>(QStringLiteral("genetics.cock_genotype.status_2"));
            // The number at the end of the name picks the mutation: 0 is lutino and 2 is pearl
            // here.
            auto* lutino =
                calculator.findChild<QComboBox*>(QStringLiteral("genetics.cock_genotype.status_0"));
            lutino->setCurrentText(QStringLiteral("portador"));
            pearl->setCurrentText(QStringLiteral("portador"));
            EXPECT_EQ(calculator.phase_text(),
                      "Fase do macho desconhecida: lutino e pérola no mesmo Z; ou lutino num Z, "
                      "pérola no outro. As crias são as mesmas em qualquer das fases.");
            // The two mutations are treated as independent. A daughter gets each of them with a
            // chance of one half, so each of the four combinations comes to 25%.
            EXPECT_EQ(calculator.young_lines(false),
                      (QStringList{QStringLiteral("25% | lutino | lutino"),
                                   QStringLiteral("25% | lutino pérola | lutino pérola"),
                                   QStringLiteral("25% | normal | normal"),
                                   QStringLiteral("25% | pérola | pérola")}));
            // Changing a status by hand detaches the calculator from the chosen bird, so the
            // bird's box no longer names Sol.
            EXPECT_EQ(
                calculator.findChild<QComboBox*>(QStringLiteral("genetics.cock"))->currentText(),
                "Descrito à mão");
            calculator.findChild<QComboBox*>(QStringLiteral("genetics.hen_genotype.status_1"))
                ->setCurrentText(QStringLiteral("portador"));
            // A hen has a single Z: she either shows a sex-linked mutation or lacks it. The
            // refusal also empties the predictions, so no result from the earlier genotypes stays
            // on screen.
            EXPECT_EQ(calculator.error_text(),
                      "Uma fêmea não pode ser portadora de uma mutação ligada ao sexo.");
            EXPECT_TRUE(calculator.young_lines(true).isEmpty());
            return int(QDialog::Rejected);
        });
        // Index 0 has to be the fixture's cock and hen, or the first expectations in the
        // calculator fail.
        find<QComboBox>(form, "pairs.form.male")->setCurrentIndex(0);
        find<QComboBox>(form, "pairs.form.female")->setCurrentIndex(0);
        click(form, "pairs.form.genetics");
        // The form is cancelled after the calculator closes, and the count at the end confirms
        // that looking at the genetics stored no pair.
        form.cancel();
        return int(QDialog::Rejected);
    });
    click(view, "pairs.new");
    EXPECT_FALSE(ui_.answers_left());
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM pairs"), 0);
}

TEST_F(PairGeneticsTest, ThePairSheetAndTheSpeciesScreenOpenIt) {
    const std::int64_t pair = add_pair(cock_, hen_);
    ui::PairsView& view = open<ui::PairsView, ui::PairsController>();
    ui_.answer_dialog([](QDialog& inner) {
        expect_lutino_cock_by_normal_hen(static_cast<CalculatorDialog&>(inner));
        return int(QDialog::Rejected);
    });
    // The sheet has no parent and is kept alive by this local until the test ends. The pair was
    // added above, so the looked-up value can be taken directly.
    const auto sheet =
        ui::make_pair_sheet(nullptr, ctx(), *ctx().pair_service().get_pair(pair), statusbar_, ui_);
    sheet->show();
    click(*sheet, "pairs.sheet.genetics");

    // On its own: the species' catalogue, both birds described by hand.
    ui_.answer_dialog([](QDialog& inner) {
        auto& calculator = static_cast<CalculatorDialog&>(inner);
        EXPECT_EQ(
            calculator.findChild<QComboBox*>(QStringLiteral("genetics.species"))->currentText(),
            "Nymphicus hollandicus (caturra)");
        // Opened from the screen and not from a pair, the calculator starts with two normal birds,
        // not with Sol and Lua.
        EXPECT_EQ(calculator.young_lines(true),
                  QStringList{QStringLiteral("100% | normal | normal")});
        return int(QDialog::Rejected);
    });
    click(view, "pairs.genetics");
    EXPECT_FALSE(ui_.answers_left());
    EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace plumaris::testing
