#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/app_context.h"
#include "models/clutch.h"
#include "models/pair.h"
#include "services/clutch_figures.h"
#include "services/clutch_input.h"
#include "services/clutch_metrics.h"

namespace plumaris {

class BirdRepository;
class ClutchRepository;
class EventBus;
class PairRepository;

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

// The rules of clutches and their eggs: which pair a clutch belongs to, one open
// clutch per pair, the eight egg slots, closing, and the young birds a clutch
// turns into records of the register. Also the breeding figures of clutches and
// pairs. Everything works on the current species.
class ClutchService {
  public:
    ClutchService(ClutchRepository& repository, PairRepository& pairs, BirdRepository& birds,
                  EventBus& bus, CollectionProvider context_getter);

    std::vector<Clutch> list_clutches(const std::string& query = "",
                                      std::optional<std::int64_t> pair_id = std::nullopt);
    // Absent when missing or of another species.
    std::optional<Clutch> get_clutch(std::int64_t clutch_id);
    Clutch create_clutch(const ClutchInput& input);
    Clutch update_clutch(std::int64_t clutch_id, const ClutchInput& input);
    Clutch close_clutch(std::int64_t clutch_id);
    void delete_clutch(std::int64_t clutch_id);
    // One text per bird created: its name and, in parentheses, its ring.
    std::vector<std::string> create_birds_from_clutch(std::int64_t clutch_id);
    // The date plus the days as an ISO date, empty when the date cannot be read.
    static std::string _add_days(const std::string& date, int days);

    ClutchSummary get_clutch_summary(const Clutch& clutch) const;
    ClutchMetrics get_clutch_metrics(const Clutch& clutch) const;
    ClutchListMetrics get_clutch_list_metrics(const Clutch& clutch);
    PairActivity get_pair_activity(std::int64_t pair_id);

    // Bulk forms for the screens, in a number of queries that does not grow with
    // the rows. The list metrics of each clutch, in the order given:
    std::vector<ClutchListMetrics> get_clutch_list_metrics(const std::vector<Clutch>& clutches);
    // The clutches of list_clutches, each with its list metrics:
    std::vector<ListedClutch> list_clutches_with_metrics(
        const std::string& query = "", std::optional<std::int64_t> pair_id = std::nullopt);
    // The activity of each pair (an empty one for a pair without clutches):
    std::unordered_map<std::int64_t, PairActivity> get_pair_activities(
        const std::vector<std::int64_t>& pair_ids);
    // The list metrics of every clutch and the totals of the pairs, for the whole
    // species, from one read of its clutches and rings:
    BreedingOverview get_breeding_overview(const std::vector<std::int64_t>& pair_ids);

  private:
    std::int64_t current_species() const;
    Pair check_pair(std::optional<std::int64_t> pair_id);
    void check_no_open_clutch(std::int64_t pair_id, std::optional<std::int64_t> editing_id);
    Clutch build_clutch(Clutch clutch, const ClutchInput& input) const;
    std::vector<std::string> create_young_birds(const Clutch& clutch);
    clutch_figures::RingTest ring_test();
    std::vector<ListedClutch> with_metrics(std::vector<Clutch> clutches,
                                           const clutch_figures::RingTest& ring_exists);

    ClutchRepository& repository_;
    PairRepository& pairs_;
    BirdRepository& birds_;
    EventBus& bus_;
    CollectionProvider context_getter_;
};

}  // namespace plumaris
