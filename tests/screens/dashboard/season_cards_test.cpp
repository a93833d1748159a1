/*
 * Drives the main window from the season cards to the lists behind them. Clutches and birds are
 * created through the services, the dates are measured against a frozen clock, and the counts on
 * the cards are compared with the rows of the births or birds module that a click opens. The
 * calendar decides what is counted, so each test saves it at a chosen moment. The last test reads
 * the same reminders as text in the general module.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

#include "domain/alerts/season_alerts.h"
#include "domain/birds/bird_service.h"
#include "domain/clutches/clutch_service.h"
#include "domain/pairs/pair_service.h"
#include "domain/season/calendar_service.h"
#include "screens/birds/birds_view.h"
#include "screens/births/births_view.h"
#include "screens/catalogue.h"
#include "screens/dashboard/dashboard_view.h"
#include "screens/dashboard/season_panel.h"
#include "support/records.h"
#include "support/test_support.h"
#include "support/ui/scripted_interaction.h"
#include "ui/main_window.h"
#include "ui/row_table_model.h"
#include "util/clock.h"

namespace plumaris::testing {
namespace {

using alerts::SeasonFilter;

// The program's window over a canary register on 10 June 2025, its calendar
// ringing from day 5 to day 8 and weaning at 25: each season card is clicked as
// the breeder would, and the list it opens must hold what it counted.
class SeasonCardsTest : public ContextTest {
  protected:
    // The species exists before the window is built, and so has a tab to select: index 1 here,
    // while index 0 is the general tab used by the daily panel test.
    SeasonCardsTest() {
        add_species("Canários");
        pair_ = new_pair("1");
        window_ = std::make_unique<ui::MainWindow>(ctx(), ui_, screens::catalogue());
        window_->show();
        window_->species_tabs().setCurrentIndex(1);
    }
    ~SeasonCardsTest() override { window_.reset(); }

    // The tag keeps names and rings apart between pairs. The ids are dereferenced unchecked, so
    // every creation has to succeed.
    std::int64_t new_pair(const std::string& tag) {
        BirdService& birds = ctx().bird_service();
        const auto male = *birds.create_bird(bird_data("Sol " + tag, "M", "PM-" + tag)).id;
        const auto female = *birds.create_bird(bird_data("Lua " + tag, "F", "PF-" + tag)).id;
        return *ctx().pair_service().create_pair(pair_input(male, female, "2025-01-01")).id;
    }
    // Makes one hatched egg for each date. The lay date is the same for all clutches, so the hatch
    // dates are what sets their young apart, and one clutch can hold young of different ages.
    std::int64_t clutch(std::int64_t pair, const std::vector<std::string>& hatched) {
        ClutchInput input;
        input.pair_id = pair;
        input.lay_date = "2025-05-01";
        input.incubation_days = "13";
        for (const auto& date : hatched) {
            EggInput egg;
            egg.hatch_date = date;
            egg.bird_status = "Nasceu";
            input.eggs.push_back(egg);
        }
        return *ctx().clutch_service().create_clutch(input).id;
    }
    // No ring is passed, which is what lets the bird count for a ringing card.
    std::int64_t unringed_bird(const std::string& name, const std::string& born) {
        BirdData data = bird_data(name, "U");
        data.birth_date = born;
        return *ctx().bird_service().create_bird(data).id;
    }
    void save_calendar() {
        ctx().calendar_service().save_calendar({"Serinus canaria", "13", "5", "8", "25"});
    }

    // The casts here and below are unchecked: each module key has to go with the view type named
    // beside it.
    ui::DashboardView& dashboard() const {
        return *static_cast<ui::DashboardView*>(window_->module_view("dashboard"));
    }
    ui::SeasonPanel& panel() const { return dashboard().season_panel(); }
    ui::BirthsView& births() const {
        return *static_cast<ui::BirthsView*>(window_->module_view("births"));
    }
    ui::BirdsView& birds() const {
        return *static_cast<ui::BirdsView*>(window_->module_view("birds"));
    }
    // Goes back to the dashboard first, as an earlier click leaves another module showing. A
    // failed ASSERT leaves this helper but not the test that called it.
    void click_card(SeasonFilter filter) const {
        window_->show_module("dashboard");
        auto* card = panel().findChild<QWidget*>(QStringLiteral("dashboard.season.") +
                                                 QLatin1String(alerts::season_filter_key(filter)));
        ASSERT_NE(card, nullptr);
        QTest::mouseClick(card, Qt::LeftButton);
    }

    // Members are built before the constructor's body runs, so the date is already fixed when the
    // window is created.
    clock::FrozenClock frozen_{2025, 6, 10};
    ScriptedInteraction ui_;
    std::unique_ptr<ui::MainWindow> window_;
    std::int64_t pair_ = 0;
};

TEST_F(SeasonCardsTest, EachCardCountsTheYoungOfTheListItOpens) {
    // On 10 June these young are 5, 8 and 9 days old. Both ends of the ringing span count, so two
    // are to be ringed now and the third, one day past it, is overdue.
    const auto open = clutch(pair_, {"2025-06-05", "2025-06-02", "2025-06-01"});
    // Six days old: the third young to ring now.
    const auto second = clutch(new_pair("2"), {"2025-06-04"});
    clutch(new_pair("3"), {"2025-05-20"});  // 21 days: overdue
    window_->show_module("dashboard");
    // Before the breeder keeps a calendar, nothing is reminded.
    EXPECT_EQ(panel().count(SeasonFilter::ring_now), "0");
    EXPECT_TRUE(panel().note().startsWith("Sem calendário de criação"));

    // The panel already on screen has to pick up the new calendar. It then lists 3 + 2 = 5 young,
    // one to a row, and the oldest, at 21 days, is still short of weaning at 25.
    save_calendar();
    EXPECT_EQ(panel().count(SeasonFilter::ring_now), "3");
    EXPECT_EQ(panel().count(SeasonFilter::ring_overdue), "2");
    EXPECT_EQ(panel().count(SeasonFilter::weaning), "0");
    EXPECT_EQ(panel().table().model()->rowCount(), 5);

    click_card(SeasonFilter::ring_now);
    EXPECT_EQ(window_->current_module_key(), "births");
    // The births list has a row for each clutch, not for each young: three young to ring come from
    // two clutches. The set makes the comparison independent of row order.
    std::set<std::int64_t> listed;
    for (const auto& row : births().active_model().rows()) {
        listed.insert(row.id);
    }
    EXPECT_EQ(listed, (std::set<std::int64_t>{open, second}));
    EXPECT_EQ(births().filter_info().text(), "Filtro ativo: anilhar agora.");

    click_card(SeasonFilter::ring_overdue);
    // The first clutch appears under both filters, here for its young of 9 days, next to the
    // clutch of 20 May.
    EXPECT_EQ(births().active_model().rowCount(), 2);
    EXPECT_EQ(births().filter_info().text(), "Filtro ativo: anilhagem em atraso.");
}

TEST_F(SeasonCardsTest, YoungRegisteredWithoutRingAreListedInTheBirds) {
    save_calendar();
    // Six days old, within the ringing span, but held as a bird record with no clutch.
    const auto chick = unringed_bird("Pintainho", "2025-06-04");
    unringed_bird("Adulto", "2023-04-01");  // long weaned: "Aves sem anilha" only
    window_->show_module("dashboard");
    EXPECT_EQ(panel().count(SeasonFilter::ring_now), "1");

    // The same card led to the births in the test above; with the young registered as a bird it
    // leads to the birds.
    click_card(SeasonFilter::ring_now);
    EXPECT_EQ(window_->current_module_key(), "birds");
    const auto& rows = birds().model(ui::BirdsView::Mode::active)->rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, chick);

    // Ringed from the record, the young leaves the card and the list.
    BirdData ringed = bird_data("Pintainho", "U", "FOP 4R27 25 1");
    ringed.birth_date = "2025-06-04";
    ctx().bird_service().update_bird(chick, ringed);
    EXPECT_EQ(birds().model(ui::BirdsView::Mode::active)->rowCount(), 0);
    EXPECT_EQ(panel().count(SeasonFilter::ring_now), "0");
}

TEST_F(SeasonCardsTest, TheGeneralDailyPanelCountsEverySpeciesWithACalendar) {
    // Selects the general tab on each call and reads the label anew, so the text is compared
    // before and after the calendar is saved.
    auto daily = [&] {
        window_->species_tabs().setCurrentIndex(0);
        return window_->module_view("geral")
            ->findChild<QLabel*>(QStringLiteral("geral.daily_text"))
            ->text();
    };
    // At 5 and 11 days, one young falls under each of the two lines expected below.
    clutch(pair_, {"2025-06-05", "2025-05-30"});
    EXPECT_FALSE(daily().contains("anilhar"));
    save_calendar();
    EXPECT_TRUE(
        daily().endsWith("\n- 1 cria(s) para anilhar agora\n- 1 cria(s) com anilhagem "
                         "em atraso"))
        << daily().toStdString();
}

}  // namespace
}  // namespace plumaris::testing
