#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace plumaris {

// A species' breeding calendar (a row of `breeding_calendars`): the incubation a
// new clutch starts from, the ages in days between which a chick takes a closed
// ring, and the age at which it is weaned.
struct BreedingCalendar {
    std::int64_t collection_id = 0;
    std::string scientific_name;
    int incubation_days = 18;
    int ring_from_day = 7;
    int ring_to_day = 10;
    int weaning_day = 42;

    bool operator==(const BreedingCalendar&) const = default;
};

// A batch of closed rings bought for a species (a row of `ring_batches`): the
// rings "{prefix} {n}" for every n from first_number to last_number.
struct RingBatch {
    std::optional<std::int64_t> id;
    std::int64_t collection_id = 0;
    int year = 0;
    std::optional<double> diameter_mm;
    std::string prefix;  // the text before the number, "FOP 4R27 26"
    std::int64_t first_number = 0;
    std::int64_t last_number = 0;
    std::string colour;
    std::string supplier;
    std::string bought_on;  // ISO date or empty

    bool operator==(const RingBatch&) const = default;
};

// A young bird the season's reminders look at: a chick of an egg of an open
// clutch, or a bird of the register, with the day it hatched.
struct SeasonYoung {
    enum class Source { egg, bird };
    Source source = Source::egg;
    std::int64_t collection_id = 0;
    std::int64_t id = 0;  // the clutch of an egg, else the bird
    int egg_no = 0;       // the egg's number (eggs only)
    std::string name;     // the bird's name; the pair's label for an egg
    std::string hatch_date;
    std::string ring_number;
    std::string status;  // the young's status of the egg, or the bird's status
    // An egg's young that a bird of the species already stands for (its ring).
    bool registered = false;
};

}  // namespace plumaris
