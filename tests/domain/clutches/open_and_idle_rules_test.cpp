// The meaning of an open clutch and the rule of an idle pair, as every count,
// list and button reads them: whatever path a screen takes to its figures, each
// kind of clutch or pair gives the same answer.
#include <gtest/gtest.h>

#include <set>

#include "clutch_fixture.h"
#include "domain/alerts/alert_service.h"
#include "domain/alerts/pair_alert_rules.h"
#include "domain/clutches/clutch_figures.h"
#include "domain/clutches/clutch_rules.h"
#include "store/events.h"

namespace plumaris::testing {
namespace {

class OpenAndIdleRulesTest : public ClutchServiceTest {
  protected:
    DashboardAlerts alerts() { return ctx().alert_service().get_dashboard_alerts(species_); }
    void set_recorded(std::int64_t clutch_id, const std::string& when) {
        ctx().db().transaction([&](SQLite::Database& conn) {
            SQLite::Statement update(conn, "UPDATE clutches SET created_at = ? WHERE id = ?");
            update.bind(1, when);
            update.bind(2, clutch_id);
            update.exec();
        });
    }
};

TEST_F(OpenAndIdleRulesTest, AClutchIsOpenUntilClosedForEveryCountListAndButton) {
    struct Case {
        const char* what;
        std::vector<EggInput> eggs;
        bool close;
        bool reopen;
        bool open;
        const char* status;
    };
    const std::vector<Case> cases{
        {"just recorded, no egg", {}, false, false, true, "Vazia"},
        {"eggs incubating", {expected_on("2025-06-12")}, false, false, true, "Em curso"},
        {"every egg hatched", {hatched("2025-05-19", "PT-H1")}, false, false, true, "Eclodida"},
        {"closed", {hatched("2025-05-19", "PT-C1")}, true, false, false, "Histórico"},
        {"closed, then saved open", {expected_on("2025-06-12")}, true, true, true, "Em curso"},
    };
    std::vector<std::int64_t> pair_ids;
    int open_count = 0;
    for (const auto& c : cases) {
        const auto pair = new_pair(c.what);
        pair_ids.push_back(pair);
        const auto clutch = add_clutch(pair, c.eggs);
        if (c.close) {
            clutches().close_clutch(clutch);
        }
        if (c.reopen) {
            clutches().update_clutch(clutch, input(pair, c.eggs));
        }
        open_count += c.open ? 1 : 0;

        const auto listed = figures().list_clutches_with_metrics("", pair);
        ASSERT_EQ(listed.size(), 1u) << c.what;
        EXPECT_EQ(clutch_rules::is_open(listed[0].clutch), c.open) << c.what;
        EXPECT_EQ(listed[0].metrics.status, c.status) << c.what;
        EXPECT_EQ(listed[0].metrics.visual_tag == "closed", !c.open) << c.what;
        // The one-row test of the pair screens' buttons, in SQL.
        EXPECT_EQ(clutches().has_open_clutch(pair), c.open) << c.what;
        // "Posturas em curso" of the pair sheet and of the state description.
        EXPECT_EQ(figures().get_pair_activity(pair).open_clutches, c.open ? 1 : 0) << c.what;
        EXPECT_EQ(figures().get_pair_activities({pair}).at(pair).open_clutches, c.open ? 1 : 0)
            << c.what;
        // One open clutch per pair.
        if (c.open) {
            EXPECT_THROW(clutches().create_clutch(input(pair)), ValidationError) << c.what;
        } else {
            EXPECT_NO_THROW(clutches().create_clutch(input(pair))) << c.what;
        }
    }
    // "Fechada" never labels a clutch: the history is "Histórico".
    for (const auto& listed : figures().list_clutches_with_metrics()) {
        EXPECT_NE(listed.metrics.status, "Fechada");
    }
    // The dashboard's "Posturas ativas" counts the same clutches, the closed
    // case's new clutch included.
    const auto a = alerts();
    EXPECT_EQ(a.pro_stats.active_clutches, open_count + 1);
    for (const auto& row : a.pro_stats.ranking_rows) {
        // Each case's pair now has one open clutch; the fixture's pair has none.
        EXPECT_EQ(row.open_clutches, row.pair_id == pair_ ? 0 : 1) << row.pair_label;
    }
}

TEST_F(OpenAndIdleRulesTest, OneIdleRuleForTheDashboardAndThePairsReads) {
    // Today is 2025-06-10: the idle window reaches back to 2025-03-12.
    enum class Clutched { none, open, closed };
    struct Case {
        const char* what;
        std::string start;
        Clutched clutch;
        std::vector<EggInput> eggs;
        std::string lay;
        std::string recorded;  // the clutch's created_at, when not the real moment
        bool ended;
        bool idle;
    };
    const auto egg = [](const std::string& lay, const std::string& hatch = "") {
        return EggInput{.lay_date = lay, .hatch_date = hatch};
    };
    using enum Clutched;
    const std::vector<Case> cases{
        {"formed today, no clutch", "2025-06-10", none, {}, "", "", false, true},
        {"closed clutch 90 days ago",
         "2024-01-01",
         closed,
         {egg("2025-03-12")},
         "2025-03-12",
         "",
         false,
         true},
        {"closed clutch 89 days ago",
         "2024-01-01",
         closed,
         {egg("2025-03-13")},
         "2025-03-13",
         "",
         false,
         false},
        {"a birth 95 days ago",
         "2024-01-01",
         closed,
         {egg("2025-02-15", "2025-03-07")},
         "2025-02-15",
         "",
         false,
         true},
        {"open clutch recorded now, nothing in it", "2024-01-01", open, {}, "", "", false, false},
        {"open clutch recorded 120 days ago, never filled",
         "2024-01-01",
         open,
         {},
         "",
         "2025-02-10 09:00:00",
         false,
         true},
        {"open clutch laid 100 days ago, nothing hatched",
         "2024-01-01",
         open,
         {egg("2025-03-02")},
         "2025-03-02",
         "",
         false,
         true},
        {"open clutch laid 100 days ago, a hatch 30 days ago",
         "2024-01-01",
         open,
         {egg("2025-03-02"), egg("2025-03-02", "2025-05-11")},
         "2025-03-02",
         "",
         false,
         false},
        {"open clutch laid 100 days ago, an egg laid 20 days ago",
         "2024-01-01",
         open,
         {egg("2025-03-02"), egg("2025-05-21")},
         "2025-03-02",
         "",
         false,
         false},
        {"open clutch laid ahead of today",
         "2024-01-01",
         open,
         {egg("2025-06-20")},
         "2025-06-20",
         "",
         false,
         false},
        {"eggs without a single date",
         "",
         closed,
         {EggInput{.egg_status = "Fecundado"}},
         "",
         "",
         false,
         true},
        {"ended, nothing since", "2024-01-01", none, {}, "", "", true, false},
    };
    std::set<std::int64_t> expected{pair_};  // the fixture's pair: no clutch at all
    std::vector<std::int64_t> ids{pair_};
    for (const auto& c : cases) {
        const auto pair = new_pair(c.what, c.start);
        ids.push_back(pair);
        if (c.idle) {
            expected.insert(pair);
        }
        if (c.clutch != none) {
            const auto clutch = add_clutch(pair, c.eggs, c.lay);
            if (!c.recorded.empty()) {
                set_recorded(clutch, c.recorded);
            }
            if (c.clutch == closed) {
                clutches().close_clutch(clutch);
            }
        }
        if (c.ended) {
            pairs().terminate_pair(pair, "2025-06-01");
        }
    }

    const auto a = alerts();
    std::set<std::int64_t> dashboard;
    for (const auto& row : a.inactive_pair_rows) {
        dashboard.insert(row.pair_id);
    }
    EXPECT_EQ(a.counts.inactive_pairs, static_cast<int>(expected.size()));
    ASSERT_LE(expected.size(), 8u);  // every idle pair is in the table
    EXPECT_EQ(dashboard, expected);

    // The pairs list and the reproduction overview read each pair's activity.
    const auto activities = figures().get_pair_activities(ids);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const Pair pair = *pairs().get_pair(ids[i]);
        const PairTotals totals = clutch_figures::totals_of(activities.at(ids[i]));
        EXPECT_EQ(pair_alert_rules::is_idle(pair, totals, TODAY), expected.count(ids[i]) == 1)
            << (i == 0 ? "the fixture's pair" : cases[i - 1].what);
    }
}

}  // namespace
}  // namespace plumaris::testing
