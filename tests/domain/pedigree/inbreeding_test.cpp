#include "domain/pedigree/inbreeding.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <set>

namespace plumaris::inbreeding {
namespace {

// A pedigree written as "bird: father, mother", 0 for a parent not recorded.
ParentMap pedigree(std::initializer_list<std::array<std::int64_t, 3>> rows) {
    ParentMap parents;
    for (const auto& [bird, father, mother] : rows) {
        Parents& p = parents[bird];
        if (father != 0) {
            p.father = father;
        }
        if (mother != 0) {
            p.mother = mother;
        }
    }
    return parents;
}

std::map<std::int64_t, double> shares(const Result& result) {
    std::map<std::int64_t, double> out;
    for (const auto& ancestor : result.common_ancestors) {
        out[ancestor.id] = ancestor.contribution;
    }
    return out;
}

// Wright's formula taken literally: every pair of lines from the father and
// from the mother to a common ancestor that share no bird but it. Exponential,
// so only for small pedigrees; an oracle independent of the kinship steps.
class WrightByPaths {
  public:
    explicit WrightByPaths(const ParentMap& parents) : parents_(parents) {}

    double of_bird(std::int64_t bird) {
        const auto found = parents_.find(bird);
        return found == parents_.end() ? 0 : of_young(found->second.father, found->second.mother);
    }

    double of_young(std::optional<std::int64_t> father, std::optional<std::int64_t> mother,
                    std::map<std::int64_t, double>* per_ancestor = nullptr) {
        if (!father || !mother) {
            return 0;
        }
        double total = 0;
        for (const auto& up : lines(*father)) {
            for (const auto& down : lines(*mother)) {
                if (up.back() != down.back()) {
                    continue;
                }
                std::set<std::int64_t> shared(up.begin(), up.end());
                int common = 0;
                for (auto bird : down) {
                    common += static_cast<int>(shared.count(bird));
                }
                if (common != 1) {
                    continue;
                }
                const std::int64_t ancestor = up.back();
                const double term =
                    std::pow(0.5, static_cast<double>(up.size() + down.size() - 1)) *
                    (1 + of_bird(ancestor));
                total += term;
                if (per_ancestor) {
                    (*per_ancestor)[ancestor] += term;
                }
            }
        }
        return total;
    }

  private:
    // Every line from the bird up through its recorded ancestors, the bird first.
    std::vector<std::vector<std::int64_t>> lines(std::int64_t bird) {
        std::vector<std::vector<std::int64_t>> out{{bird}};
        const auto found = parents_.find(bird);
        if (found == parents_.end()) {
            return out;
        }
        for (const auto& parent : {found->second.father, found->second.mother}) {
            if (!parent) {
                continue;
            }
            for (auto line : lines(*parent)) {
                line.insert(line.begin(), bird);
                out.push_back(std::move(line));
            }
        }
        return out;
    }

