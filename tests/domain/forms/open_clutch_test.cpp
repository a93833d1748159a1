// The reads the pair screens add beside the clutch rules: the one-row open-clutch
// test and a pair's activity from its loaded clutches.
#include <gtest/gtest.h>

#include "domain/clutches/clutch_fixture.h"

namespace plumaris::testing {
namespace {

using PairScreenReads = ClutchServiceTest;

TEST_F(PairScreenReads, OpenClutchTestFollowsClosingAndReopening) {
    const auto other = new_pair("B");
    EXPECT_FALSE(clutches().has_open_clutch(pair_));
    const auto first = add_clutch(pair_);
    add_clutch(other);
    EXPECT_TRUE(clutches().has_open_clutch(pair_));
    clutches().close_clutch(first);
    EXPECT_FALSE(clutches().has_open_clutch(pair_));
    EXPECT_TRUE(clutches().has_open_clutch(other));

    ClutchInput reopen = input(pair_);
    clutches().update_clutch(first, reopen);  // without is_closed: open again
    EXPECT_TRUE(clutches().has_open_clutch(pair_));

    // Another species' view of the same pair sees none.
    add_species("Periquitos");
    EXPECT_FALSE(clutches().has_open_clutch(pair_));
}

TEST_F(PairScreenReads, OpenClutchTestReadsTheOpenClutchIndex) {
    SQLite::Database conn(paths_.DB_PATH.string());
    SQLite::Statement plan(conn,
                           "EXPLAIN QUERY PLAN SELECT id FROM clutches WHERE pair_id = 1 AND "
                           "collection_id = 1 AND is_closed IS NOT 1 ORDER BY id DESC LIMIT 1");
    std::string details;
    while (plan.executeStep()) {
        details += plan.getColumn(3).getString() + "\n";
    }
    EXPECT_NE(details.find("idx_clutches_open_pair"), std::string::npos) << details;
}

TEST_F(PairScreenReads, ActivityFromLoadedClutchesMatchesThePerPairRead) {
    EXPECT_EQ(figures().get_pair_activity(clutches().list_clutches("", pair_)),
              figures().get_pair_activity(pair_));
    const auto closed = add_clutch(
        pair_, {hatched("2025-05-19", "PT-Y-1"), hatched("2025-05-20", "PT-Y-2", "Retido", "F"),
                expected_on("2025-06-12")});
    clutches().close_clutch(closed);  // creates the two young: their rings now exist
    add_clutch(pair_, {hatched("2025-06-01", "PT-Y-3"), expected_on("2025-06-09")});
    const PairActivity bulk = figures().get_pair_activity(clutches().list_clutches("", pair_));
    EXPECT_EQ(bulk, figures().get_pair_activity(pair_));
    EXPECT_EQ(bulk.clutches_total, 2);
    EXPECT_FALSE(bulk.timeline.empty());
}

}  // namespace
}  // namespace plumaris::testing
