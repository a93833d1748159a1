/*
 * Checks how clutches and their eggs are stored, searched and read back, against a real database.
 * Birds and pairs are put in through a small SQL helper, clutches through the repository, and both
 * work on the context's own database. Several tests then count the rows in the file directly,
 * because a result that looks right could still leave eggs behind. The rest compare the different
 * reads with each other, including the search for eggs whose young is a registered bird.
 */
#include <gtest/gtest.h>

#include "sql_aviary.h"
#include "store/database.h"
#include "store/repositories/clutch_repository.h"
#include "store/repositories/row_mapping.h"
#include "support/test_support.h"
#include "util/clock.h"
#include "util/errors.h"

namespace plumaris {
namespace {

using testing::query_int;

class ClutchRepositoryTest : public testing::ContextTest {
  protected:
    // The species must exist before the birds and the birds before the pairs, as each call needs
    // the ids made earlier. The parents of the second pair are not kept, so a test that needs them
    // reads them back.
    ClutchRepositoryTest() : aviary_(ctx().db()), repo_(ctx().db()) {
        species_ = add_species("Caturras");
        other_species_ = add_species("Agapornis");
        male_ = aviary_.bird(species_, "Zeus", "PT-M-01", "M");
        female_ = aviary_.bird(species_, "Hera", "PT-F-01", "F");
        pair_ = aviary_.pair(species_, male_, female_);
        second_pair_ = aviary_.pair(species_, aviary_.bird(species_, "Apolo", "PT-M-02", "M"),
                                    aviary_.bird(species_, "Atena", "PT-F-02", "F"));
    }

    // Eggs are numbered from 1 and their rings built from the registration number, as in R1-1 and
    // R1-2, so a ring tells which clutch an egg belongs to. Nothing is stored until the result
    // goes to the repository.
    Clutch clutch_of(std::int64_t pair_id, const std::string& reg, int eggs) {
        Clutch clutch;
        clutch.collection_id = species_;
        clutch.pair_id = pair_id;
        clutch.reg_number = reg;
        clutch.lay_date = "2025-03-01";
        for (int no = 1; no <= eggs; ++no) {
            ClutchEgg egg;
            egg.egg_no = no;
            egg.ring_number = reg + "-" + std::to_string(no);
            clutch.eggs.push_back(egg);
        }
        return clutch;
    }

    std::int64_t egg_rows() {
        // Counts the whole table, not the eggs of one clutch, so eggs left without their clutch
        // show up too.
        return query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM clutch_eggs");
    }

