// The figures over clutches as the program stores them: saved through the
// service from the form's eight egg rows, with eggs that never hatch and young
// registered or birds that die after their pair laid.
#include <gtest/gtest.h>

#include "clutch_fixture.h"
#include "domain/alerts/alert_service.h"
#include "domain/clutches/clutch_rules.h"

namespace plumaris::testing {
namespace {

class SavedClutchesTest : public ClutchServiceTest {
  protected:
    // The eight rows of the form: the given eggs, then empty rows.
    static std::vector<EggInput> form_rows(std::vector<EggInput> eggs) {
        eggs.resize(clutch_rules::EGG_SLOTS);
        return eggs;
    }
    static EggInput infertile(const std::string& expected, const std::string& egg_status) {
        return EggInput{
            .lay_date = "2025-05-01", .expected_hatch_date = expected, .egg_status = egg_status};
    }
    ReproductiveState state(std::int64_t pair_id) {
        return PairService::describe_reproductive_state(figures().get_pair_activity(pair_id), 1);
    }
    DashboardAlerts alerts() { return ctx().alert_service().get_dashboard_alerts(species_); }
};

TEST_F(SavedClutchesTest, APairAsksForNoYoungOnceTheyAreRegistered) {
    const auto clutch = add_clutch(
        pair_, form_rows({hatched("2025-05-19", "PT-Y1"), hatched("2025-05-20", "PT-Y2")}));
    EXPECT_EQ(state(pair_).label, "Com 2 por criar");

    clutches().create_birds_from_clutch(clutch);
    EXPECT_EQ(state(pair_).label, "Com nascimentos");
    EXPECT_EQ(figures().get_pair_activity(pair_).creatable_total, 2);  // the young still count
    // The same for every pair of the bulk read the pairs list and the overview use.
    EXPECT_EQ(figures().get_pair_activities({pair_}).at(pair_).active_pending_creation_total, 0);
}

TEST_F(SavedClutchesTest, AnEggThatWillNotHatchIsNoPendingHatch) {
    const auto pair_id = new_pair("inf");
    add_clutch(pair_id, form_rows({infertile("2025-05-19", "Não fecundado"),
                                   infertile("2025-05-19", "Vazio"), expected_on("2025-06-12")}));
    const auto activity = figures().get_pair_activity(pair_id);
    ASSERT_EQ(activity.upcoming_hatches.size(), 1u);
    EXPECT_EQ(activity.next_hatch_date, "2025-06-12");
    const auto a = alerts();
    EXPECT_EQ(a.counts.overdue, 0);
    EXPECT_EQ(a.counts.upcoming_hatches, 1);
}

TEST_F(SavedClutchesTest, AClutchInTheHistoryIsNeitherDueNorOverdue) {
    const auto late = add_clutch(pair_, form_rows({expected_on("2025-05-19")}));
    ASSERT_EQ(alerts().counts.overdue, 1);
    clutches().close_clutch(late);
    const auto a = alerts();
    EXPECT_EQ(a.counts.overdue, 0);
    EXPECT_TRUE(a.overdue_rows.empty());
    // Nor in the history tab, whose filters read the same figures.
    const auto closed = figures().get_clutch_list_metrics(*clutches().get_clutch(late));
    EXPECT_EQ(closed.next_hatch_date, "");
    EXPECT_FALSE(closed.days_to_hatch);
    EXPECT_EQ(closed.hatch_hint, "—");
    EXPECT_EQ(closed.visual_tag, "closed");
    add_clutch(pair_, form_rows({expected_on("2025-06-11")}));
    EXPECT_EQ(alerts().counts.upcoming_hatches, 1);
}

TEST_F(SavedClutchesTest, ABirdsHistoryCountsTheEggsThatHoldData) {
    for (const char* lay : {"2025-02-01", "2025-04-01"}) {
        const auto clutch = add_clutch(
            pair_,
            form_rows({hatched("2025-02-19", std::string("H-") + lay), expected_on("2025-06-20"),
                       EggInput{.lay_date = lay, .egg_status = "Não fecundado"}}),
            lay);
        clutches().close_clutch(clutch);
    }
    ASSERT_EQ(count("SELECT COUNT(*) FROM clutch_eggs"), 16);  // eight slots each
    const auto history = birds().get_reproduction_history(male_);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].clutches_total, 2);
    EXPECT_EQ(history[0].eggs_total, 6);
    EXPECT_EQ(history[0].born_total, 2);
}

TEST_F(SavedClutchesTest, APairWithAClutchNotClosedIsNeverIdle) {
    // A clutch begun today with no egg yet, and one whose eggs have all hatched
    // ("Eclodida", not closed): neither is "Em curso", both are open.
    const auto empty_today = new_pair("empty", "2024-01-01");
    add_clutch(empty_today, form_rows({}), "2025-06-10");
    const auto hatched_all = new_pair("done", "2024-01-01");
    add_clutch(hatched_all, form_rows({hatched("2025-01-19", "R-1")}), "2025-01-01");
    ASSERT_EQ(figures().get_pair_activity(hatched_all).open_clutches, 1);

    for (const auto& row : alerts().inactive_pair_rows) {
        EXPECT_NE(row.pair_id, empty_today);
        EXPECT_NE(row.pair_id, hatched_all);
    }
}

}  // namespace
}  // namespace plumaris::testing
