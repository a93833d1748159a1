/*
 * Tests stored dates and dose times against a given day, with one yes-or-no rule for each health
 * card and list.
 */
#include "domain/alerts/health_alert_rules.h"

#include "domain/health/treatment_calendar.h"

namespace plumaris::alerts {

bool has_dose_on(const Treatment& treatment, const Day& day) {
    return !health::dose_times(treatment, day).empty();
}

bool in_quarantine(const Quarantine& quarantine, const Day& today) {
    const auto start = Day::read(quarantine.start_date);
    const auto end = Day::read(quarantine.end_date);
    // Both end days count, and a quarantine whose start or end does not read as a date is never
    // under way.
    return start && end && *start <= today && today <= *end;
}

bool quarantine_ending(const Quarantine& quarantine, const Day& today) {
    const auto end = Day::read(quarantine.end_date);
    // With in_quarantine true the difference is never negative: on the 10th, an end on the 13th
    // gives 3 and is kept, one on the 14th gives 4 and is not.
    return in_quarantine(quarantine, today) && end && *end - today <= QUARANTINE_ENDING_WITHIN_DAYS;
}

bool keeps_treatment(AlertFilter filter, const Treatment& treatment, const Day& today) {
    return filter == AlertFilter::treatments_today && has_dose_on(treatment, today);
}

bool keeps_quarantine(AlertFilter filter, const Quarantine& quarantine, const Day& today) {
    return filter == AlertFilter::quarantines_ending && quarantine_ending(quarantine, today);
}

}  // namespace plumaris::alerts
