#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "demo/demo_aviary.h"
#include "demo/demo_legacy.h"
#include "demo/demo_season.h"
#include "domain/general/general_overview.h"
#include "store/database.h"
#include "support/shared_demo_aviary.h"
#include "support/test_support.h"
#include "util/clock.h"

namespace plumaris {
namespace {

// The demo aviary, written once more as another program keeps the same register:
// blank texts where this program stores nothing count exactly as nothing.
class GeneralOverviewShapeTest : public testing::SharedDemoAviaryTest {};

TEST_F(GeneralOverviewShapeTest, BlankTextsGiveTheSameDayCountsAsNothing) {
    const GeneralOverview before = ctx().general_service().read_general_overview();
    // The aviary has eggs in every one of the day's situations.
    EXPECT_GT(before.upcoming_hatches, 0);
    EXPECT_GT(before.overdue_eggs, 0);
    EXPECT_GT(before.eggs_to_check, 0);
    EXPECT_GT(before.hatches_today, 0);
    EXPECT_GT(before.pairs_at_risk, 0);

    ctx().db().transaction([](SQLite::Database& conn) {
        demo::blank_unset_texts(conn);
        demo::use_legacy_statuses(conn);
    });
    const GeneralOverview after = ctx().general_service().read_general_overview();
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
    const GeneralOverview before = ctx().general_service().read_general_overview(2026);
    ctx().db().transaction(
        [](SQLite::Database& conn) { demo::spread_money_over_years(conn, 2025); });
    const GeneralOverview after = ctx().general_service().read_general_overview(2026);
    EXPECT_EQ(after.years.front(), 2006);
    EXPECT_NEAR(after.carried_expenses, before.carried_expenses, 1e-6);
    EXPECT_NEAR(after.carried_revenues, before.carried_revenues, 1e-6);
    EXPECT_GT(ctx().general_service().read_general_overview(2006).expenses, 0);
}

// The register at the height of the season, in small: the shape the generator
// promises, and the page's day counts over it against plain SQL of our own.
class SeasonRegisterTest : public testing::ContextTest {
  protected:
    SeasonRegisterTest() {
        ctx().db().transaction(
            [&](SQLite::Database&) { demo::generate_season_register(ctx(), shape_, 7); });
    }

    std::int64_t count(const std::string& sql) {
        auto conn = ctx().db().connect();
        return conn->execAndGet(sql).getInt64();
    }

    // Today's julian day against an egg's date column, as the day counts take them.
    static std::string days_ago(const std::string& column) {
        return "(julianday('2025-06-10') - julianday(" + column + "))";
    }

