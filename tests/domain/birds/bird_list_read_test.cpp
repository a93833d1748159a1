/*
 * Checks the read that fills the bird list, which returns active and archived birds together with
 * two flags, against the slower reads made bird by bird. The fixture stores one bird for each rule
 * of linking a bird to an egg: matching ring, letter case, blanks, and parents that are the
 * pair's. One test compares the two ways of reading under several searches, so it would miss a
 * mistake they share; another therefore states the expected flags by name. Changing a ring or a
 * parent in the fixture changes what those expectations mean.
 */
#include <gtest/gtest.h>

#include "birds_fixture.h"

namespace plumaris::testing {
namespace {

// The list read must say, for every bird, what the per-bird reads say.
class BirdListReadTest : public BirdsTest {
  protected:
    // Fills the other species first, then returns to the listed one. What is added before that
    // switch must stay out of the list, though its pair and its egg are still used as parents and
    // as a ring for birds added later.
    BirdListReadTest() {
        const auto other_species = add_species("Periquitos");
        const auto om = add_bird("Macho outro", "M");
        const auto of = add_bird("Fêmea outra", "F");
        const auto other_clutch = add_clutch(add_pair(om, of));
        add_egg(other_clutch, 1, "FOREIGN-1", "2024-01-01");
        add_bird("Ave de outra espécie", "U", "R-1X");
        // A young is a bird of the eggs' ring whose recorded parents are the pair's.
        const auto young = [this](const std::string& name, const std::string& ring,
                                  std::int64_t father, std::int64_t mother) {
            BirdData data = bird_data(name, "U", ring);
            data.father_bird_id = father;
            data.mother_bird_id = mother;
            return *birds().create_bird(data).id;
        };

        // From here on birds go to the species under test, so this call must stay between the two
        // groups.
        ctx().set_current_collection(species_);
        const auto male = add_bird("Pai", "M", "P-1");
        const auto female = add_bird("Mãe", "F", "P-2");
        const auto clutch = add_clutch(add_pair(male, female));
        add_egg(clutch, 1, "R-1", "2024-03-01");
        // The egg's ring is in lower case and its bird's is "R-2", so they meet only if case is
        // ignored.
        add_egg(clutch, 2, "r-2", "", "Nasceu");
        add_egg(clutch, 3, "R-5");
        add_egg(clutch, 4, "SOLD-1");
        add_egg(clutch, 5, "ÇA-1");
        // Rings older versions may have stored: empty rather than null, and with blanks.
        exec("INSERT INTO clutch_eggs (clutch_id, egg_no, ring_number) VALUES (" +
             std::to_string(clutch) + ", 6, '')");
        // Written by SQL so that the blanks are stored as they stand. The egg's ring is not
        // trimmed when compared: the bird ringed "R-9" below has the right parents and still gets
        // no birth record.
        exec("INSERT INTO clutch_eggs (clutch_id, egg_no, ring_number) VALUES (" +
             std::to_string(clutch) + ", 7, ' R-9 ')");

        young("Filho exato", "R-1", male, female);
        young("Filho em maiúsculas", "R-2", male, female);
        // The egg belongs to the other species and the bird to this one, yet they link: the search
        // for an egg is not limited to the current species.
        young("Anilha de ovo de outra espécie", "foreign-1", om, of);
        add_bird("Anilhada sem ovo", "U", "R-3");
        // Only A to Z are folded, as SQLite's lower() does.
        young("Cedilha", "Ça-1", male, female);
        // The egg's ring is "ÇA-1". "Ça-1" above meets it because only the plain A differs in
        // case; "ça-1" does not, since ç and Ç stay different letters.
        young("Cedilha minúscula", "ça-1", male, female);
        add_bird("Sem anilha");
        // The ring of an egg on a bird that did not hatch from it links nothing:
        // an adult without parents, a bird of other parents.
        add_egg(clutch, 8, "ADULT-1");
        add_bird("Adulto comprado", "M", "adult-1");
        // "R-5" is an egg of the main pair, but one of the recorded parents is not of that pair,
        // so this bird has parents and no birth record.
        young("Filho de outro casal", "R-5", male, om);
        // Rings left with blanks by older versions are compared trimmed.
        const auto spaced = young("Anilha com espaços", "R-SP", male, female);
        // Trimmed, this ring meets the egg "R-5", and the parents are the pair's, so both flags
        // hold. The blanks are put in by SQL after the bird is created.
        exec("UPDATE birds SET ring_number = ' R-5 ' WHERE id = " + std::to_string(spaced));
        exec("INSERT INTO birds (collection_id, name, ring_number, status) VALUES (" +
             std::to_string(species_) + ", 'Só espaços', '   ', 'Ativa')");
        exec("INSERT INTO birds (collection_id, name, ring_number, status) VALUES (" +
             std::to_string(species_) + ", 'Anilha vazia', '', 'Ativa')");
        young("Anilha de ovo com espaços", "R-9", male, female);
        const auto empty_link = add_bird("Ligação vazia");
        // A parents row with neither parent set: the row alone must not count as having parents.
        exec("INSERT INTO bird_parents (bird_id) VALUES (" + std::to_string(empty_link) + ")");

        BirdData only_mother = bird_data("Só mãe", "F", "R-4");
        only_mother.mother_bird_id = female;
        birds().create_bird(only_mother);
        // Has both parents of the pair but no ring, so there is nothing to find an egg by.
        BirdData both = bird_data("Ambos", "M");
        both.father_bird_id = male;
        both.mother_bird_id = female;
        birds().create_bird(both);

        // Sold and dead birds make up the archived side. This one also has an egg's ring and its
        // parents, so the flags are tried there too.
        BirdData sold = bird_data("Vendido", "M", "SOLD-1");
        sold.status = "Vendida";
        sold.sale_price = "20";
        sold.sale_date = "2024-05-01";
        sold.father_bird_id = male;
        sold.mother_bird_id = female;
        birds().create_bird(sold);
        BirdData dead = bird_data("Falecido");
        dead.status = "Falecida";
        birds().create_bird(dead);
        (void)other_species;
    }

