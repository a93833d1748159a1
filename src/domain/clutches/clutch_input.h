#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plumaris {

// One egg row as the clutch form returns it; a missing value is empty text. The
// braces let designated initialisers leave fields out without a warning.
struct EggInput {
    std::string lay_date{};
    std::string incubation_start{};
    std::string expected_hatch_date{};
    std::string hatch_date{};
    std::string ring_number{};
    std::string sex{};
    std::string egg_status{};
    std::string bird_status{};
    std::string notes{};
};

// A clutch as the clutch form returns it: always the complete new state.
struct ClutchInput {
    std::optional<std::int64_t> pair_id;  // absent or 0: no pair chosen
    std::string reg_number{};
    std::string ninhada_no{};
    std::string viveiro_no{};
    std::string lay_date{};
    // As typed: anything but a whole number above zero stands for the default 18.
    std::string incubation_days{};
    std::string notes{};
    int is_closed = 0;
    std::vector<EggInput> eggs;  // the first eight are used, missing slots are empty
};

}  // namespace plumaris