    const ParentMap& parents_;
};

// The pedigrees of the textbooks: the young of the pair 100 × 200.
TEST(Inbreeding, TextbookPedigrees) {
    struct Case {
        const char* name;
        ParentMap parents;
        std::int64_t father;
        std::int64_t mother;
        double expected;
        std::map<std::int64_t, double> expected_shares;
    };
    const Case cases[] = {
        {"unrelated", pedigree({{100, 1, 2}, {200, 3, 4}}), 100, 200, 0.0, {}},
        {"parent × offspring", pedigree({{200, 100, 2}}), 100, 200, 0.25, {{100, 0.25}}},
        {"full siblings",
         pedigree({{100, 1, 2}, {200, 1, 2}}),
         100,
         200,
         0.25,
         {{1, 0.125}, {2, 0.125}}},
        {"half siblings", pedigree({{100, 1, 2}, {200, 1, 3}}), 100, 200, 0.125, {{1, 0.125}}},
        {"first cousins",
         pedigree({{10, 1, 2}, {20, 1, 2}, {100, 10, 3}, {200, 4, 20}}),
         100,
         200,
         0.0625,
         {{1, 0.03125}, {2, 0.03125}}},
        {"double first cousins",
         pedigree({{10, 1, 2}, {20, 1, 2}, {30, 3, 4}, {40, 3, 4}, {100, 10, 30}, {200, 40, 20}}),
         100,
         200,
         0.125,
         {{1, 0.03125}, {2, 0.03125}, {3, 0.03125}, {4, 0.03125}}},
        // Half siblings whose common father is himself the son of full siblings
        // (his own F is 0.25): (1/2)^3 × (1 + 0.25).
        {"inbred common ancestor",
         pedigree({{5, 1, 2}, {6, 1, 2}, {10, 5, 6}, {100, 10, 3}, {200, 10, 4}}),
         100,
         200,
         0.15625,
         {{10, 0.15625}}},
        {"one parent not recorded", pedigree({{100, 1, 2}}), 100, 200, 0.0, {}},
    };
    for (const Case& c : cases) {
        Calculator calculator(c.parents);
        const Result result = calculator.of_young(c.father, c.mother);
        EXPECT_DOUBLE_EQ(result.coefficient, c.expected) << c.name;
        const auto found = shares(result);
        ASSERT_EQ(found.size(), c.expected_shares.size()) << c.name;
        for (const auto& [id, share] : c.expected_shares) {
            EXPECT_DOUBLE_EQ(found.at(id), share) << c.name << ", ancestor " << id;
        }
        EXPECT_FALSE(result.repeated_bird) << c.name;
    }
}

// The bird's own coefficient is its parents' kinship, and a common ancestor's own
// coefficient is part of the answer; generations count the longest known line.
TEST(Inbreeding, ABirdsOwnCoefficientAndItsGenerations) {
    const ParentMap parents =
        pedigree({{5, 1, 2}, {6, 1, 2}, {10, 5, 6}, {100, 10, 3}, {200, 10, 4}, {300, 100, 200}});
    Calculator calculator(parents);
    const Result young = calculator.of_bird(300);
    EXPECT_DOUBLE_EQ(young.coefficient, 0.15625);
    EXPECT_EQ(young.generations, 4);
    ASSERT_EQ(young.common_ancestors.size(), 1u);
    EXPECT_EQ(young.common_ancestors[0].id, 10);
    EXPECT_DOUBLE_EQ(young.common_ancestors[0].own_coefficient, 0.25);
    EXPECT_DOUBLE_EQ(calculator.coefficient_of(10), 0.25);
    EXPECT_DOUBLE_EQ(calculator.coefficient_of(100), 0.0);
    EXPECT_EQ(calculator.of_bird(1).generations, 0);
    EXPECT_EQ(calculator.of_young(std::nullopt, std::nullopt).generations, 0);
    EXPECT_EQ(calculator.of_young(300, std::nullopt).generations, 5);
}

// Random pedigrees of a few generations against Wright's sum over the lines
// themselves: the same coefficient, and the same share for each ancestor.
TEST(Inbreeding, AgreesWithWrightsSumOverTheLines) {
    std::mt19937 random(20240517);
    for (int round = 0; round < 60; ++round) {
        ParentMap parents;
        const int birds = 16;
        for (int bird = 5; bird <= birds; ++bird) {
            std::uniform_int_distribution<int> older(1, bird - 1);
            Parents& p = parents[bird];
            if (random() % 6 != 0) {
                p.father = older(random);
            }
            if (random() % 6 != 0) {
                p.mother = older(random);
            }
        }
        WrightByPaths oracle(parents);
        Calculator calculator(parents);
        for (int pair = 0; pair < 5; ++pair) {
            std::uniform_int_distribution<int> any(1, birds);
            const std::int64_t father = any(random);
            const std::int64_t mother = any(random);
            if (father == mother) {
                continue;
            }
            std::map<std::int64_t, double> expected_shares;
            const double expected = oracle.of_young(father, mother, &expected_shares);
            const Result result = calculator.of_young(father, mother);
            EXPECT_NEAR(result.coefficient, expected, 1e-12)
                << round << ": " << father << " × " << mother;
            const auto found = shares(result);
            ASSERT_EQ(found.size(), expected_shares.size()) << round;
            for (const auto& [id, share] : expected_shares) {
                EXPECT_NEAR(found.at(id), share, 1e-12) << round << ", ancestor " << id;
            }
        }
        for (int bird = 1; bird <= birds; ++bird) {
            EXPECT_NEAR(calculator.coefficient_of(bird), oracle.of_bird(bird), 1e-12) << bird;
        }
    }
}

// Each bird the child of the two before it, fifty thousand generations deep:
// far more lines than could ever be followed one by one and deeper than any call
// stack, worked out in a moment. The coefficient climbs towards 1.
TEST(Inbreeding, ALoopFreeDeepChain) {
    constexpr std::int64_t DEPTH = 50000;
    ParentMap parents;
    for (std::int64_t bird = 3; bird <= DEPTH; ++bird) {
        parents[bird] = {bird - 1, bird - 2};
    }
    Calculator calculator(parents);
    const Result last = calculator.of_bird(DEPTH);
    EXPECT_EQ(last.generations, DEPTH - 2);
    EXPECT_GT(last.coefficient, 0.999);
    EXPECT_LT(last.coefficient, 1.0);
    EXPECT_DOUBLE_EQ(calculator.coefficient_of(3), 0.0);
    EXPECT_DOUBLE_EQ(calculator.coefficient_of(4), 0.25);  // parent × offspring
    double previous = 0;
    for (std::int64_t bird = 4; bird <= 60; ++bird) {
        const double coefficient = calculator.coefficient_of(bird);
        EXPECT_GT(coefficient, previous) << bird;
        previous = coefficient;
    }
}

// Bad data: a bird recorded among its own ancestors. The walk stops at the
// repeated bird, says which one it is, and still answers for the rest.
TEST(Inbreeding, ACycleStopsAtTheRepeatedBird) {
    // 1's father is 2, 2's father is 3, 3's father is 1; 4 is 1's mother.
    const ParentMap loop = pedigree({{1, 2, 4}, {2, 3, 0}, {3, 1, 0}, {10, 1, 5}, {20, 1, 6}});
    Calculator calculator(loop);
    const Result bird = calculator.of_bird(1);
    ASSERT_TRUE(bird.repeated_bird);
    EXPECT_EQ(*bird.repeated_bird, 1);
    EXPECT_EQ(bird.generations, 2);
    // The half siblings 10 and 20 share 1: their young are still computed.
    const Result young = calculator.of_young(10, 20);
    EXPECT_TRUE(young.repeated_bird);
    EXPECT_GT(young.coefficient, 0.0);

    // A bird that is its own father.
    Calculator own(pedigree({{7, 7, 8}}));
    const Result self = own.of_bird(7);
    ASSERT_TRUE(self.repeated_bird);
    EXPECT_EQ(*self.repeated_bird, 7);
    EXPECT_DOUBLE_EQ(self.coefficient, 0.0);

    // A consistent pedigree beside it says nothing.
    Calculator clean(pedigree({{100, 1, 2}, {200, 1, 2}}));
    EXPECT_FALSE(clean.of_young(100, 200).repeated_bird);
}

}  // namespace
}  // namespace plumaris::inbreeding
