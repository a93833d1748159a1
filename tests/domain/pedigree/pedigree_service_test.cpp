/*
 * Checks the pedigree service against a real database: inbreeding of a bird, of a pair's young, of
 * many pairs at once and of a whole species, then the four-generation chart and the texts made
 * from these answers. The tests build small families by passing the ids of birds already created
 * as parents, so ancestors come first. Expected coefficients follow Wright's formula, a sum over
 * common ancestors of one half to the power of the birds on the joining line. The last test needs
 * no database, since it fills the reports by hand.
 */
#include "domain/pedigree/pedigree_service.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include "domain/birds/bird_service.h"
#include "store/database.h"
#include "support/message_of.h"
#include "support/records.h"
#include "support/test_support.h"

namespace plumaris::testing {
namespace {

// Birds of two species whose pedigrees cross between them.
class PedigreeServiceTest : public ContextTest {
  protected:
    // Adding a species also makes it the current one, so birds created next are canaries until a
    // test switches.
    PedigreeServiceTest() : canaries_(add_species("Canários")) {}

    // Stores a bird in the current species and returns its id. The parents may belong to another
    // species, as they are given by id alone. The mutation text is built from the name so that a
    // test can tell whose data it reads.
    std::int64_t bird(const std::string& name, const std::string& sex, const std::string& ring,
                      std::optional<std::int64_t> father = std::nullopt,
                      std::optional<std::int64_t> mother = std::nullopt) {
        BirdData data = bird_data(name, sex, ring);
        data.mutation_visual = "Verde " + name;
        data.father_bird_id = father;
        data.mother_bird_id = mother;
        return *ctx().bird_service().create_bird(data).id;
    }

    PedigreeService& pedigrees() { return ctx().pedigree_service(); }

