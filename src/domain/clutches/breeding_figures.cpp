// BreedingFigures: construction and the figures of one clutch or one pair.
#include "domain/clutches/breeding_figures.h"

#include "domain/collections/current_collection.h"
#include "store/repositories/clutch_repository.h"
#include "util/clock.h"

namespace plumaris {

// Keeps a reference to the repository, which must outlive this object.
BreedingFigures::BreedingFigures(ClutchRepository& clutches, CollectionProvider context_getter)
    : clutches_(clutches), context_getter_(std::move(context_getter)) {}

// Nothing is cached here: the getter is consulted again on each call.
std::int64_t BreedingFigures::current_species() const {
    return require_current_species(context_getter_);
}

EggSlots BreedingFigures::young_eggs() {
    return clutches_.young_egg_slots(current_species());
}

// Needs no repository read, as whether a young is registered matters only to the list metrics.
ClutchMetrics BreedingFigures::get_clutch_metrics(const Clutch& clutch) const {
    return clutch_figures::metrics(clutch);
}

ClutchListMetrics BreedingFigures::get_clutch_list_metrics(const Clutch& clutch) {
    // Reads only the young of this clutch's pair. The test made from `young` refers to it without
    // copying, so it must stay a named local while the metrics are computed.
    const EggSlots young = clutches_.young_egg_slots(current_species(), clutch.pair_id);
    return clutch_figures::list_metrics(clutch, clutch_figures::young_test_over(young),
                                        clock::today_iso());
}

PairActivity BreedingFigures::get_pair_activity(std::int64_t pair_id) {
    // The clutches of ClutchService::list_clutches for the pair, newest first.
    const EggSlots young = clutches_.young_egg_slots(current_species(), pair_id);
    return clutch_figures::pair_activity(clutches_.search(current_species(), "", pair_id),
                                         clutch_figures::young_test_over(young));
}

}  // namespace plumaris
