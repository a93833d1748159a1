#pragma once

#include <string>

namespace plumaris::finance {

// A typed amount in euros: surrounding white space trimmed, every "€" and space
// removed, commas read as decimal points; the rest must be a finite decimal
// number (sign, digits, one point, exponent). Returns it rounded to two
// decimals; raises "Valor inválido." otherwise. Zero and negative numbers pass:
// validation refuses them with its own message.
double read_amount(const std::string& value);

// The number rounded to two decimals, ties as the decimal digits fall.
double round_to_cents(double value);

}  // namespace plumaris::finance
