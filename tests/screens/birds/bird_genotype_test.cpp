/*
 * Tests a bird's genotype from the edit form to the record: setting it, refusing what a hen cannot
 * carry, adding a mutation of the breeder's own, and showing what the parents pass on. The edit
 * flow opens the bird form, which opens the genotype form, which may open the mutation form. Each
 * is answered by a callback queued from inside the one before it, just ahead of the click that
 * opens the next. Results are read back through the services or the database, so they cover what
 * was stored and not only what the forms showed.
 */
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "birds_ui_fixture.h"
#include "domain/genetics/catalogue_file.h"
#include "domain/genotypes/genotype_service.h"
#include "screens/birds/bird_flows.h"
#include "screens/birds/dialogs/bird_details_controller.h"
#include "screens/birds/dialogs/bird_details_dialog.h"
#include "screens/birds/dialogs/genotype_dialog.h"
#include "ui/genetics/genotype_editor.h"
#include "ui/genetics/mutation_form_dialog.h"

namespace plumaris::testing {
namespace {

using genetics::Genotype;
using genetics::Status;

// Has to match the catalogue's species name, as the birds made here get their mutations through
// it. The SQL text further down repeats it literally.
constexpr const char* COCKATIEL = "Nymphicus hollandicus";

// The birds screen with the shipped genetics catalogues in the program's assets.
class BirdGenotypeTest : public BirdsUiTest {
  protected:
    BirdGenotypeTest() {
        namespace fs = std::filesystem;
        // fs::copy does not create missing parent folders, so the assets folder has to exist
        // before the catalogues go in.
        fs::create_directories(paths_.ASSETS_DIR);
        fs::copy(fs::path(PLUMARIS_SOURCE_DIR) / "assets" / genetics::CATALOGUE_FOLDER,
                 paths_.ASSETS_DIR / genetics::CATALOGUE_FOLDER,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    // Stores a cockatiel whose ring is made from its name, so "Sol" gets PT-Sol, and returns its
    // id. Parents are linked only when given.
    std::int64_t cockatiel(const std::string& name, const std::string& sex,
                           std::optional<std::int64_t> father = std::nullopt,
                           std::optional<std::int64_t> mother = std::nullopt) {
        BirdData data = bird_data(name, sex, "PT-" + name);
        data.species = COCKATIEL;
        data.father_bird_id = father;
        data.mother_bird_id = mother;
        return *birds().create_bird(data).id;
    }
    GenotypeService& genotypes() { return ctx().genotype_service(); }

    // Sets the genotype form's row of the mutation to a status ("portador"...).
    static void set_status(ui::GenotypeDialog& form, int mutation, const QString& status) {
        // The object name ends in the mutation's position in the catalogue, counted from 0, so
        // canela's list is birds.genotype.status_1.
        auto* combo = form.findChild<QComboBox*>(QStringLiteral("birds.genotype.status_") +
                                                 QString::number(mutation));
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes
        // on.
        ASSERT_NE(combo, nullptr);
        // An unknown status gives -1 from findText(), which empties the choice, so the text must
        // match an entry exactly.
        combo->setCurrentIndex(combo->findText(status));
    }
};

// Canela is the second mutation of the cockatiel's catalogue.
constexpr int CANELA = 1;

TEST_F(BirdGenotypeTest, TheBirdFormSetsTheGenotypeRefusingAHenAsCarrierOfASexLinkedMutation) {
    const std::int64_t hen = cockatiel("Luna", "F");
    open();
    ui_.answer_dialog([this](QDialog& dialog) {
        auto& form = static_cast<ui::BirdFormDialog&>(dialog);
        EXPECT_EQ(form.genotype_text(), "Por definir.");
        // Queued while the bird form is open, for the click on its genotype button below.
        ui_.answer_dialog([this](QDialog& inner) {
            auto& genotype = static_cast<ui::GenotypeDialog&>(inner);
            // A hen has a single Z chromosome, so she either shows a sex-linked mutation or does
            // not have it; she cannot carry it hidden.
            set_status(genotype, CANELA, QStringLiteral("portador"));
            genotype.save();
            EXPECT_FALSE(genotype.result());  // refused: the form stays open
            EXPECT_EQ(last_box(), QStringLiteral("❌ Erro — Validação | Uma fêmea não pode ser "
                                                 "portadora de uma mutação ligada ao sexo."));
            set_status(genotype, CANELA, QStringLiteral("visual"));
            genotype.save();
            EXPECT_TRUE(genotype.result());
            return int(QDialog::Accepted);
        });
        click("birds.form.genotype_edit", &form);
        // The click returns after the genotype form has closed, so its result is already shown
        // here. The bird form still has to be saved for it to be stored.
        EXPECT_EQ(form.genotype_text(), "canela");
        save(form);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(ui::run_edit_flow(ctx(), ui_, statusbar_, hen, view_), ui::EditOutcome::saved);
    const BirdGenotype stored = genotypes().genotype_of(hen);
    ASSERT_TRUE(stored.own);
    EXPECT_EQ(stored.text, "canela");
    // The one box is the refusal above; the corrected save added none.
    EXPECT_EQ(ui_.boxes().size(), 1u);
}

// Turning a carrier cock into a hen in the form is refused with the same
// sentence, and nothing of the bird changes.
TEST_F(BirdGenotypeTest, ChangingTheSexOfACarrierCockToAHenIsRefusedInTheForm) {
    const std::int64_t cock = cockatiel("Sol", "M");
    // A cock can carry pérola without showing it, hence the text "normal / portador de pérola" in
    // the form.
    genotypes().set_genotype(cock, Genotype{{{"pérola", Status::carrier}}});
    open();
    ui_.answer_dialog([this](QDialog& dialog) {
        auto& form = static_cast<ui::BirdFormDialog&>(dialog);
        EXPECT_EQ(form.genotype_text(), "normal / portador de pérola");
        // Changing the sex is accepted in the field itself; the clash with the genotype is found
        // when saving.
        find<QComboBox>("birds.form.sex", &form)->setCurrentText(QStringLiteral("F"));
        form.save();
        EXPECT_FALSE(form.result());
        EXPECT_EQ(last_box(), QStringLiteral("❌ Erro — Validação | Uma fêmea não pode ser "
                                             "portadora de uma mutação ligada ao sexo."));
        // The refused save leaves the form open, so it is cancelled by hand, and the flow reports
        // that.
        form.cancel();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(ui::run_edit_flow(ctx(), ui_, statusbar_, cock, view_), ui::EditOutcome::cancelled);
    EXPECT_EQ(stored(cock).sex, "M");
}

// The breeder's own mutation, added from the genotype form, is stored with his
// species' catalogue and can be set at once; a name in use is refused.
TEST_F(BirdGenotypeTest, TheGenotypeFormAddsTheBreedersOwnMutation) {
    const std::int64_t cock = cockatiel("Sol", "M");
    open();
    // Only queues the reply, so call it before the click that opens the mutation form. The name is
    // captured by value because the callback runs after the argument is gone.
    const auto add = [this](const QString& name) {
        ui_.answer_dialog([name](QDialog& dialog) {
            auto& form = static_cast<ui::MutationFormDialog&>(dialog);
            form.findChild<QLineEdit*>(QStringLiteral("genetics.mutation_form.name"))
                ->setText(name);
            form.findChild<QComboBox*>(QStringLiteral("genetics.mutation_form.locus"))
                ->setEditText(QStringLiteral("esmeralda"));
            form.save();
            return int(QDialog::Accepted);
        });
    };
    ui_.answer_dialog([this, add](QDialog& dialog) {
        auto& form = static_cast<ui::BirdFormDialog&>(dialog);
        ui_.answer_dialog([this, add](QDialog& inner) {
            auto& genotype = static_cast<ui::GenotypeDialog&>(inner);
            set_status(genotype, CANELA, QStringLiteral("portador"));
            // Positions count from 0, so the number of mutations before adding is also the
            // position the new one will get.
            const std::size_t shipped = genotype.catalogue().mutations.size();
            // The catalogue has this name in lower case, so the clash is found whatever the case.
            add(QStringLiteral("Pérola"));
            click("birds.genotype_form.add_mutation", &genotype);
            EXPECT_EQ(last_box(),
                      QStringLiteral("❌ Erro | O nome «Pérola» é dado a mais de uma mutação."));
            add(QStringLiteral("esmeralda"));
            click("birds.genotype_form.add_mutation", &genotype);
            // Two attempts but only one more mutation: the refused one left nothing behind.
            EXPECT_EQ(genotype.catalogue().mutations.size(), shipped + 1);
            set_status(genotype, static_cast<int>(shipped), QStringLiteral("portador"));
            genotype.save();
            return int(QDialog::Accepted);
        });
        click("birds.form.genotype_edit", &form);
        // Canela was set before the mutation was added, so its status has to survive the catalogue
        // growing.
        EXPECT_EQ(form.genotype_text(), "normal / portador de canela e esmeralda");
        save(form);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(ui::run_edit_flow(ctx(), ui_, statusbar_, cock, view_), ui::EditOutcome::saved);
    EXPECT_EQ(genotypes().genotype_of(cock).text, "normal / portador de canela e esmeralda");
    EXPECT_EQ(count("SELECT COUNT(*) FROM breeder_mutations WHERE species = "
                    "'Nymphicus hollandicus' AND name = 'esmeralda'"),
              1);
}

TEST_F(BirdGenotypeTest, TheRecordShowsTheGenotypeOrWhatTheParentsGive) {
    const std::int64_t father = cockatiel("Sol", "M");
    const std::int64_t mother = cockatiel("Lua", "F");
    genotypes().set_genotype(father, Genotype{{{"pérola", Status::carrier}}});
    // An empty genotype is still a genotype: the mother counts as normal, not as undefined.
    genotypes().set_genotype(mother, Genotype{});
    const std::int64_t son = cockatiel("Filho", "M", father, mother);
    // Builds a new record for each call, so it shows what is stored at that moment. A missing
    // label becomes a text of its own, which lets the absence of the line be compared like any
    // other value.
    const auto shown = [this](std::int64_t bird) {
        const auto record = ui::make_bird_record(nullptr, ctx(), ui_, bird, statusbar_);
        record->show();
        auto* value = record->findChild<QLabel*>(QStringLiteral("birds.record.value_genotype"));
        return value ? value->text() : QStringLiteral("(sem linha)");
    };
    EXPECT_EQ(shown(father), "normal / portador de pérola");
    EXPECT_EQ(shown(mother), "normal");
    // Nothing was set for the son. His father has pérola on one of two Z chromosomes and passes it
    // to half of his sons; the mother gives a normal Z, so a son can be a carrier but not show it.
    EXPECT_EQ(shown(son), "Pelos pais: 50% portador de pérola");
    // A bird of a species without a catalogue has no genotype line.
    EXPECT_EQ(shown(add_bird("Sem espécie", "M", "PT-X")), "(sem linha)");
}

}  // namespace
}  // namespace plumaris::testing
