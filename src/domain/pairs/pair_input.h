#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace plumaris {

// A pair as the pair form gives it to the pair service.
struct PairInput {
    // Absent or zero: no bird chosen.
    std::optional<std::int64_t> male_bird_id;
    std::optional<std::int64_t> female_bird_id;
    std::string start_date;
    std::string end_date;
    // Absent or non-zero: active; zero: history.
    std::optional<int> is_active;
    std::string cage_no;
    std::string notes;
};

}  // namespace plumaris
