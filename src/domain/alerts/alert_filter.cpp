/*
 * Ties each alert filter to the list it narrows and to its text key, and turns a key back into a
 * filter. filter_of searches with the other two functions, so there is no separate reverse table
 * to keep in step. The switches have no default, which lets a compiler warn when a new enumerator
 * is not handled.
 */
#include "domain/alerts/alert_filter.h"

namespace plumaris::alerts {

AlertList list_of(AlertFilter filter) {
    switch (filter) {
        case AlertFilter::upcoming:
        case AlertFilter::overdue:
        case AlertFilter::pending_creation:
            return AlertList::clutches;
        case AlertFilter::missing_sex:
        case AlertFilter::missing_ring:
            return AlertList::birds;
        case AlertFilter::inactive_pairs:
        case AlertFilter::low_success_pairs:
            return AlertList::pairs;
        case AlertFilter::treatments_today:
        case AlertFilter::quarantines_ending:
            return AlertList::health;
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer.
    return AlertList::clutches;
}

const char* filter_key(AlertFilter filter) {
    switch (filter) {
        case AlertFilter::upcoming:
            return "upcoming";
        case AlertFilter::overdue:
            return "overdue";
        case AlertFilter::pending_creation:
            return "pending_creation";
        case AlertFilter::missing_sex:
            return "missing_sex";
        case AlertFilter::missing_ring:
            return "missing_ring";
        case AlertFilter::inactive_pairs:
            return "inactive_pairs";
        case AlertFilter::low_success_pairs:
            return "low_success_pairs";
        case AlertFilter::treatments_today:
            return "treatments_today";
        case AlertFilter::quarantines_ending:
            return "quarantines_ending";
    }
    return "";
}

std::optional<AlertFilter> filter_of(AlertList list, std::string_view key) {
    for (AlertFilter filter : ALERT_FILTERS) {
        // Both must match: "missing_ring" asked for birds gives the filter, asked for pairs it
        // gives none.
        if (list_of(filter) == list && key == filter_key(filter)) {
            return filter;
        }
    }
    return std::nullopt;
}

}  // namespace plumaris::alerts
