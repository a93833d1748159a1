/*
 * Drives the clutch form through its widgets, found by object name, and checks what the breeder
 * sees and what a finished form hands back. Each test builds the dialog with form(), types,
 * chooses and clicks, then reads cell texts, the summary line, the recorded messages and result(),
 * which stays empty until the form accepts. The fixture shares one registered pair and the pair
 * list the dialog offers, and ui_ holds the scripted reply to a question, which has to be set
 * before the click that asks it. Where a test reads the message of a second save, it clears ui_
 * first so that index 0 is the new one.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "screens/births/breeding_fixture.h"
#include "ui/clutch_form/clutch_form_dialog.h"
#include "ui/clutch_form/clutch_form_flow.h"

namespace plumaris::testing {
namespace {

using ui::ClutchFormDialog;

class ClutchFormTest : public BreedingScreenTest {
  protected:
    ClutchFormTest() {
        pair_id_ = new_pair("A");
        // Read after new_pair, so the list holds the pair the tests select. It is a snapshot: a
        // pair registered later in a test would not be offered by the form.
        pairs_ = ctx().pair_service().list_pairs();
    }

    // With no arguments the form opens on blank values and no clutch id, as for a new clutch; the
    // closing test passes the id of a stored one. The dialog gets no parent, so the returned
    // pointer alone owns it and it goes when the test ends.
    std::unique_ptr<ClutchFormDialog> form(const clutch_form::ClutchFormValues& initial = {},
                                           std::optional<std::int64_t> clutch_id = {}) {
        auto dialog =
            std::make_unique<ClutchFormDialog>(nullptr, QStringLiteral("Nova Postura"), pairs_,
                                               initial, clutch_id, ctx().clutch_service(), ui_);
        // show() returns at once where exec() would block, so the test can work the widgets while
        // the form is open.
        dialog->show();
        return dialog;
    }
    static QString text(QWidget& form, const char* name) {
        return find<QLineEdit>(form, name)->text();
    }
    static QString choice(QWidget& form, const char* name) {
        return find<QComboBox>(form, name)->currentText();
    }

    std::int64_t pair_id_ = 0;
    std::vector<Pair> pairs_;
};

TEST_F(ClutchFormTest, RowsCompleteAsTheBreederTypesAndOnlyEmptyFieldsFill) {
    auto dialog = form();
    ClutchFormDialog& f = *dialog;
    EXPECT_EQ(f.summary_text(), "0 ovos preenchidos • 0 nascidos • 0 elegíveis para criar aves");
    EXPECT_EQ(choice(f, "births.clutch_form.pair"), "");

    // Typed key by key, the date completes the row once it is finished.
    auto* lay_date = find<QLineEdit>(f, "births.clutch_form.egg1.lay_date");
    // Key clicks change the text one character at a time without emitting editingFinished. The
    // summary therefore counts the egg already, while the dates that follow from the lay date are
    // still blank.
    QTest::keyClicks(lay_date, "2025-04-10");
    EXPECT_EQ(text(f, "births.clutch_form.egg1.incubation_start"), "");
    EXPECT_EQ(f.summary_text(), "1 ovos preenchidos • 0 nascidos • 0 elegíveis para criar aves");
    // Emitted by hand, since focus never leaves the cell. Incubation starts on the lay date, and
    // 10 April plus 18 days gives 28 April, although no incubation period was passed in.
    lay_date->editingFinished();
    EXPECT_EQ(text(f, "births.clutch_form.egg1.incubation_start"), "2025-04-10");
    EXPECT_EQ(text(f, "births.clutch_form.egg1.expected_hatch_date"), "2025-04-28");
    EXPECT_EQ(f.summary_text(), "1 ovos preenchidos • 0 nascidos • 0 elegíveis para criar aves");

    // The status pulls the rest of the row along: the hatch date is taken from the expected date
    // and the egg becomes Fecundado.
    choose(f, "births.clutch_form.egg1.bird_status", "Nasceu");
    EXPECT_EQ(text(f, "births.clutch_form.egg1.hatch_date"), "2025-04-28");
    EXPECT_EQ(choice(f, "births.clutch_form.egg1.egg_status"), "Fecundado");

    // A new incubation period leaves the filled dates as they are.
    type(f, "births.clutch_form.incubation_days", "21");
    // Worked out again with 21 days, the date would be 1 May; 28 April shows that a filled cell is
    // not recalculated.
    EXPECT_EQ(text(f, "births.clutch_form.egg1.expected_hatch_date"), "2025-04-28");

    type(f, "births.clutch_form.egg1.ring_number", "PT-1");
    EXPECT_EQ(f.summary_text(), "1 ovos preenchidos • 1 nascidos • 1 elegíveis para criar aves");

    // A blank status does not hold while the row has a hatch date, because completing the row sets
    // Nasceu again. The clear button below does empty the status.
    choose(f, "births.clutch_form.egg1.bird_status", "");
    EXPECT_EQ(choice(f, "births.clutch_form.egg1.bird_status"), "Nasceu");  // the hatch date stays

    // A sex alone does not make an egg count as filled: after egg 1 is cleared the summary is back
    // to 0, although egg 2 still holds F.
    choose(f, "births.clutch_form.egg2.sex", "F");
    click(f, "births.clutch_form.egg1.clear");
    EXPECT_EQ(text(f, "births.clutch_form.egg1.lay_date"), "");
    EXPECT_EQ(choice(f, "births.clutch_form.egg1.bird_status"), "");
    EXPECT_EQ(choice(f, "births.clutch_form.egg1.sex"), "U");
    EXPECT_EQ(f.summary_text(), "0 ovos preenchidos • 0 nascidos • 0 elegíveis para criar aves");
}

TEST_F(ClutchFormTest, OpeningCompletesTheRowsThatHoldSomething) {
    clutch_form::ClutchFormValues initial;
    initial.pair_id = pair_id_;
    initial.incubation_days = "20";
    // Index 3 is the fourth row, named egg4 in the form.
    initial.eggs[3].lay_date = "2025-05-01";
    auto dialog = form(initial);
    EXPECT_EQ(choice(*dialog, "births.clutch_form.pair"),
              QStringLiteral("%1 - M A × F A").arg(pair_id_));
    // Still blank right after opening: the rows are completed from the event loop, which the wait
    // below lets run. Then 1 May plus 20 days gives 21 May, while the empty first row stays empty.
    EXPECT_EQ(text(*dialog, "births.clutch_form.egg4.expected_hatch_date"), "");
    QTest::qWait(80);
    EXPECT_EQ(text(*dialog, "births.clutch_form.egg4.expected_hatch_date"), "2025-05-21");
    EXPECT_EQ(text(*dialog, "births.clutch_form.egg1.incubation_start"), "");
}

TEST_F(ClutchFormTest, ARefusedSaveShowsValidacaoAndKeepsTheFormOpenWithItsValues) {
    auto dialog = form();
    ClutchFormDialog& f = *dialog;
    click(f, "dialog.save");
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_TRUE(errors()[0].title.endsWith("Validação"));
    EXPECT_EQ(errors()[0].text, "Seleciona um casal.");
    EXPECT_TRUE(f.isVisible());

    // The first entry is already a pair, not a blank one; the pair id checked at the end confirms
    // which.
    find<QComboBox>(f, "births.clutch_form.pair")->setCurrentIndex(0);
    type(f, "births.clutch_form.egg2.expected_hatch_date", "2025-04-28");
    // 24 April is four days before the expected 28 April, one more than the form accepts.
    type(f, "births.clutch_form.egg2.hatch_date", "2025-04-24");
    ui_.clear();
    click(f, "dialog.save");
    EXPECT_EQ(errors()[0].text,
              "O nascimento do ovo 2 (2025-04-24) não pode ser mais de 3 dias anterior à previsão "
              "de nascimento (2025-04-28).");
    EXPECT_EQ(text(f, "births.clutch_form.egg2.hatch_date"), "2025-04-24");
    EXPECT_FALSE(f.result());

    // Three days early is taken.
    type(f, "births.clutch_form.egg2.hatch_date", "2025-04-25");
    type(f, "births.clutch_form.egg2.ring_number", "PT-2");
    auto* notes = find<QLineEdit>(f, "births.clutch_form.notes");
    // This save comes from the Return key in a text field, not from the button. The window is
    // activated and the field focused first, so the key arrives as it would from the keyboard.
    f.activateWindow();
    notes->setFocus();
    QTest::keyClick(notes, Qt::Key_Return);
    ASSERT_TRUE(f.result());
    EXPECT_EQ(f.result()->input.pair_id, pair_id_);
    // All eight rows are handed back, the blank ones too. Egg 2, at index 1, is Nasceu although no
    // status was chosen: it followed from the hatch date.
    EXPECT_EQ(f.result()->input.eggs.size(), 8u);
    EXPECT_EQ(f.result()->input.eggs[1].bird_status, "Nasceu");
    EXPECT_FALSE(f.result()->closed);
}

// The ring of a bird that did not hatch from the egg is refused in the form, the
// egg and the bird named; a lay date outside the pair's dates or ahead of today
// is saved only once the breeder confirms it.
TEST_F(ClutchFormTest, ARingAnotherBirdHoldsAndALayDateToConfirm) {
    const auto adult = add_bird("Comprado", "F", "PT-2019-3");
    auto dialog = form(ui::new_clutch_values(pair_id_));
    ClutchFormDialog& f = *dialog;
    type(f, "births.clutch_form.egg3.hatch_date", "2025-05-19");
    type(f, "births.clutch_form.egg3.ring_number", "PT-2019-3");
    click(f, "dialog.save");
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_TRUE(errors()[0].title.endsWith("Validação"));
    EXPECT_EQ(errors()[0].text,
              QStringLiteral("A anilha PT-2019-3 do ovo 3 já pertence à ave #%1 (\"Comprado\"). "
                             "Corrige a anilha do ovo ou deixa-a em branco.")
                  .arg(adult));
    EXPECT_FALSE(f.result());
    EXPECT_TRUE(f.isVisible());

    type(f, "births.clutch_form.egg3.ring_number", "PT-NEW-3");
    type(f, "births.clutch_form.lay_date", "2025-06-12");  // the pair began on 1 January
    ui_.clear();
    // The question is asked and answered inside the click, so the reply is scripted beforehand.
    // With No nothing is accepted and the form keeps its values, which the second save below sends
    // again unchanged.
    ui_.answer_yes_no(false);
    click(f, "dialog.save");
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].kind, Shown::Question);
    EXPECT_TRUE(ui_.shown()[0].title.endsWith("Confirmar data de postura"));
    EXPECT_EQ(ui_.shown()[0].text,
              "A data de postura (2025-06-12) é posterior a hoje (2025-06-10).\n\nQueres guardar "
              "a postura com esta data?");
    EXPECT_EQ(ui_.shown()[0].default_answer, ui::DefaultAnswer::No);
    EXPECT_FALSE(f.result());
    ui_.answer_yes_no(true);
    click(f, "dialog.save");
    ASSERT_TRUE(f.result());
    EXPECT_EQ(f.result()->input.lay_date, "2025-06-12");
}

TEST_F(ClutchFormTest, ClosingFromTheFormStoresTheClutchClosedOrKeepsTheFormOpen) {
    ClutchInput input;
    input.pair_id = pair_id_;
    input.lay_date = "2025-05-01";
    const Clutch stored = ctx().clutch_service().create_clutch(input);
    clutch_form::ClutchFormValues values = clutch_form::values_of(stored);
    // The hatch is set only in the form's values; the stored clutch knows nothing of it until the
    // form writes it.
    values.eggs[0].hatch_date = "2025-05-19";
    values.eggs[0].bird_status = "Nasceu";
    auto dialog = form(values, stored.id);
    ClutchFormDialog& f = *dialog;

    ui_.answer_yes_no(true);
    click(f, "dialog.danger");
    // Even with Yes scripted, the closing is stopped by a hatched egg without a ring. Its title
    // ends in Erro, where a refused save has Validação.
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_TRUE(errors()[0].title.endsWith("Erro"));
    EXPECT_EQ(errors()[0].text, "O ovo 1 está como Nasceu mas não tem anilha.");
    EXPECT_FALSE(f.result());

    type(f, "births.clutch_form.egg1.ring_number", "PT-C1");
    ui_.answer_yes_no(true);
    click(f, "dialog.danger");
    ASSERT_TRUE(f.result());
    EXPECT_TRUE(f.result()->closed);
    // The form itself has written the closing by now: the test stores a single clutch, whose flag
    // reads 1, and the young of egg 1 exists as a bird with the ring just typed.
    EXPECT_EQ(count("SELECT is_closed FROM clutches"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM birds WHERE ring_number = 'PT-C1'"), 1);
}

TEST_F(ClutchFormTest, TakesAnyTextAndOpensAStoredClutchAsItIs) {
    Clutch clutch;
    clutch.pair_id = pair_id_;
    // Very long text, bytes outside ASCII and markup must all come back byte for byte, neither cut
    // nor escaped.
    clutch.reg_number = std::string(5000, 'x') + "\xF0\x9F\x90\xA6 \xE2\x80\xAE<b>";
    ClutchEgg odd;
    // The list holds one egg, numbered 2, and it must appear in the second row: rows are filled by
    // egg number, not by position in the list.
    odd.egg_no = 2;
    odd.bird_status = "Desaparecido";  // not offered: kept as it is
    clutch.eggs = {odd};
    auto dialog = form(clutch_form::values_of(clutch));
    EXPECT_EQ(dialog->values().reg_number, clutch.reg_number);
    EXPECT_EQ(choice(*dialog, "births.clutch_form.egg2.bird_status"), "Desaparecido");
}

}  // namespace
}  // namespace plumaris::testing

namespace plumaris::testing {
namespace {

// The free rings of the year are offered in each empty ring cell, never put in
// one: each empty row shows the next ring after those of the empty rows above, a
// ring typed in another row is no longer offered, and whatever the breeder types
// is what the form keeps.
TEST_F(ClutchFormTest, TheFreeRingsAreOfferedInTheEmptyRingCellsLessThoseTyped) {
    auto dialog = form(ui::new_clutch_values(pair_id_));
    ClutchFormDialog& f = *dialog;
    f.offer_rings({"FOP 4R27 25 3", "FOP 4R27 25 4"});
    auto* first = find<QLineEdit>(f, "births.clutch_form.egg1.ring_number");
    auto* second = find<QLineEdit>(f, "births.clutch_form.egg2.ring_number");
    EXPECT_EQ(first->placeholderText(), "FOP 4R27 25 3");
    EXPECT_EQ(second->placeholderText(), "FOP 4R27 25 4");
    // A row below every free ring's row shows the list from its start.
    EXPECT_EQ(find<QLineEdit>(f, "births.clutch_form.egg3.ring_number")->placeholderText(),
              "FOP 4R27 25 3");
    EXPECT_TRUE(first->text().isEmpty());

    // Typed in lower case and with a space missing, it still counts as the first free ring. Egg 2
    // is now the first empty row and would show ring 3 if that were still on offer; it shows ring
    // 4, and the typed text is kept as written.
    type(f, "births.clutch_form.egg1.ring_number", "fop4r27 25 3");
    f.activateWindow();
    second->setFocus();
    EXPECT_EQ(second->placeholderText(), "FOP 4R27 25 4");
    EXPECT_TRUE(second->text().isEmpty());
    EXPECT_EQ(text(f, "births.clutch_form.egg1.ring_number"), "fop4r27 25 3");
}

}  // namespace
}  // namespace plumaris::testing
