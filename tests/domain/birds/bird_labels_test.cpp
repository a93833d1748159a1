/*
 * Checks how a bird is named from its name and ring: the trimmed name first, then the ring, then a
 * dash, with the ring added in brackets only when there is a name beside it.
 */
#include "domain/birds/bird_labels.h"

#include <gtest/gtest.h>

namespace plumaris::testing {
namespace {

TEST(BirdLabelsTest, ABirdWithoutANameGoesByItsRing) {
    struct Case {
        const char* name;
        const char* ring;
        const char* bird_name;
        const char* with_ring;
    };
    const Case cases[] = {
        {"Leão", "PT-1", "Leão", "Leão (PT-1)"}, {"", "PT-2024-003", "PT-2024-003", "PT-2024-003"},
        {"   ", " PT-9 ", "PT-9", "PT-9"},  // spaces alone are no name
        {"Brisa", "", "Brisa", "Brisa"},         {"", "", "—", "—"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(labels::bird_name(c.name, c.ring), c.bird_name) << c.name << "/" << c.ring;
        EXPECT_EQ(labels::name_and_ring(c.name, c.ring, " (", ")"), c.with_ring)
            << c.name << "/" << c.ring;
    }
    // The two sides fall back separately: the male has only a ring, the female only a name. A
    // clutch with neither gives a dash on both sides.
    Pair pair;
    pair.male_ring = "PT-2024-003";
    pair.female_name = "Hera";
    EXPECT_EQ(labels::pair_name(pair), "PT-2024-003 × Hera");
    Clutch clutch;
    EXPECT_EQ(labels::pair_name(clutch), "— × —");
}

}  // namespace
}  // namespace plumaris::testing
