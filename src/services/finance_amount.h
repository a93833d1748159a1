#pragma once

#include <string>

namespace plumaris::finance {

// The largest amount or price the program takes, in euros: beyond anything an
// aviary spends or earns, and small enough that no sum of the register overflows.
inline constexpr double MAX_AMOUNT = 1e9;
inline constexpr const char* MAX_AMOUNT_TEXT = "1 000 000 000 €";

// The amount when its size is within MAX_AMOUNT; raises
// ValidationError(too_large_message) otherwise (an infinity included).
double within_bound(double amount, const std::string& too_large_message);

// A typed amount in euros: surrounding white space trimmed, every "€" and space
// removed, commas read as decimal points; the rest must be a finite decimal
// number (sign, digits, one point, exponent). Returns it rounded to two
// decimals; raises "Valor inválido." otherwise, and "O valor não pode passar de
// 1 000 000 000 €." beyond MAX_AMOUNT. Zero and negative numbers pass: validation
// refuses them with its own message.
double read_amount(const std::string& value);

// Money rounded to two decimals, half away from zero on the number's decimal
// digits (2,675 gives 2.68 and 0,125 gives 0.13, whatever their binary values):
// the one rounding of every amount the user types.
double round_to_cents(double value);

}  // namespace plumaris::finance
