/*
 * Checks the dashboard alerts worked out for one species against breeding records made through the
 * real services. Each test builds its pairs, clutches and birds with the fixture's helpers and
 * then asks for the alerts, so records added after that call need a fresh one. The day is frozen
 * at 2025-06-10, and the dates in the tests are chosen by their distance from it. The fixture's
 * own pair and its two birds exist before a test starts, so they are part of the expected counts.
 */
#include <gtest/gtest.h>

#include "clutch_fixture.h"
#include "domain/alerts/alert_service.h"

namespace plumaris {
namespace {

class AlertServiceTest : public testing::ClutchServiceTest {
  protected:
    // An egg that counts; born when it has a hatch date, lost otherwise (it was
    // due in January).
    static EggInput laid(const std::string& hatch_date = "") {
        return EggInput{.lay_date = "2025-01-05", .hatch_date = hatch_date};
    }
    // An egg laid yesterday and still incubating: neither born nor lost.
    static EggInput incubating() { return EggInput{.lay_date = "2025-06-09"}; }

    DashboardAlerts alerts() { return ctx().alert_service().get_dashboard_alerts(species_); }
};

TEST_F(AlertServiceTest, HatchesDueWithinAWeekAreUpcomingAndPastOnesOverdue) {
    // Counted from 2025-06-10, d7 is the last day inside the week and d8 the first outside it. The
    // clutches are added from the latest date to the earliest, so the upcoming rows, expected as
    // d0, d1, d7, can't be in order of creation.
    const std::pair<const char*, const char*> due[] = {
        {"d8", "2025-06-18"}, {"d7", "2025-06-17"},   {"d1", "2025-06-11"},
        {"d0", "2025-06-10"}, {"late", "2025-06-09"},
    };
    for (const auto& [tag, date] : due) {
        add_clutch(new_pair(tag), {expected_on(date)});
    }
    const auto a = alerts();
    ASSERT_EQ(a.upcoming_rows.size(), 3u);
    EXPECT_EQ(a.upcoming_rows[0].detail, "Hoje");
    EXPECT_EQ(a.upcoming_rows[0].pair_label, "M d0 × F d0");
    EXPECT_EQ(a.upcoming_rows[1].detail, "Amanhã");
    EXPECT_EQ(a.upcoming_rows[2].detail, "Faltam 7d");
    EXPECT_EQ(a.upcoming_rows[2].next_hatch_date, "2025-06-17");
    // One day past the date is already overdue, and such a clutch isn't repeated among the
    // upcoming rows.
    ASSERT_EQ(a.overdue_rows.size(), 1u);
    EXPECT_EQ(a.overdue_rows[0].delay, "1d");
    EXPECT_EQ(a.counts.upcoming_hatches, 3);
    EXPECT_EQ(a.counts.overdue, 1);
    // d8 raises no alert but is still one of the five clutches.
    EXPECT_EQ(a.clutches_total, 5);
}

TEST_F(AlertServiceTest, OnlyActivePairsWithoutOpenClutchGoIdle) {
    // Started today and without a clutch: it is still expected in the list, with its start date as
    // last activity, so the 90 days below don't hold for a pair that has no eggs.
    const auto today_pair = new_pair("new", "2025-06-10");
    const auto recent = new_pair("89");
    // From 2025-03-13 to 2025-06-10 is 89 days (18 + 30 + 31 + 10), one short of idle. The clutch
    // must be closed, because an open one keeps its pair out of the list.
    clutches().close_clutch(add_clutch(recent, {laid("2025-03-13")}));
    const auto idle = new_pair("90");
    // One day earlier makes 90 days, the first count that is listed.
    clutches().close_clutch(add_clutch(idle, {laid("2025-03-12")}));
    add_clutch(new_pair("open"), {laid()});
    pairs().terminate_pair(new_pair("ended"), "2025-02-01");

    const auto a = alerts();
    // Collected in the order the service gives, as the oldest last activity is expected first.
    std::vector<std::pair<std::int64_t, std::string>> rows;
    for (const auto& row : a.inactive_pair_rows) {
        rows.emplace_back(row.pair_id, row.last_activity);
    }
    // The fixture's own pair has no eggs at all and started on 2025-01-01.
    EXPECT_EQ(rows, (std::vector<std::pair<std::int64_t, std::string>>{
                        {pair_, "2025-01-01"}, {idle, "2025-03-12"}, {today_pair, "2025-06-10"}}));
    EXPECT_EQ(a.counts.inactive_pairs, 3);
}

TEST_F(AlertServiceTest, APoorRateNeedsFourEggsLessThanHalfBornAndAPairStillBreeding) {
    const auto poor = new_pair("poor");
    // One born of four eggs is 25%; the other three were due in January and count as lost although
    // the clutch is open.
    add_clutch(poor, {laid("2025-01-25"), laid(), laid(), laid()});
    // As poor, but ended: the pairs list the card opens shows the active pairs.
    const auto ended = new_pair("ended");
    clutches().close_clutch(add_clutch(ended, {laid("2025-01-25"), laid(), laid(), laid()}));
    pairs().terminate_pair(ended, "2025-02-01");
    // None of three is a worse rate than 25%, but three eggs are too few to be judged.
    add_clutch(new_pair("three"), {laid(), laid(), laid()});
    // Two of four is exactly 50%, which is not less than half.
    add_clutch(new_pair("half"), {laid("2025-01-25"), laid("2025-01-25"), laid(), laid()});
    // Four eggs, none born, but three of them still incubating: not judged yet.
    add_clutch(new_pair("incubating"), {laid(), incubating(), incubating(), incubating()});

    const auto a = alerts();
    ASSERT_EQ(a.low_success_pair_rows.size(), 1u);
    EXPECT_EQ(a.low_success_pair_rows[0].pair_id, poor);
    EXPECT_EQ(a.low_success_pair_rows[0].rate, "25.0%");
    EXPECT_EQ(a.low_success_pair_rows[0].eggs, 4);
    EXPECT_EQ(a.low_success_pair_rows[0].born, 1);
    EXPECT_EQ(a.counts.low_success_pairs, 1);
}

TEST_F(AlertServiceTest, RankingNamesBestAndWorstAmongPairsWithEggs) {
    auto a = alerts();
    EXPECT_FALSE(a.pro_stats.best_pair);
    EXPECT_FALSE(a.pro_stats.worst_pair);
    EXPECT_EQ(a.pro_stats.success_rate_total, 0.0);

    const auto breeding = new_pair("b");
    // Two born of three gives 66.7, rounded to one decimal.
    add_clutch(breeding, {laid("2025-01-25"), laid("2025-01-26"), laid()});
    // Eggs still incubating make no pair the best or the worst, and lose nothing.
    add_clutch(new_pair("incubating"), {incubating(), incubating()});
    a = alerts();
    ASSERT_TRUE(a.pro_stats.best_pair);
    ASSERT_TRUE(a.pro_stats.worst_pair);
    EXPECT_EQ(a.pro_stats.best_pair->pair_id, breeding);
    EXPECT_EQ(a.pro_stats.worst_pair->pair_id, breeding);
    EXPECT_DOUBLE_EQ(a.pro_stats.best_pair->success_rate, 66.7);
    EXPECT_EQ(a.pro_stats.best_pair->losses, 1);
    // The ranking also holds the incubating pair and the fixture's pair without eggs, though
    // neither can be best or worst.
    ASSERT_EQ(a.pro_stats.ranking_rows.size(), 3u);
    EXPECT_EQ(a.pro_stats.ranking_rows[0].pair_id, breeding);
    // The total counts the two awaited eggs, but the rate leaves them out: 2 / (5 - 2) is 66.7,
    // where 2 / 5 would be 40.
    EXPECT_EQ(a.pro_stats.eggs_total, 5);
    EXPECT_EQ(a.pro_stats.born_total, 2);
    EXPECT_EQ(a.pro_stats.losses_total, 1);
    EXPECT_DOUBLE_EQ(a.pro_stats.success_rate_total, 66.7);
    // The births of January still count as recent in June.
    EXPECT_EQ(a.pro_stats.recent_births, 2);
    EXPECT_EQ(a.pro_stats.active_clutches, 2);

    // One born of one is 100%, so the pair that was best and worst at once stays only the worst.
    const auto better = new_pair("c");
    add_clutch(better, {laid("2025-01-25")});
    a = alerts();
    EXPECT_EQ(a.pro_stats.best_pair->pair_id, better);
    EXPECT_EQ(a.pro_stats.worst_pair->pair_id, breeding);
}

TEST_F(AlertServiceTest, IncompleteBirdsAreCountedApartAndListedByWhatIsMissing) {
    for (int i = 1; i <= 10; ++i) {
        char name[16];
        // The zero padding makes name order the same as number order, which the rows below rely
        // on.
        std::snprintf(name, sizeof name, "Ave %02d", i);
        add_bird(name, "U", std::string("R-") + name);
    }
    add_bird("sem anilha", "M", "");
    add_bird("Nada", "U", "");
    BirdData sold;
    sold.name = "Vendida sem anilha";
    sold.status = "Vendida";
    sold.sale_price = "50";
    sold.sale_date = "2025-06-01";
    birds().create_bird(sold);

    const auto a = alerts();
    // The ten "Ave" birds and "Nada" lack a sex; "sem anilha" and "Nada" lack a ring. The sold
    // bird, also without a ring, adds to neither count.
    EXPECT_EQ(a.counts.missing_sex, 11);
    EXPECT_EQ(a.counts.missing_ring, 2);
    // Twelve birds are incomplete but the list stops at eight: the one lacking just its ring, then
    // Ave 01 to Ave 07. The counts above are not cut.
    ASSERT_EQ(a.incomplete_rows.size(), 8u);
    EXPECT_EQ(a.incomplete_rows[0].name, "sem anilha");
    EXPECT_EQ(a.incomplete_rows[0].missing, "Anilha");
    EXPECT_EQ(a.incomplete_rows[0].ring_number, "—");
    EXPECT_EQ(a.incomplete_rows[1].name, "Ave 01");
    EXPECT_EQ(a.incomplete_rows[1].missing, "Sexo");
    EXPECT_EQ(a.incomplete_rows[7].name, "Ave 07");
    // The fixture's two birds, the ten "Ave" and the two added after them.
    EXPECT_EQ(a.birds_total, 14);  // the sold bird is out of the stock
}

TEST_F(AlertServiceTest, YoungToCreateAreSummedOverClutches) {
    add_clutch(new_pair("two"), {hatched("2025-05-20", "Y-1"), hatched("2025-05-20", "Y-2")});
    // A kept and a sold young are still to be created like the others, since no bird has been
    // added with these rings.
    const auto three = add_clutch(
        new_pair("three"), {hatched("2025-05-20", "Y-3"), hatched("2025-05-20", "Y-4", "Retido"),
                            hatched("2025-05-20", "Y-5", "Vendido")});
    const auto a = alerts();
    EXPECT_EQ(a.counts.pending_creation, 5);
    ASSERT_EQ(a.pending_rows.size(), 2u);
    EXPECT_EQ(a.pending_rows[0].clutch_id, three);
    EXPECT_EQ(a.pending_rows[0].young, 3);
    EXPECT_EQ(a.pending_rows[0].situation, "Filhos elegíveis por criar");
}

TEST_F(AlertServiceTest, WithoutASpeciesEverythingIsEmpty) {
    // A hatch due today would show up if the fixture's species were asked for, so the empty result
    // comes from the missing species.
    add_clutch(pair_, {expected_on("2025-06-10")});
    const auto a = ctx().alert_service().get_dashboard_alerts(std::nullopt);
    EXPECT_EQ(a.summary, "Seleciona uma espécie para veres alertas e prioridades dessa criação.");
    EXPECT_EQ(a.counts.upcoming_hatches, 0);
    EXPECT_TRUE(a.upcoming_rows.empty());
    EXPECT_EQ(a.birds_total, 0);
    EXPECT_TRUE(a.pro_stats.ranking_rows.empty());
    // An id of 0 counts as no species chosen.
    EXPECT_EQ(ctx().alert_service().get_dashboard_alerts(0).summary, a.summary);
}

}  // namespace
}  // namespace plumaris
