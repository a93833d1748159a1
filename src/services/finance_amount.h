#pragma once

#include <string>

namespace plumaris::finance {

// A typed amount in euros: surrounding white space trimmed, every "€" and space
// removed, commas read as decimal points; the rest must be a finite decimal
// number (sign, digits, one point, exponent). Returns it rounded to two
// decimals; raises "Valor inválido." otherwise. Zero and negative numbers pass:
// validation refuses them with its own message.
double read_amount(const std::string& value);

// Money rounded to two decimals, half away from zero on the number's decimal
// digits (2,675 gives 2.68 and 0,125 gives 0.13, whatever their binary values):
// the one rounding of every amount the user types.
double round_to_cents(double value);

}  // namespace plumaris::finance
