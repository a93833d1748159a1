#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "domain/clutches/clutch_metrics.h"
#include "store/models/clutch.h"

// The breeding figures computed from clutches already read: no database access,
// so a screen can read a species' clutches once and compute every figure in memory.
namespace plumaris::clutch_figures {

// Whether the young of a clutch's egg is in the register: a bird created from
// that egg, whose recorded father and mother are the pair's male and female
// (ClutchRepository::young_egg_slots). A bird that only carries the egg's ring is
// not its young: the egg's young is still to be registered.
using YoungTest = std::function<bool(const Clutch& clutch, const ClutchEgg& egg)>;

// The young test over the eggs whose young is registered.
YoungTest young_test_over(const EggSlots& young_eggs);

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
ClutchListMetrics list_metrics(const Clutch& clutch, const YoungTest& young_exists,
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
                           const YoungTest& young_exists);
PairActivity pair_activity(const std::vector<Clutch>& clutches, const YoungTest& young_exists);
// Every listed pair's activity, or its totals, from the species' clutches (newest
// first); a listed pair without clutches has those of no clutch.
std::unordered_map<std::int64_t, PairActivity> pair_activities(
    const std::vector<MeasuredClutch>& clutches, const std::vector<std::int64_t>& pair_ids,
    const YoungTest& young_exists);
std::unordered_map<std::int64_t, PairTotals> pair_totals(
    const std::vector<MeasuredClutch>& clutches, const std::vector<std::int64_t>& pair_ids);

}  // namespace plumaris::clutch_figures
