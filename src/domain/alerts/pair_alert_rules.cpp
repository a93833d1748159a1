/*
 * Judges pairs from their record and clutch totals. The idle test reduces dates to a count of days
 * through days_since, taking its date from last_activity when no open clutch shows recent life;
 * the poor-rate test uses egg totals alone and no dates.
 */
#include "domain/alerts/pair_alert_rules.h"

#include "domain/clutches/clutch_figures.h"
#include "domain/clutches/clutch_rules.h"
#include "util/validation.h"

namespace plumaris::pair_alert_rules {

namespace {

// Far above IDLE_DAYS, so an unreadable date never passes for recent activity.
constexpr int UNREADABLE_DATE_AGE = 99999;

}  // namespace

std::string last_activity(const Pair& pair, const PairTotals& totals) {
    for (const std::string* date :
         {&totals.last_birth_date, &totals.last_clutch_date, &pair.start_date}) {
        std::string text = validation::clean_text(*date);
        if (!text.empty()) {
            return text;
        }
    }
    return "";
}

int days_since(const std::string& date, const std::string& today) {
    const auto then = clutch_rules::date_key(date);
    const auto now = clutch_rules::date_key(today);
    if (!then || !now) {
        return UNREADABLE_DATE_AGE;
    }
    return *now - *then;
}

bool is_idle(const Pair& pair, const PairTotals& totals, const std::string& today) {
    if (pair.is_active != 1) {
        return false;
    }
    // A day ahead of today (a date typed ahead) is life too.
    if (totals.open_clutches > 0 && !totals.open_clutch_life_date.empty() &&
        days_since(totals.open_clutch_life_date, today) < IDLE_DAYS) {
        return false;
    }
    return totals.eggs_total == 0 || days_since(last_activity(pair, totals), today) >= IDLE_DAYS;
}

bool has_poor_rate(const PairTotals& totals) {
    // Awaited eggs come off before the minimum is tested: 6 eggs with 3 awaited leave 3 known,
    // under 4, so the pair is not judged whatever its rate.
    return totals.eggs_total - totals.awaited_total >= POOR_RATE_MIN_EGGS &&
           clutch_figures::success_rate(totals.born_total, totals.eggs_total,
                                        totals.awaited_total) < POOR_RATE_BELOW;
}

}  // namespace plumaris::pair_alert_rules
