#pragma once

#include <string>
#include <string_view>
#include <vector>

// The breeding calendars the program proposes for the species it knows, from the
// table shipped with it; the README names where its figures come from.
namespace plumaris::season {

struct CalendarFigures {
    int incubation_days = 18;
    int ring_from_day = 7;
    int ring_to_day = 10;
    int weaning_day = 42;

    bool operator==(const CalendarFigures&) const = default;
};

// The figures proposed for a species nobody told the program about.
inline constexpr CalendarFigures UNKNOWN_SPECIES{18, 7, 10, 42};

// A line of the table: a scientific name, or a genus alone ("Agapornis", every
// species of it), and the Portuguese common names a species tab is often given.
struct KnownSpecies {
    std::string scientific_name;
    bool whole_genus = false;
    CalendarFigures figures;
    std::vector<std::string> common_names;
};

const std::vector<KnownSpecies>& known_species();

struct CalendarProposal {
    CalendarFigures figures;
    // False: the name is not in the table and the figures are the general ones,
    // for the breeder to check.
    bool known = false;
};

// The proposal for a scientific name, compared without regard to case, accents
// or the blanks between its words; a genus line takes every species of it.
CalendarProposal propose_calendar(std::string_view scientific_name);

// The scientific name of a known species one of whose common names the tab's
// name is (singular or plural: "Canário", "Canários"); empty when none is.
std::string scientific_name_for_tab(std::string_view tab_name);

}  // namespace plumaris::season
