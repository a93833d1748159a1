#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/models/bird.h"

// The records that the bird repository's relation queries return. An absent
// text is empty; an absent id is empty.
namespace plumaris {

// Which half of a species' birds a list shows: the active stock or the archive
// of sold, dead and transferred birds.
enum class StockSide { active, archived };

// A bird's `bird_parents` row with the names and rings of the recorded parents.
struct ParentsRow {
    std::int64_t id = 0;
    std::int64_t bird_id = 0;
    std::optional<std::int64_t> father_bird_id;
    std::optional<std::int64_t> mother_bird_id;
    std::string created_at;
    std::string father_name;
    std::string father_ring;
    std::string mother_name;
    std::string mother_ring;
};

// A child or sibling: the relative's own row and its recorded parents.
struct RelativeRow : Bird {
    std::optional<std::int64_t> father_bird_id;
    std::optional<std::int64_t> mother_bird_id;
};

// A pair of the bird, seen from the bird: the pair's dates and the other bird.
struct PartnerRow {
    std::int64_t id = 0;
    std::string start_date;
    std::string end_date;
    int is_active = 0;
    std::optional<std::int64_t> partner_id;
    std::string partner_name;
    std::string partner_ring;
    std::string partner_sex;
};

// What one pair of the bird produced.
struct ReproductionHistoryRow {
    std::int64_t pair_id = 0;
    std::string start_date;
    std::string end_date;
    int is_active = 0;
    std::string partner_name;
    std::string partner_ring;
    int clutches_total = 0;
    int eggs_total = 0;
    int born_total = 0;
    std::string last_event_date;
};

// The clutch egg a bird hatched from, with the clutch and the pair's two birds.
struct BirthRecord {
    std::int64_t clutch_id = 0;
    int egg_no = 0;
    std::string ring_number;
    std::string hatch_date;
    std::string lay_date;
    std::string ninhada_no;
    std::string reg_number;
    std::int64_t pair_id = 0;
    std::int64_t father_id = 0;
    std::string father_name;
    std::string father_ring;
    std::int64_t mother_id = 0;
    std::string mother_name;
    std::string mother_ring;
};

// A bird as the global search lists it: the texts it is found by and its status.
// An absent text is empty.
struct BirdSearchRow {
    std::int64_t id = 0;
    std::string name;
    std::string ring_number;
    std::string species;
    std::string mutation_visual;
    std::string cites_name;
    std::string status;
};

// A bird as a summary of the stock reads it: which bird, and the two fields a
// record may lack. An absent text is empty.
struct BirdIdentity {
    std::int64_t id = 0;
    std::string name;
    std::string ring_number;
    std::string sex;
};

// One bird of a list with what the list's indicators need besides the bird itself.
struct BirdListEntry {
    Bird bird;
    // get_birth_record would find the egg the bird hatched from.
    bool has_birth_record = false;
    // A father or a mother is recorded for the bird.
    bool has_parents = false;
};

// Both sides of a species' birds as the birds list shows them, in the order of
// search_active / search_archived: each bird with the columns the list and its
// indicators read (id, ring, species, visual mutation, sex, birth date, cage,
// origin, status and both prices; every other field empty) and its link flags.
struct BirdListSides {
    std::vector<BirdListEntry> active;
    std::vector<BirdListEntry> archived;
};

}  // namespace plumaris
