#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace plumaris {

// A course of a medicine: a dose every `interval_hours` for `days` days from
// `start_date`, for one bird, the birds of one cage or the whole species.
struct Treatment {
    std::optional<std::int64_t> id;
    std::int64_t collection_id = 0;
    std::string product;
    std::string dose;
    std::string route;
    std::string start_date;
    int days = 1;
    int interval_hours = 24;
    std::string target;  // "bird", "cage" or "species"
    std::optional<std::int64_t> bird_id;
    std::string cage_no;
    std::string notes;
    // Read, not stored: the treated bird's ring, or its name without one.
    std::string bird_label;
};

// A bird kept apart from `start_date` to `end_date` (a bird bought, or back from
// a show).
struct Quarantine {
    std::optional<std::int64_t> id;
    std::int64_t collection_id = 0;
    std::int64_t bird_id = 0;
    std::string start_date;
    std::string end_date;
    std::string reason;
    std::string notes;
    std::string bird_label;  // read, not stored
};

}  // namespace plumaris
