#pragma once

#include <string>
#include <string_view>

#include "domain/alerts/alert_filter.h"
#include "domain/clutches/clutch_metrics.h"
#include "store/models/clutch.h"
#include "store/models/pair.h"

// The rule of each alert, in one place: the dashboard counts and lists with
// these, and every list a card opens filters with them, so a card's count is the
// number of rows its list shows (the young to create: the sum of their column).
// The pairs' own rules (idle, poor rate) are in pair_alert_rules.h.
namespace plumaris::alerts {

// A hatch falls due within this many days from today, today included.
inline constexpr int UPCOMING_WITHIN_DAYS = 7;

// An open clutch whose next hatch is due today or within the week.
bool is_upcoming(const Clutch& clutch, const ClutchListMetrics& metrics);
// An open clutch whose next hatch is past its day.
bool is_overdue(const Clutch& clutch, const ClutchListMetrics& metrics);
// A clutch, open or closed, with hatched, ringed young still without a record.
bool has_young_to_create(const ClutchListMetrics& metrics);

// No sex given, or "U" (undetermined).
bool misses_sex(std::string_view sex);
// No ring, blanks counting as none.
bool misses_ring(std::string_view ring_number);

// What each list keeps under a filter; a filter of another list keeps nothing.
bool keeps_clutch(AlertFilter filter, const Clutch& clutch, const ClutchListMetrics& metrics);
bool keeps_bird(AlertFilter filter, std::string_view sex, std::string_view ring_number);
// The pairs list keeps these in any of its modes; today: the local date, "%Y-%m-%d".
bool keeps_pair(AlertFilter filter, const Pair& pair, const PairTotals& totals,
                const std::string& today);
// What a pair card counts: the pairs its list keeps once the card has opened it,
// which shows the active pairs. An ended pair, however poor its rate, is not
// counted, as it is not listed.
bool is_alerted_pair(AlertFilter filter, const Pair& pair, const PairTotals& totals,
                     const std::string& today);

}  // namespace plumaris::alerts
