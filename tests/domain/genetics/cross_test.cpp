/*
 * Checks the chances a calculator gives for the young of a pair, separately for sons and
 * daughters, and the Portuguese text describing them. Most tests build a cock and a hen from
 * visual, carrier and possible-carrier traits, cross them, and compare a map from written
 * description to probability. Others look at the grouping of young by appearance, the losses from
 * a lethal double factor, and the phases of a cock split at several sex-linked loci. The last ones
 * edit a copy of a shipped catalogue first and build the calculator from the edited copy.
 */
#include <set>

#include "genetics_fixture.h"

namespace plumaris::genetics::testing {
namespace {

struct Cross {
    std::string name;
    std::string species;
    // An empty genotype stands for a normal bird. Cocks have two Z chromosomes, so a cock can be
    // split for a sex-linked recessive.
    Genotype cock;
    // A hen has one Z, so a sex-linked recessive she holds is visible; the rows give hens such
    // traits as visual, not as carried.
    Genotype hen;
    // Keys are the full written descriptions and must match to the letter. Values are shares of
    // the surviving sons, so each map sums to 1, as do the daughters' maps.
    std::map<std::string, double> sons;
    std::map<std::string, double> daughters;
};

// The textbook crosses, with the young written as breeders write them.
const std::vector<Cross>& textbook_crosses() {
    // Daughters take their Z from the cock and sons take one from each parent, which is why
    // sex-linked rows differ by sex. For a possible carrier the chance of carrying is halved on
    // passing on: a cock with 0.4 for pérola gives 0.4 x 0.5 = 0.2 pérola daughters. With the
    // lethal double factor, the embryos are 1/4 double, 1/2 single and 1/4 normal; leaving out the
    // doubles gives 0.5 / 0.75 = 2/3 and 0.25 / 0.75 = 1/3.
    static const std::vector<Cross> crosses{
        {"sex-linked visual cock x normal hen",
         COCKATIEL,
         {{visual("pérola")}},
         {},
         {{"normal / portador de pérola", 1}},
         {{"pérola", 1}}},
        {"normal cock x sex-linked visual hen",
         COCKATIEL,
         {},
         {{visual("pérola")}},
         {{"normal / portador de pérola", 1}},
         {{"normal", 1}}},
        {"sex-linked carrier cock x normal hen",
         COCKATIEL,
         {{carrier("pérola")}},
         {},
         {{"normal / portador de pérola", 0.5}, {"normal", 0.5}},
         {{"pérola", 0.5}, {"normal", 0.5}}},
        {"sex-linked carrier cock x visual hen",
         COCKATIEL,
         {{carrier("lutino")}},
         {{visual("lutino")}},
         {{"lutino", 0.5}, {"normal / portador de lutino", 0.5}},
         {{"lutino", 0.5}, {"normal", 0.5}}},
        {"recessive carrier x carrier",
         BUDGERIGAR,
         {{carrier("azul")}},
         {{carrier("azul")}},
         {{"azul", 0.25}, {"normal / portador de azul", 0.5}, {"normal", 0.25}},
         {{"azul", 0.25}, {"normal / portador de azul", 0.5}, {"normal", 0.25}}},
        {"recessive visual x normal",
         BUDGERIGAR,
         {{visual("azul")}},
         {},
         {{"normal / portador de azul", 1}},
         {{"normal / portador de azul", 1}}},
        {"single-factor dominant x normal",
         BUDGERIGAR,
         {{visual("spangle")}},
         {},
         {{"spangle factor simples", 0.5}, {"normal", 0.5}},
         {{"spangle factor simples", 0.5}, {"normal", 0.5}}},
        {"double-factor dominant x normal",
         BUDGERIGAR,
         {{visual("spangle", Factor::double_)}},
         {},
         {{"spangle factor simples", 1}},
         {{"spangle factor simples", 1}}},
        {"single-factor dominant hen x normal cock",
         BUDGERIGAR,
         {},
         {{visual("cinza")}},
         {{"cinza factor simples", 0.5}, {"normal", 0.5}},
         {{"cinza factor simples", 0.5}, {"normal", 0.5}}},
        {"Texas clearbody / ino cock x ino hen",
         BUDGERIGAR,
         {{visual("corpo claro texas"), carrier("lutino")}},
         {{visual("lutino")}},
         {{"corpo claro texas / portador de lutino", 0.5}, {"lutino", 0.5}},
         {{"corpo claro texas", 0.5}, {"lutino", 0.5}}},
        {"Texas clearbody cock x ino hen",
         BUDGERIGAR,
         {{visual("corpo claro texas")}},
         {{visual("lutino")}},
         {{"corpo claro texas / portador de lutino", 1}},
         {{"corpo claro texas", 1}}},
        {"pastelface / whiteface x whiteface",
         COCKATIEL,
         {{visual("cara pastel"), carrier("cara branca")}},
         {{visual("cara branca")}},
         {{"cara pastel / portador de cara branca", 0.5}, {"cara branca", 0.5}},
         {{"cara pastel / portador de cara branca", 0.5}, {"cara branca", 0.5}}},
        {"codominant alleles of a series",
         BUDGERIGAR,
         {{visual("asa cinza")}},
         {{visual("asa clara")}},
         {{"asa cinza de corpo intenso", 1}},
         {{"asa cinza de corpo intenso", 1}}},
        {"incomplete dominant single x single",
         LOVEBIRD,
         {{visual("factor escuro")}},
         {{visual("factor escuro")}},
         {{"oliva", 0.25}, {"jade", 0.5}, {"normal", 0.25}},
         {{"oliva", 0.25}, {"jade", 0.5}, {"normal", 0.25}}},
        {"lethal double factor: the survivors",
         CANARY,
         {{visual("branco dominante")}},
         {{visual("branco dominante")}},
         {{"branco dominante", 2.0 / 3}, {"normal", 1.0 / 3}},
         {{"branco dominante", 2.0 / 3}, {"normal", 1.0 / 3}}},
        {"possible carrier cock weighted by its chance",
         BUDGERIGAR,
         {{maybe("azul", 0.5)}},
         {{visual("azul")}},
         {{"azul", 0.25}, {"normal / portador de azul", 0.75}},
         {{"azul", 0.25}, {"normal / portador de azul", 0.75}}},
        {"possible sex-linked carrier cock",
         COCKATIEL,
         {{maybe("pérola", 0.4)}},
         {},
         {{"normal / portador de pérola", 0.2}, {"normal", 0.8}},
         {{"pérola", 0.2}, {"normal", 0.8}}},
        {"possible carriers of two alleles of one locus",
         BUDGERIGAR,
         {{maybe("corpo claro texas", 0.5), maybe("lutino", 0.25)}},
         {{visual("lutino")}},
         {{"corpo claro texas / portador de lutino", 0.25},
          {"lutino", 0.125},
          {"normal / portador de lutino", 0.625}},
         {{"corpo claro texas", 0.25}, {"lutino", 0.125}, {"normal", 0.625}}},
        {"a combination named as breeders name it",
         CANARY,
         {{visual("canela"), visual("ágata")}},
         {},
         {{"normal / portador de canela e ágata", 1}},
         {{"isabel", 1}}},
        {"an autosomal and a sex-linked locus together",
         BUDGERIGAR,
         {{carrier("azul"), visual("opalino")}},
         {{visual("azul")}},
         {{"azul / portador de opalino", 0.5}, {"normal / portador de azul e opalino", 0.5}},
         {{"azul opalino", 0.5}, {"opalino / portador de azul", 0.5}}},
    };
    return crosses;
}

// GoogleTest finds this through the namespace of Cross, so it has to stay beside the type. Without
// it a failing row would be printed as raw bytes.
void PrintTo(const Cross& c, std::ostream* os) {
    *os << c.name;
}

// Carries no state; it exists so that each table row runs and is reported as its own test.
class TextbookCross : public ::testing::TestWithParam<Cross> {};

TEST_P(TextbookCross, GivesTheExpectedYoungOfEachSex) {
    const Cross& c = GetParam();
    const CrossResult result = calculator_of(c.species).cross(c.cock, c.hen);
    // No cock in the table is split at two sex-linked loci, so there is no phase to show. A new
    // row with such a cock belongs in the phase table instead.
    EXPECT_TRUE(result.phases.empty());
    EXPECT_TRUE(same_chances(c.sons, outcomes(result.sons))) << "sons";
    EXPECT_TRUE(same_chances(c.daughters, outcomes(result.daughters))) << "daughters";
}

INSTANTIATE_TEST_SUITE_P(Crosses, TextbookCross, ::testing::ValuesIn(textbook_crosses()),
                         [](const auto& param_info) {
                             // GoogleTest accepts letters, digits and underscores in these names
                             // and needs them unique. "sex-linked visual cock x normal hen"
                             // becomes "sex_linked_visual_cock_x_normal_hen"; two rows differing
                             // in punctuation alone would collide.
                             std::string name;
                             for (char ch : param_info.param.name) {
                                 // The cast matters because isalnum is undefined for negative
                                 // values, which a plain char can hold for non-ASCII text.
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

TEST(Cross, ReportsTheEmbryosLostToALethalDoubleFactor) {
    const CrossResult result =
        calculator_of(CANARY).cross({{visual("branco dominante")}}, {{visual("branco dominante")}});
    // The lethal share is counted over all embryos, before the survivors are scaled back to 1:
    // single x single gives 1/4 double factor in either sex.
    EXPECT_DOUBLE_EQ(result.sons.lethal, 0.25);
    EXPECT_DOUBLE_EQ(result.daughters.lethal, 0.25);
    // With one parent normal no embryo can receive two copies, so nothing is lost.
    const CrossResult plain = calculator_of(CANARY).cross({{visual("branco dominante")}}, {});
    EXPECT_DOUBLE_EQ(plain.sons.lethal, 0);
}

// Young that look alike form one group, with their carriers' chances, most likely
// first: carrier x carrier gives normal-looking young of which 2/3 carry.
TEST(Cross, GroupsYoungThatLookAlikeAndOrdersThemByChance) {
    const CrossResult result =
        calculator_of(BUDGERIGAR)
            .cross({{carrier("azul"), visual("opalino")}}, {{carrier("azul")}});
    const YoungOfSex& daughters = result.daughters;
    ASSERT_EQ(daughters.groups.size(), 2u);
    // Normal here refers to the blue locus. The birds still look opalino, because each daughter
    // takes her Z from a cock that is visual for it.
    const LookGroup& normal = daughters.groups[0];
    EXPECT_EQ(normal.look, "opalino");
    EXPECT_DOUBLE_EQ(normal.probability, 0.75);
    // The percentage is the chance within the group and not among all daughters: 0.5 carriers out
    // of 0.75 is 66,7%, written with a decimal comma.
    EXPECT_EQ(normal.text, "opalino / possível portador de azul (66,7%)");
    // In the short form a double slash marks a possible carrier and a single slash a certain one,
    // as in the outcome checked below.
    EXPECT_EQ(normal.short_text, "opalino//azul");
    ASSERT_EQ(normal.outcomes.size(), 2u);
    EXPECT_EQ(normal.outcomes[0].short_text, "opalino/azul");
    EXPECT_DOUBLE_EQ(normal.outcomes[0].probability, 0.5);
    EXPECT_EQ(normal.outcomes[1].text, "opalino");
    EXPECT_EQ(daughters.groups[1].text, "azul opalino");

    // Sons get an opalino Z from the cock and a normal one from the hen, so they surely carry
    // opalino while azul stays possible. Certain carriers are written before possible ones.
    const LookGroup& sons = result.sons.groups[0];
    EXPECT_EQ(sons.text, "normal / portador de opalino / possível portador de azul (66,7%)");
    EXPECT_EQ(sons.short_text, "normal/opalino//azul");
}

TEST(Cross, WritesFactorsAndCarriersShortAsBreedersDo) {
    // Double x single factor gives half FD and half FS. The sons all carry canela, and half of
    // them also receive lutino, so the four combinations have 0.25 each.
    const CrossResult result =
        calculator_of(BUDGERIGAR)
            .cross({{visual("spangle", Factor::double_), visual("canela"), carrier("lutino")}},
                   {{visual("spangle")}});
    std::map<std::string, double> short_sons;
    for (const LookGroup& group : result.sons.groups) {
        for (const Outcome& outcome : group.outcomes) {
            // Outcomes are gathered across the groups and added up, so a text that appeared in two
            // groups would be summed and not overwritten.
            short_sons[outcome.short_text] += outcome.probability;
        }
    }
    EXPECT_TRUE(same_chances({{"spangle FD/canela", 0.25},
                              {"spangle FD/canela/lutino", 0.25},
                              {"spangle FS/canela", 0.25},
                              {"spangle FS/canela/lutino", 0.25}},
                             short_sons));
}

struct PhaseRow {
    std::string name;
    // The optional second list in a genotype names the mutations sitting together on one Z.
    // {"canela"} alone puts lutino on the other Z; naming all three loci puts them on the same
    // one.
    Genotype cock;
    // Left empty when the cock has no phase to tell apart.
    std::vector<std::string> phases;
    // The daughters, with a normal hen: the same in every phase.
    std::map<std::string, double> daughters;
};

// A cock split for two or more sex-linked mutations is shown with each phase he
// may have, unless the breeder gave it; the loci being independent, the phase
// changes none of his young.
const std::vector<PhaseRow>& phase_rows() {
    // Each split locus passes either allele with chance 1/2, so two loci give four kinds of
    // daughter at 0.25 and three give eight at 0.125. Canela and lutino together are written
    // lacewing. The Texas clearbody / ino cock has a mutant allele on both Z, so none of his
    // daughters is normal at that locus.
    static const std::vector<PhaseRow> rows{
        {"phase unknown gives both phases",
         {{carrier("canela"), carrier("lutino")}},
         {"canela e lutino no mesmo Z", "canela num Z, lutino no outro"},
         {{"lacewing", 0.25}, {"normal", 0.25}, {"canela", 0.25}, {"lutino", 0.25}}},
        {"phase given by the breeder",
         {{carrier("canela"), carrier("lutino")}, {"canela"}},
         {"canela num Z, lutino no outro"},
         {{"lacewing", 0.25}, {"normal", 0.25}, {"canela", 0.25}, {"lutino", 0.25}}},
        {"three sex-linked loci on one Z",
         {{carrier("opalino"), carrier("canela"), carrier("lutino")},
          {"opalino", "canela", "lutino"}},
         {"opalino, canela e lutino no mesmo Z"},
         {{"opalino lacewing", 0.125},
          {"normal", 0.125},
          {"opalino", 0.125},
          {"lacewing", 0.125},
          {"opalino lutino", 0.125},
          {"canela", 0.125},
          {"opalino canela", 0.125},
          {"lutino", 0.125}}},
        {"Texas clearbody / ino with canela, phase unknown",
         {{visual("corpo claro texas"), carrier("lutino"), carrier("canela")}},
         {"canela e lutino num Z, corpo claro texas no outro",
          "canela e corpo claro texas num Z, lutino no outro"},
         {{"lacewing", 0.25},
          {"corpo claro texas", 0.25},
          {"lutino", 0.25},
          {"canela corpo claro texas", 0.25}}},
        {"cockatiel split for pearl and lutino",
         {{carrier("pérola"), carrier("lutino")}},
         {"lutino e pérola no mesmo Z", "lutino num Z, pérola no outro"},
         {{"lutino pérola", 0.25}, {"lutino", 0.25}, {"pérola", 0.25}, {"normal", 0.25}}},
        {"one sex-linked locus has no phase",
         {{carrier("canela"), carrier("azul")}},
         {},
         {{"canela / portador de azul", 0.25},
          {"canela", 0.25},
          {"normal / portador de azul", 0.25},
          {"normal", 0.25}}},
    };
    return rows;
}

TEST(Cross, ShowsEachPhaseOfACockSplitForTwoSexLinkedMutations) {
    for (const PhaseRow& row : phase_rows()) {
        SCOPED_TRACE(row.name);
        // The species is taken from the start of the row's name: "cockatiel" selects that
        // catalogue and anything else the budgerigar. Renaming a row can therefore change what it
        // tests.
        const bool cockatiel = row.name.rfind("cockatiel", 0) == 0;
        const CrossResult result =
            calculator_of(cockatiel ? COCKATIEL : BUDGERIGAR).cross(row.cock, {});
        // Compares vectors, so the order in which the phases are listed counts as well.
        EXPECT_EQ(result.phases, row.phases);
        EXPECT_TRUE(same_chances(row.daughters, outcomes(result.daughters)));
    }
}

// Four phases for three sex-linked loci, the first fixed (swapping both Z changes
// nothing).
TEST(Cross, CountsThePhasesOfThreeSexLinkedLoci) {
    const CrossResult result =
        calculator_of(BUDGERIGAR)
            .cross({{carrier("opalino"), carrier("canela"), carrier("lutino")}}, {});
    // Compared as sets because the order is not what matters here. Fixing the first locus leaves
    // two free choices for each of the other two, 2 x 2 = 4.
    EXPECT_EQ(
        std::set<std::string>(result.phases.begin(), result.phases.end()),
        (std::set<std::string>{
            "opalino, canela e lutino no mesmo Z", "opalino e canela num Z, lutino no outro",
            "opalino e lutino num Z, canela no outro", "opalino num Z, canela e lutino no outro"}));
    // The set would hide a phase listed twice; the size of the original list does not.
    EXPECT_EQ(result.phases.size(), 4u);
}

TEST(Cross, SaysHowLociAreTaken) {
    // The note must read the same for both species, whatever loci their catalogues hold.
    for (const std::string& species : {COCKATIEL, BUDGERIGAR}) {
        EXPECT_EQ(calculator_of(species).independence_note(),
                  "Os loci são tratados como independentes: cada um passa às crias sem depender "
                  "dos outros, também os ligados ao sexo.");
    }
}

// A breeder's own mutation is used like a shipped one; a mode he changes is the
// one that counts.
TEST(Cross, UsesTheBreedersOwnMutationsAndModes) {
    Catalogue catalogue = shipped(COCKATIEL);
    // The second field holds other names: the hen below is given as "emerald" and the results
    // still say "esmeralda".
    add_mutation(catalogue, {"esmeralda", {"emerald"}, "esmeralda", Mode::autosomal_recessive});
    // Shipped as sex-linked and changed here to autosomal, under its Portuguese name; the cross
    // then refers to it as "yellowcheek".
    set_mode(catalogue, "bochecha amarela", Mode::autosomal_recessive);
    const Calculator calculator(catalogue);
    // The hen can be split for yellowcheek because it is now autosomal, and her daughters can
    // inherit it; a sex-linked gene would not pass from hen to daughter. Half the daughters are
    // esmeralda and half carry yellowcheek, independently, so each combination is 0.5 x 0.5 =
    // 0.25.
    const CrossResult result =
        calculator.cross({{carrier("esmeralda")}}, {{visual("emerald"), carrier("yellowcheek")}});
    EXPECT_TRUE(same_chances({{"esmeralda / portador de bochecha amarela", 0.25},
                              {"esmeralda", 0.25},
                              {"normal / portador de bochecha amarela e esmeralda", 0.25},
                              {"normal / portador de esmeralda", 0.25}},
                             outcomes(result.daughters)));
}

TEST(Cross, PlacesABreedersRecessiveBelowTheSeriesOfItsLocus) {
    Catalogue catalogue = shipped(BUDGERIGAR);
    // The locus «ino» already holds lutino and the Texas clearbody, so the new allele needs a rank
    // among them before its dominance can be decided.
    add_mutation(catalogue, {"ino novo", {}, "ino", Mode::sex_linked_recessive});
    const Calculator calculator(catalogue);
    // Each son receives lutino from the cock and «ino novo» from the hen. With the new allele
    // ranked lowest, he looks lutino and carries the other.
    const CrossResult result = calculator.cross({{visual("lutino")}}, {{visual("ino novo")}});
    EXPECT_TRUE(same_chances({{"lutino / portador de ino novo", 1}}, outcomes(result.sons)));
}

}  // namespace
}  // namespace plumaris::genetics::testing
