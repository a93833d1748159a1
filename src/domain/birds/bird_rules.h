#pragma once

#include <optional>
#include <string>

#include "domain/birds/bird_data.h"
#include "store/models/bird.h"

// The rules of the bird register that need no database: the status codes, price
// reading and the checks of a bird's data.
namespace plumaris::bird_rules {

// One of the six status codes, or the trimmed free text when no rule matches.
std::string normalize_status(const std::string& status);

// Whether a status takes the bird out of its active pairs (sold or dead).
bool status_ends_pairs(const std::string& status);
// Whether a status says the bird was sold.
bool is_sold_status(const std::string& status);
// Whether a status takes the bird out of the active stock (sold, dead or
// transferred): such a bird cannot take part in an active pair.
bool is_archived_status(const std::string& status);

// Reads a typed price ("€ 1 200,5"): absent when empty, rounded to cents;
// raises ValidationError(invalid_message) for anything but a decimal number and
// ValidationError(too_large_message) beyond the amount bound of the finances.
std::optional<double> parse_price(const std::string& text, const std::string& invalid_message,
                                  const std::string& too_large_message);

// The bird a data map describes, cleaned and normalised, after the checks that
// come before the species is needed (sex, lengths and characters, date forms).
Bird read_fields(const BirdData& data);

// A bird is told apart by its ring or, failing one, its species: the bird form
// refuses one with neither ("Indica pelo menos a anilha ou a espécie da ave.").
// The service takes what other callers (young, imports, older registers) hold.
void check_identified(const std::string& ring_number, const std::string& species);

// Whether a sold bird must carry its sale value and date. A young bird that a
// clutch registers as sold in the nest has neither, and must still be created.
enum class SaleData { required, not_required };

// The checks that follow the ring lookup: date order and range, prices and the
// purchase and sale rules. Completes the bird of read_fields with its two prices.
void check_dates_and_prices(Bird& bird, const BirdData& data,
                            SaleData sale_data = SaleData::required);

}  // namespace plumaris::bird_rules
