/*
 * Turns the alert service's figures into the dashboard's texts and maps each alert card to the
 * screen and filter it opens. The pair lines and the ranking rows share one percentage format, so
 * the same pair shows the same rate in both places. The card functions each take an alert filter
 * and answer for its title, its count or its target. Nothing is stored here: every result depends
 * on the arguments and fixed tables alone.
 */
#include "screens/dashboard/dashboard_texts.h"

#include <cstdio>

#include "screens/catalogue.h"
#include "store/events.h"

namespace plumaris::dashboard {

using alerts::AlertFilter;

namespace {

// Eggs still awaited are left out of the denominator: 10 eggs with 2 awaited and 6 born give
// "(6/8)". The rate itself is taken from the row as it stands, not worked out again from these
// numbers.
std::string pair_line(const char* lead, const std::optional<PairRankingRow>& pair) {
    if (!pair) {
        return std::string(lead) + ": sem dados suficientes";
    }
    return std::string(lead) + ": #" + std::to_string(pair->pair_id) + " • " + pair->pair_label +
           " • " + rate_text(pair->success_rate) + " (" + std::to_string(pair->born) + "/" +
           std::to_string(pair->eggs - pair->awaited) + ")";  // of the eggs the rate judges
}

}  // namespace

// Expects a value already in percent: 75 gives "75.0%", while a fraction of 0.5 would read "0.5%".
// snprintf cuts the text to the buffer and always ends it with a null.
std::string rate_text(double rate) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f%%", rate);
    return buffer;
}

std::string season_line(int active_clutches, int recent_births) {
    return "Posturas ativas: " + std::to_string(active_clutches) +
           " • Nascimentos recentes: " + std::to_string(recent_births);
}

std::string best_pair_line(const std::optional<PairRankingRow>& pair) {
    return pair_line("🔥 Melhor casal", pair);
}

std::string worst_pair_line(const std::optional<PairRankingRow>& pair) {
    return pair_line("⚠️ Pior casal", pair);
}

// The seven values follow the column order of the view's ranking table, so a change of order has
// to be made in both. The placeholder has seven as well, and the id 0 since it stands for no pair.
std::vector<TextRow> ranking_rows(const std::vector<PairRankingRow>& ranking) {
    if (ranking.empty()) {
        return {{0, {"—", "Sem dados de reprodução ainda", "0", "0", "0", "0.0%", "0"}}};
    }
    std::vector<TextRow> rows;
    rows.reserve(ranking.size());
    for (const auto& pair : ranking) {
        rows.push_back({pair.pair_id,
                        {std::to_string(pair.pair_id), pair.pair_label, std::to_string(pair.eggs),
                         std::to_string(pair.born), std::to_string(pair.losses),
                         rate_text(pair.success_rate), std::to_string(pair.open_clutches)}});
    }
    return rows;
}

// There is no default case, which lets a compiler warn when a new filter is left out. The empty
// string after the switch is reached only by a value without a case.
const char* card_title(AlertFilter card) {
    switch (card) {
        case AlertFilter::upcoming:
            // It counts clutches; the general page's card of the same name counts eggs.
            return "Eclosões próximas (posturas)";
        case AlertFilter::overdue:
            return "Atrasadas";
        case AlertFilter::pending_creation:
            return "Filhos por criar";
        case AlertFilter::missing_sex:
            return "Aves sem sexo";
        case AlertFilter::missing_ring:
            return "Aves sem anilha";
        case AlertFilter::inactive_pairs:
            return "Casais inativos";
        case AlertFilter::low_success_pairs:
            return "Baixo sucesso";
        case AlertFilter::treatments_today:
            return "Tratamentos hoje";
        case AlertFilter::quarantines_ending:
            return "Quarentenas a terminar";
    }
    return "";
}

// Picks the field that belongs to the card; a value without a case counts as 0.
int card_count(AlertFilter card, const AlertCounts& counts) {
    switch (card) {
        case AlertFilter::upcoming:
            return counts.upcoming_hatches;
        case AlertFilter::overdue:
            return counts.overdue;
        case AlertFilter::pending_creation:
            return counts.pending_creation;
        case AlertFilter::missing_sex:
            return counts.missing_sex;
        case AlertFilter::missing_ring:
            return counts.missing_ring;
        case AlertFilter::inactive_pairs:
            return counts.inactive_pairs;
        case AlertFilter::low_success_pairs:
            return counts.low_success_pairs;
        case AlertFilter::treatments_today:
            return counts.treatments_today;
        case AlertFilter::quarantines_ending:
            return counts.quarantines_ending;
    }
    return 0;
}

// The list a filter belongs to decides the module and the event, while the key says which filter
// to apply there. Cards of the same list therefore differ only in their key.
CardAction card_action(AlertFilter card) {
    using namespace events;
    const char* key = alerts::filter_key(card);
    switch (alerts::list_of(card)) {
        case alerts::AlertList::clutches:
            return {screens::BIRTHS, BIRTHS_ALERT_FILTER_REQUESTED, key};
        case alerts::AlertList::birds:
            return {screens::BIRDS, BIRDS_ALERT_FILTER_REQUESTED, key};
        case alerts::AlertList::pairs:
            return {screens::PAIRS, PAIRS_ALERT_FILTER_REQUESTED, key};
        case alerts::AlertList::health:
            return {screens::HEALTH, HEALTH_ALERT_FILTER_REQUESTED, key};
    }
    // With no matching list the module and the event are empty strings rather than null, so they
    // can still be turned into std::string.
    return {"", "", key};
}

}  // namespace plumaris::dashboard
