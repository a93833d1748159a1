// BreedingFigures::get_breeding_overview: the breeding figures the dashboard reads.
#include <unordered_set>

#include "domain/clutches/breeding_figures.h"
#include "store/database.h"
#include "store/repositories/clutch_repository.h"

namespace plumaris {

BreedingOverview BreedingFigures::get_breeding_overview(const std::vector<std::int64_t>& pair_ids) {
    const std::int64_t species = current_species();
    std::vector<Clutch> clutches;
    std::unordered_set<std::string> ring_keys;
    clutches_.database().unit_of_work([&] {
        clutches = clutches_.search_for_figures(species);
        ring_keys = clutches_.bird_ring_keys(species);
    });
    BreedingOverview overview;
    overview.clutches =
        with_metrics(std::move(clutches), clutch_figures::ring_test_over(ring_keys));
    std::vector<clutch_figures::MeasuredClutch> items;
    items.reserve(overview.clutches.size());
    for (const auto& listed : overview.clutches) {
        items.push_back({&listed.clutch, &listed.metrics});
    }
    overview.totals = clutch_figures::pair_totals(items, pair_ids);
    return overview;
}

}  // namespace plumaris
