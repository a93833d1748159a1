#pragma once

#include "domain/alerts/alert_filter.h"
#include "store/models/health.h"
#include "util/day.h"

// The rules of the health book's two daily lines, in the home of every alert
// rule: "Tratamentos hoje" (a course with a dose that day) and "Quarentenas a
// terminar" (a quarantine ending within the days below, today included).
namespace plumaris::alerts {

inline constexpr int QUARANTINE_ENDING_WITHIN_DAYS = 3;

// A day the treatment's course gives a dose on.
bool has_dose_on(const Treatment& treatment, const Day& day);
// A quarantine under way whose last day is today or within the days above.
bool quarantine_ending(const Quarantine& quarantine, const Day& today);
// A quarantine that holds the bird apart today.
bool in_quarantine(const Quarantine& quarantine, const Day& today);

// What the "Saúde" page keeps under a card's filter, and what the card counts:
// a filter of another list keeps nothing.
bool keeps_treatment(AlertFilter filter, const Treatment& treatment, const Day& today);
bool keeps_quarantine(AlertFilter filter, const Quarantine& quarantine, const Day& today);

}  // namespace plumaris::alerts
