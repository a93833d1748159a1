#pragma once

#include <vector>

#include "demo/demo_catalogue.h"
#include "demo/demo_run.h"
#include "domain/clutches/clutch_input.h"

// The eggs of the demo clutches, as a breeder would have recorded them.
namespace plumaris::demo {

// Where the one open clutch of an active pair stands today.
enum class Situation {
    due_today,
    due_tomorrow,
    overdue,
    pending_creation,  // hatched and ringed, the young not yet registered
    due_in_week,
    hatching,  // the first young hatched, more eggs due
    fresh_eggs,
    all_born,  // every egg hatched, too young for rings
    dead_in_shell,
    empty,  // nest registered, no egg yet
};

// The order in which a species' open clutches take their situations, so that
// even a small aviary shows the ones the dashboard is about.
const std::vector<Situation>& situations_in_order();

// The lay date of an open clutch in that situation today.
Day situation_lay_date(Situation situation, const SpeciesProfile& species, Day today);

std::vector<EggInput> situation_eggs(Situation situation, Day lay, const SpeciesProfile& species,
                                     DemoRun& run);

// A clutch long finished: every egg has its outcome. `fertility` and `hatch_rate`
// are the pair's own.
std::vector<EggInput> finished_eggs(Day lay, const SpeciesProfile& species, DemoRun& run,
                                    double fertility, double hatch_rate);

}  // namespace plumaris::demo
