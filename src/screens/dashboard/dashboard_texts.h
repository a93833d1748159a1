#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// The seven alert cards, in their order on the page.
enum class AlertCard {
    upcoming,
    overdue,
    pending_creation,
    missing_sex,
    missing_ring,
    inactive_pairs,
    low_success_pairs,
};
inline constexpr AlertCard ALERT_CARDS[] = {
    AlertCard::upcoming,          AlertCard::overdue,      AlertCard::pending_creation,
    AlertCard::missing_sex,       AlertCard::missing_ring, AlertCard::inactive_pairs,
    AlertCard::low_success_pairs,
};

// A card's title and the count it shows.
const char* card_title(AlertCard card);
// Its key in object names and in the filter it asks for ("missing_ring").
const char* card_key(AlertCard card);
int card_count(AlertCard card, const AlertCounts& counts);

// Where a card leads: the module to show, then the filter event and its key.
struct CardAction {
    const char* module;
    const char* filter_event;
    const char* filter;
};
CardAction card_action(AlertCard card);

}  // namespace plumaris::dashboard
