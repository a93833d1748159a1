/*
 * Tests what the young of a pair may inherit. Tables give the expected text for simple crosses and
 * for young whose colour has been seen, a map of outcomes checks two sex-linked loci together, and
 * random pairs are compared with a small separate calculation. The cock always goes in before the
 * hen, and the young's sex matters because a hen's Z goes to her sons and not to her daughters. An
 * empty genotype stands for a normal parent.
 */
#include <random>

#include "genetics_fixture.h"

namespace plumaris::genetics::testing {
namespace {

struct YoungRow {
    std::string name;
    std::string species;
    Genotype cock;
    Genotype hen;
    Sex sex;
    // One chance per mutation, not per look. The normal young are left unsaid, so an empty text
    // means that nothing is inherited.
    std::string text;
};

TEST(Young, TakesItsPossibleGenotypeFromItsParents) {
    // With the sex unknown, half the young count as sons and half as daughters: a carrier cock
    // gives 50% of each, hence 25% and 25%. A possible carrier at 0.5 passes azul with 0.5 x 0.5 =
    // 0.25, which against a visual hen gives 25% azul and 75% carriers. Two single factors give
    // 1/4 double, 1/2 single and 1/4 normal; where the double is lethal, the survivors are 3/4 and
    // the singles (1/2) / (3/4) = 66,7% of them.
    const std::vector<YoungRow> rows{
        {"son of a carrier cock",
         COCKATIEL,
         {{carrier("pérola")}},
         {},
         Sex::male,
         "50% portador de pérola"},
        {"daughter of a carrier cock",
         COCKATIEL,
         {{carrier("pérola")}},
         {},
         Sex::female,
         "50% pérola"},
        {"young of unknown sex of a carrier cock",
         COCKATIEL,
         {{carrier("pérola")}},
         {},
         Sex::unknown,
         "25% pérola, 25% portador de pérola"},
        {"son of a visual hen",
         COCKATIEL,
         {},
         {{visual("lutino")}},
         Sex::male,
         "100% portador de lutino"},
        {"daughter of a visual hen", COCKATIEL, {}, {{visual("lutino")}}, Sex::female, ""},
        {"young of two carriers",
         BUDGERIGAR,
         {{carrier("azul")}},
         {{carrier("azul")}},
         Sex::unknown,
         "25% azul, 50% portador de azul"},
        {"young of a possible carrier",
         BUDGERIGAR,
         {{maybe("azul", 0.5)}},
         {{visual("azul")}},
         Sex::female,
         "25% azul, 75% portador de azul"},
        {"young of two single factors",
         BUDGERIGAR,
         {{visual("spangle")}},
         {{visual("spangle")}},
         Sex::male,
         "25% spangle factor duplo, 50% spangle factor simples"},
        {"young of a lethal double factor's parents",
         CANARY,
         {{visual("branco dominante")}},
         {{visual("branco dominante")}},
         Sex::female,
         "66,7% branco dominante"},
        {"daughter of a cock split for two sex-linked loci, phase unknown",
         BUDGERIGAR,
         {{carrier("canela"), carrier("lutino")}},
         {},
         Sex::female,
         "50% canela, 50% lutino"},
    };
    for (const YoungRow& row : rows) {
        SCOPED_TRACE(row.name);
        const YoungOutlook outlook = calculator_of(row.species).young(row.cock, row.hen, row.sex);
        EXPECT_EQ(outlook.text, row.text);
    }
}

// The loci are independent: whether the breeder gave the cock's phase or not, a
// lacewing daughter (canela and ino together) is one in four.
TEST(Young, TakesTheSexLinkedLociAsIndependentWhateverThePhase) {
    // The phase is left out, then given with both mutations on one Z, then with one of them named
    // alone. All three must give the same chances.
    for (const std::vector<std::string>& same_z :
         {std::vector<std::string>{}, std::vector<std::string>{"canela", "lutino"},
          std::vector<std::string>{"canela"}}) {
        const YoungOutlook daughter =
            calculator_of(BUDGERIGAR)
                .young({{carrier("canela"), carrier("lutino")}, same_z}, {}, Sex::female);
        // Here the looks are counted, not the mutations, so the four chances sum to 1. Each locus
        // passes with one half, and 0.5 x 0.5 = 0.25 for each look. A lacewing daughter is not
        // counted again as canela or lutino, whereas the table above gives 50% for each of the two
        // because it counts her in both.
        EXPECT_TRUE(
            same_chances({{"lacewing", 0.25}, {"normal", 0.25}, {"canela", 0.25}, {"lutino", 0.25}},
                         outcomes(daughter.young)))
            << same_z.size() << " named on one Z";
    }
}

struct SeenRow {
    std::string name;
    std::string species;
    Genotype cock;
    Genotype hen;
    Sex sex;
    // What the breeder saw or knows of the young. Empty means it looks normal, not that nothing
    // was seen.
    Genotype seen;
    std::string kept;  // the genotype kept, as described
    // Whether the parents can give such a young; the row that sets it to false still expects the
    // seen genotype to be kept.
    bool fits = true;
};

TEST(Young, OnceItsColourIsSeenKeepsWhatItThenMayCarry) {
    // Seeing the colour rules out some young, and the rest are scaled to 1. Two azul carriers give
    // 1/4 azul, 1/2 carriers and 1/4 normal; a normal-looking young leaves 3/4, so it carries azul
    // with (1/2) / (3/4) = 66,7%. With a visual hen and the sex unknown, sons all carry and
    // daughters never do, hence 50%. A daughter cannot get lutino from her mother, so that row
    // does not fit its parents.
    const std::vector<SeenRow> rows{
        {"normal young of two carriers",
         BUDGERIGAR,
         {{carrier("azul")}},
         {{carrier("azul")}},
         Sex::female,
         {},
         "normal / possível portador de azul (66,7%)"},
        {"blue young of two carriers",
         BUDGERIGAR,
         {{carrier("azul")}},
         {{carrier("azul")}},
         Sex::male,
         {{visual("azul")}},
         "azul"},
        {"normal son of a carrier cock",
         COCKATIEL,
         {{carrier("pérola")}},
         {},
         Sex::male,
         {},
         "normal / possível portador de pérola (50%)"},
        {"normal son of a visual hen",
         COCKATIEL,
         {},
         {{visual("pérola")}},
         Sex::male,
         {},
         "normal / portador de pérola"},
        {"normal young of unknown sex of a visual hen",
         COCKATIEL,
         {},
         {{visual("pérola")}},
         Sex::unknown,
         {},
         "normal / possível portador de pérola (50%)"},
        {"what the breeder knows stands",
         BUDGERIGAR,
         {{carrier("azul")}},
         {{carrier("azul")}},
         Sex::male,
         {{carrier("azul")}},
         "normal / portador de azul"},
        {"a look the parents cannot give",
         COCKATIEL,
         {},
         {{visual("lutino")}},
         Sex::female,
         {{visual("lutino")}},
         "lutino",
         false},
    };
    for (const SeenRow& row : rows) {
        SCOPED_TRACE(row.name);
        const Calculator& calculator = calculator_of(row.species);
        const SeenYoung seen = calculator.young_seen(row.cock, row.hen, row.sex, row.seen);
        EXPECT_EQ(seen.fits_parents, row.fits);
        // Compared through describe, so the row reads as text and the percentages are those after
        // rounding.
        EXPECT_EQ(calculator.describe(seen.genotype, row.sex).text, row.kept);
    }
}

// An oracle written for one locus at a time, by the textbook: each parent's
// alleles from its state, each allele passed with one half, sex-linked ones from
// the cock to every young and from the hen to her sons only. The calculator must
// agree on every mutation for pairs that mix many loci at once.
class SingleLocusOracle {
  public:
    struct Chances {
        double one = 0;  // one copy: a carrier, a single factor or a visual hen
        double two = 0;  // two copies
    };

