#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The breeding figures of clutches and pairs that BreedingFigures computes and the
// pairs, clutches, dashboard, export, search and reproduction screens read.
namespace plumaris {

// Eggs counted, eggs born and the display status of one clutch.
struct ClutchSummary {
    int eggs = 0;
    int born = 0;
    std::string status;

    bool operator==(const ClutchSummary&) const = default;
};

// An egg whose hatch is expected and has not happened.
struct PendingHatch {
    int egg_no = 0;
    std::string date;

    bool operator==(const PendingHatch&) const = default;
};

struct ClutchMetrics {
    int eggs_total = 0;
    int born_total = 0;
    // Counted eggs of an open clutch that may still hatch (not hatched, not given
    // up, at most the hatch slack past their expected date): neither born nor lost.
    int awaited_total = 0;
    std::string status;
    int creatable_total = 0;
    std::vector<PendingHatch> pending_hatches;
    std::string latest_birth_date;

    bool operator==(const ClutchMetrics&) const = default;
};

struct ClutchListMetrics : ClutchMetrics {
    std::string next_hatch_date;
    std::optional<int> days_to_hatch;
    std::string hatch_hint;
    int pending_creation = 0;
    std::string visual_tag;

    bool operator==(const ClutchListMetrics&) const = default;
};

// One dated line of a pair's overview (upcoming hatch, recent birth, timeline).
struct ActivityEntry {
    std::string date;
    std::string type;  // timeline only: "postura", "previsao", "nascimento", "criado"
    std::string label;
    std::int64_t clutch_id = 0;

    bool operator==(const ActivityEntry&) const = default;
};

// The breeding overview of a pair over all its clutches. The active_ values are
// optional because readers prefer them "when present" and fall back otherwise;
// get_pair_activity always fills them.
struct PairActivity {
    int clutches_total = 0;
    int eggs_total = 0;
    int born_total = 0;
    int creatable_total = 0;
    int awaited_total = 0;
    // Clutches not closed (clutch_rules::is_open), whatever their eggs hold.
    int open_clutches = 0;
    // The latest day an open clutch showed life (see PairTotals), or empty.
    std::string open_clutch_life_date;
    std::optional<int> active_eggs_total;
    std::optional<int> active_born_total;
    std::optional<int> active_creatable_total;
    // Eligible young without a bird record yet (the ring test of the list
    // metrics' pending_creation), over every clutch and over those not closed:
    // what the pair's state asks the breeder to register.
    int pending_creation_total = 0;
    std::optional<int> active_pending_creation_total;
    std::string last_clutch_date;
    std::string last_birth_date;
    std::optional<std::string> active_last_birth_date;
    std::string next_hatch_date;
    std::optional<std::string> active_next_hatch_date;
    std::string next_hatch_label = "—";
    std::vector<ActivityEntry> upcoming_hatches;
    std::vector<ActivityEntry> recent_births;
    std::vector<ActivityEntry> timeline;

    bool operator==(const PairActivity&) const = default;
};

// The part of a pair's activity that sums and dates its clutches, without the
// overview's lines: what the dashboard reads of every pair.
struct PairTotals {
    int clutches_total = 0;
    int eggs_total = 0;
    int born_total = 0;
    int creatable_total = 0;
    int awaited_total = 0;
    // Clutches not closed (clutch_rules::is_open).
    int open_clutches = 0;
    // The latest day any open clutch showed life: laid, an egg laid or hatched,
    // or, for a clutch without a single date, the day it was recorded. Empty
    // without open clutches. What keeps a pair from being idle (idle_pairs).
    std::string open_clutch_life_date;
    std::string last_clutch_date;
    std::string last_birth_date;
    // The length of the activity's recent births list.
    int recent_births = 0;

    bool operator==(const PairTotals&) const = default;
};

}  // namespace plumaris
