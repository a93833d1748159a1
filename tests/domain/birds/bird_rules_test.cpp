/*
 * Checks the bird rules that need no database: turning a typed status into its stored word,
 * deciding which statuses end a bird's pairs, and reading typed prices. Most tests run a table of
 * typed input and expected result, and print the input on failure so the broken row can be found.
 */
#include <gtest/gtest.h>

#include "domain/birds/bird_rules.h"
#include "util/errors.h"

namespace plumaris {
namespace {

TEST(BirdStatus, NormalisesWordsThenFragmentsAndKeepsFreeText) {
    // Blank input falls back to "Ativa". "inativa" also ends up there, as it contains "ativa", and
    // text that fits no rule is kept but trimmed.
    const std::pair<const char*, const char*> cases[] = {
        {"", "Ativa"},
        {"   ", "Ativa"},
        {"active", "Ativa"},
        {"  KEPT ", "Retida"},
        {"vendido", "Vendida"},
        {"reservado", "Reservada"},
        {"Morto", "Falecida"},
        {"transferred", "Transferida"},
        // Fragments, the first matching rule wins: a sale beats a reservation.
        {"reservada para venda", "Vendida"},
        {"retido pelo criador", "Retida"},
        {"morreu no ninho", "Falecida"},
        {"transferência", "Transferida"},
        {"inativa", "Ativa"},
        {"  em quarentena ", "em quarentena"},
    };
    for (const auto& [typed, stored] : cases) {
        EXPECT_EQ(bird_rules::normalize_status(typed), stored) << typed;
    }
}

// Typed words are accepted as well as stored ones. A transfer does not end pairs.
TEST(BirdStatus, OnlySaleAndDeathEndPairs) {
    EXPECT_TRUE(bird_rules::status_ends_pairs("Vendida"));
    EXPECT_TRUE(bird_rules::status_ends_pairs("sold"));
    EXPECT_TRUE(bird_rules::status_ends_pairs("Falecida"));
    EXPECT_TRUE(bird_rules::status_ends_pairs("morreu"));
    EXPECT_FALSE(bird_rules::status_ends_pairs("Transferida"));
    EXPECT_FALSE(bird_rules::status_ends_pairs("Reservada"));
}

TEST(BirdPrice, ReadsTypedAmountsRoundedToCents) {
    // Blank input or a lone currency sign means no price, which differs from a price of 0. "1,005"
    // must give 1.01: the nearest double lies just below 1.005, so simply multiplying by 100 and
    // rounding would give 1.00.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"", std::nullopt},
        {" € ", std::nullopt},
        {"12,5", 12.5},
        {"€ 1 200,456", 1200.46},
        {"1\u00a0200,00 €", 1200.0},
        {"+7", 7.0},
        {"-3", -3.0},
        {".5", 0.5},
        {"1,005", 1.01},
        {"2,675", 2.68},  // the same rounding as the finance amounts
        {"0,125", 0.13},
        {"9,999", 10.0},
        {"0,004", 0.0},
    };
    for (const auto& [typed, value] : cases) {
        EXPECT_EQ(bird_rules::parse_price(typed, "bad", "big"), value) << typed;
    }
}

TEST(BirdPrice, RefusesWhatIsNoDecimalNumberAndWhatPassesTheBound) {
    const std::string too_large = "1" + std::string(400, '0');
    // A number too large to hold is no finite number: unreadable, not too large.
    const std::pair<std::string, const char*> cases[] = {
        {"1.200,50", "bad"},
        {"abc", "bad"},
        {"1e5", "bad"},
        {"inf", "bad"},
        {"nan", "bad"},
        {"-", "bad"},
        {"12-", "bad"},
        {"1,2,3", "bad"},
        {too_large, "bad"},
        {"1000000000,01", "big"},
        {"-1000000000,01", "big"},
        {"1e308", "bad"},
    };
    for (const auto& [typed, message] : cases) {
        try {
            bird_rules::parse_price(typed, "bad", "big");
            // Reached only when nothing was thrown; without it an accepted value would pass
            // unnoticed.
            ADD_FAILURE() << typed << " was accepted";
        } catch (const ValidationError& e) {
            EXPECT_STREQ(e.what(), message) << typed;
        }
    }
    // The bound itself is allowed, while one cent more is refused above.
    EXPECT_EQ(bird_rules::parse_price("1 000 000 000,00 €", "bad", "big"), 1e9);
    // A very long fraction is no error: it simply rounds to zero.
    EXPECT_EQ(bird_rules::parse_price("0," + std::string(400, '0') + "1", "bad", "big"), 0.0);
}

}  // namespace
}  // namespace plumaris
