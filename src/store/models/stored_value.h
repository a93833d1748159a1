#pragma once

#include <string>
#include <variant>

namespace plumaris {

// A column's value as the file holds it: nothing, a number, or a text that
// another program wrote where a number belongs ("12,5", "abc"). What the exports
// write of a stored value, not of what the records make of it.
using StoredValue = std::variant<std::monostate, double, std::string>;

// A bird's two prices as stored.
struct StoredPrices {
    StoredValue purchase_price;
    StoredValue sale_price;
};

}  // namespace plumaris
