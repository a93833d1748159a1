#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/clutches/clutch_input.h"
#include "store/models/clutch.h"
#include "util/day.h"
#include "util/validation.h"

// The rules of clutches and their eggs that need no database: the status
// vocabulary, the date key, the completion of the eight egg slots and the
// closing check.
namespace plumaris::clutch_rules {

inline constexpr int EGG_SLOTS = 8;
inline constexpr int DEFAULT_INCUBATION_DAYS = 18;
// A species' incubation period is an average: an egg may hatch up to this many
// days before its expected date, and is still awaited as many days after it.
inline constexpr int HATCH_SLACK_DAYS = 3;

// The one meaning of an open clutch: one that is not closed, whatever its eggs
// hold (none yet, some incubating, all hatched). Every count, list and button
// that speaks of open clutches asks this; the repositories' SQL says
// "is_closed IS NOT 1", the same test.
inline bool is_open(const Clutch& clutch) {
    return clutch.is_closed != 1;
}

// Empty once trimmed.
inline bool is_blank(const std::string& text) {
    return validation::trimmed(text).empty();
}
// A bird status trimmed and lower-cased, the form every rule compares.
std::string status_key(const std::string& bird_status);
// Whether the status, trimmed and lower-cased, is the given lower-case key.
bool status_is(const std::string& bird_status, std::string_view key);
// "nasceu", "retido" or "vendido": the young hatched.
bool is_born_status(const std::string& bird_status);
// "Não fecundado" or "Vazio": an egg that will never hatch.
bool is_unhatchable_egg(const std::string& egg_status);

// The date key: the day a text names (Day::read), nothing for any other text;
// nothing sorts before every day and equals every other nothing. Never raises.
using DateKey = std::optional<Day>;
DateKey date_key(std::string_view text);
bool date_before(const std::string& a, const std::string& b);

// The date plus the days, as an ISO date; empty when the date cannot be read.
std::string add_days(const std::string& date, int days);

// A whole number of days above zero, else the default 18.
int normalize_incubation_days(const std::string& value);

// No egg incubates for a year: a longer period is a slip of the keyboard, refused
// ("Dias de incubação não pode ser superior a 365.") rather than carried into
// the eggs' dates.
inline constexpr int MAX_INCUBATION_DAYS = 365;
void check_incubation_days(const std::string& value);

// The eight egg slots of a clutch, numbered 1 to 8, with the missing dates
// derived from the clutch's lay date and incubation period. Dates already given
// are kept as they are.
std::vector<ClutchEgg> complete_eggs(const std::vector<EggInput>& eggs,
                                     const std::string& clutch_lay_date, int incubation_days);

// Refuses a free text of the clutch or of its first eight eggs that the register
// cannot keep (a NUL byte, ill-formed UTF-8, beyond the length limits).
void check_texts(const ClutchInput& input);

// Raises when an egg is marked "Nasceu" without a ring: its young could not
// become a bird record, so the clutch may not go to the history.
void check_can_close(const std::vector<ClutchEgg>& eggs);

}  // namespace plumaris::clutch_rules
