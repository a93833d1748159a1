/*
 * Checks what the bird repository's queries return: the split into active and archived birds, text
 * search, ring lookup, family links, partners, reproduction history and birth records. Each test
 * fills the database through raw SQL, the services or the fixture's helpers, reads it back through
 * bird_repo() and mostly compares ids. ElementsAre is used for the lists, so the row order is part
 * of what is checked. The species made current by the fixture, species_, is passed to the queries
 * that are limited to one species.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "birds_fixture.h"
#include "util/errors.h"

namespace plumaris::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Dereferences the optional id without a check, so it fits only birds read back from the database,
// which carry one.
std::vector<std::int64_t> ids_of(const std::vector<Bird>& birds) {
    std::vector<std::int64_t> out;
    for (const auto& b : birds) {
        out.push_back(*b.id);
    }
    return out;
}

// The two overloads let row_ids take rows whose id is optional as well as rows whose id is a plain
// number. A missing id becomes 0 and so shows up as a mismatch in the compared list.
std::int64_t id_value(const std::optional<std::int64_t>& id) {
    return id.value_or(0);
}
std::int64_t id_value(std::int64_t id) {
    return id;
}

// Works for a row type with an id member that one of the id_value overloads accepts, and keeps the
// order of the rows, which the callers compare.
template <class Row>
std::vector<std::int64_t> row_ids(const std::vector<Row>& rows) {
    std::vector<std::int64_t> out;
    for (const auto& r : rows) {
        out.push_back(id_value(r.id));
    }
    return out;
}

// Adds a way to write rows past the service, whose cleaning would turn a status such as 'sold'
// into its stored word before the query could meet it.
class BirdRepositoryTest : public BirdsTest {
  protected:
    // A bird written as any older program version may have left it.
    std::int64_t raw_bird(const std::string& name_sql, const std::string& status_sql,
                          const std::string& sex = "U") {
        // name_sql and status_sql go into the statement as SQL text, so the caller brings the
        // quotes: "'a'" stores the text a, while "NULL" stores a null. Only sex is quoted here.
        exec("INSERT INTO birds (collection_id, name, status, sex) VALUES (" +
             std::to_string(species_) + ", " + name_sql + ", " + status_sql + ", '" + sex + "')");
        // Finds the new row by the highest id, which holds as long as each new id is larger than
        // those before it.
        return count("SELECT MAX(id) FROM birds");
    }
};

TEST_F(BirdRepositoryTest, EveryBirdIsOnExactlyOneSideDecidedByItsStatus) {
    // Empty, null and unknown words count as active. Only words for sold, dead or transferred, in
    // either language and in any of the cases tried below, move a bird to the archive.
    std::vector<std::int64_t> active;
    for (const char* status :
         {"'Ativa'", "'Retida'", "'Reservada'", "'active'", "''", "NULL", "'em quarentena'"}) {
        active.push_back(raw_bird("'a'", status));
    }
    std::vector<std::int64_t> archived;
    for (const char* status :
         {"'Vendida'", "'Falecida'", "'Transferida'", "'sold'", "'MORREU'", "'dead'"}) {
        archived.push_back(raw_bird("'b'", status));
    }
    // A query of blanks only filters nothing, so the whole active side comes back.
    auto listed_active = ids_of(bird_repo().search_active(species_, "   "));
    auto listed_archived = ids_of(bird_repo().search_archived(species_));
    // The search gives the newest bird first, while the expected ids were collected in ascending
    // order. Comparing whole lists after sorting also shows that no bird is missing or on both
    // sides.
    std::sort(listed_active.begin(), listed_active.end());
    std::sort(listed_archived.begin(), listed_archived.end());
    EXPECT_EQ(listed_active, active);
    EXPECT_EQ(listed_archived, archived);
}

TEST_F(BirdRepositoryTest, SearchMatchesFiveColumnsWithLikeNewestFirst) {
    // Each bird carries its search text in one column only, with a one-letter name where the name
    // is not the column under test. A hit therefore tells which column matched.
    BirdData d = bird_data("Amarelo");
    const auto by_name = *birds().create_bird(d).id;
    d = bird_data("x", "U", "PT-2024-7");
    const auto by_ring = *birds().create_bird(d).id;
    d = bird_data("y");
    d.species = "Serinus canaria";
    const auto by_species = *birds().create_bird(d).id;
    d = bird_data("z");
    d.mutation_visual = "Canela";
    const auto by_mutation = *birds().create_bird(d).id;
    d = bird_data("w");
    d.cites_name = "Anexo 50%";
    const auto by_cites = *birds().create_bird(d).id;

    EXPECT_THAT(ids_of(bird_repo().search_active(species_, "amar")), ElementsAre(by_name));
    // The blanks around the query are trimmed before matching; kept, they would not be found in
    // "PT-2024-7".
    EXPECT_THAT(ids_of(bird_repo().search_active(species_, " pt-2024 ")), ElementsAre(by_ring));
    EXPECT_THAT(ids_of(bird_repo().search_active(species_, "CANARIA")), ElementsAre(by_species));
    EXPECT_THAT(ids_of(bird_repo().search_active(species_, "canela")), ElementsAre(by_mutation));
    // Without regard to case or accents, on either side.
    d = bird_data("Leão");
    d.mutation_visual = "Ágata ópalo";
    const auto accented = *birds().create_bird(d).id;
    // "ao" matches inside the folded "leao", and the two forms of "agata" reach the same bird
    // through its mutation.
    for (const char* query : {"leao", "LEÃO", "Leão", "agata", "ÁGATA ÓPALO", "ao"}) {
        EXPECT_THAT(ids_of(bird_repo().search_active(species_, query)), ElementsAre(accented))
            << query;
    }
    // The underscore stands for exactly one character, and nothing follows "Leão" in the name, so
    // there is no match.
    EXPECT_THAT(ids_of(bird_repo().search_active(species_, "leão_")), IsEmpty());
    // Removed again so that the exact lists below hold only the first five birds.
    birds().delete_bird(accented);
    // The user's "%" and "_" stay wildcards.
    EXPECT_THAT(ids_of(bird_repo().search_active(species_, "50%")), ElementsAre(by_cites));
    // "a_a" fits "ana" in "canaria" and "Ama" in "Amarelo". Taken literally, the underscore would
    // match neither.
    EXPECT_THAT(ids_of(bird_repo().search_active(species_, "a_a")),
                ElementsAre(by_species, by_name));
    EXPECT_THAT(ids_of(bird_repo().search_active(species_)),
                ElementsAre(by_cites, by_mutation, by_species, by_ring, by_name));
    // "Amarelo" fits the text but is active, so the archive search must not return it.
    EXPECT_THAT(bird_repo().search_archived(species_, "amar"), IsEmpty());
}

TEST_F(BirdRepositoryTest, ListBySexGivesActiveBirdsInByteOrderOfName) {
    // The name is null in the database. It sorts before the other names and reads back as an empty
    // string.
    const auto nameless = raw_bird("NULL", "'Ativa'", "M");
    const auto lower = raw_bird("'ana'", "'Ativa'", "M");
    const auto upper = raw_bird("'Zé'", "'Ativa'", "M");
    const auto upper2 = raw_bird("'Zé'", "'Retida'", "M");
    // Two birds that must stay out of the list: one has the right sex but is sold, the other is
    // active but female.
    raw_bird("'Bento'", "'Vendida'", "M");
    raw_bird("'Carla'", "'Ativa'", "F");
    // In byte order "Z" (0x5A) comes before "a" (0x61), so "Zé" precedes "ana". The two birds with
    // the same name follow in the order they were added.
    EXPECT_THAT(ids_of(bird_repo().list_by_sex(species_, "M")),
                ElementsAre(nameless, upper, upper2, lower));
    EXPECT_EQ(bird_repo().get_by_id(nameless)->name, "");
}

TEST_F(BirdRepositoryTest, FindByRingExactIsLimitedToTheSpeciesAndIgnoresAsciiCase) {
    const auto stored = add_bird("Ave", "M", "AB-12");
    // A ring of blanks finds nothing, so birds without a ring are never taken for a match.
    EXPECT_FALSE(bird_repo().find_by_ring_exact(species_, "   "));
    EXPECT_EQ(bird_repo().find_by_ring_exact(species_, " ab-12 ")->id, stored);
    // The third argument leaves one bird out of the lookup, so that a bird being edited does not
    // clash with its own ring. An id of 0 leaves nobody out.
    EXPECT_FALSE(bird_repo().find_by_ring_exact(species_, "ab-12", stored));
    EXPECT_EQ(bird_repo().find_by_ring_exact(species_, "ab-12", 0)->id, stored);
    // Only A to Z are folded, as SQLite's lower() does.
    const auto accented = add_bird("Acentuada", "F", "ÇA-1");
    // "Ça-1" differs from the stored "ÇA-1" only in an ASCII letter and is found. In "ça-1" the
    // first letter differs too, and that one is not folded.
    EXPECT_EQ(bird_repo().find_by_ring_exact(species_, "Ça-1")->id, accented);
    EXPECT_FALSE(bird_repo().find_by_ring_exact(species_, "ça-1"));
    const auto other = add_species("Periquitos");
    EXPECT_FALSE(bird_repo().find_by_ring_exact(other, "AB-12"));
}

TEST_F(BirdRepositoryTest, SetParentsKeepsOneRowPerBird) {
    const auto child = add_bird("Filho");
    const auto a = add_bird("A", "M");
    const auto b = add_bird("B", "F");
    bird_repo().set_parents(child, a, std::nullopt);
    // The second call replaces the whole link and does not merge with the first: the mother is set
    // and the father given before is cleared.
    bird_repo().set_parents(child, std::nullopt, b);
    EXPECT_EQ(count("SELECT COUNT(*) FROM bird_parents"), 1);
    auto parents = bird_repo().get_parents(child);
    EXPECT_EQ(parents->father_bird_id, std::nullopt);
    EXPECT_EQ(parents->mother_bird_id, b);
    EXPECT_EQ(parents->mother_name, "B");
    // A bird whose parents were never set has no row, which reads as an empty optional and not as
    // a row with two empty parents.
    EXPECT_FALSE(bird_repo().get_parents(a));
}

TEST_F(BirdRepositoryTest, ChildrenAndFullSiblings) {
    const auto father = add_bird("Pai", "M");
    const auto mother = add_bird("Mãe", "F");
    // Creates the bird through the service, for its birth date, but links it through the
    // repository, so either parent can be left out.
    auto child_of = [&](const char* name, const char* birth, std::optional<std::int64_t> f,
                        std::optional<std::int64_t> m) {
        BirdData d = bird_data(name);
        d.birth_date = birth;
        const auto id = *birds().create_bird(d).id;
        bird_repo().set_parents(id, f, m);
        return id;
    };
    const auto full_late = child_of("Irmão tardio", "2024-06-01", father, mother);
    const auto full_early = child_of("Irmão cedo", "2024-01-01", father, mother);
    const auto full_undated = child_of("Irmão sem data", "", father, mother);
    const auto father_only = child_of("Meio-irmão", "2024-02-01", father, std::nullopt);
    const auto mother_only1 = child_of("Só mãe 1", "", std::nullopt, mother);
    const auto mother_only2 = child_of("Só mãe 2", "", std::nullopt, mother);
    const auto lone = add_bird("Sem pais");

    // Sorted by birth date with the undated child first. The half-sibling, born 2024-02-01, falls
    // between the children of January and June.
    EXPECT_THAT(row_ids(bird_repo().get_children(father, species_)),
                ElementsAre(full_undated, full_early, father_only, full_late));
    // Full siblings share both parents. The bird itself and the child with only the father
    // recorded are left out.
    EXPECT_THAT(row_ids(bird_repo().get_siblings(full_early, species_)),
                ElementsAre(full_undated, full_late));
    EXPECT_THAT(row_ids(bird_repo().get_siblings(father_only, species_)), IsEmpty());
    // A missing father equals a missing father here: both birds have the same mother and no
    // father, so they count as siblings.
    EXPECT_THAT(row_ids(bird_repo().get_siblings(mother_only1, species_)),
                ElementsAre(mother_only2));
    // Two missing parents match nobody, although the father and the mother have no recorded
    // parents either.
    EXPECT_THAT(bird_repo().get_siblings(lone, species_), IsEmpty());
    // Three of the mother's children have no birth date; the one created first is expected in
    // front.
    auto children = bird_repo().get_children(mother, species_);
    EXPECT_EQ(children.front().mother_bird_id, mother);
    EXPECT_EQ(children.front().name, "Irmão sem data");
    EXPECT_THAT(bird_repo().get_children(father, add_species("Outra")), IsEmpty());
}

TEST_F(BirdRepositoryTest, PartnersActiveFirstThenLatestStartAndTheCurrentPartner) {
    const auto male = add_bird("Macho", "M");
    const auto f1 = add_bird("F1", "F");
    const auto f2 = add_bird("F2", "F");
    const auto f3 = add_bird("F3", "F");
    // Creates a pair that is already over, with the same end date each time, so that only the
    // start date can decide the order.
    auto ended = [&](std::int64_t female, const char* start) {
        PairInput input = pair_input(male, female, start);
        input.is_active = 0;
        input.end_date = "2024-12-31";
        return *pairs().create_pair(input).id;
    };
    const auto old_2022 = ended(f1, "2022-01-01");
    const auto undated = ended(f2, "");
    const auto old_2023 = ended(f3, "2023-01-01");
    // The latest start comes first and the pair without a start date last.
    EXPECT_THAT(row_ids(bird_repo().get_partners(male, species_)),
                ElementsAre(old_2023, old_2022, undated));
    // Ended pairs only: no partner now.
    EXPECT_FALSE(bird_repo().get_current_partner(male, species_));

    // This pair starts before the dated ones above and still comes first, since being active
    // outranks the date.
    const auto active = add_pair(male, f1, "2020-01-01");
    auto partners = bird_repo().get_partners(male, species_);
    EXPECT_EQ(partners.front().id, active);
    // Asked from the female's side, so the partner fields must describe the male.
    auto current = bird_repo().get_current_partner(f1, species_);
    EXPECT_EQ(current->id, active);
    EXPECT_EQ(current->partner_id, male);
    EXPECT_EQ(current->partner_name, "Macho");
    EXPECT_EQ(current->partner_sex, "M");
    EXPECT_FALSE(bird_repo().get_current_partner(add_bird("Só"), species_));
}

TEST_F(BirdRepositoryTest, ReproductionHistoryCountsClutchesEggsAndBirths) {
    const auto male = add_bird("Macho", "M");
    const auto female = add_bird("Fêmea", "F", "F-1");
    const auto busy = add_pair(male, female, "2024-01-01");
    // The clutches mix eggs known by a hatch date with eggs known only by a status word, since
    // either can mark a birth.
    const auto first = add_clutch(busy, "2024-02-01");
    add_egg(first, 1, "", "2024-02-20");
    add_egg(first, 2, "", "", "Nasceu");
    add_egg(first, 3, "", "", "Morreu");
    const auto second = add_clutch(busy, "2024-05-01");
    add_egg(second, 1, "", "2024-05-19");
    add_egg(second, 2, "", "", "VENDIDO");
    add_egg(second, 3);
    // Ends the first pair before the male is paired again, so the history holds one ended and one
    // active pair.
    pairs().terminate_pair(busy, "2024-06-30");
    const auto idle = add_pair(male, add_bird("Outra", "F"), "2024-07-01");

    auto history = bird_repo().get_reproduction_history(male, species_);
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].pair_id, idle);
    // A pair without clutches still appears, with totals of zero and its start date as the last
    // event.
    EXPECT_EQ(history[0].clutches_total, 0);
    EXPECT_EQ(history[0].eggs_total, 0);
    EXPECT_EQ(history[0].last_event_date, "2024-07-01");
    EXPECT_EQ(history[1].pair_id, busy);
    EXPECT_EQ(history[1].partner_ring, "F-1");
    EXPECT_EQ(history[1].clutches_total, 2);
    EXPECT_EQ(history[1].eggs_total, 5);  // the second clutch's third slot holds nothing
    // Two eggs count by their hatch date and one by "Nasceu"; of the two with "Morreu" and
    // "VENDIDO", one counts.
    EXPECT_EQ(history[1].born_total, 4);
    // The last event is the latest hatching, 2024-05-19; the end of the pair on 2024-06-30 does
    // not count as one.
    EXPECT_EQ(history[1].last_event_date, "2024-05-19");
}

// Egg slots another program filled with white space only (a no-break space, an
// ideographic space, a tab) are no eggs, and a young's status padded with it
// still reads as its word.
TEST_F(BirdRepositoryTest, ReproductionHistoryTakesUnicodeBlanksForEmptySlots) {
    const auto male = add_bird("Macho", "M");
    const auto busy = add_pair(male, add_bird("Fêmea", "F"), "2024-01-01");
    const auto clutch = add_clutch(busy, "2024-02-01");
    // Runs on through all seven eggs, so that each gets its own number in the clutch.
    int slot = 0;
    // Each value fills the ring, the hatch date and the status of one slot. One of them joins two
    // different blanks, so a whole run must be stripped.
    for (const std::string blank : {"\u00a0", "\u3000", "\t", "\u202f\u2009", "\u0085"}) {
        add_egg(clutch, ++slot, blank, blank, blank);  // nothing but blanks: no egg
    }
    add_egg(clutch, ++slot, "\u00a0", "", "\u00a0Nasceu\u3000");  // born, by its status
    add_egg(clutch, ++slot, "", "\t2024-02-20\u00a0");            // born, by its date

    const auto history = bird_repo().get_reproduction_history(male, species_);
    ASSERT_EQ(history.size(), 1u);
    // Seven slots are stored, but the five blank ones count neither as eggs nor as births.
    EXPECT_EQ(history[0].eggs_total, 2);
    EXPECT_EQ(history[0].born_total, 2);
}

TEST_F(BirdRepositoryTest, BirthRecordIsTheLatestEggWithTheRingOfTheParentsPairInAnySpecies) {
    const auto male = add_bird("Macho", "M", "M-1");
    const auto female = add_bird("Fêmea", "F");
    const auto pair_id = add_pair(male, female);
    const auto clutch = add_clutch(pair_id, "2024-03-01");
    // Both eggs match the young's ring once case and the leading blank are ignored; the later
    // hatch date, on egg 2, decides between them.
    add_egg(clutch, 1, "ring-9", "2024-03-19");
    add_egg(clutch, 2, "RING-9", "2024-03-20");
    add_egg(clutch, 3, "M-1");  // the pair's own male, typed in an egg by mistake
    // A new species becomes the current one, so the young is created outside the species of its
    // parents' pair.
    add_species("Periquitos");
    const auto young = add_bird("Filho", "U", " Ring-9");
    bird_repo().set_parents(young, male, female);
    const auto unringed = add_bird("Sem anilha");
    // An egg carries this male's ring, but he has no recorded parents, and the search goes only
    // through the parents' pair.
    EXPECT_FALSE(bird_repo().get_birth_record(male));

    auto record = bird_repo().get_birth_record(young);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->egg_no, 2);
    EXPECT_EQ(record->clutch_id, clutch);
    EXPECT_EQ(record->hatch_date, "2024-03-20");
    // No lay date was passed for the egg; the record shows the date of its clutch.
    EXPECT_EQ(record->lay_date, "2024-03-01");
    EXPECT_EQ(record->pair_id, pair_id);
    EXPECT_EQ(record->father_id, male);
    EXPECT_EQ(record->father_ring, "M-1");
    EXPECT_EQ(record->mother_name, "Fêmea");
    // A bird without a ring and an id that does not exist both give an empty result, not an error.
    EXPECT_FALSE(bird_repo().get_birth_record(unringed));
    EXPECT_FALSE(bird_repo().get_birth_record(9999));
}

}  // namespace
}  // namespace plumaris::testing
