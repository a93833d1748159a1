#include "domain/alerts/health_alert_rules.h"

#include "domain/health/treatment_calendar.h"

namespace plumaris::alerts {

bool has_dose_on(const Treatment& treatment, const Day& day) {
    return !health::dose_times(treatment, day).empty();
}

bool in_quarantine(const Quarantine& quarantine, const Day& today) {
    const auto start = Day::read(quarantine.start_date);
    const auto end = Day::read(quarantine.end_date);
    return start && end && *start <= today && today <= *end;
}

bool quarantine_ending(const Quarantine& quarantine, const Day& today) {
    const auto end = Day::read(quarantine.end_date);
    return in_quarantine(quarantine, today) && end && *end - today <= QUARANTINE_ENDING_WITHIN_DAYS;
}

}  // namespace plumaris::alerts
