/*
 * Works out a course's days, dose times and number of doses from its start date, length and
 * interval. The functions share valid_interval as their gate, and its rules keep the divisions
 * below exact.
 */
#include "domain/health/treatment_calendar.h"

#include <cstdio>

namespace plumaris::health {

namespace {

constexpr int HOURS_A_DAY = 24;

// The hour may run past midnight: 32 is written "08:00" and 24 "00:00".
std::string clock_time(int hour) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:00", hour % HOURS_A_DAY);
    return text;
}

}  // namespace

// The lower bound is tested first, which also keeps zero out of the modulo. So 8 passes, 5 does
// not, and above a day only 48, 72 and so on up to 168 do.
bool valid_interval(int interval_hours) {
    if (interval_hours >= 1 && interval_hours <= HOURS_A_DAY) {
        return HOURS_A_DAY % interval_hours == 0;
    }
    return interval_hours > HOURS_A_DAY && interval_hours <= 7 * HOURS_A_DAY &&
           interval_hours % HOURS_A_DAY == 0;
}

std::optional<Day> last_day(const Treatment& treatment) {
    const auto start = Day::read(treatment.start_date);
    if (!start || treatment.days < 1) {
        return std::nullopt;
    }
    // The start is itself day one: 10 days from 2025-03-01 end on 2025-03-10.
    return start->plus(treatment.days - 1);
}

std::vector<std::string> dose_times(const Treatment& treatment, const Day& day) {
    std::vector<std::string> times;
    const auto start = Day::read(treatment.start_date);
    const auto last = last_day(treatment);
    if (!start || !last || day < *start || *last < day ||
        !valid_interval(treatment.interval_hours)) {
        return times;
    }
    if (treatment.interval_hours > HOURS_A_DAY) {
        // Every 48 hours means a step of 2, so days 0, 2 and 4 from the start have a dose and day
        // 1 has none.
        if ((day - *start) % (treatment.interval_hours / HOURS_A_DAY) == 0) {
            times.push_back(clock_time(FIRST_DOSE_HOUR));
        }
        return times;
    }
    // Covers the 24 hours from the first dose: every 6 hours gives 08:00, 14:00, 20:00 and 02:00.
    // As the interval divides the day, the next day starts at 08:00 again.
    for (int hour = FIRST_DOSE_HOUR; hour < FIRST_DOSE_HOUR + HOURS_A_DAY;
         hour += treatment.interval_hours) {
        times.push_back(clock_time(hour));
    }
    return times;
}

int dose_count(const Treatment& treatment) {
    const auto start = Day::read(treatment.start_date);
    if (!start || treatment.days < 1 || !valid_interval(treatment.interval_hours)) {
        return 0;
    }
    if (treatment.interval_hours > HOURS_A_DAY) {
        const int every = treatment.interval_hours / HOURS_A_DAY;
        // Rounds up, because the first day always has a dose: 10 days every 72 hours give (10 + 2)
        // / 3 = 4, on days 0, 3, 6 and 9.
        return (treatment.days + every - 1) / every;
    }
    return treatment.days * (HOURS_A_DAY / treatment.interval_hours);
}

std::string interval_text(int interval_hours) {
    if (interval_hours == HOURS_A_DAY) {
        return "uma vez por dia";
    }
    if (interval_hours > HOURS_A_DAY) {
        return "a cada " + std::to_string(interval_hours / HOURS_A_DAY) + " dias";
    }
    return interval_hours == 1 ? "a cada hora"
                               : "a cada " + std::to_string(interval_hours) + " horas";
}

}  // namespace plumaris::health
