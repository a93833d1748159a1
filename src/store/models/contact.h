#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace plumaris {

// A buyer, a seller or another breeder (a row of `contacts`), across species.
struct Contact {
    std::optional<std::int64_t> id;
    std::string name;
    std::string nif;
    // A tax number of another country: not held to the Portuguese NIF's rule,
    // nor the postal code to "NNNN-NNN".
    bool is_foreign = false;
    std::string address;
    std::string postal_code;
    std::string town;
    std::string phone;
    std::string email;
    // The federation's or the authority's breeder number.
    std::string breeder_number;
    std::string notes;
    std::string created_at;
    std::string updated_at;
};

}  // namespace plumaris
