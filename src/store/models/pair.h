#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace plumaris {

// One row of `pairs`, with the names and rings of its two birds when read joined.
struct Pair {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> collection_id;
    std::optional<std::int64_t> male_bird_id;
    std::optional<std::int64_t> female_bird_id;
    std::string start_date;
    std::string end_date;
    int is_active = 1;
    std::string cage_no;
    std::string notes;
    std::string created_at;
    std::string updated_at;
    // Joined, never written back.
    std::string male_name;
    std::string male_ring;
    std::string female_name;
    std::string female_ring;
};

}  // namespace plumaris
