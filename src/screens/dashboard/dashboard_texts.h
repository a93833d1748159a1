#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/alerts/alert_filter.h"
#include "domain/alerts/alert_service.h"

// What the dashboard writes of the alert service's figures, and where each alert
// card leads: plain functions, so every text is checked without a widget.
namespace plumaris::dashboard {

// One decimal and "%": "75.0%".
std::string rate_text(double rate);
// "Posturas ativas: 2 • Nascimentos recentes: 5"
std::string season_line(int active_clutches, int recent_births);
// "🔥 Melhor casal: #3 • Zeus × Hera • 75.0% (6/8)", or "… sem dados suficientes".
std::string best_pair_line(const std::optional<PairRankingRow>& pair);
// "⚠️ Pior casal: …" in the same form.
std::string worst_pair_line(const std::optional<PairRankingRow>& pair);

// The texts of a table row and the id of the record it stands for.
struct TextRow {
    std::int64_t id = 0;
    std::vector<std::string> values;
    bool operator==(const TextRow&) const = default;
};

// The ranking table: one row per pair, or the single placeholder row without any.
std::vector<TextRow> ranking_rows(const std::vector<PairRankingRow>& ranking);

// The alert cards, one per alert filter, in the order of alerts::ALERT_FILTERS:
// a card's title and the count it shows.
const char* card_title(alerts::AlertFilter card);
int card_count(alerts::AlertFilter card, const AlertCounts& counts);

// Where a card leads: the module to show, then the filter event and its key
// (alerts::filter_key).
struct CardAction {
    const char* module;
    const char* filter_event;
    const char* filter;
};
CardAction card_action(alerts::AlertFilter card);

}  // namespace plumaris::dashboard
