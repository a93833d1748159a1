/*
 * A plain value type that carries a bird's columns as they are, with no checks of its own.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace plumaris {

// One row of `birds`.
struct Bird {
    std::optional<std::int64_t> id;
    std::optional<std::string> uuid;
    std::optional<std::int64_t> collection_id;
    std::string name;
    std::string ring_number;
    std::string species;
    std::string mutation_visual;
    std::string mutation_genetic;
    std::string sex = "U";
    std::string birth_date;
    // This default is one of vocabulary::ACTIVE_WORDS, not the stored text "Ativa" of
    // STATUS_ACTIVE.
    std::string status = "active";
    std::string origin;
    // Empty means no price is known, which is distinct from 0.0.
    std::optional<double> purchase_price;
    std::string purchase_date;
    std::optional<double> sale_price;
    std::string sale_date;
    std::string notes;
    std::string cage_no;
    std::string cites_name;
    std::string photo_original;
    std::string photo_thumb;
    std::string created_at;
    std::string updated_at;
};

}  // namespace plumaris
