#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace plumaris {

// One row of `clutch_eggs`.
struct ClutchEgg {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> clutch_id;
    int egg_no = 1;
    std::string lay_date;
    std::string incubation_start;
    std::string expected_hatch_date;
    std::string hatch_date;
    std::string ring_number;
    std::string sex = "U";
    std::string egg_status;
    std::string bird_status;
    std::string notes;
    std::string created_at;
    std::string updated_at;
};

// One row of `clutches`, with its eggs and, when read joined, both birds of its pair.
struct Clutch {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> collection_id;
    std::optional<std::int64_t> pair_id;
    std::string reg_number;
    std::string viveiro_no;
    std::string ninhada_no;
    std::string lay_date;
    int incubation_days = 18;
    int is_closed = 0;
    std::string notes;
    std::string created_at;
    std::string updated_at;
    // Joined through the pair, never written back.
    std::string male_name;
    std::string male_ring;
    std::string male_species;
    std::string male_mutation;
    std::string female_name;
    std::string female_ring;
    std::string female_species;
    std::string female_mutation;
    std::vector<ClutchEgg> eggs;
};

// Where an egg lies: its clutch and its number, which no other egg shares.
struct EggSlot {
    std::int64_t clutch_id = 0;
    int egg_no = 0;

    bool operator==(const EggSlot&) const = default;
};

struct EggSlotHash {
    std::size_t operator()(const EggSlot& slot) const noexcept {
        return std::hash<std::int64_t>()(slot.clutch_id * 64 + slot.egg_no);
    }
};

using EggSlots = std::unordered_set<EggSlot, EggSlotHash>;

}  // namespace plumaris
