/*
 * Checks the date arithmetic behind treatments and quarantines on plain records, with no register
 * or clock: the day asked about is passed in. Tables of cases feed the calendar functions and the
 * alert rules, and both are asked about the same day so that they cannot drift apart. Most cases
 * sit on a boundary, such as the first or last day of a course or the day just outside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/alerts/health_alert_rules.h"
#include "domain/health/treatment_calendar.h"

namespace plumaris::health {
namespace {

using Times = std::vector<std::string>;

// Sets just the three fields the dose calendar is tested on and leaves the rest at their defaults.
Treatment course(const std::string& start, int days, int interval_hours) {
    Treatment treatment;
    treatment.start_date = start;
    treatment.days = days;
    treatment.interval_hours = interval_hours;
    return treatment;
}

// The text must be a real ISO date, because the result of the reading is dereferenced without a
// check.
Day day(const char* iso) {
    return *Day::read(iso);
}

TEST(TreatmentCalendar, TheDosesOfEachDayOfACourse) {
    struct Case {
        Treatment treatment;
        const char* day;
        Times times;
    };
    // Five days count the start, so this course covers the 10th to the 14th and the 15th is empty.
    // The 48-hour one doses on the 10th, 12th and 14th.
    const Treatment twice_a_day = course("2025-03-10", 5, 12);
    const Treatment every_other_day = course("2025-03-10", 5, 48);
    const Case cases[] = {
        {twice_a_day, "2025-03-09", {}},
        {twice_a_day, "2025-03-10", {"08:00", "20:00"}},
        {twice_a_day, "2025-03-14", {"08:00", "20:00"}},
        {twice_a_day, "2025-03-15", {}},
        {every_other_day, "2025-03-10", {"08:00"}},
        {every_other_day, "2025-03-11", {}},
        {every_other_day, "2025-03-14", {"08:00"}},
        {course("2025-03-10", 1, 8), "2025-03-10", {"08:00", "16:00", "00:00"}},
        {course("2025-03-10", 3, 24), "2025-03-12", {"08:00"}},
        // Across the end of a month and of a leap February.
        {course("2024-02-27", 4, 24), "2024-03-01", {"08:00"}},
        {course("2024-02-27", 3, 24), "2024-03-01", {}},
        // An interval the calendar cannot keep, or a start that is no day.
        {course("2025-03-10", 5, 5), "2025-03-10", {}},
        {course("10/03/2025", 5, 12), "2025-03-10", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.treatment.start_date + " " + std::to_string(c.treatment.interval_hours) +
                     " h on " + c.day);
        // Times count from 08:00, so an 8-hour interval ends with 00:00, listed last and still
        // under the day the round began.
        EXPECT_EQ(dose_times(c.treatment, day(c.day)), c.times);
        EXPECT_EQ(alerts::has_dose_on(c.treatment, day(c.day)), !c.times.empty());
    }
    // Five days with two doses make 10, while the 48-hour course has one dose on each of three
    // days.
    EXPECT_EQ(dose_count(twice_a_day), 10);
    EXPECT_EQ(dose_count(every_other_day), 3);
    EXPECT_EQ(last_day(twice_a_day)->iso(), "2025-03-14");
}

TEST(TreatmentCalendar, IntervalsTheDayCanKeep) {
    for (int hours : {1, 2, 3, 4, 6, 8, 12, 24, 48, 72, 168}) {
        EXPECT_TRUE(valid_interval(hours)) << hours;
    }
    // Zero and negatives are refused even though 24 divides evenly by -12. 36 is longer than a day
    // without being whole days, and 192 is eight days, past the limit of 168.
    for (int hours : {0, -12, 5, 7, 9, 36, 192}) {
        EXPECT_FALSE(valid_interval(hours)) << hours;
    }
    EXPECT_EQ(interval_text(12), "a cada 12 horas");
    EXPECT_EQ(interval_text(24), "uma vez por dia");
    EXPECT_EQ(interval_text(48), "a cada 2 dias");
}

TEST(QuarantineRules, UnderWayAndEndingWithinThreeDays) {
    struct Case {
        const char* start;
        const char* end;
        bool in;
        bool ending;
    };
    const Day today = day("2025-03-12");
    // Both ends are inclusive. With today the 12th, an end on the 15th is three days off and
    // counts as ending, the 16th does not. A quarantine starting tomorrow is never ending, however
    // near its end, and one with no end date is neither.
    for (const Case& c :
         {Case{"2025-03-01", "2025-03-12", true, true},
          Case{"2025-03-01", "2025-03-15", true, true},
          Case{"2025-03-01", "2025-03-16", true, false},
          Case{"2025-03-12", "2025-04-12", true, false},
          Case{"2025-03-13", "2025-03-14", false, false},
          Case{"2025-02-01", "2025-03-11", false, false}, Case{"2025-03-01", "", false, false}}) {
        SCOPED_TRACE(std::string(c.start) + " " + c.end);
        Quarantine quarantine;
        quarantine.start_date = c.start;
        quarantine.end_date = c.end;
        EXPECT_EQ(alerts::in_quarantine(quarantine, today), c.in);
        EXPECT_EQ(alerts::quarantine_ending(quarantine, today), c.ending);
    }
}

}  // namespace
}  // namespace plumaris::health
