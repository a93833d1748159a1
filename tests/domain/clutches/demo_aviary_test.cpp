/*
 * Uses a generated demo aviary as a large sample to test the breeding figures and the generator
 * itself. The first half compares bulk reads with the same figures fetched one by one, for each
 * species and pair. The rest checks that the data gives the dashboard something to show, stays
 * plausible, and comes out the same on each run. Services answer for the current species only, so
 * the loops select one before reading; the plausibility checks query the database file directly
 * and cover all species at once.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "demo/demo_aviary.h"
#include "domain/alerts/alert_service.h"
#include "domain/clutches/breeding_figures.h"
#include "domain/clutches/clutch_figures.h"
#include "domain/clutches/clutch_service.h"
#include "domain/collections/collection_service.h"
#include "domain/pairs/pair_service.h"
#include "support/shared_demo_aviary.h"

namespace plumaris {
namespace {

class DemoAviaryTest : public testing::SharedDemoAviaryTest {};

TEST_F(DemoAviaryTest, BulkFiguresEqualThePerItemOnes) {
    ClutchService& clutches = ctx().clutch_service();
    BreedingFigures& figures = ctx().breeding_figures();
    for (const auto& species : ctx().collection_service().list_collections()) {
        // Must come before any read in this round, since the lists and figures below follow the
        // current species.
        ctx().set_current_collection(*species.id);
        const auto listed = clutches.list_clutches();
        const auto bulk = figures.get_clutch_list_metrics(listed);
        const auto rows = figures.list_clutches_with_metrics();
        // Both sizes are settled first because the loop pairs the three lists by index. That also
        // makes their order part of what is tested.
        ASSERT_EQ(bulk.size(), listed.size());
        ASSERT_EQ(rows.size(), listed.size());
        for (std::size_t i = 0; i < listed.size(); ++i) {
            // The single-clutch figure is the reference; both bulk reads have to equal it.
            const auto one = figures.get_clutch_list_metrics(listed[i]);
            EXPECT_EQ(bulk[i], one) << species.name << " clutch " << *listed[i].id;
            EXPECT_EQ(rows[i].metrics, one) << species.name << " clutch " << *listed[i].id;
            EXPECT_EQ(rows[i].clutch.id, listed[i].id);
            EXPECT_EQ(rows[i].clutch.reg_number, listed[i].reg_number);
            EXPECT_EQ(rows[i].clutch.male_name, listed[i].male_name);
            EXPECT_EQ(rows[i].clutch.female_name, listed[i].female_name);
        }

        std::vector<std::int64_t> pair_ids;
        for (const auto& pair : ctx().pair_service().list_pairs()) {
            pair_ids.push_back(*pair.id);
        }
        const auto activities = figures.get_pair_activities(pair_ids);
        // The overview carries shorter totals than the full activity, so they are compared field
        // by field instead of as a whole.
        const auto overview = figures.get_breeding_overview(pair_ids);
        for (std::int64_t id : pair_ids) {
            const auto one = figures.get_pair_activity(id);
            EXPECT_EQ(activities.at(id), one) << species.name << " pair " << id;
            const PairTotals& totals = overview.totals.at(id);
            EXPECT_EQ(totals.clutches_total, one.clutches_total) << species.name << " pair " << id;
            EXPECT_EQ(totals.eggs_total, one.eggs_total);
            EXPECT_EQ(totals.born_total, one.born_total);
            EXPECT_EQ(totals.creatable_total, one.creatable_total);
            EXPECT_EQ(totals.open_clutches, one.open_clutches);
            EXPECT_EQ(totals.last_clutch_date, one.last_clutch_date);
            EXPECT_EQ(totals.last_birth_date, one.last_birth_date);
            // The totals keep just the number of recent births, where the activity holds the list.
            EXPECT_EQ(totals.recent_births, static_cast<int>(one.recent_births.size()));
        }
        ASSERT_EQ(overview.clutches.size(), listed.size());
        for (std::size_t i = 0; i < listed.size(); ++i) {
            EXPECT_EQ(overview.clutches[i].metrics, bulk[i]);
        }
        // Filtered the same way as list_clutches.
        std::vector<std::int64_t> expected_ids, filtered_ids;
        // Takes the last pair, so each species needs at least one. Ids are compared in order,
        // which catches a different sorting as well as a different filter.
        for (const auto& clutch : clutches.list_clutches("1", pair_ids.back())) {
            expected_ids.push_back(*clutch.id);
        }
        for (const auto& row : figures.list_clutches_with_metrics("1", pair_ids.back())) {
            filtered_ids.push_back(*row.clutch.id);
        }
        EXPECT_EQ(filtered_ids, expected_ids);
    }
}

// The eggs of a clutch that hold data, with what the reproduction overview reads of them.
std::vector<std::tuple<int, std::string, std::string>> eggs_with_data(const Clutch& clutch) {
    std::vector<std::tuple<int, std::string, std::string>> eggs;
    for (const auto& egg : clutch.eggs) {
        // Wraps a single egg in an otherwise empty clutch, so the summary's egg count says whether
        // that egg holds data. This uses the rule of the figures themselves instead of a second
        // copy that could drift from it.
        Clutch one;
        one.eggs = {egg};
        if (clutch_figures::summary(one).eggs > 0) {
            eggs.emplace_back(egg.egg_no, egg.hatch_date, egg.egg_status);
        }
    }
    return eggs;
}

TEST_F(DemoAviaryTest, PairBreedingEqualsThePerItemReads) {
    ClutchService& clutches = ctx().clutch_service();
    BreedingFigures& figures = ctx().breeding_figures();
    for (const auto& species : ctx().collection_service().list_collections()) {
        ctx().set_current_collection(*species.id);
        std::vector<std::int64_t> pair_ids;
        for (const auto& pair : ctx().pair_service().list_pairs()) {
            pair_ids.push_back(*pair.id);
        }
        const auto breeding = figures.get_pair_breeding(pair_ids);
        // One entry for each pair asked for, including a pair that has no clutches.
        ASSERT_EQ(breeding.size(), pair_ids.size());
        for (std::int64_t id : pair_ids) {
            const PairBreeding& pair = breeding.at(id);
            EXPECT_EQ(pair.activity, figures.get_pair_activity(id)) << species.name << " " << id;
            const auto listed = clutches.list_clutches("", id);
            ASSERT_EQ(pair.clutches.size(), listed.size()) << species.name << " pair " << id;
            for (std::size_t i = 0; i < listed.size(); ++i) {
                const Clutch& read = pair.clutches[i];
                // The list supplies the ids and the order; the full clutch is read again by id as
                // the reference for the eggs.
                const auto whole = clutches.get_clutch(*listed[i].id);
                ASSERT_TRUE(whole);
                EXPECT_EQ(read.id, whole->id);
                EXPECT_EQ(read.lay_date, whole->lay_date);
                EXPECT_EQ(read.is_closed, whole->is_closed);
                // Only eggs with data are compared, so the bulk read is free to leave out empty
                // slots.
                EXPECT_EQ(eggs_with_data(read), eggs_with_data(*whole)) << "clutch " << *read.id;
            }
        }
    }
    // Only the pairs asked for.
    EXPECT_TRUE(figures.get_pair_breeding({}).empty());
}

TEST_F(DemoAviaryTest, EverySpeciesGivesTheDashboardSomethingToShow) {
    EXPECT_EQ(totals().species, 4);
    // Wide bounds rather than an exact number, so that small changes to the generated data do not
    // break the test.
    EXPECT_GT(totals().birds, 200);
    EXPECT_LT(totals().birds, 1000);
    for (const auto& species : ctx().collection_service().list_collections()) {
        ctx().set_current_collection(*species.id);
        const auto a = ctx().alert_service().get_dashboard_alerts(species.id);
        // Gathers the hints of the upcoming rows. Each species needs an egg due today ("Hoje") and
        // one due tomorrow ("Amanhã").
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

// What the clutch form would refuse, or a breeder would not write, never appears.
TEST_F(DemoAviaryTest, HoldsOnlyWhatABreederCouldHaveEntered) {
    // Reads the file past the services, so one query covers every species without selecting any.
    const auto count = [&](const std::string& sql) {
        return testing::query_int(paths_.DB_PATH, sql);
    };
    EXPECT_EQ(count("SELECT COUNT(*) FROM clutch_eggs WHERE lower(bird_status) IN ('nasceu', "
                    "'vendido') AND ring_number IS NULL"),
              0);
    // Dates written as year, month and day compare correctly as text. Rows where either date is
    // NULL drop out, because such a comparison is never true in SQL.
    EXPECT_EQ(count("SELECT COUNT(*) FROM clutch_eggs WHERE hatch_date < expected_hatch_date"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM clutch_eggs WHERE lower(bird_status) IN ('nasceu', "
                    "'retido', 'vendido') AND lower(egg_status) IN ('vazio', 'não fecundado')"),
              0);
    // A bird bred here and kept for breeding shows one colour, not its parents' two.
    EXPECT_EQ(count("SELECT COUNT(*) FROM birds WHERE mutation_visual LIKE '% × % × %'"), 0);
    // Counts species without an inactive pair; none may be left, so each has at least one to show.
    EXPECT_EQ(count("SELECT COUNT(*) FROM collections c WHERE NOT EXISTS (SELECT 1 FROM pairs p "
                    "WHERE p.collection_id = c.id AND p.is_active = 0)"),
              0);
}

// The aviary holds eggs that will never hatch and whose young's column was left
// empty; none of them keeps a clutch due or overdue, and a pair asks for exactly
// the young its clutches still have to register.
TEST_F(DemoAviaryTest, FiguresLookOnlyAtWhatIsStillToHappen) {
    // Makes sure such eggs are present at all. Without them the checks below would pass while
    // proving nothing.
    ASSERT_GT(testing::query_int(paths_.DB_PATH,
                                 "SELECT COUNT(*) FROM clutch_eggs WHERE egg_status IN ('Não "
                                 "fecundado', 'Vazio') AND bird_status IS NULL AND "
                                 "expected_hatch_date < '2025-06-10' AND hatch_date IS NULL"),
              0);
    BreedingFigures& figures = ctx().breeding_figures();
    for (const auto& species : ctx().collection_service().list_collections()) {
        ctx().set_current_collection(*species.id);
        const auto a = ctx().alert_service().get_dashboard_alerts(species.id);
        for (const auto& row : a.overdue_rows) {
            const auto clutch = ctx().clutch_service().get_clutch(row.clutch_id);
            ASSERT_TRUE(clutch);
            EXPECT_EQ(clutch->is_closed, 0) << species.name << " clutch " << row.clutch_id;
            // A row is justified if at least one egg is expected on the date it shows, has not
            // hatched, did not die and is neither infertile nor empty.
            bool awaited = false;
            for (const auto& egg : clutch->eggs) {
                awaited =
                    awaited || (egg.expected_hatch_date == row.next_hatch_date &&
                                egg.hatch_date.empty() && egg.bird_status != "Morreu" &&
                                egg.egg_status != "Não fecundado" && egg.egg_status != "Vazio");
            }
            EXPECT_TRUE(awaited) << species.name << " clutch " << row.clutch_id;
        }
        // Adds up the young still to register for each pair, leaving closed clutches out. A pair
        // without an open clutch is never entered here, and the lookup below then gives zero.
        std::map<std::int64_t, int> to_register;
        for (const auto& listed : figures.list_clutches_with_metrics()) {
            if (listed.clutch.is_closed != 1) {
                to_register[*listed.clutch.pair_id] += listed.metrics.pending_creation;
            }
        }
        for (const auto& pair : ctx().pair_service().list_pairs()) {
            const auto activity = figures.get_pair_activity(*pair.id);
            // A missing total becomes -1, which no sum of counts can equal, so it fails instead of
            // passing as zero.
            EXPECT_EQ(activity.active_pending_creation_total.value_or(-1), to_register[*pair.id])
                << species.name << " pair " << *pair.id;
        }
    }
}

TEST_F(DemoAviaryTest, TheSameSeedGivesTheSameAviary) {
    testing::TempDir other;
    // Written to a new file with default options, so the two aviaries share nothing but the
    // generator. The comparison covers the totals, not each row.
    const auto again = demo::write_demo_database(other.path() / "again.db", demo::DemoOptions{});
    EXPECT_EQ(again.birds, totals().birds);
    EXPECT_EQ(again.clutches, totals().clutches);
    EXPECT_EQ(again.expenses, totals().expenses);
    EXPECT_EQ(again.revenues, totals().revenues);
    // The file exists by now, and writing a demo over it must throw.
    EXPECT_THROW(demo::write_demo_database(other.path() / "again.db", demo::DemoOptions{}),
                 std::runtime_error);
}

}  // namespace
}  // namespace plumaris
