#pragma once

#include <optional>
#include <string_view>

// The dashboard's alerts. Each is a card with its count and the filter of the list
// the card opens; the count and the list read the same rule (alert_rules.h), so
// a card never promises rows its list does not show.
//
// A new card: its filter below (in the cards' order) with its list and key; its
// rule beside the others in alert_rules.h (the health book's in
// health_alert_rules.h), read by the count and by the list's filter; its title,
// count and destination in the dashboard's texts. The dashboard's card test then holds it to its
// list.
namespace plumaris::alerts {

enum class AlertFilter {
    upcoming,
    overdue,
    pending_creation,
    missing_sex,
    missing_ring,
    inactive_pairs,
    low_success_pairs,
    treatments_today,
    quarantines_ending,
};

// In the order of the cards on the page.
inline constexpr AlertFilter ALERT_FILTERS[] = {
    AlertFilter::upcoming,          AlertFilter::overdue,          AlertFilter::pending_creation,
    AlertFilter::missing_sex,       AlertFilter::missing_ring,     AlertFilter::inactive_pairs,
    AlertFilter::low_success_pairs, AlertFilter::treatments_today, AlertFilter::quarantines_ending,
};

// The list a filter narrows.
// health: the "Saúde" page, whose treatments or quarantines the filter narrows.
enum class AlertList { clutches, birds, pairs, health };
AlertList list_of(AlertFilter filter);

// The filter's key in the navigation events and in object names ("missing_ring").
const char* filter_key(AlertFilter filter);
// The filter of that key when it narrows `list`; none for any other key, so a
// list never takes another list's filter.
std::optional<AlertFilter> filter_of(AlertList list, std::string_view key);

}  // namespace plumaris::alerts
