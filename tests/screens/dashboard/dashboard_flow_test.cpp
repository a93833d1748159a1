/*
 * Tests the dashboard page and its controller on a day fixed at 10 June 2025. build_aviary()
 * enters pairs, clutches, birds and health records through the services, open() then puts the page
 * and its controller in a window, and the tests compare cards and tables with figures that follow
 * from those records. Other tests watch the event bus in both directions: clicks must send
 * requests for a module and then a filter or a record, and data events must make the page read the
 * database again. The alerts hang on the distance between the records' dates and the frozen day,
 * so moving either shifts expected values in several tests.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <memory>

#include "domain/birds/bird_service.h"
#include "domain/clutches/clutch_service.h"
#include "domain/health/health_service.h"
#include "domain/pairs/pair_service.h"
#include "screens/dashboard/dashboard_controller.h"
#include "screens/dashboard/dashboard_view.h"
#include "store/database.h"
#include "store/event_bus.h"
#include "support/records.h"
#include "support/test_support.h"
#include "support/ui/scripted_interaction.h"
#include "ui/row_table_model.h"
#include "ui/statusbar.h"
#include "util/clock.h"

namespace plumaris::testing {
namespace {

using alerts::AlertFilter;
using ui::DashboardView;

// The dashboard over a production context frozen on 10 June 2025.
class DashboardTest : public ContextTest {
  protected:
    // The controller works on the view and the status bar, both children of the window and deleted
    // with it, so it has to go first.
    ~DashboardTest() override {
        controller_.reset();
        window_.reset();
    }

    // Meant to be called once in a test, after the records are entered: the figures are read as
    // soon as it returns, with no event in between. The window owns the view and the status bar;
    // view_ and statusbar_ only point to them.
    DashboardView& open() {
        window_ = std::make_unique<QWidget>();
        window_->resize(1400, 1000);
        auto* layout = new QVBoxLayout(window_.get());
        view_ = new DashboardView(window_.get());
        statusbar_ = new ui::StatusBar(window_.get());
        layout->addWidget(view_, 1);
        layout->addWidget(statusbar_);
        controller_ = std::make_unique<ui::DashboardController>(*view_, ctx(), *statusbar_, ui_);
        window_->show();
        return *view_;
    }

    std::int64_t add_bird(const std::string& name, const std::string& sex,
                          const std::string& ring) {
        // The id is an optional in the returned record; the dereference relies on the bird having
        // been stored.
        return *ctx().bird_service().create_bird(bird_data(name, sex, ring)).id;
    }
    // The tag goes into both names and rings, which keeps the birds of different pairs apart and
    // lets a test recognise a pair in a row, such as "M best × F best".
    std::int64_t new_pair(const std::string& tag) {
        const auto male = add_bird("M " + tag, "M", "RM-" + tag);
        const auto female = add_bird("F " + tag, "F", "RF-" + tag);
        return *ctx().pair_service().create_pair(pair_input(male, female)).id;
    }
    // Each clutch has the same lay date and incubation period, so what sets them apart for the
    // alerts is their eggs and whether they are closed.
    std::int64_t add_clutch(std::int64_t pair_id, std::vector<EggInput> eggs, bool closed) {
        ClutchInput input;
        input.pair_id = pair_id;
        input.lay_date = "2025-05-01";
        input.incubation_days = "18";
        input.eggs = std::move(eggs);
        const auto id = *ctx().clutch_service().create_clutch(input).id;
        // Closing is a separate step on the stored clutch, as it needs the clutch's id.
        if (closed) {
            ctx().clutch_service().close_clutch(id);
        }
        return id;
    }
    // The hatch date is enough to count as born, but there is no ring here: the six such eggs of
    // the best pair raise the births and leave the count of young to create alone.
    static EggInput hatched(const std::string& date) {
        return EggInput{.hatch_date = date, .egg_status = "Fecundado"};
    }
    // An egg that never hatches: no hatch is awaited from it.
    static EggInput laid() {
        return EggInput{.egg_status = "Não fecundado", .bird_status = "Morreu"};
    }
    // The expected date is given outright. Counted from 20 May, 18 days would give 7 June for each
    // such egg, while the soon clutch needs 11 June. With no status set, the egg is still awaited.
    static EggInput due(const std::string& date) {
        return EggInput{.lay_date = "2025-05-20", .expected_hatch_date = date};
    }

    // best 6 of 8 born; poor 1 of 4 born long ago (idle, poor rate); soon due
    // tomorrow; late 3 days overdue; young with a hatched, ringed young to create;
    // and two birds missing their sex or their ring; a course with a dose today
    // beside one long ended, and quarantines ending in three days (counted) and
    // in four (not yet).
    void build_aviary() {
        species_ = add_species("Caturras");
        best_ = new_pair("best");
        // Six hatched and two lost make 8 decided eggs, a rate of 75.0%, the best of the aviary.
        std::vector<EggInput> best_eggs(6, hatched("2025-05-20"));
        best_eggs.insert(best_eggs.end(), 2, laid());
        add_clutch(best_, best_eggs, true);
        poor_ = new_pair("poor");
        // One of four is 25.0%, and the only hatch lies five months before the frozen day, so this
        // pair appears in both the idle and the low success tables.
        add_clutch(poor_, {hatched("2025-01-10"), laid(), laid(), laid()}, true);
        soon_ = new_pair("soon");
        soon_clutch_ = add_clutch(soon_, {due("2025-06-11")}, false);
        late_ = new_pair("late");
        late_clutch_ = add_clutch(late_, {due("2025-06-07")}, false);
        young_ = new_pair("young");
        // hatched() sets neither ring nor status. Both are added here, so that this egg, and no
        // other in the aviary, is a young waiting to be created. The lost egg beside it brings the
        // pair to 1 of 2.
        EggInput young = hatched("2025-06-01");
        young.ring_number = "PT-Y1";
        young.bird_status = "Nasceu";
        young_clutch_ = add_clutch(young_, {young, laid()}, false);
        no_sex_ = add_bird("Sem sexo", "U", "PT-X");
        no_ring_ = add_bird("Sem anilha", "M", "");
        HealthService& health = ctx().health_service();
        // Three days from 9 June run to the 11th and so take in the frozen day; the course below
        // lasted one day, on 1 May, and must not be counted.
        health.add_treatment(course("Vitamina A", "2025-06-09", "3"));
        health.add_treatment(course("Ivermectina", "2025-05-01", "1"));
        health.add_quarantine({no_sex_, "2025-06-01", "2025-06-13", "", ""});
        health.add_quarantine({no_ring_, "2025-06-01", "2025-06-14", "", ""});
    }
    // The members are filled by position and are nearly all texts, so two of them swapped would
    // still compile.
    static TreatmentInput course(const char* product, const char* start, const char* days) {
        return {product, "", "", start, days, "24", "species", std::nullopt, "", ""};
    }

    QStringList row_values(const char* table, int row = 0) const {
        auto* model = static_cast<ui::RowTableModel*>(view_->table(table).model());
        return model->rows().at(static_cast<std::size_t>(row)).values;
    }
    int row_count(const char* table) const { return view_->table(table).model()->rowCount(); }
    // visualRect gives a position within the viewport, so the clicks go there and not to the tree
    // itself. It needs the page open and the row laid out.
    void double_click(const char* table, int row) {
        QTreeView& tree = view_->table(table);
        const QRect rect = tree.visualRect(tree.model()->index(row, 0));
        // A real double click arrives as a press, a release, then the double click.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, rect.center());
    }
    QWidget* card(AlertFilter which) const {
        return view_->findChild<QWidget*>(QStringLiteral("dashboard.alert.") +
                                          QLatin1String(alerts::filter_key(which)));
    }

    // Declared before the window and the controller, so the date stays frozen for as long as they
    // live.
    clock::FrozenClock clock_{2025, 6, 10};
    ScriptedInteraction ui_;
    std::unique_ptr<QWidget> window_;
    DashboardView* view_ = nullptr;
    ui::StatusBar* statusbar_ = nullptr;
    std::unique_ptr<ui::DashboardController> controller_;
    std::int64_t species_ = 0, best_ = 0, poor_ = 0, soon_ = 0, late_ = 0, young_ = 0;
    std::int64_t soon_clutch_ = 0, late_clutch_ = 0, young_clutch_ = 0;
    std::int64_t no_sex_ = 0, no_ring_ = 0;
};

TEST_F(DashboardTest, BeforeItsFirstRefreshThePageShowsZerosAndDashes) {
    QWidget window;
    // No controller is attached, so these are the view's own starting texts. They differ from a
    // refresh that found nothing, which writes "sem dados suficientes" where a dash stands here.
    DashboardView view(&window);
    EXPECT_EQ(view.card_value("birds"), "0");
    EXPECT_EQ(view.card_value("clutches"), "0");
    EXPECT_EQ(view.card_value("success_rate"), "0.0%");
    EXPECT_EQ(view.text_of("dashboard.season"), "Posturas ativas: 0 • Nascimentos recentes: 0");
    EXPECT_EQ(view.text_of("dashboard.summary"), "");
    EXPECT_EQ(view.text_of("dashboard.best_pair"), "Melhor casal: —");
    EXPECT_EQ(view.text_of("dashboard.worst_pair"), "Pior casal: —");
    EXPECT_EQ(view.alert_count(AlertFilter::overdue), "0");
}

TEST_F(DashboardTest, WithoutASpeciesEverythingIsZeroAndTheRankingHasItsPlaceholder) {
    DashboardView& view = open();
    for (const char* key : {"birds", "pairs", "clutches", "eggs", "born", "losses"}) {
        EXPECT_EQ(view.card_value(key), "0") << key;
    }
    for (AlertFilter c : alerts::ALERT_FILTERS) {
        EXPECT_EQ(view.alert_count(c), "0");
    }
    for (const char* table :
         {"dashboard.table.upcoming", "dashboard.table.overdue", "dashboard.table.pending_creation",
          "dashboard.table.incomplete_birds", "dashboard.table.inactive_pairs",
          "dashboard.table.low_success_pairs"}) {
        EXPECT_EQ(row_count(table), 0) << table;
    }
    // An empty ranking still has one row, the placeholder, where the alert tables have none.
    ASSERT_EQ(row_count("dashboard.ranking"), 1);
    EXPECT_EQ(row_values("dashboard.ranking"),
              (QStringList{"—", "Sem dados de reprodução ainda", "0", "0", "0", "0.0%", "0"}));
    EXPECT_EQ(view.text_of("dashboard.best_pair"), "🔥 Melhor casal: sem dados suficientes");
    EXPECT_EQ(view.text_of("dashboard.worst_pair"), "⚠️ Pior casal: sem dados suficientes");
    EXPECT_EQ(view.text_of("dashboard.summary"),
              "Seleciona uma espécie para veres alertas e prioridades dessa criação.");
}

TEST_F(DashboardTest, ShowsTheSpeciesFiguresRankingAndAlerts) {
    build_aviary();
    DashboardView& view = open();

    // Five pairs make ten birds; the one without a sex and the one without a ring bring them to
    // 12.
    EXPECT_EQ(view.card_value("birds"), "12");
    EXPECT_EQ(view.card_value("pairs"), "5");
    EXPECT_EQ(view.card_value("clutches"), "5");
    // 8 eggs of best, 4 of poor, 1 each of soon and late and 2 of young make 16.
    EXPECT_EQ(view.card_value("eggs"), "16");
    // Six from best, one from poor and one from young.
    EXPECT_EQ(view.card_value("born"), "8");
    // The eggs of "soon" and "late" are still awaited: neither born nor lost.
    EXPECT_EQ(view.card_value("losses"), "6");
    EXPECT_EQ(view.card_value("success_rate"), "57.1%");  // 8 of the 14 decided
    // Soon, late and young are the open clutches. The recent births are the six of 20 May and the
    // one of 1 June; the hatch of 10 January is too long ago, which is why this says 7 and the
    // card above 8.
    EXPECT_EQ(view.text_of("dashboard.season"), "Posturas ativas: 3 • Nascimentos recentes: 7");
    EXPECT_EQ(view.text_of("dashboard.summary"),
              "Visão rápida da espécie ativa: prioridades de reprodução, posturas a acompanhar, "
              "aves incompletas e casais que exigem atenção.");
    EXPECT_EQ(view.text_of("dashboard.best_pair"),
              QStringLiteral("🔥 Melhor casal: #%1 • M best × F best • 75.0% (6/8)").arg(best_));
    // A pair whose only egg is due tomorrow is judged on nothing yet.
    EXPECT_EQ(
        view.text_of("dashboard.worst_pair"),
        QStringLiteral("⚠️ Pior casal: #%1 • M poor × F poor • 25.0% (1/4)").arg(poor_));

    // All five pairs are ranked, even those with nothing decided yet. Best, with 6 of 8, stands
    // ahead of young, with 1 of 2.
    ASSERT_EQ(row_count("dashboard.ranking"), 5);
    EXPECT_EQ(
        row_values("dashboard.ranking", 0),
        (QStringList{QString::number(best_), "M best × F best", "8", "6", "2", "75.0%", "0"}));
    EXPECT_EQ(
        row_values("dashboard.ranking", 1),
        (QStringList{QString::number(young_), "M young × F young", "2", "1", "1", "50.0%", "1"}));

    // One expected count for each alert, in the order of ALERT_FILTERS. The loop runs to the
    // length of that list, so a new alert needs its number here as well.
    const int counts[] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (std::size_t i = 0; i < std::size(alerts::ALERT_FILTERS); ++i) {
        EXPECT_EQ(view.alert_count(alerts::ALERT_FILTERS[i]), QString::number(counts[i]));
    }
    const auto id = [](std::int64_t value) { return QString::number(value); };
    EXPECT_EQ(row_values("dashboard.table.upcoming"),
              (QStringList{id(soon_clutch_), "2025-06-11", "M soon × F soon", "Amanhã"}));
    // From 7 June to the frozen 10 June is three days, shown as 3d.
    EXPECT_EQ(row_values("dashboard.table.overdue"),
              (QStringList{id(late_clutch_), "2025-06-07", "3d", "M late × F late"}));
    EXPECT_EQ(
        row_values("dashboard.table.pending_creation"),
        (QStringList{id(young_clutch_), "M young × F young", "1", "Filhos elegíveis por criar"}));
    // The bird without a ring comes first although it was entered last, so the rows do not follow
    // the order of entry. The double click test relies on the other bird being at row 1.
    ASSERT_EQ(row_count("dashboard.table.incomplete_birds"), 2);
    EXPECT_EQ(row_values("dashboard.table.incomplete_birds", 0),
              (QStringList{id(no_ring_), "Sem anilha", "—", "M", "Anilha"}));
    EXPECT_EQ(row_values("dashboard.table.incomplete_birds", 1),
              (QStringList{id(no_sex_), "Sem sexo", "PT-X", "U", "Sexo"}));
    // The last column is the date of the pair's only hatch, on which its idleness rests.
    EXPECT_EQ(row_values("dashboard.table.inactive_pairs"),
              (QStringList{id(poor_), "M poor × F poor", "2024-01-01", "2025-01-10"}));
    EXPECT_EQ(row_values("dashboard.table.low_success_pairs"),
              (QStringList{id(poor_), "M poor × F poor", "4", "1", "25.0%"}));
}

TEST_F(DashboardTest, EachCardAsksForItsModuleThenItsFilter) {
    build_aviary();
    open();
    // Only the events named here are recorded, so the exact counts below are not disturbed by
    // others on the bus.
    EventRecorder events(
        ctx().event_bus(),
        {events::SHOW_MODULE_REQUESTED, events::BIRTHS_ALERT_FILTER_REQUESTED,
         events::BIRDS_ALERT_FILTER_REQUESTED, events::PAIRS_ALERT_FILTER_REQUESTED,
         events::HEALTH_ALERT_FILTER_REQUESTED});
    for (AlertFilter which : alerts::ALERT_FILTERS) {
        events.clear();
        QWidget* tile = card(which);
        ASSERT_NE(tile, nullptr);
        // A click on the card or on any of its texts.
        QTest::mouseClick(tile, Qt::LeftButton);
        // The label has to let the click through to its card, which must then answer just as it
        // does when clicked itself.
        QTest::mouseClick(tile->findChildren<QLabel*>().at(1), Qt::LeftButton);
        const dashboard::CardAction action = dashboard::card_action(which);
        // Two clicks with two events each make four. The module request is at the even index and
        // the filter request right behind it, so for the second click they are at 2 and 3.
        ASSERT_EQ(events.names().size(), 4u) << action.filter;
        for (std::size_t click = 0; click < 2; ++click) {
            EXPECT_EQ(events.names()[2 * click], events::SHOW_MODULE_REQUESTED);
            EXPECT_EQ(std::get<std::string>(events.payloads()[2 * click]), action.module);
            EXPECT_EQ(events.names()[2 * click + 1], action.filter_event);
            EXPECT_EQ(std::get<std::string>(events.payloads()[2 * click + 1]), action.filter);
        }
    }
    // The keyboard reaches a card too.
    events.clear();
    QTest::keyClick(card(AlertFilter::missing_ring), Qt::Key_Return);
    EXPECT_EQ(events.names(), (std::vector<std::string>{events::SHOW_MODULE_REQUESTED,
                                                        events::BIRDS_ALERT_FILTER_REQUESTED}));
    EXPECT_EQ(std::get<std::string>(events.payloads()[1]), "missing_ring");
}

TEST_F(DashboardTest, DoubleClicksOpenTheExactClutchOrBirdAndPairTablesTheFilteredList) {
    build_aviary();
    open();
    EventRecorder events(ctx().event_bus(),
                         {events::SHOW_MODULE_REQUESTED, events::OPEN_CLUTCH_DETAILS,
                          events::OPEN_BIRD_DETAILS, events::PAIRS_ALERT_FILTER_REQUESTED});
    struct Case {
        const char* table;
        int row;
        const char* module;
        const char* second;
        // A record id for the tables that open one clutch or bird, the name of a filter for the
        // pair tables. It is compared whole, so an id sent as a text would fail too.
        EventPayload payload;
    };
    const Case cases[] = {
        {"dashboard.table.upcoming", 0, "births", events::OPEN_CLUTCH_DETAILS, soon_clutch_},
        {"dashboard.table.overdue", 0, "births", events::OPEN_CLUTCH_DETAILS, late_clutch_},
        {"dashboard.table.pending_creation", 0, "births", events::OPEN_CLUTCH_DETAILS,
         young_clutch_},
        {"dashboard.table.incomplete_birds", 1, "birds", events::OPEN_BIRD_DETAILS, no_sex_},
        {"dashboard.table.inactive_pairs", 0, "pairs", events::PAIRS_ALERT_FILTER_REQUESTED,
         std::string("inactive_pairs")},
        {"dashboard.table.low_success_pairs", 0, "pairs", events::PAIRS_ALERT_FILTER_REQUESTED,
         std::string("low_success_pairs")},
    };
    for (const auto& c : cases) {
        events.clear();
        double_click(c.table, c.row);
        // One double click must give exactly one module request and one further request, although
        // it reaches the table as a click and a double click: a table that answered the first
        // click as well would send more.
        ASSERT_EQ(events.names().size(), 2u) << c.table;
        EXPECT_EQ(std::get<std::string>(events.payloads()[0]), c.module) << c.table;
        EXPECT_EQ(events.names()[1], c.second) << c.table;
        EXPECT_EQ(events.payloads()[1], c.payload) << c.table;
    }
    // The ranking opens nothing.
    events.clear();
    double_click("dashboard.ranking", 0);
    EXPECT_TRUE(events.names().empty());
}

TEST_F(DashboardTest, EveryDataEventRefreshesEvenOneNoFigureDependsOn) {
    build_aviary();
    DashboardView& view = open();
    // Written straight to the database, past the service, so no event goes out and the page still
    // shows the old count below.
    ctx().db().transaction([&](SQLite::Database& conn) {
        conn.exec("UPDATE birds SET sex = 'F' WHERE name = 'Sem sexo'");
    });
    EXPECT_EQ(view.alert_count(AlertFilter::missing_sex), "1");  // no event yet
    // An expense alters none of these figures, yet its event is enough for the page to read
    // everything again and find the change made above.
    ctx().event_bus().emit(events::EXPENSE_CHANGED);
    EXPECT_EQ(view.alert_count(AlertFilter::missing_sex), "0");

    // A change through a service.
    ctx().bird_service().create_bird(bird_data("Outra", "U", ""));
    // The new bird has neither a known sex nor a ring, so it raises both alerts: the first from 0
    // to 1, the second from 1 to 2.
    EXPECT_EQ(view.alert_count(AlertFilter::missing_sex), "1");
    EXPECT_EQ(view.alert_count(AlertFilter::missing_ring), "2");
    // And through the health book.
    ctx().health_service().add_treatment(course("Enrofloxacina", "2025-06-10", "5"));
    // The new course starts on the frozen day and joins the one that was already counted.
    EXPECT_EQ(view.alert_count(AlertFilter::treatments_today), "2");
}

TEST_F(DashboardTest, ShownOnALaterDayItReadsTheDayCountsAgain) {
    build_aviary();
    DashboardView& view = open();
    EXPECT_EQ(row_values("dashboard.table.upcoming").value(3), "Amanhã");

    // Shown again the same day: nothing is read.
    view.hide();
    // A silent change that serves as a marker: the count falls to 0 only if the page reads the
    // database again. It stays at 1 when the page is shown on the same day.
    ctx().db().transaction(
        [&](SQLite::Database& conn) { conn.exec("UPDATE birds SET sex = 'F' WHERE sex = 'U'"); });
    view.show();
    EXPECT_EQ(view.alert_count(AlertFilter::missing_sex), "1");

    // The next morning, without any event.
    clock_.set(clock::local_time_point(2025, 6, 11, 8));
    view.hide();
    view.show();
    // The clutch due on 11 June was tomorrow's and is now today's. The marker set above is picked
    // up by the same reading.
    EXPECT_EQ(row_values("dashboard.table.upcoming").value(3), "Hoje");
    EXPECT_EQ(view.alert_count(AlertFilter::missing_sex), "0");
    // The quarantine four days from its end yesterday is three days from it today.
    EXPECT_EQ(view.alert_count(AlertFilter::quarantines_ending), "2");
}

TEST_F(DashboardTest, AFailedRefreshIsShownHereAndTheOtherScreensStillRefresh) {
    build_aviary();
    DashboardView& view = open();
    // With the egg table renamed, the refresh fails on a real database error, while the birds'
    // table and its rows stay intact.
    ctx().db().transaction(
        [](SQLite::Database& conn) { conn.exec("ALTER TABLE clutch_eggs RENAME TO hidden"); });
    int later_subscriber = 0;
    // Subscribed after the controller, it stands for the other screens: a failure that escaped
    // from the dashboard's refresh could keep the event from reaching it.
    ctx().event_bus().subscribe(events::BIRD_CHANGED,
                                [&](const EventPayload&) { ++later_subscriber; });

    EXPECT_NO_THROW(ctx().event_bus().emit(events::BIRD_CHANGED));
    EXPECT_EQ(later_subscriber, 1);
    const QString status = view.text_of("dashboard.status");
    EXPECT_TRUE(status.startsWith("⚠️ Não foi possível atualizar o dashboard: "))
        << status.toStdString();
    // isVisible() is true only if the label and the parents around it are shown, so this also
    // tells that the page is still on screen.
    EXPECT_TRUE(view.findChild<QLabel*>(QStringLiteral("dashboard.status"))->isVisible());
    EXPECT_EQ(view.card_value("birds"), "12");  // what it showed stays
    // The failure is told on the page alone, with no message box to interrupt the breeder.
    EXPECT_TRUE(ui_.shown().empty());

    ctx().db().transaction(
        [](SQLite::Database& conn) { conn.exec("ALTER TABLE hidden RENAME TO clutch_eggs"); });
    // Another kind of data event is enough to recover: the refresh succeeds, and the message is
    // both emptied and hidden.
    ctx().event_bus().emit(events::PAIR_CHANGED);
    EXPECT_EQ(view.text_of("dashboard.status"), "");
    EXPECT_FALSE(view.findChild<QLabel*>(QStringLiteral("dashboard.status"))->isVisible());
}

TEST_F(DashboardTest, ThePageAlwaysTakesTheCanvasWidthAndScrollsDown) {
    build_aviary();
    DashboardView& view = open();
    // One size is narrower and one wider than the 1400 that open() gives the window, so the page
    // has to shrink as well as grow.
    for (const QSize size : {QSize(840, 560), QSize(1700, 1000)}) {
        window_->resize(size);
        // Lets the pending layout work run, so that the widths compared below belong to the new
        // size.
        QApplication::processEvents();
        QScrollArea& canvas = view.canvas();
        // Equal widths mean nothing is cut off at the side and no strip is left empty.
        EXPECT_EQ(canvas.widget()->width(), canvas.viewport()->width()) << size.width();
        // A maximum above 0 means the page is taller than its viewport, even in the 1000 high
        // window, so what does not fit is reached by scrolling down.
        EXPECT_GT(canvas.verticalScrollBar()->maximum(), 0) << size.width();
    }
}

}  // namespace
}  // namespace plumaris::testing
