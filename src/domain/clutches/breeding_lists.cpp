// BreedingFigures: the bulk figures of the screens' lists, each from one read of
// the species' clutches and of the eggs whose young is registered.
#include "domain/clutches/breeding_figures.h"
#include "store/database.h"
#include "store/repositories/clutch_repository.h"
#include "util/clock.h"

namespace plumaris {

std::vector<ListedClutch> BreedingFigures::with_metrics(
    std::vector<Clutch> clutches, const clutch_figures::YoungTest& young_exists) {
    // Read once, so that all rows are measured against the same day even if midnight passes during
    // the loop.
    const std::string today = clock::today_iso();
    std::vector<ListedClutch> listed;
    listed.reserve(clutches.size());
    for (auto& clutch : clutches) {
        // The metrics must be computed before the clutch is moved into the list, since the move
        // may leave it without its eggs.
        auto metrics = clutch_figures::list_metrics(clutch, young_exists, today);
        listed.push_back({std::move(clutch), std::move(metrics)});
    }
    return listed;
}

std::vector<ClutchListMetrics> BreedingFigures::get_clutch_list_metrics(
    const std::vector<Clutch>& clutches) {
    std::vector<ClutchListMetrics> result;
    // Returns before the current species is required or the young are read.
    if (clutches.empty()) {
        return result;
    }
    const EggSlots young = young_eggs();
    // The test holds a reference to `young`, so that set must live until the loop is done.
    const auto young_exists = clutch_figures::young_test_over(young);
    const std::string today = clock::today_iso();
    result.reserve(clutches.size());
    for (const auto& clutch : clutches) {
        result.push_back(clutch_figures::list_metrics(clutch, young_exists, today));
    }
    return result;
}

std::vector<ListedClutch> BreedingFigures::list_clutches_with_metrics(
    const std::string& query, std::optional<std::int64_t> pair_id) {
    const std::int64_t species = current_species();
    return clutches_.database().unit_of_work([&] {
        auto clutches = clutches_.search_for_figures(species, query, pair_id);
        if (clutches.empty()) {
            // The type is spelled out because both returns of the lambda must deduce the same one.
            return std::vector<ListedClutch>{};
        }
        const EggSlots young = clutches_.young_egg_slots(species);
        return with_metrics(std::move(clutches), clutch_figures::young_test_over(young));
    });
}

PairActivity BreedingFigures::get_pair_activity(const std::vector<Clutch>& pair_clutches) {
    if (pair_clutches.empty()) {
        // No egg, so no young to look for.
        return clutch_figures::pair_activity(pair_clutches,
                                             [](const Clutch&, const ClutchEgg&) { return false; });
    }
    // The clutches of one pair: the young of that pair alone.
    const EggSlots young =
        clutches_.young_egg_slots(current_species(), pair_clutches.front().pair_id);
    return clutch_figures::pair_activity(pair_clutches, clutch_figures::young_test_over(young));
}

std::unordered_map<std::int64_t, PairActivity> BreedingFigures::get_pair_activities(
    const std::vector<std::int64_t>& pair_ids) {
    const std::int64_t species = current_species();
    std::vector<Clutch> clutches;
    EggSlots young;
    // Both reads share one unit of work; the figures are computed after it, from the loaded data
    // alone.
    clutches_.database().unit_of_work([&] {
        clutches = clutches_.pair_clutches_for_figures(species);
        young = clutches_.young_egg_slots(species);
    });
    // Filled by measure, whose items point into both `clutches` and `measured`. Neither may be
    // changed or destroyed before pair_activities returns.
    std::vector<ClutchMetrics> measured;
    return clutch_figures::pair_activities(clutch_figures::measure(clutches, measured), pair_ids,
                                           clutch_figures::young_test_over(young));
}

std::unordered_map<std::int64_t, PairBreeding> BreedingFigures::get_pair_breeding(
    const std::vector<std::int64_t>& pair_ids) {
    const std::int64_t species = current_species();
    std::vector<Clutch> clutches;
    EggSlots young;
    clutches_.database().unit_of_work([&] {
        clutches = clutches_.pair_clutches_for_figures(species);
        young = clutches_.young_egg_slots(species);
    });
    std::unordered_map<std::int64_t, PairBreeding> breeding;
    {
        // The activities are finished inside this block, while the clutches are still whole; the
        // loop further down moves them out, which would spoil the items that point at them.
        std::vector<ClutchMetrics> measured;
        auto activities =
            clutch_figures::pair_activities(clutch_figures::measure(clutches, measured), pair_ids,
                                            clutch_figures::young_test_over(young));
        breeding.reserve(activities.size());
        for (auto& [pair_id, activity] : activities) {
            // Creates the entry of each pair asked for, including those without clutches, so the
            // lookup below finds just these pairs.
            breeding[pair_id].activity = std::move(activity);
        }
    }
    // Newest first, as read; a clutch of a pair not asked for goes nowhere.
    for (auto& clutch : clutches) {
        // A clutch without a pair takes end() directly and is left out like that of an unlisted
        // pair.
        auto owner = clutch.pair_id ? breeding.find(*clutch.pair_id) : breeding.end();
        if (owner != breeding.end()) {
            owner->second.clutches.push_back(std::move(clutch));
        }
    }
    return breeding;
}

}  // namespace plumaris
