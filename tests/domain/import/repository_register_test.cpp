/*
 * Runs the import check against birds stored in a real database, through RepositoryRegister. The
 * fixture creates birds by way of the bird service, the test compares the two lists the register
 * gives, and then a small CSV file is checked against them. Together these show which stored birds
 * block a ring and which can be found as parents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "domain/birds/bird_service.h"
#include "domain/import/csv_table.h"
#include "domain/import/import_check.h"
#include "domain/import/repository_register.h"
#include "store/database.h"
#include "store/repositories/bird_repository.h"
#include "support/test_support.h"

// The check against a register in the program's database: the rings of the
// species, archived birds included, and those of the other species.
namespace plumaris::bird_import {
namespace {

class RepositoryRegisterTest : public testing::ContextTest {
  protected:
    // Names no species, so the bird goes to the one added last by add_species. The order of calls
    // in the test therefore decides who belongs where.
    std::int64_t bird(const std::string& ring, const std::string& sex,
                      const std::string& status = "Ativa") {
        BirdData data;
        data.ring_number = ring;
        data.sex = sex;
        data.status = status;
        // A sold bird is given a sale price and date along with its status, so that its data are
        // complete.
        if (status == "Vendida") {
            data.sale_price = "40";
            data.sale_date = "2025-02-01";
        }
        return *ctx().bird_service().create_bird(data).id;
    }
};

TEST_F(RepositoryRegisterTest, TheRegistersRingsAndParentsAreFound) {
    // This species comes first and holds pt-1, the same ring as the PT-1 added below but in other
    // letters, to show that the two species are kept apart.
    const std::int64_t other = add_species("Periquitos");
    bird("pt-1", "M");
    bird("ES-9", "F");
    bird("BR-5", "F");
    const std::int64_t species = add_species("Canários");
    const std::int64_t father = bird("PT-1", "M");
    const std::int64_t mother = bird("PT-2", "F", "Vendida");
    bird("", "U");

    BirdRepository repository(ctx().db());
    RepositoryRegister stored(repository, species);
    const std::vector<RegisteredBird> ringed = stored.species_birds();
    // Three birds were added to the species but two are expected: the sold one counts, the one
    // without a ring does not.
    ASSERT_EQ(ringed.size(), 2u);
    EXPECT_EQ(ringed[0].id, father);
    EXPECT_EQ(ringed[0].ring_number, "PT-1");
    EXPECT_EQ(ringed[1].sex, "F");
    // Takes its list by value and sorts the copy, since the test does not rely on the order of the
    // rings.
    const auto sorted = [](std::vector<std::string> rings) {
        std::sort(rings.begin(), rings.end());
        return rings;
    };
    EXPECT_EQ(sorted(stored.other_species_rings()),
              (std::vector<std::string>{"BR-5", "ES-9", "pt-1"}));
    // The same repository seen from the other species, which shows that the species given to the
    // register decides the split and not the one added last.
    EXPECT_EQ(sorted(RepositoryRegister(repository, other).other_species_rings()),
              (std::vector<std::string>{"PT-1", "PT-2"}));

    const ImportTable table = read_csv_bytes(
                                  "Anilha;Sexo;Pai;Mãe\n"
                                  "pt-2;F;;\n"  // 2: a sold bird keeps its ring
                                  "BR-5;F;;\n"  // 3
                                  "es-9;F;;\n"  // 4: another species' ring, in other letters
                                  "NOVO;M;pt-1;PT-2\n")  // 5
                                  .table;
    const ImportCheck result = check_import(table, guess_mapping(table.header), stored);
    ASSERT_EQ(result.refused.size(), 2u);
    EXPECT_EQ(result.refused[0].reason, "Já existe uma ave com a anilha pt-2.");
    EXPECT_EQ(result.refused[1].reason,
              "Já existe uma ave com a anilha BR-5 noutra espécie do registo.");
    ASSERT_EQ(result.ready.size(), 2u);
    // es-9 is ready although another species holds ES-9: across species a ring must match letter
    // for letter, while within the species pt-2 was refused for PT-2.
    EXPECT_EQ(result.ready[0].line, 4u);
    // The father was written pt-1, exactly as the other species has it, yet the id is that of PT-1
    // in this species. Parents are looked for only among the species' own birds.
    EXPECT_EQ(result.ready[1].data.father_bird_id, father);
    EXPECT_EQ(result.ready[1].data.mother_bird_id, mother);
}

}  // namespace
}  // namespace plumaris::bird_import