    // Kept so that a test can come back to this species after adding another.
    std::int64_t canaries_;
};

// The father's line was recorded in another species: the coefficient and the
// common ancestors' labels follow it there.
TEST_F(PedigreeServiceTest, FollowsAncestorsStoredInAnotherSpecies) {
    const std::int64_t goldfinches = add_species("Pintassilgos");
    const std::int64_t grandfather = bird("Avô", "M", "PT-1");
    const std::int64_t grandmother = bird("Avó", "F", "PT-2");
    ctx().set_current_collection(canaries_);
    const std::int64_t father = bird("Pai", "M", "PT-3", grandfather, grandmother);
    const std::int64_t mother = bird("Mãe", "F", "PT-4", grandfather, grandmother);
    // No name, no known sex and no ring: the bird for which the label has to fall back on its
    // substitute texts.
    const std::int64_t young = bird("", "U", "", father, mother);
    ctx().set_current_collection(goldfinches);

    const InbreedingReport siblings = pedigrees().young_inbreeding(father, mother);
    // Father and mother are full siblings, so each grandparent adds (1/2)^3 = 0.125 and the two
    // make 0.25. Generations count from the young: the parents are the first, the grandparents the
    // second.
    EXPECT_DOUBLE_EQ(siblings.coefficient, 0.25);
    EXPECT_EQ(siblings.generations, 2);
    ASSERT_EQ(siblings.common_ancestors.size(), 2u);
    EXPECT_EQ(siblings.common_ancestors[0].label, "Avô ♂ [PT-1]");
    EXPECT_EQ(siblings.common_ancestors[1].label, "Avó ♀ [PT-2]");
    EXPECT_DOUBLE_EQ(siblings.common_ancestors[0].contribution, 0.125);

    const InbreedingReport own = pedigrees().bird_inbreeding(young);
    EXPECT_DOUBLE_EQ(own.coefficient, 0.25);
    EXPECT_EQ(own.generations, 2);
    EXPECT_EQ(pedigree_text::coi_summary(own),
              "Consanguinidade (COI): 25.00 % (2 gerações analisadas)");
    EXPECT_EQ(pedigree_text::bird_label(*ctx().bird_service().get_bird(young)),
              "Sem nome ? [sem anilha]");

    // Every bird of the current species, the goldfinch grandparents among them.
    const auto species = pedigrees().species_inbreeding();
    // The goldfinches are current here and number just the two grandparents. The canaries below
    // are father, mother and young, and the young keeps its 0.25 although the shared ancestors lie
    // outside that species.
    EXPECT_EQ(species.size(), 2u);
    EXPECT_DOUBLE_EQ(species.at(grandfather), 0.0);
    ctx().set_current_collection(canaries_);
    const auto canaries = pedigrees().species_inbreeding();
    EXPECT_EQ(canaries.size(), 3u);
    EXPECT_DOUBLE_EQ(canaries.at(young), 0.25);
    EXPECT_DOUBLE_EQ(canaries.at(father), 0.0);

    // A missing parent or an unknown id gives a coefficient of 0 and no error, unlike
    // four_generations, which throws for an unknown bird.
    EXPECT_DOUBLE_EQ(pedigrees().young_inbreeding(father, std::nullopt).coefficient, 0.0);
    EXPECT_DOUBLE_EQ(pedigrees().young_inbreeding(std::nullopt, std::nullopt).coefficient, 0.0);
    EXPECT_DOUBLE_EQ(pedigrees().bird_inbreeding(9999).coefficient, 0.0);
}

// Many pairs at once give what each pair gives alone.
TEST_F(PedigreeServiceTest, TheYoungOfManyPairsAtOnceAgreeWithEachPairAlone) {
    const auto grandfather = bird("Avô", "M", "PT-1");
    const auto grandmother = bird("Avó", "F", "PT-2");
    const auto brother = bird("Irmão", "M", "PT-3", grandfather, grandmother);
    const auto sister = bird("Irmã", "F", "PT-4", grandfather, grandmother);
    const auto aunt = bird("Tia", "F", "PT-5", grandfather, grandmother);
    const auto outsider = bird("Outro", "M", "PT-6");
    const auto niece = bird("Sobrinha", "F", "PT-7", outsider, aunt);
    const auto cousin = bird("Primo", "M", "PT-8", outsider, sister);
    // The pairs mix degrees of kinship. Cousin and niece, for one, share their father and, through
    // two sisters, both grandparents: (1/2)^3 + 2 × (1/2)^5 = 0.1875. The checks after the loop
    // use positions 0 and 4 of this list.
    const std::vector<std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>>> pairs = {
        {brother, sister},
        {brother, niece},
        {cousin, niece},
        {outsider, aunt},
        {grandfather, grandmother},
        {brother, std::nullopt},
        {std::nullopt, std::nullopt}};
    // Answers come back one per pair and in the order of the pairs, incomplete pairs included, so
    // an index serves both lists.
    const auto together = pedigrees().young_coefficients(pairs);
    ASSERT_EQ(together.size(), pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const InbreedingReport alone =
            pedigrees().young_inbreeding(pairs[i].first, pairs[i].second);
        EXPECT_DOUBLE_EQ(together[i].coefficient, alone.coefficient) << i;
        EXPECT_EQ(together[i].generations, alone.generations) << i;
    }
    EXPECT_DOUBLE_EQ(together[0].coefficient, 0.25);
    // Neither bird of this pair has a recorded parent, so there is nothing to base a coefficient
    // on.
    EXPECT_EQ(pedigree_text::young_coefficient_text(together[4]), "sem antepassados registados");
}

// A species of hundreds of pairs: more birds than one query's list holds.
TEST_F(PedigreeServiceTest, TheYoungOfHundredsOfPairsAreWorkedOutTogether) {
    const auto grandfather = bird("Avô", "M", "PT-1");
    const auto grandmother = bird("Avó", "F", "PT-2");
    const auto brother = bird("Irmão", "M", "PT-3", grandfather, grandmother);
    const auto sister = bird("Irmã", "F", "PT-4", grandfather, grandmother);
    std::vector<std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>>> pairs;
    {
        // Writes the birds directly in one transaction instead of through the service. The block
        // ends before the service reads, which closes this connection first.
        SQLite::Database conn(paths_.DB_PATH.string(), SQLite::OPEN_READWRITE);
        SQLite::Transaction transaction(conn);
        SQLite::Statement insert(conn,
                                 "INSERT INTO birds (collection_id, name, sex) VALUES (?, ?, ?)");
        for (int i = 0; i < 700; ++i) {
            insert.bind(1, canaries_);
            insert.bind(2, "Ave " + std::to_string(i));
            insert.bind(3, i % 2 == 0 ? "M" : "F");
            insert.exec();
            // A statement that has run must be reset before it can be bound and run again.
            insert.reset();
            const std::int64_t id = conn.getLastInsertRowid();
            // Even rounds insert a male and odd rounds a female, so on an odd round the male just
            // before has the id one lower. The 700 birds give 350 pairs.
            if (i % 2 == 1) {
                pairs.emplace_back(id - 1, id);
            }
        }
        transaction.commit();
    }
    // The related pair goes last, so its 0.25 shows that a result far down the list still belongs
    // to its own pair.
    pairs.emplace_back(brother, sister);
    const auto young = pedigrees().young_coefficients(pairs);
    ASSERT_EQ(young.size(), pairs.size());
    EXPECT_DOUBLE_EQ(young.back().coefficient, 0.25);
    EXPECT_EQ(pedigree_text::young_coefficient_text(young.front()), "sem antepassados registados");
}

TEST_F(PedigreeServiceTest, FourGenerationsPlaceEachAncestorInItsSlot) {
    const std::int64_t ff = bird("FF", "M", "R-FF");
    const std::int64_t fmm = bird("FMM", "F", "R-FMM");
    const std::int64_t fm = bird("FM", "F", "R-FM", std::nullopt, fmm);
    const std::int64_t f = bird("F", "M", "R-F", ff, fm);
    const std::int64_t m = bird("M", "F", "R-M", ff);
    const std::int64_t subject = bird("Kiwi", "M", "R-K", f, m);

    // The chart is a flat array of 15 slots: the subject is 0, and the bird in slot i has its
    // father in 2i + 1 and its mother in 2i + 2. FM, the mother of slot 1, is thus in 4, and her
    // own mother in 10.
    const FourGenerations chart = pedigrees().four_generations(subject);
    const auto ring = [&](std::size_t slot) {
        return chart.birds[slot] ? chart.birds[slot]->ring_number : std::string("—");
    };
    EXPECT_EQ(ring(0), "R-K");
    EXPECT_EQ(ring(1), "R-F");
    EXPECT_EQ(ring(2), "R-M");
    EXPECT_EQ(ring(3), "R-FF");
    EXPECT_EQ(ring(4), "R-FM");
    EXPECT_EQ(ring(5), "R-FF");  // the mother's father is the father's father
    EXPECT_EQ(ring(6), "—");
    EXPECT_EQ(ring(10), "R-FMM");
    // Ancestors not recorded leave their slots empty instead of moving later ones up. Slots 13 and
    // 14 hang from slot 6, which is empty itself.
    for (std::size_t slot : {7, 8, 9, 11, 12, 13, 14}) {
        EXPECT_FALSE(chart.birds[slot]) << slot;
    }
    // Half siblings: (1/2)^3.
    EXPECT_DOUBLE_EQ(chart.inbreeding.coefficient, 0.125);
    EXPECT_EQ(chart.birds[1]->mutation_visual, "Verde F");

    EXPECT_EQ(message_of<NotFoundError>([&] { pedigrees().four_generations(4242); }),
              "Ave não encontrada.");
}

// Parent links that loop (written by another program) never hang a read: the
// answer names the repeated bird.
TEST_F(PedigreeServiceTest, ALoopInTheRecordsIsReportedNotFollowed) {
    const std::int64_t a = bird("A", "M", "L-A");
    const std::int64_t b = bird("B", "M", "L-B", a);
    const std::int64_t c = bird("C", "F", "L-C");
    // B already has A as father; this row makes B the father of A and closes the loop. It is
    // written as SQL, past the bird service.
    ctx().db().transaction([&](SQLite::Database& conn) {
        SQLite::Statement link(conn,
                               "INSERT INTO bird_parents (bird_id, father_bird_id) VALUES (?, ?)");
        link.bind(1, a);
        link.bind(2, b);
        link.exec();
    });
    // The walk up from B passes A and meets B again, so B is the bird named. Its mate C has no
    // part in the loop.
    const InbreedingReport report = pedigrees().young_inbreeding(b, c);
    ASSERT_TRUE(report.repeated_bird);
    EXPECT_EQ(pedigree_text::inconsistency(report),
              "Dados inconsistentes: B ♂ [L-B] aparece entre os seus próprios antepassados; a "
              "árvore foi lida só até essa ave.");
    EXPECT_TRUE(pedigrees().bird_inbreeding(a).repeated_bird);
    EXPECT_TRUE(pedigrees().four_generations(a).inbreeding.repeated_bird);
    // A loop between two birds does not cost the species its answer: all three birds are still in
    // it.
    EXPECT_EQ(pedigrees().species_inbreeding().size(), 3u);
}

TEST(PedigreeText, PercentagesGenerationsAndTheWarning) {
    // Two decimals, rounded half up at the third: first cousins read 6.25 %.
    const std::pair<double, const char*> percents[] = {
        {0.0, "0.00 %"},       {0.0625, "6.25 %"},  {0.125, "12.50 %"},
        {0.15625, "15.63 %"},  {0.25, "25.00 %"},   {1.0, "100.00 %"},
        {0.0078125, "0.78 %"}, {0.00004, "0.00 %"}, {0.00005, "0.01 %"},
    };
    // The third decimal of the percentage decides: 15.625 goes up to 15.63, 0.78125 down to 0.78,
    // and 0.005 up to 0.01.
    for (const auto& [coefficient, text] : percents) {
        EXPECT_EQ(pedigree_text::percent(coefficient), text) << coefficient;
    }
    EXPECT_EQ(pedigree_text::coi_line(0.03125), "Consanguinidade (COI): 3.13 %");
    // Without a recorded parent a coefficient says nothing; for a pair's young,
    // the pair's own two birds are known anyway.
    InbreedingReport unknown;
    EXPECT_EQ(pedigree_text::coefficient_text(unknown), "sem antepassados registados");
    unknown.generations = 1;
    EXPECT_EQ(pedigree_text::coefficient_text(unknown), "0.00 %");
    // The fields are coefficient and generations. One generation is just the pair itself, so the
    // young's text needs at least two, whereas a bird's own text is content with one.
    EXPECT_EQ(pedigree_text::young_coefficient_text({0, 1}), "sem antepassados registados");
    EXPECT_EQ(pedigree_text::young_coefficient_text({0.0625, 3}), "6.25 %");
    EXPECT_EQ(pedigree_text::generations(1), "1 geração");
    EXPECT_EQ(pedigree_text::generations(4), "4 gerações");
    EXPECT_EQ(pedigree_text::coi_summary({}), "Consanguinidade (COI): sem antepassados registados");

    InbreedingReport report;
    // The limit is 0.0625, the young of first cousins, with a small tolerance: a sum that falls
    // short by a rounding error still warns, while 0.0624 does not.
    report.coefficient = 0.0625 - 1e-15;
    EXPECT_TRUE(pedigree_text::warrants_warning(report));
    report.coefficient = 0.0624;
    EXPECT_FALSE(pedigree_text::warrants_warning(report));
    report.coefficient = 0.25;
    // Seven ancestors against a limit of five names: the first five are listed in the order given
    // and the other two are just counted.
    for (int i = 1; i <= 7; ++i) {
        report.common_ancestors.push_back({i, "Ave " + std::to_string(i), 0.01, 0});
    }
    EXPECT_EQ(
        pedigree_text::young_warning(report),
        "Consanguinidade (COI) dos filhos: 25.00 % • antepassados comuns: Ave 1, Ave 2, Ave 3, "
        "Ave 4, Ave 5 e mais 2");
}

}  // namespace
}  // namespace plumaris::testing