    // The time of day matters here, as it is part of the expected update stamp.
    clock::FrozenClock frozen_{2025, 3, 10, 8, 30, 0};
    testing::SqlAviary aviary_;
    ClutchRepository repo_;
    std::int64_t species_ = 0;
    std::int64_t other_species_ = 0;
    std::int64_t male_ = 0;
    std::int64_t female_ = 0;
    std::int64_t pair_ = 0;
    std::int64_t second_pair_ = 0;
};

TEST_F(ClutchRepositoryTest, WritesReplaceTheWholeEggListAndReadBackJoined) {
    Clutch stored = repo_.create(clutch_of(pair_, "R1", 3));
    // The names and rings of the parents were not in the clutch handed over; they are joined in
    // from the pair's birds.
    EXPECT_EQ(stored.male_name, "Zeus");
    EXPECT_EQ(stored.female_ring, "PT-F-01");
    EXPECT_EQ(stored.updated_at, "2025-03-10T08:30:00");
    ASSERT_EQ(stored.eggs.size(), 3u);
    EXPECT_EQ(stored.eggs[2].ring_number, "R1-3");
    EXPECT_EQ(stored.eggs[0].sex, "U");

    Clutch eight = clutch_of(pair_, "R1", 8);
    eight.id = stored.id;
    auto updated = repo_.update(eight);
    ASSERT_TRUE(updated);
    // Eight rows and not eleven: the three old eggs are replaced, not added to.
    EXPECT_EQ(egg_rows(), 8);
    std::vector<int> numbers;
    for (const auto& egg : updated->eggs) {
        numbers.push_back(egg.egg_no);
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    // An empty list is taken as it stands and removes the eggs; it doesn't mean that they are
    // unchanged.
    eight.eggs.clear();
    EXPECT_TRUE(repo_.update(eight)->eggs.empty());
    EXPECT_EQ(egg_rows(), 0);
}

TEST_F(ClutchRepositoryTest, EmptyTextsAreStoredAsNull) {
    // An empty registration number would still leave the ring "-1", so the ring is emptied as
    // well.
    Clutch clutch = clutch_of(pair_, "", 1);
    clutch.lay_date = "";
    clutch.eggs[0].ring_number = "";
    auto id = *repo_.create(clutch).id;
    EXPECT_EQ(query_int(paths_.DB_PATH,
                        "SELECT COUNT(*) FROM clutches WHERE reg_number IS NULL AND lay_date IS "
                        "NULL AND viveiro_no IS NULL AND ninhada_no IS NULL AND id = " +
                            std::to_string(id)),
              1);
    EXPECT_EQ(query_int(paths_.DB_PATH,
                        "SELECT COUNT(*) FROM clutch_eggs WHERE ring_number IS NULL AND "
                        "lay_date IS NULL AND bird_status IS NULL"),
              1);
}

TEST_F(ClutchRepositoryTest, AFailingEggLeavesClutchAndEggsAsTheyWere) {
    Clutch stored = repo_.create(clutch_of(pair_, "R1", 2));

    Clutch duplicate = clutch_of(pair_, "R2", 2);
    // Two eggs with number 1 make the write fail at the second egg, when the clutch and the first
    // egg have already gone in. The count of one clutch below shows that they are taken back.
    duplicate.eggs[1].egg_no = 1;
    EXPECT_THROW(repo_.create(duplicate), IntegrityError);
    EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM clutches"), 1);

    Clutch bad_sex = stored;
    bad_sex.reg_number = "changed";
    // The sex is refused by the database while the new registration number is part of the same
    // update, so both the old number and the two old eggs must still be there afterwards.
    bad_sex.eggs[0].sex = "X";
    EXPECT_THROW(repo_.update(bad_sex), IntegrityError);
    auto reread = repo_.get_by_id(*stored.id);
    EXPECT_EQ(reread->reg_number, "R1");
    EXPECT_EQ(reread->eggs.size(), 2u);

    Clutch no_pair = clutch_of(pair_, "R3", 1);
    // No pair has this id, so the clutch itself is refused and its egg is not stored.
    no_pair.pair_id = 9999;
    EXPECT_THROW(repo_.create(no_pair), IntegrityError);
    EXPECT_EQ(egg_rows(), 2);
}

TEST_F(ClutchRepositoryTest, UpdateOfAMissingClutchWritesNothing) {
    Clutch ghost = clutch_of(pair_, "R1", 2);
    ghost.id = 4242;
    // An unknown id gives an empty result, not an exception, and its eggs must not be written
    // either.
    EXPECT_FALSE(repo_.update(ghost));
    EXPECT_EQ(egg_rows(), 0);
}

TEST_F(ClutchRepositoryTest, SearchMatchesNumbersAndBirdNamesButNotRings) {
    Clutch first = clutch_of(pair_, "REG-7", 2);
    first.ninhada_no = "N3";
    first.viveiro_no = "V12";
    auto first_id = *repo_.create(first).id;
    auto second_id = *repo_.create(clutch_of(second_pair_, "B-1", 1)).id;

    // Keeps the order of the results, so the comparisons also check that the newest clutch comes
    // first.
    auto ids = [&](const std::string& query, std::optional<std::int64_t> pair = std::nullopt) {
        std::vector<std::int64_t> out;
        for (const auto& clutch : repo_.search(species_, query, pair)) {
            out.push_back(*clutch.id);
        }
        return out;
    };
    using Ids = std::vector<std::int64_t>;
    EXPECT_EQ(ids(""), (Ids{second_id, first_id}));
    // A query of blanks is the same as no query, not a search for spaces.
    EXPECT_EQ(ids("   "), (Ids{second_id, first_id}));
    EXPECT_EQ(ids("hera"), (Ids{first_id}));
    EXPECT_EQ(ids("HÉRA"), (Ids{first_id}));  // without regard to case or accents
    EXPECT_EQ(ids("atena"), (Ids{second_id}));
    EXPECT_EQ(ids("reg-7"), (Ids{first_id}));
    EXPECT_EQ(ids("n3"), (Ids{first_id}));
    EXPECT_EQ(ids("v1_"), (Ids{first_id}));  // "_" stays a wildcard
    // This is the ring of the first pair's male, whose name would be found.
    EXPECT_EQ(ids("PT-M-01"), Ids{});
    EXPECT_EQ(ids("", pair_), (Ids{first_id}));
    // A pair id of 0 means no filter, the same as leaving it out.
    EXPECT_EQ(ids("", 0), (Ids{second_id, first_id}));
    EXPECT_TRUE(repo_.search(other_species_).empty());
}

TEST_F(ClutchRepositoryTest, SearchGivesEveryClutchItsOwnEggsInOrder) {
    auto a = *repo_.create(clutch_of(pair_, "A", 3)).id;
    // A clutch without eggs between two that have some: it must come back empty and not take its
    // neighbour's.
    auto empty = *repo_.create(clutch_of(pair_, "E", 0)).id;
    Clutch reversed = clutch_of(second_pair_, "B", 2);
    // Stored with egg 2 before egg 1, so a read in order of insertion would give them the wrong
    // way round.
    std::swap(reversed.eggs[0], reversed.eggs[1]);
    auto b = *repo_.create(reversed).id;

    for (const auto& clutch : repo_.search(species_)) {
        EXPECT_EQ(clutch.eggs.size(), repo_.list_eggs(*clutch.id).size());
        for (std::size_t i = 0; i < clutch.eggs.size(); ++i) {
            EXPECT_EQ(clutch.eggs[i].clutch_id, clutch.id);
            EXPECT_EQ(clutch.eggs[i].egg_no, static_cast<int>(i + 1));
            // The ring carries the registration number of its clutch, so an egg handed to another
            // clutch is noticed even if its number fits.
            EXPECT_EQ(clutch.eggs[i].ring_number, clutch.reg_number + "-" + std::to_string(i + 1));
        }
    }
    EXPECT_EQ(repo_.get_by_id(a)->eggs.size(), 3u);
    EXPECT_TRUE(repo_.get_by_id(empty)->eggs.empty());
    EXPECT_EQ(repo_.get_by_id(b)->eggs.front().egg_no, 1);
}

// The figure reads match eggs to clutches by id, so the clutches of another
// species whose ids fall among this species' must give none of their eggs, whether
// the species' ids lie close together or far apart.
TEST_F(ClutchRepositoryTest, FigureReadsGiveEveryClutchOnlyItsOwnEggs) {
    const auto other_pair =
        aviary_.pair(other_species_, aviary_.bird(other_species_, "Eros", "", "M"),
                     aviary_.bird(other_species_, "Iris", "", "F"));
    const auto add_other = [&](const std::string& reg) {
        Clutch foreign = clutch_of(other_pair, reg, 2);
        foreign.collection_id = other_species_;
        repo_.create(foreign);
    };
    // Takes the full search as the measure and expects both figure reads to give the same clutches
    // in the same order with the same eggs.
    const auto expect_own_eggs = [&] {
        const auto whole = repo_.search(species_);
        for (const auto& read :
             {repo_.search_for_figures(species_), repo_.pair_clutches_for_figures(species_)}) {
            ASSERT_EQ(read.size(), whole.size());
            for (std::size_t i = 0; i < read.size(); ++i) {
                EXPECT_EQ(read[i].id, whole[i].id);
                ASSERT_EQ(read[i].eggs.size(), whole[i].eggs.size());
                for (std::size_t e = 0; e < read[i].eggs.size(); ++e) {
                    EXPECT_EQ(read[i].eggs[e].clutch_id, whole[i].id);
                    EXPECT_EQ(read[i].eggs[e].ring_number, whole[i].eggs[e].ring_number);
                }
            }
        }
    };
    for (int i = 1; i <= 5; ++i) {
        // The clutches get 1, 2, 3, 0 and 1 eggs and change pair each time. One of the other
        // species follows each of them, so the ids of the two species alternate.
        repo_.create(clutch_of(i % 2 ? pair_ : second_pair_, "A" + std::to_string(i), i % 4));
        add_other("O" + std::to_string(i));
    }
    expect_own_eggs();
    // Twelve more foreign clutches before A6 open a wide gap in the species' ids, the case of ids
    // far apart, so the reads are checked again.
    for (int i = 1; i <= 12; ++i) {
        add_other("F" + std::to_string(i));
    }
    repo_.create(clutch_of(pair_, "A6", 3));
    expect_own_eggs();
}

TEST_F(ClutchRepositoryTest, RemoveTakesTheEggsWithIt) {
    auto id = *repo_.create(clutch_of(pair_, "R1", 4)).id;
    // Counting the whole table afterwards shows that the four eggs are gone and not just out of
    // reach.
    repo_.remove(id);
    EXPECT_FALSE(repo_.get_by_id(id));
    EXPECT_EQ(egg_rows(), 0);
}

// An egg's young is a bird of the species with the egg's ring whose recorded
// father and mother are the pair's birds; a ring alone links nothing.
TEST_F(ClutchRepositoryTest, YoungEggsAreThoseOfABirdOfTheEggsRingAndThePairsParents) {
    // Clutches of another pair first, so no clutch shares its id with a pair.
    for (int i = 0; i < 3; ++i) {
        repo_.create(clutch_of(second_pair_, "X" + std::to_string(i), 0));
    }
    const auto first = *repo_.create(clutch_of(pair_, "R1", 5)).id;
    const auto second = *repo_.create(clutch_of(second_pair_, "R2", 2)).id;
    // The constructor didn't keep the birds of the second pair, so their ids are read from the
    // pair's row.
    const auto [second_male, second_female] = ctx().db().transaction([&](SQLite::Database& conn) {
        SQLite::Statement birds(conn,
                                "SELECT male_bird_id, female_bird_id FROM pairs WHERE id = ?");
        birds.bind(1, second_pair_);
        birds.executeStep();
        return std::pair{birds.getColumn(0).getInt64(), birds.getColumn(1).getInt64()};
    });
    // Adds a bird with the given ring and records its parents; a parent left out is stored as
    // NULL. This makes it possible to vary the ring, the species and each parent on their own.
    const auto young = [&](std::int64_t species, const std::string& ring,
                           std::optional<std::int64_t> father, std::optional<std::int64_t> mother) {
        const auto bird = aviary_.bird(species, "Filho " + ring, ring, "U");
        ctx().db().transaction([&](SQLite::Database& conn) {
            SQLite::Statement link(conn,
                                   "INSERT INTO bird_parents (bird_id, father_bird_id, "
                                   "mother_bird_id) VALUES (?, ?, ?)");
            link.bind(1, bird);
            rows::bind_optional(link, 2, father);
            rows::bind_optional(link, 3, mother);
            link.exec();
        });
        return bird;
    };
    young(species_, "R1-1", male_, female_);
    young(species_, "r1-2", male_, female_);              // the ring in other letters
    aviary_.bird(species_, "Adulto", "R1-3", "M");        // no parents: an adult bought in
    young(species_, "R1-4", second_male, second_female);  // of another pair
    young(species_, "R1-5", male_, std::nullopt);         // one parent alone
    const auto spaced = young(species_, "R2-1-x", second_male, second_female);
    ctx().db().transaction([&](SQLite::Database& conn) {
        // The spaces are written straight into the row after the bird is made, so the ring has to
        // be matched without regard to them.
        conn.exec("UPDATE birds SET ring_number = ' R2-1 ' WHERE id = " + std::to_string(spaced));
    });
    young(other_species_, "R2-2", second_male, second_female);  // a bird of another species

    // Each slot is a clutch id and an egg number. R1-1, R1-2 and R2-1 match; R1-3, R1-4 and R1-5
    // fail on their parents and R2-2 on its species.
    EXPECT_EQ(repo_.young_egg_slots(species_), (EggSlots{{first, 1}, {first, 2}, {second, 1}}));
    EXPECT_EQ(repo_.young_egg_slots(species_, second_pair_), (EggSlots{{second, 1}}));
    EXPECT_EQ(repo_.young_egg_slots(species_, pair_), (EggSlots{{first, 1}, {first, 2}}));
    // The pair is of the first species, so asking for it under the other one gives nothing.
    EXPECT_EQ(repo_.young_egg_slots(other_species_, pair_), EggSlots{});
}

}  // namespace
}  // namespace plumaris
