/*
 * Builds birds, records and rows in memory, so that tests of code reading them need no database.
 * Most arguments are copied straight into the matching field, and what is not passed keeps the
 * type's own default.
 */
#pragma once

#include "domain/birds/bird_record.h"

// Small records for the record's texts and timeline.
namespace plumaris::birds::testing {

// The status is fixed to "Ativa", so a test about another state sets it afterwards.
inline Bird bird_named(std::int64_t id, const std::string& name, const std::string& ring = "",
                       const std::string& sex = "M") {
    Bird bird;
    bird.id = id;
    bird.name = name;
    bird.ring_number = ring;
    bird.sex = sex;
    bird.status = "Ativa";
    return bird;
}

inline BirdRecord record_of(Bird bird) {
    BirdRecord record;
    record.bird = std::move(bird);
    return record;
}

inline RelativeRow relative(std::int64_t id, const std::string& name, const std::string& ring,
                            const std::string& birth_date) {
    RelativeRow row;
    // RelativeRow derives from Bird; assigning through the base reference fills that part alone,
    // with the default sex "M".
    static_cast<Bird&>(row) = bird_named(id, name, ring);
    row.birth_date = birth_date;
    return row;
}

// The row's id is the pair's, not the partner's, and partner_id may be empty for a partner without
// a bird id.
inline PartnerRow partner(std::int64_t pair_id, std::optional<std::int64_t> partner_id,
                          const std::string& name, const std::string& ring, int active,
                          const std::string& start = "", const std::string& end = "") {
    PartnerRow row;
    row.id = pair_id;
    row.partner_id = partner_id;
    row.partner_name = name;
    row.partner_ring = ring;
    row.is_active = active;
    row.start_date = start;
    row.end_date = end;
    return row;
}

inline ReproductionHistoryRow history(std::int64_t pair_id, int clutches, int eggs, int born,
                                      const std::string& last_event) {
    ReproductionHistoryRow row;
    row.pair_id = pair_id;
    row.clutches_total = clutches;
    row.eggs_total = eggs;
    row.born_total = born;
    row.last_event_date = last_event;
    return row;
}

}  // namespace plumaris::birds::testing
