#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace plumaris {

// What the law asks to know of a bird beyond the register's own columns (a row
// of `bird_papers`; a bird without one has none of it yet).
struct BirdPapers {
    std::int64_t bird_id = 0;
    // The contact a bought bird came from, and the one a sold bird went to.
    std::optional<std::int64_t> seller_contact_id;
    std::optional<std::int64_t> buyer_contact_id;
    // The CITES source code of Regulation (EC) 865/2006 (C, F, W, R, D, U, I, O).
    std::string origin_code;
    // The number of its certificate (a CITES or EU document).
    std::string document_number;
    // An ISO 11784 microchip: fifteen digits.
    std::string microchip;
    // The day a bird given or lent arrived.
    std::string entry_date;
    // The day a bird died, was transferred or escaped, and where it went.
    std::string exit_date;
    std::string exit_destination;
    bool escaped = false;
};

}  // namespace plumaris
