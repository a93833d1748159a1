#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "domain/clutches/breeding_figures.h"
#include "screens/reproduction/reproduction_rules.h"
#include "store/models/clutch.h"
#include "store/models/pair.h"

// The reproduction overview built from what was read: a row per pair with its
// state and figures, the filter modes and their order, the statistics line, the
// banner, the selected pair's summary and its timeline.
namespace plumaris::reproduction {

enum class Mode { all, active, top, alerts, idle };

struct PairRow {
    std::int64_t pair_id = 0;
    std::string pair_label;
    std::string status;      // icon, blank, state label
    std::string last_event;  // a date, or "-"
    std::string progress;    // the text bar
    EggCounts counts;
    int success = 0;  // whole percent
    std::string tag;  // "green", "yellow" or "red"
    std::optional<std::int64_t> male_id;
    std::optional<std::int64_t> female_id;
    int clutches = 0;                           // every clutch of the pair
    AlertLevel alert_level = AlertLevel::none;  // none for an ended pair
    bool idle = false;                          // pair_alert_rules::is_idle
};

struct Overview {
    std::vector<PairRow> rows;  // the rows the mode keeps, in the table's order
    // Over every pair the mode looks at (all of them in "all", the active ones
    // otherwise), before its own condition.
    int total_pairs = 0;
    int total_eggs = 0;
    int total_born = 0;
    // Of those eggs, the ones whose outcome is known (the others still awaited).
    int total_known = 0;
    Banner banner;

    // "Casais: 3 • Ovos: 20 • Nascidos: 12 • Sucesso global: 60%"
    std::string statistics_text() const;
};

// "{male} × {female}", each bird's name, else its ring, else "M"/"F" and its id.
std::string pair_label(const Pair& pair);
// The last birth, else the next hatch, else the last clutch, else "-".
std::string last_event(const PairActivity& activity);
PairRow make_pair_row(const Pair& pair, const PairBreeding& breeding, const std::string& today);
// The mode's own condition, on a row the mode looks at.
bool mode_keeps(Mode mode, const PairRow& row);
// Overdue clutches first, then success, born and eggs, each descending; equal
// rows keep their order.
void sort_rows(std::vector<PairRow>& rows);

// pairs: as listed, newest first; breeding: their activity and clutches.
Overview build_overview(const std::vector<Pair>& pairs,
                        const std::unordered_map<std::int64_t, PairBreeding>& breeding, Mode mode,
                        const std::string& today);

// The four texts of "Resumo visual do casal"; their empty forms without a row.
struct PairSummary {
    std::string pair;
    std::string state;
    std::string last_activity;
    std::string clutches;
    bool operator==(const PairSummary&) const = default;
};
PairSummary summary_of(const PairRow* row);

inline constexpr const char* NO_PAIRS_TIMELINE = "Sem casais para mostrar.";
inline constexpr const char* NO_SELECTION_TIMELINE =
    "Seleciona um casal para veres o histórico detalhado.";

// The pair (when found) and its clutches in the service's order: when it was
// formed, then its eight latest clutches by lay date.
std::string timeline_text(const std::optional<Pair>& pair, const std::vector<Clutch>& clutches);

}  // namespace plumaris::reproduction
