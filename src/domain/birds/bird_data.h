#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "store/models/vocabulary.h"

namespace plumaris {

// A bird as the bird form, the quick actions and the creation of young birds give
// it to the bird service: text values as typed, the complete new state on update.
struct BirdData {
    std::string name;
    std::string ring_number;
    std::string species;
    std::string mutation_visual;
    std::string mutation_genetic;
    std::string sex = "U";
    std::string birth_date;
    std::string status{vocabulary::STATUS_ACTIVE};
    std::string origin;
    std::string purchase_price;
    std::string purchase_date;
    std::string sale_price;
    std::string sale_date;
    std::string notes;
    std::string cage_no;
    std::string cites_name;
    std::string photo_original;
    std::string photo_thumb;
    // Given and not zero: the parents are (re)written, a missing one as none.
    std::optional<std::int64_t> father_bird_id;
    std::optional<std::int64_t> mother_bird_id;
};

}  // namespace plumaris
