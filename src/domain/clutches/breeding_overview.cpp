// BreedingFigures::get_breeding_overview: the breeding figures the dashboard reads.
#include "domain/clutches/breeding_figures.h"
#include "store/database.h"
#include "store/repositories/clutch_repository.h"

namespace plumaris {

// Reads the species' clutches and young once, then derives the pair totals from the list metrics
// already computed, so no clutch is measured twice.
BreedingOverview BreedingFigures::get_breeding_overview(const std::vector<std::int64_t>& pair_ids) {
    const std::int64_t species = current_species();
    std::vector<Clutch> clutches;
    EggSlots young;
    clutches_.database().unit_of_work([&] {
        clutches = clutches_.search_for_figures(species);
        young = clutches_.young_egg_slots(species);
    });
    BreedingOverview overview;
    overview.clutches = with_metrics(std::move(clutches), clutch_figures::young_test_over(young));
    // The items point into overview.clutches, so that vector must be complete before this loop and
    // stay untouched until pair_totals returns.
    std::vector<clutch_figures::MeasuredClutch> items;
    items.reserve(overview.clutches.size());
    for (const auto& listed : overview.clutches) {
        items.push_back({&listed.clutch, &listed.metrics});
    }
    overview.totals = clutch_figures::pair_totals(items, pair_ids);
    return overview;
}

}  // namespace plumaris
