/*
 * Compares several ways of reading the same birds list and expects one answer from them. Ten birds
 * with regular and irregular statuses are stored, some through the service and some with raw SQL,
 * and a clutch is added whose eggs carry some of their rings. Each query is then run through the
 * combined read, the one-sided reads, the counts and the plain lists. The reads depend on the
 * current species, so the last test clears it and expects an error.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "domain/birds/bird_service.h"
#include "domain/pairs/pair_service.h"
#include "store/database.h"
#include "support/records.h"
#include "support/test_support.h"

namespace plumaris::testing {
namespace {

// The birds list's one read of both sides, and its read and count of one side,
// against the plain lists and the per-bird reads they stand for.
class ListSidesReadTest : public ContextTest {
  protected:
    ListSidesReadTest() : species_(add_species("Canários")) {}

    std::int64_t bird(const std::string& name, const std::string& status, const std::string& ring,
                      const std::string& sex = "M") {
        BirdData data = bird_data(name, sex, ring);
        data.status = status;
        data.species = "Serinus canaria";
        // size() counts bytes, not letters: "Pai" has 3 and gets Lutino, "Mãe" has 4 in UTF-8 and
        // gets none. This way the query "Lut" has birds to find and birds to leave out.
        data.mutation_visual = name.size() % 2 ? "Lutino" : "";
        data.origin = "Comprada";
        data.purchase_price = "12,5";
        data.purchase_date = "2024-01-01";
        data.cage_no = "G" + std::to_string(name.size());
        data.birth_date = "2023-05-05";
        // Only one bird of the test is sold this way, so sale_price is compared both with and
        // without a value.
        if (status == "Vendida") {
            data.sale_price = "40";
            data.sale_date = "2024-02-02";
        }
        return *ctx().bird_service().create_bird(data).id;
    }
    void raw(const std::string& sql) { ctx().db().connect()->exec(sql); }

    std::int64_t species_;
};

TEST_F(ListSidesReadTest, GivesTheBirdsFlagsAndOrderOfTheTwoListReads) {
    BirdService& birds = ctx().bird_service();
    const auto father = bird("Pai", "Ativa", "PT-1");
    const auto mother = bird("Mãe", "Reservada", "pt-2", "F");
    bird("Vendido", "Vendida", "PT-3");
    bird("Morto", "morto", "");
    bird("Transferida", "Transferida", "PT-5", "F");
    // Together with PT-1 and pt-2 this gives the query "pt" rings in capitals, in small letters
    // and with blanks around them.
    bird("Livre", "em quarentena", " pt-6 ");
    BirdData child = bird_data("Filho", "U", "ovo-1");
    // A father alone is enough for has_parents, which the check below grants for either parent.
    child.father_bird_id = father;
    birds.create_bird(child);
    // Legacy and odd statuses written as older versions left them.
    raw("INSERT INTO birds (collection_id, name, status) VALUES (" + std::to_string(species_) +
        ", 'Legado', 'SOLD'), (" + std::to_string(species_) + ", 'Nulo', NULL), (" +
        std::to_string(species_) + ", 'Maiúsculas', 'FALECIDA ')");
    // A clutch egg that carries a bird's ring in another case, of another species too.
    const auto pair = *ctx().pair_service().create_pair(pair_input(father, mother)).id;
    raw("INSERT INTO clutches (collection_id, pair_id, lay_date) VALUES (" +
        std::to_string(species_) + ", " + std::to_string(pair) + ", '2024-03-01')");
    // Clutch 1 is the one just inserted, the first in this database, so no other may be added
    // before it. The third egg has an empty ring, as Morto has, and the list's flag must agree
    // with get_birth_record on whether those two belong together.
    raw("INSERT INTO clutch_eggs (clutch_id, egg_no, ring_number) VALUES (1, 1, 'OVO-1'), "
        "(1, 2, 'PT-3'), (1, 3, '')");
    add_species("Outra");
    // Returns to the species that holds the birds, as the reads below follow the current one.
    ctx().set_current_collection(species_);

    // No filter, blanks only, part of a ring in either case, a mutation, the two LIKE wildcards
    // and a word that none of the birds contains.
    for (const std::string query : {"", "  ", "pt", "Lut", "%", "_", "nada", "ovo"}) {
        const BirdListSides sides = birds.list_bird_sides(query);
        const auto active = birds.list_birds(query);
        const auto archived = birds.list_archived_birds(query);
        // Each side read alone, as the tab in sight reads it, and its count.
        const auto active_side = birds.list_bird_side(StockSide::active, query);
        const auto archived_side = birds.list_bird_side(StockSide::archived, query);
        EXPECT_EQ(birds.count_bird_side(StockSide::active, query), active.size()) << query;
        EXPECT_EQ(birds.count_bird_side(StockSide::archived, query), archived.size()) << query;
        for (const auto& [got, expected] :
             {std::pair{&sides.active, &active}, std::pair{&sides.archived, &archived},
              std::pair{&active_side, &active}, std::pair{&archived_side, &archived}}) {
            // Stops the test here, because the loop uses one index for both lists and would run
            // past the end of a shorter one.
            ASSERT_EQ(got->size(), expected->size()) << "'" << query << "'";
            for (std::size_t i = 0; i < got->size(); ++i) {
                const BirdListEntry& g = (*got)[i];
                const Bird& e = (*expected)[i];
                // Equal ids at equal positions prove the order. After a mismatch the fields would
                // belong to two different birds, so the test ends.
                ASSERT_EQ(g.bird.id, e.id);
                EXPECT_EQ(g.has_birth_record, birds.get_birth_record(*e.id).has_value()) << e.name;
                const auto parents = birds.get_parents(*e.id);
                // A parents row can exist with neither id set, so finding the row is not enough.
                EXPECT_EQ(g.has_parents,
                          parents && (parents->father_bird_id || parents->mother_bird_id))
                    << e.name;
                EXPECT_EQ(g.bird.ring_number, e.ring_number);
                EXPECT_EQ(g.bird.species, e.species);
                EXPECT_EQ(g.bird.mutation_visual, e.mutation_visual);
                EXPECT_EQ(g.bird.sex, e.sex);
                EXPECT_EQ(g.bird.birth_date, e.birth_date);
                EXPECT_EQ(g.bird.cage_no, e.cage_no);
                EXPECT_EQ(g.bird.origin, e.origin);
                EXPECT_EQ(g.bird.status, e.status);
                EXPECT_EQ(g.bird.purchase_price, e.purchase_price);
                EXPECT_EQ(g.bird.sale_price, e.sale_price);
            }
        }
    }
    const BirdListSides all = birds.list_bird_sides();
    // The two sides add up to the ten birds written above for this species.
    EXPECT_EQ(all.active.size(), 5u);
    EXPECT_EQ(all.archived.size(), 5u);
}

TEST_F(ListSidesReadTest, NeedsACurrentSpecies) {
    ctx().set_current_collection(std::nullopt);
    BirdService& birds = ctx().bird_service();
    const std::vector<std::pair<const char*, std::function<void()>>> reads{
        {"both sides", [&] { birds.list_bird_sides(); }},
        {"one side", [&] { birds.list_bird_side(StockSide::active); }},
        {"a count", [&] { birds.count_bird_side(StockSide::archived, "pt"); }},
    };
    for (const auto& [what, read] : reads) {
        // Caught by hand so that the message can be compared too. A read that returns normally is
        // reported, and the loop goes on to the next one.
        try {
            read();
            ADD_FAILURE() << what << ": no error";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Nenhuma espécie ativa selecionada.") << what;
        }
    }
}

}  // namespace
}  // namespace plumaris::testing