    clock::FrozenClock frozen_{2025, 6, 10};
    demo::SeasonShape shape_{.species = 2,
                             .birds_per_species = 40,
                             .pairs_per_species = 12,
                             .active_pairs_per_species = 8,
                             .clutches_per_pair = 3,
                             .open_clutches = 7,
                             .money_entries_per_species = 60,
                             .money_years = 5};
};

TEST_F(SeasonRegisterTest, HasTheShapeItPromises) {
    EXPECT_EQ(count("SELECT COUNT(*) FROM collections"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM birds"), 80);
    // Every bird beyond the paired founders is a young registered from a clutch.
    EXPECT_EQ(count("SELECT COUNT(*) FROM bird_parents WHERE father_bird_id IS NOT NULL"),
              80 - 2 * 24);
    EXPECT_EQ(count("SELECT COUNT(*) FROM pairs"), 24);
    EXPECT_EQ(count("SELECT COUNT(*) FROM pairs WHERE is_active = 1"), 16);
    EXPECT_EQ(count("SELECT COUNT(*) FROM clutches"), 72);
    EXPECT_EQ(count("SELECT COUNT(*) FROM clutches c JOIN pairs p ON p.id = c.pair_id "
                    "WHERE c.is_closed = 0 AND p.is_active = 1"),
              7);
    // Eight slots a clutch; an empty one holds no value at all, never an empty text.
    EXPECT_EQ(count("SELECT COUNT(*) FROM clutch_eggs"), 72 * 8);
    EXPECT_GT(count("SELECT COUNT(*) FROM clutch_eggs WHERE lay_date IS NULL"), 72 * 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM clutch_eggs WHERE lay_date = '' OR egg_status = ''"), 0);
    // The open clutches' eggs are laid and none is checked yet; the others all are.
    EXPECT_EQ(count("SELECT COUNT(*) FROM clutch_eggs e JOIN clutches c ON c.id = e.clutch_id "
                    "WHERE e.lay_date IS NOT NULL AND (e.egg_status IS NULL) <> "
                    "(c.is_closed = 0)"),
              0);
    EXPECT_GE(count("SELECT COUNT(*) FROM clutch_eggs e JOIN clutches c ON c.id = e.clutch_id "
                    "WHERE c.is_closed = 0 AND e.lay_date IS NOT NULL"),
              7 * 5);
    EXPECT_EQ(count("SELECT (SELECT COUNT(*) FROM expenses) + (SELECT COUNT(*) FROM revenues)"),
              120);
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT expense_date d FROM expenses UNION ALL "
                    "SELECT revenue_date FROM revenues) WHERE d < '2021-01-01' OR d > "
                    "'2025-06-10'"),
              0);
}

TEST_F(SeasonRegisterTest, TheDayCountsAgreeWithPlainSql) {
    const std::string awaited =
        "e.expected_hatch_date <> '' AND coalesce(e.hatch_date, '') = '' AND "
        "coalesce(lower(e.bird_status), '') <> 'morreu' AND coalesce(lower(e.egg_status), '') "
        "NOT IN ('não fecundado', 'vazio') AND c.is_closed = 0";
    const std::string eggs = "FROM clutch_eggs e JOIN clutches c ON c.id = e.clutch_id WHERE ";
    const std::string unchecked = "coalesce(e.egg_status, '') = '' AND ";
    const GeneralOverview overview = ctx().general_service().read_general_overview();
    EXPECT_EQ(overview.birds, 80);
    EXPECT_EQ(overview.upcoming_hatches,
              count("SELECT COUNT(*) " + eggs + awaited + " AND " +
                    days_ago("e.expected_hatch_date") + " BETWEEN -7 AND 0"));
    EXPECT_EQ(overview.overdue_eggs, count("SELECT COUNT(*) " + eggs + awaited + " AND " +
                                           days_ago("e.expected_hatch_date") + " > 0"));
    EXPECT_EQ(overview.overdue_clutches,
              count("SELECT COUNT(DISTINCT c.id) " + eggs + awaited + " AND " +
                    days_ago("e.expected_hatch_date") + " > 0"));
    EXPECT_EQ(overview.hatches_today, count("SELECT COUNT(*) " + eggs + awaited +
                                            " AND e.expected_hatch_date = "
                                            "'2025-06-10'"));
    EXPECT_EQ(overview.eggs_to_check,
              count("SELECT COUNT(*) " + eggs + unchecked + "coalesce(e.hatch_date, '') = '' " +
                    "AND (" + days_ago("e.incubation_start") + " BETWEEN 5 AND 12 OR " +
                    days_ago("e.lay_date") + " BETWEEN 7 AND 14)"));
    EXPECT_EQ(overview.pairs_at_risk,
              count("SELECT COUNT(DISTINCT c.pair_id) " + eggs +
                    "c.pair_id IN (SELECT id FROM pairs WHERE is_active = 1) AND ((" + awaited +
                    " AND " + days_ago("e.expected_hatch_date") + " > 0) OR (c.is_closed = 0 AND " +
                    unchecked + "(" + days_ago("e.incubation_start") + " >= 10 OR " +
                    days_ago("e.lay_date") + " >= 12)))"));
    // The shape has eggs in each of the day's situations.
    EXPECT_GT(overview.upcoming_hatches, 0);
    EXPECT_GT(overview.overdue_eggs, 0);
    EXPECT_GT(overview.eggs_to_check, 0);
    EXPECT_GT(overview.pairs_at_risk, 0);
}

}  // namespace
}  // namespace plumaris
