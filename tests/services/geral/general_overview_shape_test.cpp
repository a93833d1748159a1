#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/database.h"
#include "demo/demo_aviary.h"
#include "demo/demo_legacy.h"
#include "services/general_overview.h"
#include "support/test_support.h"

namespace plumaris {
namespace {

// The demo aviary, written once more as another program keeps the same register:
// blank texts where this program stores nothing count exactly as nothing.
class GeneralOverviewShapeTest : public testing::ContextTest {
  protected:
    GeneralOverviewShapeTest() { demo::generate_demo_aviary(ctx(), demo::DemoOptions{}); }

    clock::FrozenClock frozen_{2025, 6, 10};
};

TEST_F(GeneralOverviewShapeTest, BlankTextsGiveTheSameDayCountsAsNothing) {
    const GeneralOverview before = read_general_overview(*ctx().db);
    // The aviary has eggs in every one of the day's situations.
    EXPECT_GT(before.upcoming_hatches, 0);
    EXPECT_GT(before.overdue_eggs, 0);
    EXPECT_GT(before.eggs_to_check, 0);
    EXPECT_GT(before.hatches_today, 0);
    EXPECT_GT(before.pairs_at_risk, 0);

    ctx().db->transaction([](SQLite::Database& conn) {
        demo::blank_unset_texts(conn);
        demo::use_legacy_statuses(conn);
    });
    const GeneralOverview after = read_general_overview(*ctx().db);
    EXPECT_EQ(after.birds, before.birds);
    EXPECT_EQ(after.upcoming_hatches, before.upcoming_hatches);
    EXPECT_EQ(after.overdue_eggs, before.overdue_eggs);
    EXPECT_EQ(after.eggs_to_check, before.eggs_to_check);
    EXPECT_EQ(after.hatches_today, before.hatches_today);
    EXPECT_EQ(after.pairs_at_risk, before.pairs_at_risk);
    EXPECT_DOUBLE_EQ(after.expenses, before.expenses);
    EXPECT_DOUBLE_EQ(after.revenues, before.revenues);
    EXPECT_EQ(after.years, before.years);
}

TEST_F(GeneralOverviewShapeTest, MoneySpreadOverTwentyYearsKeepsEveryEntry) {
    // Every entry lies before 2026, so the money carried into 2026 is all of it.
    const GeneralOverview before = read_general_overview(*ctx().db, 2026);
    ctx().db->transaction(
        [](SQLite::Database& conn) { demo::spread_money_over_years(conn, 2025); });
    const GeneralOverview after = read_general_overview(*ctx().db, 2026);
    EXPECT_EQ(after.years.front(), 2006);
    EXPECT_NEAR(after.carried_expenses, before.carried_expenses, 1e-6);
    EXPECT_NEAR(after.carried_revenues, before.carried_revenues, 1e-6);
    EXPECT_GT(read_general_overview(*ctx().db, 2006).expenses, 0);
}

}  // namespace
}  // namespace plumaris
