/*
 * Tests the sheet of one breeding pair, first joined to its controller and real services, then as
 * a bare window fed by hand. The joined tests store birds, pairs and clutches, open the sheet,
 * click its buttons and compare labels, lists, the status bar and the database. Answers for the
 * forms are queued before the click that opens them, and some change the data while the form is
 * open to exercise refusals. The last test replaces the controller with callbacks, which shows how
 * the window passes its input on.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTreeView>

#include "screens/births/breeding_fixture.h"
#include "screens/pairs/dialogs/pair_details_controller.h"
#include "screens/pairs/dialogs/pair_details_dialog.h"
#include "screens/pairs/dialogs/pair_form_dialog.h"
#include "ui/clutch_form/clutch_form_dialog.h"
#include "ui/row_table_model.h"

namespace plumaris::testing {
namespace {

using ui::PairDetailsDialog;

// No page is opened in these tests, so the status bar that the sheet writes to is made here
// without a parent and held by owned_status_. The inherited statusbar_ only points at it.
class PairSheetTest : public BreedingScreenTest {
  protected:
    PairSheetTest() {
        statusbar_ = new ui::StatusBar(nullptr);
        owned_status_.reset(statusbar_);
    }

    // The pair must exist, as the lookup result is used without a check. The caller owns the
    // sheet, which is shown at once so that clicks and key presses reach it.
    std::unique_ptr<PairDetailsDialog> sheet(std::int64_t pair_id) {
        auto dialog = ui::make_pair_sheet(nullptr, ctx(), *ctx().pair_service().get_pair(pair_id),
                                          statusbar_, ui_);
        dialog->show();
        return dialog;
    }
    static QString label(QWidget& root, const char* name) {
        return find<QLabel>(root, name)->text();
    }
    static QStringList lines(QWidget& root, const char* name) {
        QStringList found;
        auto* list = find<QListWidget>(root, name);
        for (int i = 0; i < list->count(); ++i) {
            found << list->item(i)->text();
        }
        return found;
    }
    // Relies on the order in which the card's labels were created: title, caption, value, caption,
    // value. With 13 labels it takes indexes 2, 4, 6, 8, 10 and 12, which gives six values. A
    // label added in between shifts them all.
    static QStringList card_values(QWidget& root, const char* name) {
        QStringList values;
        const auto labels = find<QWidget>(root, name)->findChildren<QLabel*>();
        for (int i = 2; i < labels.size(); i += 2) {  // after the title: caption, value
            values << labels[i]->text();
        }
        return values;
    }

    std::unique_ptr<ui::StatusBar> owned_status_;
};

TEST_F(PairSheetTest, ShowsBothBirdsThePairAndItsActivity) {
    const auto male = add_bird("Zeus", "M", "PT-M");
    BirdData hera = bird_data("Hera", "F");  // no ring, species or birth date
    // The id is read straight from the result, so the creation has to succeed even with this
    // little data.
    const auto female = *ctx().bird_service().create_bird(hera).id;
    const auto pair = add_pair(male, female);
    std::vector<EggInput> eggs;
    for (int i = 0; i < 10; ++i) {
        // Two eggs more than a clutch has room for. They do not reach the totals, and the sheet
        // counts 8 eggs, not 10.
        eggs.push_back(i < 8 ? hatched("PT-Y" + std::to_string(i))
                             : EggInput{.lay_date = "2025-05-01"});
    }
    const auto clutch = add_clutch(pair, eggs);
    auto dialog = sheet(pair);
    PairDetailsDialog& s = *dialog;

    EXPECT_EQ(label(s, "pairs.sheet.title"),
              QStringLiteral("Ficha do casal #%1 • Reprodução Visual").arg(pair));
    // Details that are missing show as a dash, not as an empty label.
    EXPECT_EQ(card_values(s, "pairs.sheet.female"),
              (QStringList{"Hera", "-", "-", "-", "-", "Ativa"}));
    EXPECT_EQ(card_values(s, "pairs.sheet.male")[1], "PT-M");
    QStringList pair_rows;
    // This block has no title label, so captions and values are read together from the first label
    // on.
    for (QLabel* field : find<QWidget>(s, "pairs.sheet.pair_rows")->findChildren<QLabel*>()) {
        pair_rows << field->text();
    }
    EXPECT_EQ(pair_rows, (QStringList{"Data início:", "2025-01-01", "Data fim:", "-",
                                      "Ativo:", "Sim", "Notas:", "-"}));
    EXPECT_EQ(label(s, "pairs.sheet.eggs"), "8");  // eight slots
    EXPECT_EQ(label(s, "pairs.sheet.born"), "8");
    // Eight hatched and none lost: 8 of 8.
    EXPECT_EQ(label(s, "pairs.sheet.success"), "100.0%");
    EXPECT_EQ(find<QProgressBar>(s, "pairs.sheet.success_bar")->value(), 100);
    EXPECT_EQ(label(s, "pairs.sheet.open_clutches"), "1");  // open, though every egg hatched
    EXPECT_EQ(label(s, "pairs.sheet.state"), "Com 8 por criar");
    EXPECT_EQ(label(s, "pairs.sheet.performance_note"),
              "🔥 Casal com desempenho muito forte. Vale a pena manter e acompanhar esta linha.");
    EXPECT_EQ(label(s, "pairs.sheet.clutch_summary"),
              "1 postura(s) • 8 ovos • 8 nascidos • 8 aves criáveis");
    EXPECT_EQ(lines(s, "pairs.sheet.upcoming"),
              QStringList{"Sem eclosões previstas neste momento."});
    // The list stops at five lines, although eight eggs hatched.
    EXPECT_EQ(lines(s, "pairs.sheet.recent").size(), 5);

    // A search that matches nothing empties the tables, not the activity.
    QTest::keyClicks(find<QLineEdit>(s, "pairs.sheet.search"), "nada");
    EXPECT_EQ(label(s, "pairs.sheet.clutch_summary"),
              "0 postura(s) • 0 ovos • 0 nascidos • 0 aves criáveis");
    // The totals come from the pair's whole activity, so the search leaves them alone.
    EXPECT_EQ(label(s, "pairs.sheet.eggs"), "8");
    EXPECT_EQ(find<QTreeView>(s, "pairs.sheet.performance")->model()->rowCount(), 0);
    click(s, "pairs.sheet.clear_search");
    // Clearing the search brings the clutch back without reopening the sheet.
    EXPECT_EQ(find<QTreeView>(s, "pairs.sheet.clutches")->model()->rowCount(), 1);

    // The grey line opens nothing; a birth line opens its clutch.
    auto* upcoming = find<QListWidget>(s, "pairs.sheet.upcoming");
    // The signal is raised directly, so the test does not depend on where the row is drawn.
    upcoming->itemDoubleClicked(upcoming->item(0));
    EXPECT_TRUE(ui_.shown().empty());
    ui_.answer_dialog([&](QDialog& form) {
        EXPECT_EQ(form.windowTitle(), "Editar Postura");
        return int(QDialog::Rejected);
    });
    auto* recent = find<QListWidget>(s, "pairs.sheet.recent");
    recent->itemDoubleClicked(recent->item(0));
    // The answer being used up proves that the clutch form did open, and with it that the title
    // inside was checked.
    EXPECT_FALSE(ui_.answers_left());
    (void)clutch;
}

// An egg laid yesterday is awaited: neither born nor lost, and not judged yet.
TEST_F(PairSheetTest, AnEggStillIncubatingIsNeitherBornNorLost) {
    // The tests' today is 2025-06-10, so an egg laid on the 9th is one day old.
    const auto pair = new_pair("A");
    const auto clutch = add_clutch(pair, {EggInput{.lay_date = "2025-06-09"}}, "2025-06-09");
    {
        // This sheet lives in a block of its own, so it is gone before the clutches change and the
        // second sheet starts from fresh data.
        auto dialog = sheet(pair);
        PairDetailsDialog& s = *dialog;
        EXPECT_EQ(label(s, "pairs.sheet.eggs"), "1");
        EXPECT_EQ(label(s, "pairs.sheet.born"), "0");
        EXPECT_EQ(label(s, "pairs.sheet.losses"), "0");
        // With no egg hatched or lost there is nothing to divide by, and the rate reads 0.0%.
        EXPECT_EQ(label(s, "pairs.sheet.success"), "0.0%");
        EXPECT_EQ(label(s, "pairs.sheet.performance_note"),
                  "Ainda não há ovos lançados suficientes para avaliar a performance deste casal.");
        EXPECT_EQ(label(s, "pairs.sheet.state"), "À espera de eclosão");
        EXPECT_EQ(label(s, "pairs.sheet.open_clutches"), "1");
    }
    // That clutch closed without a hatch, and a later one.
    ctx().clutch_service().close_clutch(clutch);
    // Three eggs in three states: one hatched, one fertile but long overdue, one laid two days
    // ago.
    const auto old =
        add_clutch(pair,
                   {hatched("PT-E1"), EggInput{.lay_date = "2025-05-01", .egg_status = "Fecundado"},
                    EggInput{.lay_date = "2025-06-08"}},
                   "2025-05-01");
    auto dialog = sheet(pair);
    PairDetailsDialog& s = *dialog;
    // The closed clutch's egg is lost, the open one's egg due 2025-05-19 too (more
    // than three days late); the egg laid on 8 June is still awaited.
    EXPECT_EQ(label(s, "pairs.sheet.eggs"), "4");
    EXPECT_EQ(label(s, "pairs.sheet.born"), "1");
    EXPECT_EQ(label(s, "pairs.sheet.losses"), "2");
    // One born and two lost: 1 of 3 is 33.3%. The fourth egg is still awaited and stays out of the
    // sum. Counting it would give 25.0%.
    EXPECT_EQ(label(s, "pairs.sheet.success"), "33.3%");
    auto* performance = find<QTreeView>(s, "pairs.sheet.performance");
    // The cast is unchecked, so the table's model has to be a RowTableModel.
    const auto& rows = static_cast<ui::RowTableModel*>(performance->model())->rows();
    ASSERT_FALSE(rows.empty());
    // The clutch added second comes first. It is the open one, even though its date is the
    // earlier.
    EXPECT_EQ(rows[0].id, old);
    // Four cells from the third on: three eggs, one born, one lost, and 1 of 2 judged, which is
    // 50.0%. The awaited egg counts among the eggs but not in the rate.
    EXPECT_EQ(rows[0].values.mid(2, 4), (QStringList{"3", "1", "1", "50.0%"}));
}

TEST_F(PairSheetTest, ExchangingABirdTurnsTheSheetIntoTheNewPairs) {
    const auto zeus = add_bird("Zeus", "M", "PT-M");
    const auto apollo = add_bird("Apollo", "M", "PT-A");
    const auto pair = add_pair(zeus, add_bird("Hera", "F", "PT-F"));
    auto dialog = sheet(pair);
    ui_.answer_dialog([&](QDialog& d) {
        auto& form = static_cast<ui::PairFormDialog&>(d);
        EXPECT_EQ(form.windowTitle(), "Editar Casal");
        auto* male = find<QComboBox>(form, "pairs.form.male");
        // The entry is found by its full text: bird id, name and ring.
        male->setCurrentIndex(male->findText(QStringLiteral("%1 - Apollo (PT-A)").arg(apollo)));
        form.save();
        return int(QDialog::Accepted);
    });
    click(*dialog, "pairs.sheet.edit");
    // The same window now holds another pair, so the id is read from the dialog and not from the
    // local pair.
    const std::int64_t new_id = *dialog->pair().id;
    EXPECT_NE(new_id, pair);
    EXPECT_EQ(dialog->pair().male_bird_id, apollo);
    EXPECT_EQ(label(*dialog, "pairs.sheet.title"),
              QStringLiteral("Ficha do casal #%1 • Reprodução Visual").arg(new_id));
    EXPECT_EQ(status(),
              QStringLiteral("Casal antigo foi para histórico e foi criado o novo casal #%1.")
                  .arg(new_id));
    // The old pair is not deleted but kept as inactive, with an end date.
    EXPECT_EQ(ctx().pair_service().get_pair(pair)->is_active, 0);
    // The form showed the old pair's start: the new pair starts today, the old ends today.
    EXPECT_EQ(dialog->pair().start_date, "2025-06-10");
    EXPECT_EQ(ctx().pair_service().get_pair(pair)->end_date, "2025-06-10");
    // Ending the old pair also frees Zeus, who has no partner now.
    EXPECT_EQ(ctx().bird_service().get_current_partner(zeus), std::nullopt);
}

// A pair deleted while its form is open: the save is refused once, with the
// message, and the form is not opened again.
TEST_F(PairSheetTest, APairDeletedWhileItsFormIsOpenEndsTheFormWithOneMessage) {
    const auto pair = new_pair("A");
    auto dialog = sheet(pair);
    ui_.answer_dialog([&](QDialog& d) {
        auto& form = static_cast<ui::PairFormDialog&>(d);
        type(form, "pairs.form.notes", "calmo");
        // Runs after the form has loaded the pair and before it saves, so the save meets a pair
        // that is gone.
        ctx().pair_service().delete_pair(pair);
        form.save();
        return int(QDialog::Accepted);
    });
    // A marker text: if it is still there afterwards, no success message was written over it.
    statusbar_->set_text("antes");
    click(*dialog, "pairs.sheet.edit");
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].text, "Casal não encontrado.");
    // A single answer was queued for the form, in keeping with the form being opened once.
    EXPECT_FALSE(ui_.answers_left());
    EXPECT_EQ(status(), "antes");
    // The refused save has not brought the deleted pair back.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pairs"), 0);
}

TEST_F(PairSheetTest, AYoungThatCannotBeCreatedIsReportedNotHidden) {
    const auto pair = new_pair("A");
    auto dialog = sheet(pair);
    ui_.answer_dialog([](QDialog& d) {
        auto& form = static_cast<ui::ClutchFormDialog&>(d);
        // The year 1899 is what the bird's creation refuses. The clutch itself accepts the date.
        type(form, "births.clutch_form.egg1.hatch_date", "1899-05-19");
        type(form, "births.clutch_form.egg1.ring_number", "PT-OLD");
        form.save();
        return int(QDialog::Accepted);
    });
    statusbar_->set_text("antes");
    click(*dialog, "pairs.sheet.new_clutch");
    // The clutch is stored although its young was refused: the failure of one does not undo the
    // other.
    EXPECT_EQ(count("SELECT COUNT(*) FROM clutches"), 1);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].text, "A data de nascimento parece inválida.");
    EXPECT_EQ(status(), "antes");
    // The sheet lists the new clutch even though an error was reported.
    EXPECT_EQ(find<QTreeView>(*dialog, "pairs.sheet.clutches")->model()->rowCount(), 1);
}

TEST_F(PairSheetTest, ClutchActionsOfTheSheet) {
    const auto pair = new_pair("A");
    auto dialog = sheet(pair);
    PairDetailsDialog& s = *dialog;
    // With no clutch to open, the button answers with a message instead of a form.
    click(s, "pairs.sheet.open_latest");
    EXPECT_EQ(ui_.boxes().back().text, "Este casal ainda não tem posturas.");

    ui_.answer_dialog([](QDialog& d) {
        auto& form = static_cast<ui::ClutchFormDialog&>(d);
        type(form, "births.clutch_form.egg1.hatch_date", "2025-05-19");
        // A hatch date together with a ring number makes the save create the young bird as well,
        // which the status line below counts.
        type(form, "births.clutch_form.egg1.ring_number", "PT-S1");
        form.save();
        return int(QDialog::Accepted);
    });
    click(s, "pairs.sheet.quick_new_clutch");
    EXPECT_EQ(status(),
              "Postura criada a partir da ficha do casal. | 1 ave(s) criada(s) automaticamente.");
    EXPECT_FALSE(find(s, "pairs.sheet.quick_new_clutch")->isEnabled());  // an open clutch now

    // The recorder has to exist before the clicks, and it listens for these two events alone, so
    // the comparison below checks both their names and their order.
    EventRecorder events(ctx().event_bus(),
                         {events::OPEN_BIRTHS_FOR_PAIR, events::OPEN_BIRD_DETAILS});
    click(s, "pairs.sheet.go_to_births");
    EXPECT_EQ(status(),
              QStringLiteral("Módulo Posturas aberto com filtro do casal #%1.").arg(pair));
    click(s, "pairs.sheet.open_female");
    EXPECT_EQ(events.names(),
              (std::vector<std::string>{events::OPEN_BIRTHS_FOR_PAIR, events::OPEN_BIRD_DETAILS}));

    // Drops the boxes shown so far, so that index 0 below is the message of the next click.
    ui_.clear();
    click(s, "pairs.sheet.delete_clutch");
    EXPECT_EQ(ui_.boxes()[0].text, "Seleciona uma postura primeiro.");
    // The clutch is selected by its id. The list is narrowed to this pair, which has a single
    // clutch, so its first entry is the right one.
    ui::select_id(find<QTreeView>(s, "pairs.sheet.clutches"),
                  *ctx().clutch_service().list_clutches("", pair)[0].id);
    // The earlier click had no row and ended in a message. With a row selected the button asks
    // first, and this is the yes.
    ui_.answer_yes_no(true);
    click(s, "pairs.sheet.delete_clutch");
    EXPECT_EQ(status(), "Postura removida da ficha do casal.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM clutches"), 0);

    // The pair deleted meanwhile: its end reports it, never crashes.
    ctx().pair_service().delete_pair(pair);
    // Presses the confirm button of the ending dialog, so the request goes on to the service,
    // which no longer knows the pair.
    ui_.answer_dialog([](QDialog& d) {
        auto* confirm = d.findChild<QPushButton*>(QStringLiteral("dialog.save"));
        QTest::mouseClick(confirm, Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    click(s, "pairs.sheet.terminate");
    // Checked before back() is called, which must not be used on an empty list.
    ASSERT_FALSE(errors().empty());
    EXPECT_EQ(errors().back().text, "Casal não encontrado.");
}

// The sheet's window alone, without its controller: it shows the pair and the rows
// it is given and hands every button, row and event line to the callback of its
// own.
TEST_F(PairSheetTest, TheWindowAloneHandsEachButtonRowAndEventLineToItsOwnCallback) {
    PairDetailsDialog view(nullptr);
    Pair pair;
    pair.id = 4;
    pair.is_active = 1;
    Bird male;
    male.name = "Zeus";
    // The hen is left out: the sheet has to cope with a pair that has just one known bird.
    view.show_pair(pair, male, std::nullopt);
    EXPECT_EQ(view.pair().id, 4);
    // The first list fills the clutches and the second the performance table. Clutch 9 is put
    // above 8, so position and id cannot be mixed up below.
    view.show_clutches({{9, {"9"}, {}}, {8, {"8"}, {}}}, {{9, {"9"}, {}}},
                       QStringLiteral("2 postura(s)"));
    PairActivity activity;
    // One born of three eggs gives the 33.3% expected below.
    activity.eggs_total = 3;
    activity.born_total = 1;
    activity.upcoming_hatches.push_back(
        {.date = "2025-06-01", .type = "", .label = "2025-06-01 • postura #8", .clutch_id = 8});
    view.show_activity(activity, QStringLiteral("Ativo"));
    EXPECT_EQ(find<QLabel>(view, "pairs.sheet.success")->text(), "33.3%");
    EXPECT_EQ(find<QLabel>(view, "pairs.sheet.state")->text(), "Ativo");
    // The first clutch is the top row as given, not the lowest id.
    EXPECT_EQ(view.first_clutch(), 9);

    std::vector<std::optional<std::int64_t>> opened;
    // Pairs each button with the member that holds its callback. Several callbacks have two
    // buttons, such as edit and quick_edit, and both have to reach the same one. The button that
    // opens a clutch is missing here because its callback takes an id, and it is tested further
    // down.
    const std::pair<const char*, std::function<void()> PairDetailsDialog::*> buttons[] = {
        {"edit", &PairDetailsDialog::on_edit},
        {"quick_edit", &PairDetailsDialog::on_edit},
        {"terminate", &PairDetailsDialog::on_terminate},
        {"quick_terminate", &PairDetailsDialog::on_terminate},
        {"reactivate", &PairDetailsDialog::on_reactivate},
        {"quick_reactivate", &PairDetailsDialog::on_reactivate},
        {"open_male", &PairDetailsDialog::on_open_male},
        {"open_female", &PairDetailsDialog::on_open_female},
        {"new_clutch", &PairDetailsDialog::on_new_clutch},
        {"quick_new_clutch", &PairDetailsDialog::on_new_clutch},
        {"open_latest", &PairDetailsDialog::on_open_latest},
        {"create_birds", &PairDetailsDialog::on_create_birds},
        {"go_to_births", &PairDetailsDialog::on_go_to_births},
        {"delete_clutch", &PairDetailsDialog::on_delete_clutch},
        {"refresh", &PairDetailsDialog::on_refresh},
        {"clear_search", &PairDetailsDialog::on_refresh},
    };
    view.on_open_clutch = [&](std::optional<std::int64_t> id) { opened.push_back(id); };
    for (const auto& [name, callback] : buttons) {
        auto* button = find<QPushButton>(view, (std::string("pairs.sheet.") + name).c_str());
        button->setEnabled(true);  // whether it may be pressed is the controller's rule
        // Only this button's callback is given: a button bound to another one
        // reaches nothing.
        bool reached = false;
        // The callback refers to a local of this pass, so it is taken away again before the next
        // button is tried.
        view.*callback = [&reached] { reached = true; };
        button->click();
        EXPECT_TRUE(reached) << name;
        view.*callback = nullptr;
    }

    QStringList searched;
    // The text is noted at the moment of the call, which shows what a controller would read when
    // it refreshes.
    view.on_refresh = [&] { searched << view.search_text(); };
    QTest::keyClicks(find<QLineEdit>(view, "pairs.sheet.search"), "n");
    click(view, "pairs.sheet.clear_search");  // cleared before the clutches are read again
    // One key gives one refresh, and clearing gives exactly one more, with the text already empty.
    EXPECT_EQ(searched, (QStringList{"n", ""}));

    // No row is selected yet, so the callback gets an empty id and the window leaves the decision
    // to its owner.
    click(view, "pairs.sheet.open_clutch");
    auto* clutches = find<QTreeView>(view, "pairs.sheet.clutches");
    // Row 1 is the second clutch given, which is 8.
    Q_EMIT clutches->doubleClicked(clutches->model()->index(1, 0));
    auto* upcoming = find<QListWidget>(view, "pairs.sheet.upcoming");
    Q_EMIT upcoming->itemDoubleClicked(upcoming->item(0));
    // The button without a selection, the double-clicked row and the upcoming line, in that order.
    // The line carries the clutch id from its activity entry.
    EXPECT_EQ(opened, (std::vector<std::optional<std::int64_t>>{std::nullopt, 8, 8}));
    // Tells whether the clutch is among the rows shown, and selects it if so.
    EXPECT_TRUE(view.select_clutch(8));
    EXPECT_EQ(view.selected_clutch(), 8);
    EXPECT_FALSE(view.select_clutch(99));  // not listed
}

}  // namespace
}  // namespace plumaris::testing
