#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "screens/births/breeding_fixture.h"
#include "screens/pairs/dialogs/pair_form_dialog.h"
#include "screens/pairs/dialogs/pair_inbreeding_note.h"
#include "screens/pairs/pairs_controller.h"
#include "screens/pairs/pairs_view.h"
#include "ui/elided_text.h"

namespace plumaris::testing {
namespace {

// Grandparents and three of their children (a brother and two sisters); a
// daughter of one sister (the brother's niece), a son of the other sister and a
// daughter of the first (first cousins), and an unrelated male.
class PairInbreedingNoteTest : public BreedingScreenTest {
  protected:
    PairInbreedingNoteTest() {
        const auto grandfather = add_bird("Avô", "M", "PT-1");
        const auto grandmother = add_bird("Avó", "F", "PT-2");
        brother_ = child("Irmão", "M", "PT-3", grandfather, grandmother);
        sister_ = child("Irmã", "F", "PT-4", grandfather, grandmother);
        const auto aunt = child("Tia", "F", "PT-5", grandfather, grandmother);
        const auto outsider = add_bird("Outro", "M", "PT-6");
        niece_ = child("Sobrinha", "F", "PT-7", outsider, aunt);
        stranger_ = add_bird("Estranho", "M", "PT-8");
        cousin_ = child("Primo", "M", "PT-9", stranger_, sister_);
    }

    std::int64_t child(const std::string& name, const std::string& sex, const std::string& ring,
                       std::int64_t father, std::int64_t mother) {
        BirdData data = bird_data(name, sex, ring);
        data.father_bird_id = father;
        data.mother_bird_id = mother;
        return *ctx().bird_service().create_bird(data).id;
    }

    static QString label(std::int64_t id, const char* name, const char* ring) {
        return QStringLiteral("%1 - %2 (%3)").arg(id).arg(QString::fromUtf8(name), ring);
    }

    static QFrame* note(QDialog& form) { return find<QFrame>(form, "pairs.form.coi_note"); }
    // The whole warning (the note shows two lines of it, the rest in its tooltip).
    static QString warning(QDialog& form) {
        return find<ui::ElidedLabel>(form, "pairs.form.coi_warning")->full_text();
    }

    std::int64_t brother_ = 0;
    std::int64_t sister_ = 0;
    std::int64_t niece_ = 0;
    std::int64_t stranger_ = 0;
    std::int64_t cousin_ = 0;
};

// The note follows the two choices, and the form still saves a related pair.
TEST_F(PairInbreedingNoteTest, WarnsFromSixPointTwentyFivePercentAndSavingStaysAllowed) {
    auto& view = open<ui::PairsView, ui::PairsController>();
    ui_.answer_dialog([&](QDialog& dialog) {
        auto& form = static_cast<ui::PairFormDialog&>(dialog);
        EXPECT_TRUE(note(form)->isHidden());
        form.show();
        auto* start = find<QLineEdit>(form, "pairs.form.start_date");
        const auto start_at = [&] {
            QApplication::processEvents();
            return start->mapTo(&form, QPoint(0, 0));
        };
        const QPoint before = start_at();

        choose(form, "pairs.form.male", label(brother_, "Irmão", "PT-3"));
        EXPECT_TRUE(note(form)->isHidden()) << "no female chosen yet";
        choose(form, "pairs.form.female", label(sister_, "Irmã", "PT-4"));
        EXPECT_FALSE(note(form)->isHidden());
        EXPECT_EQ(start_at(), before) << "the note comes without moving the fields";
        EXPECT_EQ(
            warning(form),
            "⚠️ Consanguinidade (COI) dos filhos: 25.00 % • antepassados comuns: Avô ♂ "
            "[PT-1], Avó ♀ [PT-2]");
        // The note sits in the free row right under the two birds.
        int row = 0, column = 0, rows = 0, columns = 0;
        form.form_grid().getItemPosition(form.form_grid().indexOf(note(form)), &row, &column, &rows,
                                         &columns);
        EXPECT_EQ(row, ui::PairFormDialog::BIRDS_NOTE_ROW);
        EXPECT_EQ(column, 1);

        // Uncle × niece: 12.5 %; first cousins: 6.25 %, the line itself.
        choose(form, "pairs.form.female", label(niece_, "Sobrinha", "PT-7"));
        EXPECT_TRUE(warning(form).contains(": 12.50 % •")) << warning(form).toStdString();
        choose(form, "pairs.form.male", label(cousin_, "Primo", "PT-9"));
        EXPECT_FALSE(note(form)->isHidden());
        EXPECT_TRUE(warning(form).contains(": 6.25 % •")) << warning(form).toStdString();
        choose(form, "pairs.form.male", label(stranger_, "Estranho", "PT-8"));
        EXPECT_TRUE(note(form)->isHidden());

        choose(form, "pairs.form.male", label(brother_, "Irmão", "PT-3"));
        choose(form, "pairs.form.female", label(sister_, "Irmã", "PT-4"));
        form.save();
        return dialog.result();
    });
    click(view, "pairs.new");
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(count("SELECT count(*) FROM pairs WHERE male_bird_id = " + std::to_string(brother_) +
                    " AND female_bird_id = " + std::to_string(sister_)),
              1);
}

// The pairs list shows what the young of each pair would be: two decimals, and
// "sem antepassados registados" when neither bird has a recorded parent.
TEST_F(PairInbreedingNoteTest, ThePairsListShowsTheCoefficientOfEachPairsYoung) {
    const auto siblings = add_pair(brother_, sister_);
    const auto cousins = add_pair(cousin_, niece_);
    const auto strangers = add_pair(stranger_, add_bird("Desconhecida", "F", "PT-10"));
    auto& view = open<ui::PairsView, ui::PairsController>();
    const auto coi = [&](std::int64_t pair) {
        const auto& rows = view.model().rows();
        return rows.at(static_cast<std::size_t>(*view.model().row_of(pair))).values[7];
    };
    EXPECT_EQ(view.model().columns()[7].heading, "COI");
    EXPECT_EQ(coi(siblings), "25.00 %");
    EXPECT_EQ(coi(cousins), "6.25 %");  // first cousins: 6.25 % exactly, not "6.3"
    EXPECT_EQ(coi(strangers), "sem antepassados registados");
}

// Editing a pair of relatives shows the note as the form opens.
TEST_F(PairInbreedingNoteTest, APairOfRelativesOpensWithTheNote) {
    PairInput initial;
    initial.male_bird_id = brother_;
    initial.female_bird_id = niece_;
    ui::PairFormDialog form(nullptr, QStringLiteral("Editar Casal"),
                            ctx().bird_service().list_birds_by_sex("M"),
                            ctx().bird_service().list_birds_by_sex("F"), initial, ui_);
    auto* shown = ui::attach_inbreeding_note(form, ctx(), ui_);
    EXPECT_TRUE(shown->shown());
    EXPECT_TRUE(shown->text().contains("12.50 %"));
}

}  // namespace
}  // namespace plumaris::testing
