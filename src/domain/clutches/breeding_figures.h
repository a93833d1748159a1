#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "domain/clutches/clutch_figures.h"
#include "domain/clutches/clutch_metrics.h"
#include "domain/collections/current_collection.h"
#include "store/models/clutch.h"

namespace plumaris {

class ClutchRepository;

// A clutch as a list shows it, with its list metrics. The clutch comes from
// ClutchRepository::search_for_figures: its eggs carry only what the figures read.
struct ListedClutch {
    Clutch clutch;
    ClutchListMetrics metrics;
};

// What the dashboard reads of the breeding figures: the species' clutches with
// their list metrics, and the totals of each pair asked for (its activity without
// the overview's lines, which the dashboard does not show).
struct BreedingOverview {
    std::vector<ListedClutch> clutches;
    std::unordered_map<std::int64_t, PairTotals> totals;
};

// A pair's activity beside its clutches (newest first, as ClutchService::list_clutches
// gives them), each with the eggs that hold figures and only the fields the figures
// read: what the reproduction overview reads of every pair.
struct PairBreeding {
    PairActivity activity;
    std::vector<Clutch> clutches;
};

// The read model of breeding: the figures of clutches and pairs that the lists,
// the sheets, the dashboard and the exports show, computed from the current
// species' clutches and the eggs whose young is registered. It writes nothing;
// the rules of clutches are ClutchService's.
class BreedingFigures {
  public:
    BreedingFigures(ClutchRepository& clutches, CollectionProvider context_getter);

    // The figures of one clutch or one pair.
    ClutchMetrics get_clutch_metrics(const Clutch& clutch) const;
    ClutchListMetrics get_clutch_list_metrics(const Clutch& clutch);
    PairActivity get_pair_activity(std::int64_t pair_id);

    // Bulk forms for the screens, in a number of queries that does not grow with
    // the rows. The list metrics of each clutch, in the order given:
    std::vector<ClutchListMetrics> get_clutch_list_metrics(const std::vector<Clutch>& clutches);
    // The clutches of ClutchService::list_clutches, each with its list metrics:
    std::vector<ListedClutch> list_clutches_with_metrics(
        const std::string& query = "", std::optional<std::int64_t> pair_id = std::nullopt);
    // The activity of one pair from its clutches as list_clutches gives them
    // (newest first, with their eggs), with one read of the species' young: the
    // pair sheet, whose clutches are already loaded.
    PairActivity get_pair_activity(const std::vector<Clutch>& pair_clutches);
    // The activity of each pair (an empty one for a pair without clutches):
    std::unordered_map<std::int64_t, PairActivity> get_pair_activities(
        const std::vector<std::int64_t>& pair_ids);
    // The activity and the clutches of each pair (none for a pair without clutches):
    std::unordered_map<std::int64_t, PairBreeding> get_pair_breeding(
        const std::vector<std::int64_t>& pair_ids);
    // The list metrics of every clutch and the totals of the pairs, for the whole
    // species, from one read of its clutches and young:
    BreedingOverview get_breeding_overview(const std::vector<std::int64_t>& pair_ids);

  private:
    std::int64_t current_species() const;
    // The eggs of the current species whose young is registered.
    EggSlots young_eggs();
    // Each clutch beside its list metrics of today.
    static std::vector<ListedClutch> with_metrics(std::vector<Clutch> clutches,
                                                  const clutch_figures::YoungTest& young_exists);

    ClutchRepository& clutches_;
    CollectionProvider context_getter_;
};

}  // namespace plumaris
