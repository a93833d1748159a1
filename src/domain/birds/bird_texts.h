#pragma once

#include <optional>
#include <string>
#include <string_view>

// Small texts the birds screens share: prices, sex names and the status tests.
namespace plumaris::birds {

// 30 -> "30.00": two decimals and a point, whatever the process locale.
std::string two_decimals(double value);
// The shortest plain decimal text that reads back as the same number (30 -> "30").
std::string plain_decimal(double value);

// The text, or `fallback` when it is empty.
std::string or_text(const std::string& text, std::string_view fallback);

// "Macho", "Fêmea", `undetermined` for U (or an empty code), any other code as stored.
std::string sex_name(const std::string& sex, std::string_view undetermined);
// "♂", "♀", or "?" for U, an empty code and anything else.
std::string sex_sign(const std::string& sex);

// The trimmed status lower-cased (ASCII letters, as the database folds them).
std::string status_key(const std::string& status);
// Sold, dead or transferred: the bird has left the active stock.
bool has_left_stock(const std::string& status);

// The first `count` characters of a UTF-8 text.
std::string first_characters(const std::string& text, std::size_t count);

}  // namespace plumaris::birds
