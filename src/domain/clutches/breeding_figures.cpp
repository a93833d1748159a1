// BreedingFigures: construction and the figures of one clutch or one pair.
#include "domain/clutches/breeding_figures.h"

#include "domain/collections/current_collection.h"
#include "store/repositories/bird_repository.h"
#include "store/repositories/clutch_repository.h"
#include "util/clock.h"
#include "util/validation.h"

namespace plumaris {

BreedingFigures::BreedingFigures(ClutchRepository& clutches, BirdRepository& birds,
                                 CollectionProvider context_getter)
    : clutches_(clutches), birds_(birds), context_getter_(std::move(context_getter)) {}

std::int64_t BreedingFigures::current_species() const {
    return require_current_species(context_getter_);
}

clutch_figures::RingTest BreedingFigures::ring_test() {
    return [this](std::string_view ring) {
        const std::string text(ring);
        return !validation::clean_text(text).empty() &&
               birds_.find_by_ring_exact(current_species(), text).has_value();
    };
}

ClutchSummary BreedingFigures::get_clutch_summary(const Clutch& clutch) const {
    return clutch_figures::summary(clutch);
}

ClutchMetrics BreedingFigures::get_clutch_metrics(const Clutch& clutch) const {
    return clutch_figures::metrics(clutch);
}

ClutchListMetrics BreedingFigures::get_clutch_list_metrics(const Clutch& clutch) {
    return clutch_figures::list_metrics(clutch, ring_test(), clock::today_iso());
}

PairActivity BreedingFigures::get_pair_activity(std::int64_t pair_id) {
    // The clutches of ClutchService::list_clutches for the pair, newest first.
    return clutch_figures::pair_activity(clutches_.search(current_species(), "", pair_id),
                                         ring_test());
}

}  // namespace plumaris
