/*
 * Drives the pairs screen, its pair and termination forms and the clutch form as a user would,
 * then checks what the list, the status text, the recorded message boxes and the stored data show.
 * Most tests put birds, pairs and clutches in through the services, open the screen, select a pair
 * and click a button by its object name. Dialogs opened by a click are answered by handlers handed
 * to `ui_` beforehand, so each handler must be queued before the click that needs it. Other tests
 * build a form directly and read its fields and result.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QCompleter>
#include <QLabel>
#include <QTreeView>
#include <map>

#include "domain/clutches/breeding_figures.h"
#include "domain/clutches/clutch_form.h"
#include "screens/births/births_controller.h"
#include "screens/births/births_view.h"
#include "screens/births/breeding_fixture.h"
#include "screens/pairs/dialogs/pair_details_dialog.h"
#include "screens/pairs/dialogs/pair_form_dialog.h"
#include "screens/pairs/dialogs/pair_terminate_dialog.h"
#include "screens/pairs/pairs_controller.h"
#include "screens/pairs/pairs_view.h"
#include "ui/clutch_form/clutch_form_dialog.h"

namespace plumaris::testing {
namespace {

using ui::PairFormDialog;
using ui::PairsController;
using ui::PairsView;

// Adds to the breeding fixture the short forms these tests share. Tests work on the view returned
// by `open_pairs()` and go to the controller only for its mode or to open a pair's sheet.
class PairsTest : public BreedingScreenTest {
  protected:
    PairsView& open_pairs() { return open<PairsView, PairsController>(); }
    // The cast is unchecked, so call this only after `open_pairs()`, while `controller_` holds the
    // pairs controller.
    PairsController& pairs() { return *static_cast<PairsController*>(controller_.get()); }
    // Ids come back in the order of the model's rows, so comparing them with a list checks the
    // sorting as well as which pairs are shown.
    static std::vector<std::int64_t> ids(PairsView& view) {
        std::vector<std::int64_t> found;
        for (const auto& row : view.model().rows()) {
            found.push_back(row.id);
        }
        return found;
    }
    // The order is new clutch, terminate, reactivate; every expected tuple below relies on it. For
    // example, (false, true, false) means that the pair can be terminated but can't take a new
    // clutch.
    static std::tuple<bool, bool, bool> states(PairsView& view) {
        return {view.new_clutch_button().isEnabled(), view.terminate_button().isEnabled(),
                view.reactivate_button().isEnabled()};
    }
};

TEST_F(PairsTest, ModesRowsInformationAndStatus) {
    const auto male = add_bird("Zeus", "M");  // no ring: the name alone
    const auto female = add_bird("Hera", "F", "PT-F");
    const auto active = add_pair(male, female);
    // `new_pair("B")` makes its own two birds, which labels show as "M B" and "F B", so this pair
    // shares no bird with the first.
    const auto ended = new_pair("B");
    ctx().pair_service().terminate_pair(ended, "2025-05-01");
    PairsView& view = open_pairs();

    EXPECT_EQ(ids(view), (std::vector<std::int64_t>{active}));
    const QStringList& row = view.model().rows()[0].values;
    EXPECT_EQ(row[1], "Zeus");
    EXPECT_EQ(row[2], "Hera (PT-F)");
    // Column 3 holds the cage, and a pair without one shows a dash rather than an empty cell.
    EXPECT_EQ(row[3], "-");
    EXPECT_EQ(row[5], "-");
    EXPECT_EQ(row[6], "Ativo");
    EXPECT_EQ(view.filter_info().text(), "A mostrar casais ativos desta espécie.");
    EXPECT_EQ(status(), "1 casal(is) nesta aba");

    click(view, "pairs.show_history");
    EXPECT_EQ(ids(view), (std::vector<std::int64_t>{ended}));
    EXPECT_EQ(view.model().rows()[0].values[6], "Histórico");
    EXPECT_EQ(view.filter_info().text(), "A mostrar histórico de casais terminados.");
    click(view, "pairs.show_all");
    // The ended pair was created second and is listed first: the order is newest first, with no
    // precedence for active pairs.
    EXPECT_EQ(ids(view), (std::vector<std::int64_t>{ended, active}));
    EXPECT_EQ(view.filter_info().text(), "A mostrar todos os casais desta espécie.");

    // Searching while all pairs are shown gives the search something to remove: the ended pair is
    // a candidate too, and only Hera's ring PT-F matches. The small letters check that case is
    // ignored.
    QTest::keyClicks(&view.search(), "pt-f");
    EXPECT_EQ(ids(view), (std::vector<std::int64_t>{active}));
}

// Birds entered by hand have no name (the bird form has none): every label of a
// pair then reads their rings.
TEST_F(PairsTest, BirdsWithoutANameAreLabelledByTheirRings) {
    const auto male = add_bird("", "M", "PT-2024-003");
    const auto female = add_bird("", "F", "PT-2024-004");
    const auto pair = add_pair(male, female);
    add_clutch(pair);
    PairsView& view = open_pairs();
    EXPECT_EQ(view.model().rows()[0].values[1], "PT-2024-003");
    EXPECT_EQ(view.model().rows()[0].values[2], "PT-2024-004");

    // `view` is not used after this second screen opens, so all checks on the pairs list must stay
    // above this line.
    auto& births = open<ui::BirthsView, ui::BirthsController>();
    EXPECT_EQ(births.active_model().rows()[0].values[1], "PT-2024-003 × PT-2024-004");
    // With no name the ring takes its place and is not repeated in brackets, unlike "Hera (PT-F)"
    // for a bird that has both.
    EXPECT_EQ(QString::fromStdString(
                  clutch_form::pair_choice_label(*ctx().pair_service().get_pair(pair))),
              QStringLiteral("%1 - PT-2024-003 × PT-2024-004").arg(pair));
}

// The form's bird lists are searched by typing part of a ring or a name, without
// regard to case or accents; a bird already in an active pair says so.
TEST_F(PairsTest, ThePairFormsBirdListsAreSearchedByRingAndNameAsYouType) {
    // Thirty birds named "Macho 0" to "Macho 29", with rings ending in 100 to 129. They share the
    // start of Faísca's ring, so only the final 006 tells that bird apart.
    for (int i = 0; i < 30; ++i) {
        add_bird("Macho " + std::to_string(i), "M", "FOP 4R27 24 " + std::to_string(100 + i));
    }
    const auto faisca = add_bird("Faísca", "M", "FOP 4R27 24 006");
    const auto brisa = add_bird("Brisa", "F", "FOP 9C77 23 030");
    const auto busy_male = add_bird("Ocupado", "M", "FOP 1T35 22 025");
    const auto busy = add_pair(busy_male, add_bird("Ocupada", "F", "FOP 1T35 22 063"));
    // Maps a bird's id to the id of its active pair. The form takes this from its caller, and here
    // only the male is entered because only his label is checked.
    std::map<std::int64_t, std::int64_t> in_pairs{{busy_male, busy}};
    PairFormDialog form(nullptr, "Novo Casal", ctx().bird_service().list_birds_by_sex("M"),
                        ctx().bird_service().list_birds_by_sex("F"), PairInput{}, ui_, in_pairs);
    form.show();
    form.activateWindow();
    // Keyboard focus takes effect only in an active window. Without this wait the typing and the
    // leaving of a field below could go unnoticed by the combo boxes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* male = find<QComboBox>(form, "pairs.form.male");
    auto* other = find<QLineEdit>(form, "pairs.form.notes");
    // Leaving a field as a click elsewhere does: the list of matches closes first.
    const auto leave = [&](QComboBox* combo) {
        combo->completer()->popup()->hide();
        other->setFocus();
    };
    // Reads the completer's filtered model, which holds just the matches for the typed text, and
    // not the combo box's own items, which include every bird on offer.
    const auto offered = [&](QComboBox* combo) {
        QStringList texts;
        QAbstractItemModel* shown = combo->completer()->completionModel();
        for (int row = 0; row < shown->rowCount(); ++row) {
            texts << shown->index(row, 0).data().toString();
        }
        return texts;
    };

    male->lineEdit()->setFocus();
    QTest::keyClicks(male->lineEdit(), "4r27 24 006");  // part of the ring, in small letters
    EXPECT_EQ(offered(male),
              QStringList{QStringLiteral("%1 - Faísca (FOP 4R27 24 006)").arg(faisca)});
    leave(male);  // leaving the field: the one bird it names is chosen
    EXPECT_EQ(form.male_id(), faisca);

    // Selecting the old text makes the first key replace it. Otherwise "FAISCA" would be added to
    // the label already in the field and match nothing.
    male->lineEdit()->selectAll();
    male->lineEdit()->setFocus();
    QTest::keyClicks(male->lineEdit(), "FAISCA");  // the name, without its accent
    EXPECT_EQ(offered(male).size(), 1);
    // The field now reads "FAISCAx". Leaving it must keep the earlier bird and also put its full
    // label back, so that the text on show never differs from the bird that would be saved.
    QTest::keyClicks(male->lineEdit(), "x");  // names no bird: the choice stays
    leave(male);
    EXPECT_EQ(form.male_id(), faisca);
    EXPECT_EQ(male->currentText(), male->itemText(male->currentIndex()));

    male->lineEdit()->clear();
    male->lineEdit()->setFocus();
    QTest::keyClicks(male->lineEdit(), "macho 1");  // "Macho 1" and "Macho 10" to "Macho 19"
    EXPECT_EQ(offered(male).size(), 11);
    // The field keeps the focus here, so the matches must follow a cleared and retyped text
    // without the field being left first.
    male->lineEdit()->clear();
    QTest::keyClicks(male->lineEdit(), "ocupado");
    EXPECT_EQ(offered(male),
              QStringList{QStringLiteral("%1 - Ocupado (FOP 1T35 22 025) • já no casal #%2")
                              .arg(busy_male)
                              .arg(busy)});
    auto* female = find<QComboBox>(form, "pairs.form.female");
    female->lineEdit()->setFocus();
    QTest::keyClicks(female->lineEdit(), "brisa");
    leave(female);
    EXPECT_EQ(form.female_id(), brisa);
}

// The clutch form offers the active pairs first and marks the ended ones.
TEST_F(PairsTest, TheClutchFormOffersActivePairsFirstAndMarksTheEndedOnes) {
    const auto ended = new_pair("A");
    const auto active = new_pair("B");
    // Ending the pair before the form is built matters, as the form receives the list of pairs as
    // it stands at that moment.
    ctx().pair_service().terminate_pair(ended, "2025-05-01");
    ui::ClutchFormDialog form(nullptr, "Nova Postura", ctx().pair_service().list_pairs(),
                              clutch_form::ClutchFormValues{}, std::nullopt, ctx().clutch_service(),
                              ui_);
    auto* pair = find<QComboBox>(form, "births.clutch_form.pair");
    ASSERT_EQ(pair->count(), 2);
    EXPECT_EQ(pair->itemText(0), QStringLiteral("%1 - M B × F B").arg(active));
    EXPECT_EQ(pair->itemText(1), QStringLiteral("%1 - M A × F A • terminado").arg(ended));
    EXPECT_TRUE(pair->isEditable());  // searched as the birds' lists are
}

TEST_F(PairsTest, AlertFiltersFromTheDashboard) {
    // 10 June 2025: 90 days back is 12 March. Each pair's last clutch is closed.
    const auto closed_clutch = [&](std::int64_t pair, std::vector<EggInput> eggs,
                                   const std::string& lay) {
        // Closing the clutch leaves its lay date to decide whether the pair is idle; an open
        // clutch could make the pair count as busy.
        ctx().clutch_service().close_clutch(add_clutch(pair, std::move(eggs), lay));
    };
    const auto idle = new_pair("Idle");
    // Exactly 90 days before 10 June, so this pair is already inactive. The next pair's egg, laid
    // on 13 March, is 89 days old and keeps that pair off the list. Together they fix both sides
    // of the limit.
    closed_clutch(idle, {EggInput{.lay_date = "2025-03-12"}}, "2025-03-12");
    const auto recent = new_pair("Recent");
    closed_clutch(recent, {EggInput{.lay_date = "2025-03-13"}}, "2025-03-13");
    const auto no_eggs = new_pair("Empty");
    const auto low = new_pair("Low");
    // One hatched egg out of four gives 25 %, below the limit. The next pair has two out of four,
    // 50 %, and must stay out of the list.
    closed_clutch(low,
                  {hatched("PT-L1"), EggInput{.lay_date = "2025-05-01"},
                   EggInput{.lay_date = "2025-05-01"}, EggInput{.lay_date = "2025-05-01"}},
                  "2025-05-01");
    const auto half = new_pair("Half");
    add_clutch(half, {hatched("PT-H1"), hatched("PT-H2"), EggInput{.lay_date = "2025-05-01"},
                      EggInput{.lay_date = "2025-05-01"}});
    // A clutch begun today, no egg laid yet: the pair is busy, not idle.
    const auto waiting = new_pair("Waiting");
    add_clutch(waiting);
    (void)recent;
    PairsView& view = open_pairs();

    // The filter arrives as an event with its name as a string. It is sent after the screen opens,
    // and the list is read on the next line, so the change must be complete when `emit` returns.
    // The idle and recent pairs, with one unhatched egg each, are not expected in this list.
    ctx().event_bus().emit(events::PAIRS_ALERT_FILTER_REQUESTED, std::string("low_success_pairs"));
    EXPECT_EQ(ids(view), (std::vector<std::int64_t>{low}));  // 25 %; half is exactly 50 %
    EXPECT_EQ(view.filter_info().text(), "Filtro ativo: casais com baixa taxa de sucesso.");
    EXPECT_EQ(status(), "1 casal(is) com baixo rendimento nesta espécie");

    ctx().event_bus().emit(events::PAIRS_ALERT_FILTER_REQUESTED, std::string("inactive_pairs"));
    // A pair that never had a clutch counts as inactive too. It was created after the idle one, so
    // it comes first.
    EXPECT_EQ(ids(view), (std::vector<std::int64_t>{no_eggs, idle}));
    EXPECT_EQ(view.filter_info().text(),
              "Filtro ativo: casais ativos sem postura recente / sem atividade útil.");
    EXPECT_EQ(status(), "2 casal(is) inativos ou parados nesta espécie");
    click(view, "pairs.show_history");
    EXPECT_TRUE(ids(view).empty());  // the filter keeps active pairs only
    // The history mode was chosen while the filter was on. Clearing the filter must leave that
    // mode in place and bring back its own text instead of returning to the active pairs.
    click(view, "pairs.clear_alert");
    EXPECT_EQ(pairs().mode(), "history");
    EXPECT_EQ(view.filter_info().text(), "A mostrar histórico de casais terminados.");
}

// Goes through the four cases: nothing selected, a pair with an open clutch, one without, and an
// ended one. An open clutch blocks only a new clutch, while an ended pair offers only
// reactivation.
TEST_F(PairsTest, ActionStatesFollowTheSelection) {
    const auto with_open = new_pair("A");
    add_clutch(with_open);
    const auto free_pair = new_pair("B");
    const auto ended = new_pair("C");
    ctx().pair_service().terminate_pair(ended);
    PairsView& view = open_pairs();
    EXPECT_EQ(states(view), std::make_tuple(false, false, false));
    view.focus_pair(with_open);
    EXPECT_EQ(states(view), std::make_tuple(false, true, false));
    view.focus_pair(free_pair);
    EXPECT_EQ(states(view), std::make_tuple(true, true, false));
    // Changing the mode drops the selection, so the buttons go off until a pair is selected again.
    click(view, "pairs.show_all");
    EXPECT_EQ(states(view), std::make_tuple(false, false, false));
    view.focus_pair(ended);
    EXPECT_EQ(states(view), std::make_tuple(false, false, true));
}

// The open-clutch test behind the buttons is a read like any other: a refusal is
// shown, never dropped, and the buttons count it as no open clutch.
TEST_F(PairsTest, ARefusedOpenClutchReadIsShownAndCountsAsNone) {
    const auto with_open = new_pair("A");
    add_clutch(with_open);
    PairsView& view = open_pairs();
    // The collection is taken away only after the screen has loaded its list, so the row can still
    // be selected and the refusal comes from the open-clutch read.
    ctx().set_current_collection(std::nullopt);  // every read of the clutch service now refuses
    view.focus_pair(with_open);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].text, "Nenhuma espécie ativa selecionada.");
    // The pair does have an open clutch, yet the new clutch button is on because the read failed.
    // Compare (false, true, false) for the same kind of pair when the read works.
    EXPECT_EQ(states(view), std::make_tuple(true, true, false));
}

TEST_F(PairsTest, NewPairWarnsWithoutBirdsAndReopensARefusedSaveWithWhatWasTyped) {
    PairsView& view = open_pairs();
    add_bird("Zeus", "M", "PT-M");
    // Only a male exists at this point, so the click must end in the message without opening a
    // form; no dialog answer is queued for it.
    click(view, "pairs.new");
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].text, "Precisas de ter pelo menos um macho e uma fêmea nesta aba.");

    add_bird("Hera", "F", "PT-F");
    ui_.clear();
    // Two handlers are queued for a single click. The first saves without birds and is refused by
    // the service; the second receives the reopened form and completes it. Queuing only one would
    // leave the reopened form without an answer.
    ui_.answer_dialog([](QDialog& dialog) {  // no birds chosen: the service refuses
        auto& form = static_cast<PairFormDialog&>(dialog);
        EXPECT_EQ(form.windowTitle(), "Novo Casal");
        // The emoji, the accents and the quotation marks must survive the refused save, the
        // reopened form and the database, where the query below looks for the same text.
        type(form, "pairs.form.notes", "Casal 🐦 «calmo»");
        type(form, "pairs.form.start_date", "2025-2-3");
        form.save();
        return int(QDialog::Accepted);
    });
    ui_.answer_dialog([](QDialog& dialog) {
        auto& form = static_cast<PairFormDialog&>(dialog);
        EXPECT_EQ(find<QLineEdit>(form, "pairs.form.notes")->text(), "Casal 🐦 «calmo»");
        // The date was typed as 2025-2-3 and comes back padded with zeros, while the other text
        // returns exactly as typed.
        EXPECT_EQ(find<QLineEdit>(form, "pairs.form.start_date")->text(), "2025-02-03");
        find<QComboBox>(form, "pairs.form.male")->setCurrentIndex(0);
        find<QComboBox>(form, "pairs.form.female")->setCurrentIndex(0);
        form.save();
        return int(QDialog::Accepted);
    });
    click(view, "pairs.new");
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].text, "Seleciona macho e fêmea.");
    EXPECT_EQ(status(), "Casal criado com sucesso.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM pairs WHERE notes = 'Casal 🐦 «calmo»'"), 1);
    EXPECT_EQ(view.model().rows().size(), 1u);
}

TEST_F(PairsTest, PairFormChecksItsDatesAndReadsItsFields) {
    Bird male;
    male.id = 3;
    male.name = "Zeus";
    male.ring_number = "PT-M";
    PairInput initial;
    initial.male_bird_id = 3;
    initial.female_bird_id = 99;  // not offered: empty choice
    initial.is_active = 0;
    PairFormDialog form(nullptr, QStringLiteral("Editar Casal"), {male}, {}, initial, ui_);
    EXPECT_EQ(find<QComboBox>(form, "pairs.form.male")->currentText(), "3 - Zeus (PT-M)");
    EXPECT_EQ(find<QComboBox>(form, "pairs.form.female")->currentText(), "");
    EXPECT_FALSE(find<QCheckBox>(form, "pairs.form.active")->isChecked());

    type(form, "pairs.form.start_date", "2025-03-01");
    type(form, "pairs.form.end_date", "2025-02-01");
    form.save();
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_TRUE(errors()[0].title.endsWith("Validação"));
    EXPECT_EQ(errors()[0].text, "data de fim não pode ser anterior a data de início.");
    // On this form `result()` gives the checked input, not the dialog's number code. It stays
    // empty while a save is refused, so a caller can't pick up half-checked values.
    EXPECT_FALSE(form.result());
    // Month 13 does not exist, so the format message must come up, not the one about the order of
    // dates. Errors add up across saves, which is why this one is at index 1.
    type(form, "pairs.form.end_date", "2024-13-01");
    form.save();
    EXPECT_EQ(errors()[1].text, "Data inválida. Usa o formato AAAA-MM-DD.");

    // An empty end date is accepted, so the same form can be saved after two refusals. The spaces
    // around the cage are trimmed, giving "G7".
    type(form, "pairs.form.end_date", "");
    type(form, "pairs.form.cage_no", "  G7 ");
    form.save();
    ASSERT_TRUE(form.result());
    EXPECT_EQ(form.result()->male_bird_id, 3);
    // Bird 99 was not among the females on offer, so its id is dropped and not carried unseen into
    // the result.
    EXPECT_EQ(form.result()->female_bird_id, std::nullopt);
    EXPECT_EQ(form.result()->cage_no, "G7");
    EXPECT_EQ(form.result()->is_active, 0);
}

TEST_F(PairsTest, TerminateWithBothCagesThenReactivateAgainstAConflict) {
    const auto zeus = add_bird("Zeus", "M", "PT-M");
    const auto hera = add_bird("Hera", "F");
    const auto pair =
        *ctx().pair_service().create_pair(pair_input(zeus, hera, "2025-01-01", "C1")).id;
    PairsView& view = open_pairs();
    view.focus_pair(pair);
    ui_.answer_dialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Terminar casal");
        auto& terminate = static_cast<ui::PairTerminateDialog&>(dialog);
        // The spaces check trimming, since the bird ends up in "G-1". The field emptied next is
        // accepted as well and leaves Hera with no cage.
        type(terminate, "pairs.terminate.male_cage", " G-1 ");
        type(terminate, "pairs.terminate.female_cage", "");
        terminate.confirm();
        return int(QDialog::Accepted);
    });
    click(view, "pairs.terminate");
    EXPECT_EQ(status(), "Casal terminado e aves movidas para as novas gaiolas.");
    EXPECT_EQ(window_->focusWidget(), find<QTreeView>(view, "pairs.table"));  // not a button
    // The ended pair leaves the active list, so the screen moves to the history and keeps the pair
    // selected there. The reactivation further down makes the same move in reverse.
    EXPECT_EQ(view.get_selected_id(), pair);
    EXPECT_EQ(pairs().mode(), "history");
    EXPECT_EQ(ids(view), (std::vector<std::int64_t>{pair}));
    EXPECT_EQ(ctx().bird_service().get_bird(zeus)->cage_no, "G-1");
    EXPECT_EQ(ctx().bird_service().get_bird(hera)->cage_no, "");

    // Zeus moves on to another female.
    const auto other = add_pair(zeus, add_bird("Iris", "F", "PT-I"));
    view.focus_pair(pair);
    // Answering no must change nothing: the pair stays ended. The second round repeats the click
    // with yes to take the other path from the same state.
    ui_.answer_yes_no(false);
    click(view, "pairs.reactivate");
    const Shown& question = ui_.shown().back();
    EXPECT_TRUE(question.title.endsWith("Conflito de casais ativos"));
    EXPECT_EQ(question.text,
              QStringLiteral("Uma ou ambas as aves deste casal já estão noutro casal "
                             "ativo:\n\n- #%1 (Zeus × Iris)\n\nQueres terminar "
                             "esse(s) outro(s) casal(is) e reativar este?")
                  .arg(other));
    EXPECT_EQ(ctx().pair_service().get_pair(pair)->is_active, 0);

    view.focus_pair(pair);
    ui_.answer_yes_no(true);
    click(view, "pairs.reactivate");
    EXPECT_EQ(status(), "Casal reativado. Os outros casais em conflito foram terminados.");
    EXPECT_EQ(pairs().mode(), "active");
    EXPECT_EQ(window_->focusWidget(), find<QTreeView>(view, "pairs.table"));
    EXPECT_EQ(view.get_selected_id(), pair);
    // Zeus may be in one active pair only, so his pair with Iris is ended when this one comes
    // back, and the active list holds a single row.
    EXPECT_EQ(ctx().pair_service().get_pair(other)->is_active, 0);
    EXPECT_EQ(ids(view), (std::vector<std::int64_t>{pair}));
    // Back in their pair, both birds are in its cage.
    EXPECT_EQ(view.model().rows()[0].values[3], "C1");
    EXPECT_EQ(ctx().bird_service().get_bird(zeus)->cage_no, "C1");
    EXPECT_EQ(ctx().bird_service().get_bird(hera)->cage_no, "C1");
}

// An end date with "Ativo" ticked is refused, and the form opens again as typed.
TEST_F(PairsTest, AnEndDateWithActiveTickedIsRefusedAndTheFormReopens) {
    const auto zeus = add_bird("Zeus", "M", "PT-M");
    const auto hera = add_bird("Hera", "F", "PT-F");
    PairsView& view = open_pairs();
    ui_.answer_dialog([](QDialog& dialog) {
        auto& form = static_cast<PairFormDialog&>(dialog);
        // One male and one female exist, so index 0 is Zeus in one list and Hera in the other.
        find<QComboBox>(form, "pairs.form.male")->setCurrentIndex(0);
        find<QComboBox>(form, "pairs.form.female")->setCurrentIndex(0);
        type(form, "pairs.form.start_date", "2025-01-01");
        type(form, "pairs.form.end_date", "2025-05-01");
        EXPECT_TRUE(find<QCheckBox>(form, "pairs.form.active")->isChecked());
        form.save();
        return int(QDialog::Accepted);
    });
    ui_.answer_dialog([](QDialog& dialog) {
        auto& form = static_cast<PairFormDialog&>(dialog);
        EXPECT_EQ(find<QLineEdit>(form, "pairs.form.end_date")->text(), "2025-05-01");
        find<QCheckBox>(form, "pairs.form.active")->setChecked(false);
        form.save();
        return int(QDialog::Accepted);
    });
    click(view, "pairs.new");
    // Just the first save is refused. Unticking the active box while keeping the end date is
    // enough for the second to pass.
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].text,
              "Um casal com data de fim não pode ficar ativo. Desmarca \"Ativo\" para o passar ao "
              "histórico, ou apaga a data de fim.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM pairs WHERE is_active = 0 AND end_date = '2025-05-01'"),
              1);
    // No active pair may be left behind: the refused first save must not have stored anything.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pairs WHERE is_active = 1"), 0);
    (void)zeus;
    (void)hera;
}

TEST_F(PairsTest, RemovingAPairWithClutchesShowsTheRefusalAndKeepsIt) {
    const auto pair = new_pair("A");
    add_clutch(pair);
    PairsView& view = open_pairs();
    view.focus_pair(pair);
    ui_.answer_yes_no(true);
    click(view, "pairs.delete");
    // The question before a removal has No as its default answer, so pressing Enter by habit
    // deletes nothing. The test answers yes explicitly to reach the refusal.
    EXPECT_EQ(ui_.shown()[0].default_answer, ui::DefaultAnswer::No);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].text,
              "Não é possível remover este casal: ainda tem posturas registadas. Remove primeiro "
              "as posturas deste casal, ou termina o casal para o passar ao histórico.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM pairs"), 1);
    EXPECT_EQ(ids(view), (std::vector<std::int64_t>{pair}));
}

// "🥚 Nova postura" here creates the young of the hatched, ringed eggs, as the
// same form does from "Posturas / Filhos", and says so.
TEST_F(PairsTest, ANewClutchFromTheListCreatesItsYoungAsTheBirthsScreenDoes) {
    const auto pair = new_pair("A");
    PairsView& view = open_pairs();
    view.focus_pair(pair);
    ui_.answer_dialog([&](QDialog& dialog) {
        auto& form = static_cast<ui::ClutchFormDialog&>(dialog);
        type(form, "births.clutch_form.lay_date", "2025-05-01");
        // The object names are built per egg, such as "births.clutch_form.egg1.hatch_date". Both
        // eggs get a hatch date and a ring, the two things that make a young bird be created from
        // them.
        for (const char* egg : {"egg1", "egg2"}) {
            type(form, (std::string("births.clutch_form.") + egg + ".hatch_date").c_str(),
                 "2025-05-19");
        }
        type(form, "births.clutch_form.egg1.ring_number", "PT-L-1");
        type(form, "births.clutch_form.egg2.ring_number", "PT-L-2");
        form.save();
        return int(QDialog::Accepted);
    });
    click(view, "pairs.new_clutch");
    // `at(0)` throws if no clutch was saved, so the test fails at this point instead of reading
    // past the end of an empty list.
    const auto clutch = ctx().clutch_service().list_clutches("", pair).at(0);
    EXPECT_EQ(status(), QStringLiteral("Postura #%1 criada no casal #%2. | 2 ave(s) criada(s) "
                                       "automaticamente.")
                            .arg(*clutch.id)
                            .arg(pair));
    EXPECT_EQ(count("SELECT COUNT(*) FROM birds WHERE ring_number LIKE 'PT-L-%'"), 2);
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_TRUE(ui_.boxes()[0].title.endsWith("Aves criadas automaticamente"));
    // Zero pending means that no hatched, ringed egg is still waiting for its bird. The birth
    // record checked next shows that the new bird is also linked to its birth, not just stored
    // with the right ring.
    EXPECT_EQ(ctx().breeding_figures().get_clutch_list_metrics(clutch).pending_creation, 0);
    EXPECT_TRUE(ctx().bird_service().get_birth_record(
        *ctx().bird_service().find_ring_holder("PT-L-1")->id));
}

TEST_F(PairsTest, NewClutchFromTheListAndTheJumpToItsClutches) {
    const auto pair = new_pair("A");
    PairsView& view = open_pairs();
    // The recorder must be listening before the click below, since saving a clutch already sends
    // the event once.
    EventRecorder events(ctx().event_bus(), {events::OPEN_BIRTHS_FOR_PAIR});
    view.focus_pair(pair);
    ui_.answer_dialog([&](QDialog& dialog) {
        auto& form = static_cast<ui::ClutchFormDialog&>(dialog);
        // The form opens with the selected pair filled in, so it can be saved untouched. No egg
        // hatched, so the status carries no part about created birds.
        EXPECT_EQ(form.values().pair_id, pair);
        form.save();
        return int(QDialog::Accepted);
    });
    click(view, "pairs.new_clutch");
    const auto clutch = *ctx().clutch_service().list_clutches("", pair)[0].id;
    EXPECT_EQ(status(), QStringLiteral("Postura #%1 criada no casal #%2.").arg(clutch).arg(pair));
    ASSERT_EQ(events.payloads().size(), 1u);
    EXPECT_EQ(events.payloads()[0], EventPayload(pair));

    // The pair is selected again before the second button is used. That button sends the same
    // event, which brings the count from one to two.
    view.focus_pair(pair);
    click(view, "pairs.open_clutches");
    EXPECT_EQ(events.payloads().size(), 2u);

    // A pair the list does not show (an ended one behind "Ativos") opens its sheet
    // all the same; one that is gone is said to be so.
    const auto ended = new_pair("B");
    ctx().pair_service().terminate_pair(ended);
    ui_.clear();
    ui_.answer_dialog([&](QDialog& dialog) {
        EXPECT_EQ(static_cast<ui::PairDetailsDialog&>(dialog).pair().id, ended);
        return 0;
    });
    pairs().open_pair_details(ended);
    // No answer left over proves that the sheet did open and used its handler; without this check
    // the test would also pass if nothing had happened.
    EXPECT_FALSE(ui_.answers_left());
    EXPECT_TRUE(ui_.boxes().empty());
    pairs().open_pair_details(9999);
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].text, "Casal não encontrado.");
}

}  // namespace
}  // namespace plumaris::testing