    // Compares one side of the combined read with the matching plain list, row by row. The size
    // and the ids are asserted, not just expected, because the checks after them pair rows by
    // index and would mean nothing once the lists drift apart.
    void expect_agreement(StockSide side, const std::string& query) {
        BirdListSides sides = birds().list_bird_sides(query);
        const auto& listed = side == StockSide::active ? sides.active : sides.archived;
        const auto plain = side == StockSide::active ? birds().list_birds(query)
                                                     : birds().list_archived_birds(query);
        ASSERT_EQ(listed.size(), plain.size()) << query;
        for (std::size_t i = 0; i < listed.size(); ++i) {
            const Bird& b = listed[i].bird;
            ASSERT_EQ(b.id, plain[i].id) << query;
            EXPECT_EQ(b.ring_number, plain[i].ring_number);
            EXPECT_EQ(b.status, plain[i].status);
            EXPECT_EQ(listed[i].has_birth_record, birds().get_birth_record(*b.id).has_value())
                << plain[i].name;
            // The parents row may be absent, or present with both ids empty; the flag must be
            // false in either case.
            auto parents = birds().get_parents(*b.id);
            EXPECT_EQ(listed[i].has_parents,
                      parents && (parents->father_bird_id || parents->mother_bird_id))
                << plain[i].name;
        }
    }
};

TEST_F(BirdListReadTest, AgreesWithThePerBirdReadsOnBothSidesAndUnderSearch) {
    // The searches include none, blanks only, a lower-case piece of a ring, SQL's own wildcard
    // character and a phrase that is in no fixture name. What "%a%" finds is not fixed here, only
    // that both reads find the same.
    for (const char* query : {"", "  ", "r-", "Filho", "%a%", "nada disto"}) {
        expect_agreement(StockSide::active, query);
        expect_agreement(StockSide::archived, query);
    }
}

TEST_F(BirdListReadTest, TheIdentitiesAreTheActiveListsIdsNamesRingsAndSexes) {
    const auto brief = birds().list_bird_identities();
    const auto full = birds().list_birds();
    ASSERT_EQ(brief.size(), full.size());
    for (std::size_t i = 0; i < brief.size(); ++i) {
        EXPECT_EQ(brief[i].id, *full[i].id);
        EXPECT_EQ(brief[i].name, full[i].name);
        EXPECT_EQ(brief[i].ring_number, full[i].ring_number);
        EXPECT_EQ(brief[i].sex, full[i].sex);
    }
}

TEST_F(BirdListReadTest, FlagsTheBirdsTheFixtureMeans) {
    // The list reads no names: each row is named through its bird's record.
    auto name_of = [&](const BirdListEntry& entry) {
        return birds().get_bird(*entry.bird.id)->name;
    };
    // Keyed by name, so the names in the fixture must stay distinct. The pair holds the birth
    // record flag first, then the parents flag.
    std::map<std::string, std::pair<bool, bool>> flags;
    const BirdListSides sides = birds().list_bird_sides();
    for (const auto& entry : sides.active) {
        flags[name_of(entry)] = {entry.has_birth_record, entry.has_parents};
    }
    using Flags = std::pair<bool, bool>;
    EXPECT_EQ(flags["Filho exato"], Flags(true, true));
    EXPECT_EQ(flags["Filho em maiúsculas"], Flags(true, true));
    EXPECT_EQ(flags["Anilha de ovo de outra espécie"], Flags(true, true));
    EXPECT_EQ(flags["Anilha com espaços"], Flags(true, true));
    EXPECT_EQ(flags["Anilhada sem ovo"], Flags(false, false));
    EXPECT_EQ(flags["Cedilha"], Flags(true, true));
    EXPECT_EQ(flags["Cedilha minúscula"], Flags(false, true));
    EXPECT_EQ(flags["Adulto comprado"], Flags(false, false));
    EXPECT_EQ(flags["Filho de outro casal"], Flags(false, true));
    EXPECT_EQ(flags["Só espaços"], Flags(false, false));
    EXPECT_EQ(flags["Anilha vazia"], Flags(false, false));
    EXPECT_EQ(flags["Anilha de ovo com espaços"], Flags(false, true));
    EXPECT_EQ(flags["Ligação vazia"], Flags(false, false));
    EXPECT_EQ(flags["Só mãe"], Flags(false, true));
    EXPECT_EQ(flags["Ambos"], Flags(false, true));
    // Uses count because looking the name up with [] would add it to the map.
    EXPECT_EQ(flags.count("Ave de outra espécie"), 0u);
    const auto& archived = sides.archived;
    ASSERT_EQ(archived.size(), 2u);
    EXPECT_EQ(name_of(archived[0]), "Falecido");
    // The second archived bird is the sold one: its ring is that of egg 4 and its parents are the
    // pair's.
    EXPECT_TRUE(archived[1].has_birth_record && archived[1].has_parents);
}

}  // namespace
}  // namespace plumaris::testing
