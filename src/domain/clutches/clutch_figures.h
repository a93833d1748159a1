#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "domain/clutches/clutch_metrics.h"
#include "store/models/clutch.h"

// The breeding figures computed from clutches already read: no database access,
// so a screen can read a species' clutches once and compute every figure in memory.
namespace plumaris::clutch_figures {

// Whether a bird of the current species already carries the ring (false for an
// empty ring).
using RingTest = std::function<bool(std::string_view ring)>;

// The ring test over the ring keys of a species (see ClutchRepository::bird_ring_keys).
RingTest ring_test_over(const std::unordered_set<std::string>& ring_keys);

// Eggs still awaited (ClutchMetrics::awaited_total) are neither born nor lost:
// the rate is born of the eggs whose outcome is known (eggs less those awaited)
// times 100, rounded to one decimal, 0.0 when none is known; the losses are the
// eggs less the born and the awaited, never below 0.
double success_rate(int born, int eggs, int awaited);
int losses(int eggs, int born, int awaited);

// The sums and dates of a pair's activity, as PairTotals holds them.
PairTotals totals_of(const PairActivity& activity);

ClutchSummary summary(const Clutch& clutch);
// today: the local date, "%Y-%m-%d", by which an egg is still awaited or lost;
// without it, the clock's.
ClutchMetrics metrics(const Clutch& clutch, const std::string& today);
ClutchMetrics metrics(const Clutch& clutch);
// Of the metrics, the eggs still awaited alone (awaited_total), without the rest.
int awaited_eggs(const Clutch& clutch, const std::string& today);
// today: the local date, "%Y-%m-%d".
ClutchListMetrics list_metrics(const Clutch& clutch, const RingTest& ring_exists,
                               const std::string& today);
// A clutch with its metrics, when they were computed already.
struct MeasuredClutch {
    const Clutch* clutch;
    const ClutchMetrics* metrics;
};

// Each clutch beside its metrics of today, computed into `metrics`, which must
// outlive the result.
std::vector<MeasuredClutch> measure(const std::vector<Clutch>& clutches,
                                    std::vector<ClutchMetrics>& metrics);
// clutches: the pair's clutches of the species, newest first.
PairActivity pair_activity(const std::vector<MeasuredClutch>& clutches,
                           const RingTest& ring_exists);
PairActivity pair_activity(const std::vector<Clutch>& clutches, const RingTest& ring_exists);
// Every listed pair's activity, or its totals, from the species' clutches (newest
// first); a listed pair without clutches has those of no clutch.
std::unordered_map<std::int64_t, PairActivity> pair_activities(
    const std::vector<MeasuredClutch>& clutches, const std::vector<std::int64_t>& pair_ids,
    const RingTest& ring_exists);
std::unordered_map<std::int64_t, PairTotals> pair_totals(
    const std::vector<MeasuredClutch>& clutches, const std::vector<std::int64_t>& pair_ids);

}  // namespace plumaris::clutch_figures
