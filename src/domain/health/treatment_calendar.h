#pragma once

#include <optional>
#include <string>
#include <vector>

#include "store/models/health.h"
#include "util/day.h"

// The calendar of a course of medicine. The first dose is given at 08:00 of the
// first day; then one every `interval_hours`: an interval shorter than a day
// divides it (every 12 hours: 08:00 and 20:00, every 8: 08:00, 16:00 and
// 00:00, the night's dose counted with its day), a longer one is a number of
// whole days (every 48 hours: every other day). The course ends with its last
// day.
namespace plumaris::health {

inline constexpr int FIRST_DOSE_HOUR = 8;
inline constexpr int MAX_DAYS = 365;

// Whether the interval is one the calendar can keep: 1 to 24 hours dividing the
// day, or whole days up to a week.
bool valid_interval(int interval_hours);

// The course's last day; nothing when its start is no day.
std::optional<Day> last_day(const Treatment& treatment);

// The times of the doses of that day ("08:00", "20:00"), none on a day outside
// the course or between two doses of a longer interval.
std::vector<std::string> dose_times(const Treatment& treatment, const Day& day);

// All the course's doses.
int dose_count(const Treatment& treatment);

// "a cada 12 horas", "uma vez por dia", "a cada 2 dias".
std::string interval_text(int interval_hours);

}  // namespace plumaris::health