    // A null state means that the parent does not have the mutation. The sex must be male or
    // female: a sex-linked mutation with unknown sex would be worked out as for a son.
    static Chances young(const Mutation& m, const MutationState* cock, const MutationState* hen,
                         Sex sex) {
        const double from_cock = copy_chance(m, cock);
        const double from_hen = copy_chance(m, hen);
        // A daughter's single Z comes from the cock, so the hen's chance plays no part and two
        // copies are impossible.
        if (is_sex_linked(m.mode) && sex == Sex::female) {
            return {from_cock, 0};
        }
        // One copy comes from exactly one parent, two from both. For a carrier cock and a visual
        // hen of a recessive, 0.5 x 0 + 0.5 x 1 = 0.5 for one copy and 0.5 x 1 = 0.5 for two.
        return {from_cock * (1 - from_hen) + (1 - from_cock) * from_hen, from_cock * from_hen};
    }

  private:
    // The chance that a gamete carries the mutation.
    static double copy_chance(const Mutation& m, const MutationState* state) {
        if (state == nullptr) {
            return 0;
        }
        switch (state->status) {
            case Status::visual:
                // A visible recessive passes with certainty, and so does a double factor; a single
                // factor sits on one of two copies. A visual hen of a sex-linked recessive also
                // gives 1, since this chance is used for her sons alone.
                return is_dominant(m.mode) && state->factor == Factor::single ? 0.5 : 1;
            case Status::carrier:
                return 0.5;
            case Status::possible_carrier:
                // The bird must be a carrier and then pass that copy: at 0.4 the chance is 0.4 x
                // 0.5 = 0.2.
                return state->probability / 2;
        }
        return 0;
    }
};

TEST(Young, AgreesWithASingleLocusOracleOnRandomPairs) {
    const Calculator& calculator = calculator_of(COCKATIEL);
    const Catalogue& catalogue = calculator.catalogue();
    // A fixed seed gives the same pairs on each run, so the round number in a failure message
    // leads back to the same birds.
    std::mt19937 random(20270104);
    std::vector<std::size_t> loci;  // mutations alone on their locus
    for (std::size_t m = 0; m < catalogue.mutations.size(); ++m) {
        // The oracle looks at one mutation at a time and knows nothing of alleles that share a
        // locus, so this locus is kept out of the comparison.
        if (catalogue.mutations[m].locus != "cara branca") {
            loci.push_back(m);
        }
    }
    // Draws a state the calculator accepts for that sex; one draw in five leaves the mutation out.
    // A dominant is always visible, with a single factor for picks 1 and 2 and a double one for 3
    // and 4.
    const auto random_state = [&](const Mutation& m, bool hen) -> std::optional<MutationState> {
        const int pick = static_cast<int>(random() % 5);
        if (pick == 0) {
            return std::nullopt;
        }
        if (is_dominant(m.mode)) {
            return visual(m.name, pick > 2 ? Factor::double_ : Factor::single);
        }
        // A hen cannot carry a sex-linked recessive unseen, so her picks 1 to 4 all make it
        // visible.
        if (pick == 1 || (hen && is_sex_linked(m.mode))) {
            return visual(m.name);
        }
        if (pick == 2) {
            return carrier(m.name);
        }
        // Gives 0.1 to 0.9 in steps of 0.1, since a possible carrier at 0 or 1 would be refused.
        return maybe(m.name, 0.1 * static_cast<double>(1 + random() % 9));
    };
    for (int round = 0; round < 150; ++round) {
        Genotype cock;
        Genotype hen;
        for (std::size_t m : loci) {
            if (auto state = random_state(catalogue.mutations[m], false)) {
                cock.states.push_back(*state);
            }
            if (auto state = random_state(catalogue.mutations[m], true)) {
                hen.states.push_back(*state);
            }
        }
        for (const Sex sex : {Sex::male, Sex::female}) {
            const YoungOutlook outlook = calculator.young(cock, hen, sex);
            for (std::size_t m : loci) {
                const Mutation& mutation = catalogue.mutations[m];
                // Returns a pointer into the genotype's own states, so cock and hen must not
                // change while the oracle uses it.
                const auto state_of = [&](const Genotype& g) -> const MutationState* {
                    for (const MutationState& state : g.states) {
                        if (state.mutation == mutation.name) {
                            return &state;
                        }
                    }
                    return nullptr;
                };
                const auto expected =
                    SingleLocusOracle::young(mutation, state_of(cock), state_of(hen), sex);
                // A mutation the outlook does not list keeps these default chances and is still
                // compared with the oracle.
                MutationChance actual;
                for (const MutationChance& chance : outlook.chances) {
                    if (chance.mutation == mutation.name) {
                        actual = chance;
                    }
                }
                // A daughter with one copy of a sex-linked recessive shows it, so her single copy
                // is read from the visual chance, where a son's is read from the carrier chance.
                // Reading both sexes alike would set her one copy against the chance of two.
                const bool hemizygous = is_sex_linked(mutation.mode) && sex == Sex::female;
                const double one = is_dominant(mutation.mode) ? actual.single_factor
                                   : hemizygous               ? actual.visual
                                                              : actual.carrier;
                const double two = is_dominant(mutation.mode) ? actual.double_factor
                                   : hemizygous               ? 0
                                                              : actual.visual;
                EXPECT_NEAR(one, expected.one, 1e-9) << mutation.name << " round " << round;
                EXPECT_NEAR(two, expected.two, 1e-9) << mutation.name << " round " << round;
            }
        }
    }
}

}  // namespace
}  // namespace plumaris::genetics::testing
