/*
 * Generates the demo aviary through the program's services under a frozen clock and checks it from
 * three sides. The figures read in bulk must equal those read one by one, each species must fill
 * the dashboard, and the same options must give the same totals again. The tests that go through
 * the species make each one current before they ask the services about it.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/clock.h"
#include "demo/demo_aviary.h"
#include "services/alert_service.h"
#include "services/clutch_service.h"
#include "services/collection_service.h"
#include "services/pair_service.h"
#include "support/test_support.h"

namespace plumaris {
namespace {

class DemoAviaryTest : public testing::ContextTest {
  protected:
    // Members are initialised before this body runs, so the clock already stands at 10 June 2025
    // when the dates are generated. Without that the alerts checked below would depend on the day
    // of the run.
    DemoAviaryTest() { totals_ = demo::generate_demo_aviary(ctx(), demo::DemoOptions{}); }

    clock::FrozenClock frozen_{2025, 6, 10};
    demo::DemoTotals totals_;
};

TEST_F(DemoAviaryTest, BulkFiguresEqualThePerItemOnes) {
    ClutchService& clutches = *ctx().clutch_service;
    for (const auto& species : ctx().collection_service->list_collections()) {
        ctx().set_current_collection(*species.id);
        const auto listed = clutches.list_clutches();
        const auto bulk = clutches.get_clutch_list_metrics(listed);
        // Must stop the test on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(bulk.size(), listed.size());
        for (std::size_t i = 0; i < listed.size(); ++i) {
            EXPECT_EQ(bulk[i], clutches.get_clutch_list_metrics(listed[i]))
                << species.name << " clutch " << *listed[i].id;
        }

        std::vector<std::int64_t> pair_ids;
        for (const auto& pair : ctx().pair_service->list_pairs()) {
            pair_ids.push_back(*pair.id);
        }
        const auto activities = clutches.get_pair_activities(pair_ids);
        for (std::int64_t id : pair_ids) {
            EXPECT_EQ(activities.at(id), clutches.get_pair_activity(id))
                << species.name << " pair " << id;
        }
    }
}

TEST_F(DemoAviaryTest, EverySpeciesGivesTheDashboardSomethingToShow) {
    EXPECT_EQ(totals_.species, 4);
    EXPECT_GT(totals_.birds, 200);
    EXPECT_LT(totals_.birds, 1000);
    for (const auto& species : ctx().collection_service->list_collections()) {
        ctx().set_current_collection(*species.id);
        const auto a = AlertService(ctx()).get_dashboard_alerts(species.id);
        // A set, since several rows can carry the same hint and only its presence matters.
        std::set<std::string> hints;
        for (const auto& row : a.upcoming_rows) {
            hints.insert(row.detail);
        }
        EXPECT_TRUE(hints.count("Hoje") && hints.count("Amanhã")) << species.name;
        EXPECT_GT(a.counts.overdue, 0) << species.name;
        EXPECT_GT(a.counts.pending_creation, 0) << species.name;
        EXPECT_GT(a.counts.missing_sex, 0) << species.name;
        EXPECT_GT(a.pro_stats.recent_births, 0) << species.name;
        ASSERT_TRUE(a.pro_stats.best_pair) << species.name;
    }
}

TEST_F(DemoAviaryTest, TheSameSeedGivesTheSameAviary) {
    testing::TempDir other;
    const auto again = demo::write_demo_database(other.path() / "again.db", demo::DemoOptions{});
    EXPECT_EQ(again.birds, totals_.birds);
    EXPECT_EQ(again.clutches, totals_.clutches);
    EXPECT_EQ(again.expenses, totals_.expenses);
    EXPECT_EQ(again.revenues, totals_.revenues);
    // The file from the first call is still there, and a second call must refuse it instead of
    // writing over it.
    EXPECT_THROW(demo::write_demo_database(other.path() / "again.db", demo::DemoOptions{}),
                 std::runtime_error);
}

}  // namespace
}  // namespace plumaris
