/*
 * Checks how pairs are stored, searched and matched, calling the repository directly instead of
 * PairService. A test builds a Pair with draft(), stores it with create() and keeps the id it gets
 * back for the lookups that follow. Lists are compared as ids in exact order, and raw counts show
 * what is NULL in the database. The clock is frozen where the time of writing matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "birds_fixture.h"
#include "util/clock.h"
#include "util/errors.h"

namespace plumaris::testing {
namespace {

using ::testing::ElementsAre;

// Keeps the order of the pairs, so ElementsAre checks the sequence as well. The pairs must come
// from the repository, since a draft has no id yet.
std::vector<std::int64_t> ids_of(const std::vector<Pair>& pairs) {
    std::vector<std::int64_t> out;
    for (const auto& p : pairs) {
        out.push_back(*p.id);
    }
    return out;
}

class PairRepositoryTest : public BirdsTest {
  protected:
    Pair draft(std::int64_t male, std::int64_t female, const std::string& start = "",
               int is_active = 1) {
        Pair p;
        p.collection_id = species_;
        p.male_bird_id = male;
        p.female_bird_id = female;
        p.start_date = start;
        p.is_active = is_active;
        return p;
    }
};

TEST_F(PairRepositoryTest, SearchMatchesBothBirdsNamesAndRingsNewestFirst) {
    const auto m = add_bird("Rubi", "M", "M-10");
    const auto f = add_bird("Safira", "F", "FEM-77");
    const auto f2 = add_bird("Pérola", "F");
    const auto first = *pair_repo().create(draft(m, f)).id;
    // This pair is inactive and is still found below: the search does not filter on is_active.
    const auto second = *pair_repo().create(draft(m, f2, "2024-02-02", 0)).id;
    add_species("Outra");
    // A pair of another species, which must stay out of the results. It relies on add_species
    // having made "Outra" the current species, so that its birds and its collection id belong
    // there.
    pair_repo().create([&] {
        auto p = draft(add_bird("X", "M"), add_bird("Y", "F"));
        p.collection_id = *ctx().current_collection_id();
        return p;
    }());

    EXPECT_THAT(ids_of(pair_repo().search(species_, "  ")), ElementsAre(second, first));
    EXPECT_THAT(ids_of(pair_repo().search(species_, "fem-7")), ElementsAre(first));
    // Without regard to case or accents; "_" stays a wildcard.
    for (const char* query : {"pérola", "PÉROLA", "perola", "p_rola"}) {
        EXPECT_THAT(ids_of(pair_repo().search(species_, query)), ElementsAre(second)) << query;
    }
    // The query is longer than the name by one letter, and a match needs the whole query inside
    // the field.
    EXPECT_THAT(ids_of(pair_repo().search(species_, "pérolas")), ElementsAre());
    // draft() sets only the ids of the birds; their names and rings are filled in on reading.
    auto joined = *pair_repo().get_by_id(first);
    EXPECT_EQ(joined.male_name, "Rubi");
    EXPECT_EQ(joined.female_ring, "FEM-77");
}

TEST_F(PairRepositoryTest, EmptyDatesAndCageAreStoredAsNull) {
    // Fixes the time that create() writes, which makes the exact updated_at below possible.
    clock::FrozenClock frozen(2024, 8, 9, 10, 11, 12);
    auto stored = pair_repo().create(draft(add_bird("M", "M"), add_bird("F", "F")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM pairs WHERE start_date IS NULL AND end_date IS NULL "
                    "AND cage_no IS NULL"),
              1);
    EXPECT_EQ(stored.start_date, "");
    EXPECT_EQ(stored.updated_at, "2024-08-09T10:11:12");
    stored.cage_no = "C3";
    stored.start_date = "2024-01-01";
    EXPECT_EQ(pair_repo().update(stored)->cage_no, "C3");
    // An update can also clear a field: the empty string turns C3 back into NULL, while the start
    // date written before stays.
    stored.cage_no = "";
    pair_repo().update(stored);
    EXPECT_EQ(count("SELECT COUNT(*) FROM pairs WHERE cage_no IS NULL AND start_date IS NOT NULL"),
              1);
}

TEST_F(PairRepositoryTest, DuplicatesAndActiveMembership) {
    const auto m = add_bird("M", "M");
    const auto f = add_bird("F", "F");
    const auto undated = *pair_repo().create(draft(m, f, "", 0)).id;
    const auto dated = *pair_repo().create(draft(m, f, "2024-03-01", 0)).id;

    // A blank start date stands for "undated" and finds the pair stored without one, not the one
    // from March.
    EXPECT_EQ(pair_repo().find_exact_duplicate(species_, m, f, " ")->id, undated);
    EXPECT_EQ(pair_repo().find_exact_duplicate(species_, m, f, "2024-03-01")->id, dated);
    // The last argument leaves out one pair, so that a pair being edited is not reported as its
    // own duplicate.
    EXPECT_FALSE(pair_repo().find_exact_duplicate(species_, m, f, "2024-03-01", dated));
    // The roles count: the same two birds with male and female swapped are no duplicate.
    EXPECT_FALSE(pair_repo().find_exact_duplicate(species_, f, m, ""));

    // Two pairs of these birds exist by now, but both are inactive.
    EXPECT_FALSE(pair_repo().bird_has_active_pair(m));
    EXPECT_FALSE(pair_repo().find_active_duplicate(species_, m, f));
    const auto active = *pair_repo().create(draft(m, f, "2024-09-01")).id;
    EXPECT_TRUE(pair_repo().bird_has_active_pair(f));
    EXPECT_FALSE(pair_repo().bird_has_active_pair(f, active));
    EXPECT_EQ(pair_repo().find_active_duplicate(species_, m, f)->id, active);
    EXPECT_FALSE(pair_repo().find_active_duplicate(species_, m, f, active));
}

TEST_F(PairRepositoryTest, ActivePairsOfABirdMostRecentlyWrittenFirst) {
    const auto m = add_bird("M", "M");
    const auto f1 = add_bird("F1", "F");
    const auto f2 = add_bird("F2", "F");
    std::int64_t older = 0;
    std::int64_t newer = 0;
    {
        // The names tell the order of the last write, not of creation: "newer" is created first
        // and has the lower id.
        clock::FrozenClock at(2024, 1, 1);
        newer = *pair_repo().create(draft(m, f1)).id;
        older = *pair_repo().create(draft(m, f2)).id;
    }
    {
        clock::FrozenClock at(2024, 2, 1);
        // Writing the pair back unchanged is enough, as its time of writing moves to February.
        pair_repo().update(pair(newer));
    }
    // Written last of all, so this inactive pair would head the list if is_active were ignored.
    pair_repo().create(draft(m, f1, "", 0));
    EXPECT_THAT(ids_of(pair_repo().find_active_pairs_by_bird(species_, m)),
                ElementsAre(newer, older));
    EXPECT_THAT(ids_of(pair_repo().find_active_pairs_by_bird(species_, m, newer)),
                ElementsAre(older));
    EXPECT_THAT(ids_of(pair_repo().find_active_pairs_by_bird(species_, f2)), ElementsAre(older));
}

TEST_F(PairRepositoryTest, APairWithClutchesCannotBeDeleted) {
    const auto id = *pair_repo().create(draft(add_bird("M", "M"), add_bird("F", "F"))).id;
    add_clutch(id);
    EXPECT_THROW(pair_repo().remove(id), IntegrityError);
    // The refused removal must also leave the row in place, as the clutch still refers to it.
    EXPECT_TRUE(pair_repo().get_by_id(id));
}

}  // namespace
}  // namespace plumaris::testing
