/*
 * Decides which clutches, birds and pairs an alert applies to. The small predicates hold the
 * rules, and the keeps_ functions choose among them by filter, so that a list can pass its current
 * filter straight through. Nothing is stored: the answers depend on the arguments alone, including
 * the date for pairs.
 */
#include "domain/alerts/alert_rules.h"

#include "domain/alerts/pair_alert_rules.h"
#include "domain/clutches/clutch_rules.h"
#include "util/validation.h"

namespace plumaris::alerts {

namespace {

// Whole days from today to the clutch's next hatch, when it has one to await: a
// clutch in the history hatches nothing more.
std::optional<int> days_to_next_hatch(const Clutch& clutch, const ClutchListMetrics& metrics) {
    // The day count is used only for an open clutch with a hatch date; without a value neither
    // hatch rule holds.
    if (!clutch_rules::is_open(clutch) || metrics.next_hatch_date.empty()) {
        return std::nullopt;
    }
    return metrics.days_to_hatch;
}

}  // namespace

bool is_upcoming(const Clutch& clutch, const ClutchListMetrics& metrics) {
    const auto days = days_to_next_hatch(clutch, metrics);
    // Both ends count: 0 and 7 days are upcoming, 8 is not yet, and -1 belongs to is_overdue.
    return days && *days >= 0 && *days <= UPCOMING_WITHIN_DAYS;
}

bool is_overdue(const Clutch& clutch, const ClutchListMetrics& metrics) {
    const auto days = days_to_next_hatch(clutch, metrics);
    return days && *days < 0;
}

bool has_young_to_create(const ClutchListMetrics& metrics) {
    return metrics.pending_creation > 0;
}

bool misses_sex(std::string_view sex) {
    // The match is exact, so a lower-case "u" would count as a sex given.
    return sex.empty() || sex == "U";
}

bool misses_ring(std::string_view ring_number) {
    return validation::trimmed(ring_number).empty();
}

bool keeps_clutch(AlertFilter filter, const Clutch& clutch, const ClutchListMetrics& metrics) {
    switch (filter) {
        case AlertFilter::upcoming:
            return is_upcoming(clutch, metrics);
        case AlertFilter::overdue:
            return is_overdue(clutch, metrics);
        case AlertFilter::pending_creation:
            return has_young_to_create(metrics);
        // A filter of another list ends here and keeps no row, rather than leaving the list
        // unfiltered.
        default:
            return false;
    }
}

bool keeps_bird(AlertFilter filter, std::string_view sex, std::string_view ring_number) {
    switch (filter) {
        case AlertFilter::missing_sex:
            return misses_sex(sex);
        case AlertFilter::missing_ring:
            return misses_ring(ring_number);
        default:
            return false;
    }
}

bool keeps_pair(AlertFilter filter, const Pair& pair, const PairTotals& totals,
                const std::string& today) {
    switch (filter) {
        case AlertFilter::inactive_pairs:
            return pair_alert_rules::is_idle(pair, totals, today);
        case AlertFilter::low_success_pairs:
            return pair_alert_rules::has_poor_rate(totals);
        default:
            return false;
    }
}

bool is_alerted_pair(AlertFilter filter, const Pair& pair, const PairTotals& totals,
                     const std::string& today) {
    // The active test is made here and not in keeps_pair, which the list also uses in modes that
    // show ended pairs.
    return pair.is_active == 1 && keeps_pair(filter, pair, totals, today);
}

}  // namespace plumaris::alerts
