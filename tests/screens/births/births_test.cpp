/*
 * Runs the clutch screen with its real controller, services and database, while a scripted
 * interaction answers the dialogs and questions it would put to a user. A test usually stores
 * pairs and clutches, opens the screen, queues the answers and then clicks a button. The answers
 * must be queued before the click, because the dialog is run and answered inside it. Results are
 * read from the two table models, the status bar, the recorded message boxes and, for what was
 * stored, SQL counts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTreeView>

#include "screens/births/births_controller.h"
#include "screens/births/births_view.h"
#include "screens/births/breeding_fixture.h"
#include "store/events.h"
#include "ui/clutch_form/clutch_form_dialog.h"

namespace plumaris::testing {
namespace {

using ui::BirthsController;
using ui::BirthsView;
using ui::ClutchFormDialog;

class BirthsTest : public BreedingScreenTest {
  protected:
    BirthsView& open_births() { return open<BirthsView, BirthsController>(); }
    // Valid only after open_births(): the base holds the controller as a plain QObject, null until
    // then, and the cast is not checked.
    BirthsController& births() { return *static_cast<BirthsController*>(controller_.get()); }

    // Ids in row order, so a comparison with a vector checks the sorting as well as the contents.
    static std::vector<std::int64_t> ids(const ui::RowTableModel& model) {
        std::vector<std::int64_t> found;
        for (const auto& row : model.rows()) {
            found.push_back(row.id);
        }
        return found;
    }
    // Answers the next form with a change of its widgets, then a save.
    void answer_form(std::function<void(ClutchFormDialog&)> fill) {
        // The function is moved into the answer because that runs later, after answer_form has
        // returned. Whatever fill captures by reference must live until the click that opens the
        // form.
        ui_.answer_dialog([fill = std::move(fill)](QDialog& dialog) {
            auto& form = static_cast<ClutchFormDialog&>(dialog);
            fill(form);
            form.save();
            // After a refused save the form holds no result, and the dialog counts as rejected.
            return form.result() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }
};

TEST_F(BirthsTest, ListsOpenAndClosedClutchesInTheirTabsWithTheirColours) {
    const auto pair = new_pair("A");
    const auto other = new_pair("B");
    // The clock stands at 10 June 2025, so 11 June is one day ahead and shown as "Amanhã", while 8
    // June below is "Atrasada 2d".
    const auto soon = add_clutch(pair, {expected_on("2025-06-11")});
    const auto old = add_clutch(other, {hatched("PT-1")});
    ctx().clutch_service().close_clutch(old);  // creates the young: nothing left to create
    // Pair B can take this second clutch because its first one is closed: a pair with an active
    // clutch is refused another.
    const auto late = add_clutch(other, {expected_on("2025-06-08")});

    BirthsView& view = open_births();
    // The overdue clutch comes first although it was added last; the row indexes used below rest
    // on this order.
    EXPECT_EQ(ids(view.active_model()), (std::vector<std::int64_t>{late, soon}));
    EXPECT_EQ(ids(view.history_model()), (std::vector<std::int64_t>{old}));
    const auto& soon_row = view.active_model().rows()[1];
    EXPECT_EQ(soon_row.values[1], "M A × F A");
    EXPECT_EQ(soon_row.values[8], "Amanhã");
    EXPECT_EQ(soon_row.tag, "hatching_soon");
    EXPECT_EQ(view.active_model().rows()[0].values[8], "Atrasada 2d");
    EXPECT_EQ(view.active_model().rows()[0].tag, "overdue");
    EXPECT_EQ(view.history_model().rows()[0].values[10], "Histórico");
    EXPECT_EQ(view.history_model().rows()[0].tag, "closed");
    EXPECT_EQ(status(), "2 postura(s) em posturas ativas");
    EXPECT_EQ(view.filter_info().text(), "A mostrar todas as posturas desta espécie.");
    EXPECT_EQ(view.legend_info().text(),
              "Cores: vermelho = eclosão atrasada • amarelo = eclosão próxima ou aves por criar • "
              "verde = em curso • azul = fechada.");

    // The status follows the visible tab at the next refresh only.
    view.select_history_tab();
    EXPECT_EQ(status(), "2 postura(s) em posturas ativas");
    click(view, "births.refresh");
    EXPECT_EQ(status(), "1 postura(s) em histórico");

    // The filter follows the typing without a refresh and works on both tabs: pair B has one
    // closed and one active clutch, and pair A's drops out.
    QTest::keyClicks(&view.search(), "M B");
    EXPECT_EQ(ids(view.history_model()), (std::vector<std::int64_t>{old}));
    EXPECT_TRUE(view.active_model().rows().size() == 1);
}

// The dashboard's cards open the list they count, whatever tab was used last.
TEST_F(BirthsTest, AnAlertFilterShowsTheTabThatHoldsWhatItCounts) {
    const auto pair = new_pair("A");
    const auto pending = add_clutch(pair, {hatched("PT-1")});  // hatched, young not created
    const auto old = add_clutch(new_pair("B"), {hatched("PT-2")});
    // Closing creates this clutch's young, so it is not among those that the pending filter
    // counts.
    ctx().clutch_service().close_clutch(old);
    BirthsView& view = open_births();
    // Starts from the history tab so that the alert has to switch tabs itself.
    view.select_history_tab();
    click(view, "births.refresh");

    // The bus calls its listeners within emit, so the view can be checked on the next line without
    // running the event loop.
    ctx().event_bus().emit(events::BIRTHS_ALERT_FILTER_REQUESTED, std::string("pending_creation"));
    EXPECT_EQ(view.current_tab_key(), "active");
    EXPECT_EQ(ids(view.active_model()), (std::vector<std::int64_t>{pending}));
    EXPECT_EQ(status(), "1 postura(s) em posturas ativas | filtro: filhos por criar");

    // Repeated with another alert, so the switch back does not hang on one kind of filter.
    view.select_history_tab();
    ctx().event_bus().emit(events::BIRTHS_ALERT_FILTER_REQUESTED, std::string("upcoming"));
    EXPECT_EQ(view.current_tab_key(), "active");
}

TEST_F(BirthsTest, AlertFiltersAndThePairFilterHoldOneAtATime) {
    const auto a = new_pair("A");
    const auto b = new_pair("B");
    const auto c = new_pair("C");
    // Counted from 10 June this is day 7, the last that is still upcoming; the next clutch, on day
    // 8, falls outside.
    const auto in_week = add_clutch(a, {expected_on("2025-06-17")});
    add_clutch(b, {expected_on("2025-06-18")});  // 8 days: not upcoming
    const auto today = add_clutch(c, {expected_on("2025-06-10")});
    BirthsView& view = open_births();

    ctx().event_bus().emit(events::BIRTHS_ALERT_FILTER_REQUESTED, std::string("upcoming"));
    EXPECT_EQ(ids(view.active_model()), (std::vector<std::int64_t>{today, in_week}));
    EXPECT_EQ(view.filter_info().text(), "Filtro ativo: eclosões próximas.");
    EXPECT_EQ(status(), "2 postura(s) em posturas ativas | filtro: eclosões próximas");

    // Replaces the upcoming filter instead of adding to it. Nothing is left, because a clutch due
    // today is not overdue yet.
    ctx().event_bus().emit(events::BIRTHS_ALERT_FILTER_REQUESTED, std::string("overdue"));
    EXPECT_TRUE(view.active_model().rows().empty());
    EXPECT_EQ(status(), "0 postura(s) em posturas ativas | filtro: posturas atrasadas");

    // Choosing a pair drops the alert filter, and the alert emitted further down drops the pair in
    // turn.
    births().open_for_pair(a);
    EXPECT_FALSE(births().alert_filter());
    EXPECT_EQ(ids(view.active_model()), (std::vector<std::int64_t>{in_week}));
    EXPECT_EQ(
        view.filter_info().text(),
        QStringLiteral("Filtro ativo: Casal #%1. Apenas vês as posturas desse casal.").arg(a));
    EXPECT_EQ(status(), "1 postura(s) em posturas ativas | filtrado por casal");

    ctx().event_bus().emit(events::BIRTHS_ALERT_FILTER_REQUESTED, std::string("pending_creation"));
    EXPECT_EQ(births().pair_filter(), std::nullopt);
    EXPECT_EQ(view.filter_info().text(), "Filtro ativo: filhos por criar.");

    births().open_for_pair(a);
    click(view, "births.clear_filter");
    EXPECT_EQ(births().pair_filter(), std::nullopt);
    // All three clutches are back, including the one of 18 June that the upcoming filter had left
    // out.
    EXPECT_EQ(view.active_model().rows().size(), 3u);
}

TEST_F(BirthsTest, NewClutchOfTheFilteredPairCreatesItsYoungAndSaysSo) {
    const auto pair = new_pair("A");
    // With a second pair in the list, the preselected pair below comes from the filter and not
    // from being the only choice.
    new_pair("B");
    BirthsView& view = open_births();
    births().open_for_pair(pair);
    answer_form([&](ClutchFormDialog& form) {
        EXPECT_EQ(form.windowTitle(), "Nova Postura");
        EXPECT_EQ(form.values().pair_id, pair);  // preselected
        // The hatch date and the ring are all that is typed; the save fills in the rest of the
        // egg's row, which is enough for the young to be created.
        type(form, "births.clutch_form.egg1.hatch_date", "2025-05-19");
        type(form, "births.clutch_form.egg1.ring_number", "PT-NEW-1");
    });
    click(view, "births.new");

    EXPECT_EQ(count("SELECT COUNT(*) FROM clutches"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM birds WHERE ring_number = 'PT-NEW-1'"), 1);
    EXPECT_EQ(status(), "Postura criada com sucesso. | 1 ave(s) criada(s) automaticamente.");
    // Asserted, not only expected, because the lines below index the first box.
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_TRUE(ui_.boxes()[0].title.endsWith("Aves criadas automaticamente"));
    EXPECT_TRUE(ui_.boxes()[0].text.startsWith("Foram criadas estas aves\n\n"));
    ASSERT_EQ(view.active_model().rows().size(), 1u);
    // The row shows the young created already, without waiting for "🔄 Atualizar".
    const auto& row = view.active_model().rows()[0];
    // Column 9 counts the young still to register. QList::value gives an empty text for a missing
    // column, where the index operator would go out of range.
    EXPECT_EQ(row.values.value(9), "0");
    EXPECT_NE(row.tag, "pending_creation");
}

// A bird that only carries an egg's ring (an adult registered since) is not its
// young: the row still counts it to register, on yellow.
TEST_F(BirthsTest, AnEggWhoseRingAnAdultCarriesIsStillToRegister) {
    add_clutch(new_pair("A"), {hatched("PT-OLD-1"), hatched("PT-OLD-2")});
    // Registered after the clutch, with the ring of its first egg. The count below stays at 2 and
    // does not fall to 1.
    add_bird("Comprado", "M", "PT-OLD-1");
    BirthsView& view = open_births();
    ASSERT_EQ(view.active_model().rows().size(), 1u);
    const auto& row = view.active_model().rows()[0];
    EXPECT_EQ(row.values.value(9), "2");
    EXPECT_EQ(row.tag, "pending_creation");
}

TEST_F(BirthsTest, ARefusedSaveReopensTheFormWithWhatWasTyped) {
    const auto pair = new_pair("A");
    // This active clutch is what makes the save of a second one for the same pair fail.
    const auto open_one = add_clutch(pair);
    BirthsView& view = open_births();
    births().open_for_pair(pair);
    // Answers the first opening: it types and saves, and the service refuses.
    answer_form([](ClutchFormDialog& form) {
        type(form, "births.clutch_form.reg_number", "R-ção-7");
        type(form, "births.clutch_form.egg2.lay_date", "2025-06-01");
    });
    // Answers the second opening, which must still hold what was typed. Cancelling ends the loop
    // of reopening.
    ui_.answer_dialog([](QDialog& dialog) {
        auto& form = static_cast<ClutchFormDialog&>(dialog);
        EXPECT_EQ(form.values().reg_number, "R-ção-7");
        // Widget names count eggs from 1 and the vector from 0, so egg2 is eggs[1]. The date typed
        // as its lay date comes back as incubation_start.
        EXPECT_EQ(form.values().eggs[1].incubation_start, "2025-06-01");
        form.cancel();
        return int(QDialog::Rejected);
    });
    click(view, "births.new");
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].text.toStdString(),
              "Este casal já tem uma postura ativa (#" + std::to_string(open_one) +
                  "). Fecha ou arquiva a postura atual antes de criares outra.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM clutches"), 1);
    // Both answers were used, which shows that the form did open twice.
    EXPECT_FALSE(ui_.answers_left());
}

TEST_F(BirthsTest, AYoungTheBirdServiceRefusesIsReportedAndTheClutchStays) {
    new_pair("A");
    BirthsView& view = open_births();
    answer_form([](ClutchFormDialog& form) {
        // No pair filter is set here, so the pair is chosen by hand; index 0 is the one pair there
        // is.
        form.findChild<QComboBox*>(QStringLiteral("births.clutch_form.pair"))->setCurrentIndex(0);
        // A valid date the bird register refuses for a birth.
        type(form, "births.clutch_form.egg1.hatch_date", "1899-05-19");
        type(form, "births.clutch_form.egg1.ring_number", "PT-OLD");
    });
    // A marker text, so that the last check looks at what this click did to the status and not at
    // something older.
    statusbar_->set_text("antes");
    click(view, "births.new");
    // The clutch is kept although its young was refused: one row is stored and one error reported.
    EXPECT_EQ(count("SELECT COUNT(*) FROM clutches"), 1);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].text, "A data de nascimento parece inválida.");
    EXPECT_FALSE(status().startsWith("Postura criada"));
}

TEST_F(BirthsTest, OpeningAClutchByIdFiltersItsPairChoosesItsTabAndOpensItOnce) {
    const auto pair = new_pair("A");
    new_pair("B");
    const auto closed = add_clutch(pair, {hatched("PT-9")});
    // Closed, so opening it by id has to bring the history tab to the front.
    ctx().clutch_service().close_clutch(closed);
    BirthsView& view = open_births();
    int opened = 0;
    // Only one answer is queued and the counter shows how often it ran, so a second opening would
    // be noticed.
    ui_.answer_dialog([&](QDialog& dialog) {
        ++opened;
        EXPECT_EQ(dialog.windowTitle(), "Editar Postura");
        EXPECT_NE(dialog.findChild<QPushButton*>(QStringLiteral("dialog.danger")), nullptr);
        return int(QDialog::Rejected);
    });
    births().open_clutch_by_id(closed);
    EXPECT_EQ(opened, 1);
    // The one call has set the pair filter, chosen the tab and selected the row, besides opening
    // the form.
    EXPECT_EQ(births().pair_filter(), pair);
    EXPECT_EQ(view.current_tab_key(), "history");
    EXPECT_EQ(view.get_selected_id(), closed);

    births().open_clutch_by_id(9999);  // gone: nothing at all
    EXPECT_EQ(opened, 1);
}

TEST_F(BirthsTest, EditingAHistoryClutchStoresItOpenAgain) {
    const auto pair = new_pair("A");
    const auto closed = add_clutch(pair);
    ctx().clutch_service().close_clutch(closed);
    BirthsView& view = open_births();
    // The second argument says which tab to look in: true for the history, false for the active
    // clutches.
    view.focus_clutch(closed, true);
    // Changes nothing: the save alone is enough to make the clutch active again.
    answer_form([](ClutchFormDialog&) {});
    click(view, "births.open");
    EXPECT_EQ(status(), "Postura atualizada com sucesso.");
    EXPECT_EQ(ids(view.active_model()), (std::vector<std::int64_t>{closed}));
}

TEST_F(BirthsTest, ClosingRemovingAndTheSelectionWarning) {
    const auto pair = new_pair("A");
    // A young marked as born without a ring blocks closing; the hatch date alone does not help.
    const auto blocked =
        add_clutch(pair, {EggInput{.hatch_date = "2025-05-19", .bird_status = "Nasceu"}});
    BirthsView& view = open_births();

    // Nothing is selected yet, so the click leads to a warning and no question is asked.
    click(view, "births.close");
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].text, "Seleciona uma postura primeiro.");

    ui_.clear();
    view.focus_clutch(blocked, false);
    // The refusal comes even though the question is answered with yes.
    ui_.answer_yes_no(true);
    click(view, "births.close");
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].text,
              "Não é possível fechar a postura. Existem aves com estado \"Nasceu\" e sem anilha "
              "definida nos ovos: 1.");
    EXPECT_EQ(ids(view.active_model()), (std::vector<std::int64_t>{blocked}));

    const auto fine = add_clutch(new_pair("B"));
    view.focus_clutch(fine, false);
    ui_.answer_yes_no(true);
    click(view, "births.close");
    EXPECT_EQ(view.current_tab_key(), "history");
    EXPECT_EQ(view.get_selected_id(), fine);
    EXPECT_EQ(status(), "Postura fechada e movida para histórico.");

    // Closing says how many young it created, and which.
    const auto hatched_ones =
        add_clutch(new_pair("C"), {hatched("PT-C-1"), hatched("PT-C-2"), hatched("PT-C-3")});
    view.focus_clutch(hatched_ones, false);
    // Empties the record of boxes, so that the size and index checks below see only what this
    // closing shows.
    ui_.clear();
    ui_.answer_yes_no(true);
    click(view, "births.close");
    EXPECT_EQ(status(),
              "Postura fechada e movida para histórico. | 3 ave(s) criada(s) automaticamente.");
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_TRUE(ui_.boxes()[0].title.endsWith("Aves criadas automaticamente"));
    // Each of the three rings starts with this prefix, so three matches mean that all the young
    // are named.
    EXPECT_EQ(ui_.boxes()[0].text.count(QStringLiteral("PT-C-")), 3);
    view.focus_clutch(fine, true);

    ui_.clear();
    ui_.answer_yes_no(true);
    click(view, "births.delete");
    // Deleting is asked with No as the default, so that pressing Return by habit removes nothing.
    EXPECT_EQ(ui_.shown()[0].default_answer, ui::DefaultAnswer::No);
    EXPECT_EQ(status(), "Postura removida.");
    // Three clutches were added and one removed. Closed clutches stay in the same table, so the
    // blocked one and the one of pair C remain.
    EXPECT_EQ(count("SELECT COUNT(*) FROM clutches"), 2);
}

// Return saves while the date just typed is still unfinished (no focus left the
// field); the save completes its row first, so the young is recorded as born.
TEST_F(BirthsTest, ReturnRightAfterTypingAHatchDateSavesTheCompletedRow) {
    const auto pair = new_pair("A");
    BirthsView& view = open_births();
    births().open_for_pair(pair);
    ui_.answer_dialog([](QDialog& dialog) {
        auto& form = static_cast<ClutchFormDialog&>(dialog);
        form.show();
        form.activateWindow();
        // Focus only becomes real in an active window; without the wait, focusWidget() below could
        // be something else.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        type(form, "births.clutch_form.egg1.ring_number", "PT-RET-1");
        auto* hatch = find<QLineEdit>(form, "births.clutch_form.egg1.hatch_date");
        hatch->setFocus();
        // Typed key by key, because setText would clear the modified flag and the field would not
        // count as unfinished.
        QTest::keyClicks(hatch, "2025-05-19");
        EXPECT_EQ(QApplication::focusWidget(), hatch);  // the dialog's shortcut sees the key
        EXPECT_TRUE(hatch->isModified());               // the value is not finished yet
        QTest::keyClick(hatch, Qt::Key_Return);
        return form.result() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    click(view, "births.new");
    EXPECT_TRUE(errors().empty());
    // Neither status was typed: both were filled in from the hatch date when the save completed
    // the row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM clutch_eggs WHERE egg_no = 1 AND hatch_date = "
                    "'2025-05-19' AND bird_status = 'Nasceu' AND egg_status = 'Fecundado'"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM birds WHERE ring_number = 'PT-RET-1'"), 1);
}

TEST_F(BirthsTest, ClosingFromTheFormCompletesTheRowJustTyped) {
    const auto clutch = add_clutch(new_pair("A"));
    BirthsView& view = open_births();
    view.focus_clutch(clutch, false);
    // Answers the question asked when the clutch is closed from inside the form.
    ui_.answer_yes_no(true);
    ui_.answer_dialog([](QDialog& dialog) {
        auto& form = static_cast<ClutchFormDialog&>(dialog);
        form.show();
        form.activateWindow();
        type(form, "births.clutch_form.egg1.ring_number", "PT-FECHO-1");
        auto* hatch = find<QLineEdit>(form, "births.clutch_form.egg1.hatch_date");
        hatch->setFocus();
        // Keys and not setText, so the date is still unfinished when close_clutch is called and
        // has to be completed there.
        QTest::keyClicks(hatch, "2025-05-19");
        form.close_clutch();  // as a shortcut would, with the focus still in the field
        return form.result() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    click(view, "births.open");
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(count("SELECT is_closed FROM clutches"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM clutch_eggs WHERE bird_status = 'Nasceu'"), 1);
    // Closing through the form both stored the finished row and created its young.
    EXPECT_EQ(count("SELECT COUNT(*) FROM birds WHERE ring_number = 'PT-FECHO-1'"), 1);
}

// A clutch deleted while its form is open: every save would be refused again, so
// the form says so once and ends instead of opening again.
TEST_F(BirthsTest, AClutchDeletedWhileItsFormIsOpenEndsTheFormWithOneMessage) {
    const auto pair = new_pair("A");
    const auto clutch = add_clutch(pair);
    BirthsView& view = open_births();
    view.focus_clutch(clutch, false);
    answer_form([&](ClutchFormDialog& form) {
        type(form, "births.clutch_form.reg_number", "R-1");
        // Deleted behind the form's back, after the typing and just before answer_form calls save,
        // so the save meets a missing clutch.
        ctx().clutch_service().delete_clutch(clutch);
    });
    click(view, "births.open");
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].text, "Postura não encontrada.");
    EXPECT_FALSE(ui_.answers_left());
    EXPECT_EQ(count("SELECT COUNT(*) FROM clutches"), 0);

    // "📦 Fechar postura" on a clutch gone meanwhile ends the form the same way.
    const auto other = add_clutch(pair);
    view.focus_clutch(other, false);
    ui_.clear();
    ui_.answer_yes_no(true);
    ui_.answer_dialog([&](QDialog& dialog) {
        auto& form = static_cast<ClutchFormDialog&>(dialog);
        form.show();
        ctx().clutch_service().delete_clutch(other);
        form.close_clutch();
        // Checked before the lambda returns: the form has closed itself, although closing the
        // clutch failed.
        EXPECT_FALSE(form.isVisible());
        return form.result() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    click(view, "births.open");
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].text, "Postura não encontrada.");
    EXPECT_FALSE(ui_.answers_left());
    EXPECT_EQ(count("SELECT COUNT(*) FROM clutches"), 0);
}

TEST_F(BirthsTest, IndependentYoungAndThePairlessWarning) {
    BirthsView& view = open_births();
    // Without any pair the button gives a warning and opens no form, so no answer is queued.
    click(view, "births.new");
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].text, "Cria primeiro um casal para poderes registar posturas.");

    // The second young has the status "Retido" and not "Nasceu", and still counts: two birds are
    // created.
    const auto clutch = add_clutch(new_pair("A"), {hatched("PT-Y1"), hatched("PT-Y2", "Retido")});
    view.focus_clutch(clutch, false);
    ui_.clear();
    click(view, "births.create_birds");
    EXPECT_EQ(status(), "2 ave(s) criada(s) automaticamente a partir da postura selecionada.");
    EXPECT_TRUE(ui_.boxes()[0].title.endsWith("Aves criadas"));
    // Selected again before the second try, which finds both rings taken and creates nothing.
    view.focus_clutch(clutch, false);
    ui_.clear();
    click(view, "births.create_birds");
    EXPECT_EQ(ui_.boxes()[0].text,
              "Não havia filhos elegíveis ou as anilhas já existem no sistema.");
}

}  // namespace
}  // namespace plumaris::testing
