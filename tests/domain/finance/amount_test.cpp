#include <gtest/gtest.h>

#include <optional>

#include "domain/birds/bird_rules.h"
#include "domain/finance/finance_amount.h"
#include "util/errors.h"

namespace plumaris::finance {
namespace {

constexpr const char* TOO_LARGE = "O valor não pode passar de 1 000 000 000 €.";

struct AmountCase {
    const char* typed;
    std::optional<double> read;  // absent: refused with the message
    const char* message = "Valor inválido.";
};

const AmountCase AMOUNTS[] = {
    {"12,5 €", 12.5},
    {"  €12.50  ", 12.5},
    {"3,456", 3.46},
    {"1 000", 1000.0},  // a blank as thousands separator is just removed
    {"+5", 5.0},
    {"-3", -3.0},  // refused later, by validation
    {"0", 0.0},
    {"1e3", 1000.0},
    {"2,675", 2.68},  // a tie as typed goes up, though the double lies just below it
    {"0.125", 0.13},
    {"-0,125", -0.13},
    {"1.995", 2.0},
    {"1e-400", 0.0},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"1.000,50", std::nullopt},  // thousands separators are not recognised
    {"12.5.1", std::nullopt},
    {"12a", std::nullopt},
    {".", std::nullopt},
    {"1e", std::nullopt},
    {"1000000000", 1e9},  // the bound itself
    {"1e9", 1e9},
    {"1000000000,004", 1e9},
    {"1000000000,005", std::nullopt, TOO_LARGE},
    {"-1000000000,01", std::nullopt, TOO_LARGE},
    {"1e300", std::nullopt, TOO_LARGE},
    {"1.8e308", std::nullopt},  // too large to hold: no finite number
    {"1e400", std::nullopt},
    {"-1e400", std::nullopt},
    {"inf", std::nullopt},
    {"nan", std::nullopt},
    {"0x10", std::nullopt},
    {"1_000", std::nullopt},
};

TEST(FinanceAmount, ReadsTypedAmounts) {
    for (const auto& c : AMOUNTS) {
        if (c.read) {
            EXPECT_DOUBLE_EQ(read_amount(c.typed), *c.read) << '"' << c.typed << '"';
        } else {
            try {
                read_amount(c.typed);
                ADD_FAILURE() << '"' << c.typed << "\" was accepted";
            } catch (const ValidationError& e) {
                EXPECT_STREQ(e.what(), c.message) << '"' << c.typed << '"';
            }
        }
    }
}

// A bird's price and a finance amount are read by the same rule: every kind of
// space copied between the digits goes, whatever the form it was typed in.
TEST(FinanceAmount, PricesAndAmountsTakeTheSameBlanks) {
    for (const char* typed : {"1 200,50", "1\u00a0200,50", "1\u202f200,50", "1\t200,50",
                              "1\u2009200,50 €", "\u3000€1200,50\u00a0"}) {
        EXPECT_DOUBLE_EQ(read_amount(typed), 1200.5) << typed;
        EXPECT_EQ(bird_rules::parse_price(typed, "bad", "big"), 1200.5) << typed;
    }
}

}  // namespace
}  // namespace plumaris::finance
