#pragma once

#include <string>

#include "store/repositories/bird_rows.h"
#include "store/schema.h"

// SQL pieces the bird repository's files share. Internal to the repository.
namespace plumaris::bird_sql {

// Every column of `birds`, qualified by the alias b.
inline constexpr const char* BIRD_COLUMNS =
    "b.id, b.uuid, b.collection_id, b.name, b.ring_number, b.species, b.mutation_visual, "
    "b.mutation_genetic, b.sex, b.birth_date, b.status, b.origin, b.purchase_price, "
    "b.purchase_date, b.sale_price, b.sale_date, b.notes, b.cage_no, b.cites_name, "
    "b.photo_original, b.photo_thumb, b.created_at, b.updated_at";

// The birds of one side: each side is one range of the index on the archive test.
inline std::string side_test(StockSide side) {
    return schema::archived_status_test("b.status") +
           (side == StockSide::archived ? " = 1" : " = 0");
}

// The search over the five text columns; ?2 is the LIKE pattern, matched
// without regard to case or accents (store/search_functions.h).
inline constexpr const char* SEARCH_TEST =
    "search_like(?2, b.name, b.ring_number, b.species, b.mutation_visual, b.cites_name)";

// 1 when the bird b (its parents joined as bp) hatched from an egg of the
// register (schema::young_eggs_of), tested only for a bird with both parents.
inline std::string has_birth_egg() {
    return "(bp.father_bird_id IS NOT NULL AND bp.mother_bird_id IS NOT NULL AND EXISTS (SELECT 1 "
           "FROM " +
           schema::young_eggs_of(schema::trimmed("b.ring_number"), "bp.father_bird_id",
                                 "bp.mother_bird_id") +
           "))";
}

// The eggs that can be a bird's birth record: each joined with its clutch, the
// clutch's pair and both birds of the pair.
inline constexpr const char* BIRTH_EGGS =
    "clutch_eggs e JOIN clutches c ON c.id = e.clutch_id JOIN pairs p ON p.id = c.pair_id "
    "JOIN birds m ON m.id = p.male_bird_id JOIN birds f ON f.id = p.female_bird_id";

}  // namespace plumaris::bird_sql
