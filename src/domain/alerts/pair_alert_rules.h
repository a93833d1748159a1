#pragma once

#include <string>

#include "domain/clutches/clutch_metrics.h"
#include "store/models/pair.h"

// The rules of the pairs the dashboard alerts to, each in one place: the
// dashboard's counts and tables, the pairs list's filters its cards open and the
// reproduction overview's "Sem atividade" all read them, so none can disagree.
namespace plumaris::pair_alert_rules {

// A pair that shows no activity for this many days is idle.
inline constexpr int IDLE_DAYS = 90;

// The pair's last activity: its last birth, else its last clutch, else its start
// date (each trimmed), else empty.
std::string last_activity(const Pair& pair, const PairTotals& totals);

// Whole days from the date to today (negative ahead of it); a text that is not a
// date counts as very old.
int days_since(const std::string& date, const std::string& today);

// An active pair is idle unless an open clutch of it showed life within the idle
// window (a clutch recorded months ago and never filled keeps no pair busy); then
// it is idle when it has no eggs at all, or when its last activity lies the idle
// window or more before today (no usable date counting as very old). An ended
// pair is never idle. today: the local date, "%Y-%m-%d".
bool is_idle(const Pair& pair, const PairTotals& totals, const std::string& today);

// A poor hatching rate: at least 4 eggs whose outcome is known (eggs still
// awaited are not judged yet) and fewer than half of them born. Active or ended.
inline constexpr int POOR_RATE_MIN_EGGS = 4;
inline constexpr double POOR_RATE_BELOW = 50.0;
bool has_poor_rate(const PairTotals& totals);

}  // namespace plumaris::pair_alert_rules
