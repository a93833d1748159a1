#pragma once

#include <optional>
#include <string>

namespace plumaris::finance {

// The largest amount or price the program takes, in euros: beyond anything an
// aviary spends or earns, and small enough that no sum of the register overflows.
inline constexpr double MAX_AMOUNT = 1e9;
inline constexpr const char* MAX_AMOUNT_TEXT = "1 000 000 000 €";

// The amount when its size is within MAX_AMOUNT; raises
// ValidationError(too_large_message) otherwise (an infinity included).
double within_bound(double amount, const std::string& too_large_message);

// The one reading of a typed sum of money, for bird prices and finance amounts
// alike: every "€" and every Unicode white space removed (a no-break space or a
// tab copied between the digits included), commas read as decimal points. What
// is left must be a decimal number (optional sign, digits with at most one point,
// and an exponent where `exponent` allows one), rounded to cents and within
// MAX_AMOUNT. Nothing left gives absent.
enum class Exponent { allowed, refused };
struct AmountMessages {
    std::string invalid;
    std::string too_large;
};
std::optional<double> read_typed_amount(const std::string& value, Exponent exponent,
                                        const AmountMessages& messages);

// A finance amount in euros, as read_typed_amount with an exponent allowed; an
// empty amount raises "Valor inválido." as any unreadable one does, and one
// beyond MAX_AMOUNT "O valor não pode passar de 1 000 000 000 €.". Zero and
// negative numbers pass: validation refuses them with its own message.
double read_amount(const std::string& value);

// Money rounded to two decimals, half away from zero on the number's decimal
// digits (2,675 gives 2.68 and 0,125 gives 0.13, whatever their binary values):
// the one rounding of every amount the user types.
double round_to_cents(double value);

}  // namespace plumaris::finance
