/*
 * Checks the row order of the dashboard's alert tables and of the pair ranking. Each test writes
 * pairs, clutches or birds through the fixture, fetches the alerts for the species and compares
 * ids or texts in order. Many records tie on purpose, so that the tie-break decides. The fixture's
 * own pair also turns up among the idle pairs and in the ranking.
 */
#include <gtest/gtest.h>

#include "clutch_fixture.h"
#include "domain/alerts/alert_service.h"

namespace plumaris {
namespace {

// The orders of the alert tables and of the ranking. Records are written so that
// the newest-first order of the lists differs from the order each table must show.
class AlertOrderTest : public testing::ClutchServiceTest {
  protected:
    // A clutch of `eggs` counted eggs of which the first `born` hatched.
    std::int64_t clutch_with(std::int64_t pair, int eggs, int born) {
        std::vector<EggInput> list;
        for (int i = 0; i < eggs; ++i) {
            list.push_back(
                EggInput{.lay_date = "2025-01-05", .hatch_date = i < born ? "2025-01-25" : ""});
        }
        return add_clutch(pair, list);
    }

    // Call it after the last write: a result taken earlier does not show later records.
    DashboardAlerts alerts() { return ctx().alert_service().get_dashboard_alerts(species_); }
};

TEST_F(AlertOrderTest, ClutchRowsLongestOverdueFirstAndEqualYoungByClutchId) {
    // A delay of "5d" for an expected date of 2025-06-05 puts today at 2025-06-10, so the other
    // clutch is one day late.
    const auto five_late = add_clutch(new_pair("a"), {expected_on("2025-06-05")});
    const auto one_late = add_clutch(new_pair("b"), {expected_on("2025-06-09")});
    // Two young each make these rows equal, leaving the clutch id to decide.
    const auto first_two =
        add_clutch(new_pair("c"), {hatched("2025-05-20", "Y-1"), hatched("2025-05-20", "Y-2")});
    const auto second_two =
        add_clutch(new_pair("d"), {hatched("2025-05-20", "Y-3"), hatched("2025-05-20", "Y-4")});

    const auto a = alerts();
    ASSERT_EQ(a.overdue_rows.size(), 2u);
    EXPECT_EQ(a.overdue_rows[0].clutch_id, five_late);
    EXPECT_EQ(a.overdue_rows[0].delay, "5d");
    EXPECT_EQ(a.overdue_rows[1].clutch_id, one_late);
    ASSERT_EQ(a.pending_rows.size(), 2u);
    EXPECT_EQ(a.pending_rows[0].clutch_id, first_two);
    EXPECT_EQ(a.pending_rows[1].clutch_id, second_two);
}

TEST_F(AlertOrderTest, IdlePairsByLastActivityWithUndatedOnesLast) {
    // An empty start and no clutches give this pair no activity date; it is shown as a dash and
    // sorted behind the dated ones.
    const auto undated = new_pair("sem data", "");
    const auto later = new_pair("later", "2025-02-01");
    // Both start on the same day, so the lower id, that of the pair made first, goes ahead.
    const auto tie_low = new_pair("tie low", "2025-01-10");
    const auto tie_high = new_pair("tie high", "2025-01-10");

    std::vector<std::pair<std::int64_t, std::string>> rows;
    for (const auto& row : alerts().inactive_pair_rows) {
        rows.emplace_back(row.pair_id, row.start_date + " " + row.last_activity);
    }
    // The fixture's own pair started on 2025-01-01 and has no eggs either.
    EXPECT_EQ(rows, (std::vector<std::pair<std::int64_t, std::string>>{
                        {pair_, "2025-01-01 2025-01-01"},
                        {tie_low, "2025-01-10 2025-01-10"},
                        {tie_high, "2025-01-10 2025-01-10"},
                        {later, "2025-02-01 2025-02-01"},
                        {undated, "— —"},
                    }));
}

TEST_F(AlertOrderTest, IncompleteBirdsByMissingTextThenNameIgnoringCase) {
    // A byte comparison would put Beta before alfa; ignoring case reverses that. Gama lacks both
    // sex and ring, and its longer text sorts after plain "Sexo".
    add_bird("alfa", "U", "R-alfa");
    add_bird("Beta", "U", "R-beta");
    add_bird("Gama", "U", "");
    add_bird("Delta", "F", "");

    std::vector<std::string> rows;
    for (const auto& row : alerts().incomplete_rows) {
        rows.push_back(row.missing + ": " + row.name);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"Anilha: Delta", "Sexo: alfa", "Sexo: Beta",
                                              "Sexo / Anilha: Gama"}));
}

TEST_F(AlertOrderTest, RatesRankBestAndWorstWithTheirTieBreaks) {
    // The rates are 1 of 4, 2 of 4, 4 of 8, 2 of 8 and 0 of 4, so two pairs tie at 25% and two at
    // 50%.
    const auto quarter_small = new_pair("q4");
    clutch_with(quarter_small, 4, 1);
    const auto half_small = new_pair("h4");
    clutch_with(half_small, 4, 2);
    const auto half_large = new_pair("h8");
    clutch_with(half_large, 8, 4);
    const auto quarter_large = new_pair("q8");
    clutch_with(quarter_large, 8, 2);
    const auto none_born = new_pair("z4");
    clutch_with(none_born, 4, 0);

    const auto a = alerts();
    std::vector<std::int64_t> poor;
    for (const auto& row : a.low_success_pair_rows) {
        poor.push_back(row.pair_id);
    }
    // At equal rates the pair with more eggs leads: q8 lost 6, q4 lost 3. The pairs at 50% do not
    // count as poor.
    EXPECT_EQ(poor, (std::vector<std::int64_t>{none_born, quarter_large, quarter_small}));

    std::vector<std::int64_t> ranking;
    for (const auto& row : a.pro_stats.ranking_rows) {
        ranking.push_back(row.pair_id);
    }
    // The fixture's pair has no eggs: after the pair with eggs and none born.
    EXPECT_EQ(ranking, (std::vector<std::int64_t>{half_large, half_small, quarter_large,
                                                  quarter_small, none_born, pair_}));
    ASSERT_TRUE(a.pro_stats.best_pair);
    ASSERT_TRUE(a.pro_stats.worst_pair);
    EXPECT_EQ(a.pro_stats.best_pair->pair_id, half_large);
    // The fixture's pair is last in the ranking but has no eggs, so it is not taken as the worst.
    EXPECT_EQ(a.pro_stats.worst_pair->pair_id, none_born);
    // Eggs minus born for each pair in the order created, 19 in all.
    EXPECT_EQ(a.pro_stats.losses_total, 3 + 2 + 4 + 6 + 4);
    // The rate is taken over all eggs together and rounded to one decimal; the mean of the five
    // pairs' rates would be 30.
    EXPECT_DOUBLE_EQ(a.pro_stats.success_rate_total, 32.1);  // 9 of 28
}

TEST_F(AlertOrderTest, WorstPairAmongEqualRatesIsTheOneWithFewerBorn) {
    const auto quarter_small = new_pair("q4");
    clutch_with(quarter_small, 4, 1);
    const auto quarter_large = new_pair("q8");
    clutch_with(quarter_large, 8, 2);
    const auto a = alerts();
    ASSERT_TRUE(a.pro_stats.worst_pair);
    // Both rates are 25%: q4 with 1 born is the worst and q8 with 2 the best, whereas the
    // low-success table puts q8 first.
    EXPECT_EQ(a.pro_stats.worst_pair->pair_id, quarter_small);
    EXPECT_EQ(a.pro_stats.best_pair->pair_id, quarter_large);
}

}  // namespace
}  // namespace plumaris
