/*
 * Checks day arithmetic, the reading of dates and the split of a leading year and month by walking
 * lists of inputs. Text goes through Day::read to an optional Day, and differences, shifts and
 * comparisons are then taken on the Day itself. Failure messages print the input, so a failing row
 * can be told from its neighbours.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "util/day.h"
#include "util/errors.h"
#include "util/validation.h"

namespace plumaris {
namespace {

TEST(Day, CountsTheDaysBetweenTwoDaysAcrossMonthsYearsAndLeapDays) {
    struct Case {
        const char* earlier;
        const char* later;
        int days;
    };
    const Case cases[] = {
        {"2024-02-28", "2024-03-01", 2},  // 2024 is a leap year
        {"2023-02-28", "2023-03-01", 1},
        {"1900-02-28", "1900-03-01", 1},  // a century is not, unless it divides by 400
        {"2000-02-28", "2000-03-01", 2},
        {"2024-12-31", "2025-01-01", 1},
        {"2025-1-5", "2025-01-05", 0},  // the short form names the same day
        {"2024-01-01", "2025-01-01", 366},
        {"0001-01-01", "9999-12-31", 3652058},
    };
    for (const auto& c : cases) {
        const auto earlier = Day::read(c.earlier);
        const auto later = Day::read(c.later);
        ASSERT_TRUE(earlier && later) << c.earlier << " " << c.later;
        // Both directions are checked because the difference carries a sign: 2024-02-28 to
        // 2024-03-01 is 2, and the same pair turned round is -2. A row of 0 days also expects that
        // earlier is not less than later.
        EXPECT_EQ(*later - *earlier, c.days) << c.earlier << " → " << c.later;
        EXPECT_EQ(*earlier - *later, -c.days) << c.earlier << " → " << c.later;
        EXPECT_EQ(c.days > 0, *earlier < *later) << c.earlier << " → " << c.later;
    }
}

TEST(Day, MovesBySomeDaysWithinTheYearsADateMayHave) {
    struct Case {
        const char* from;
        int days;
        std::optional<std::string> to;
    };
    // From 2024-02-20, 9 days reach the 29th and 9 more the 9th of March. The last two rows shift
    // by the largest and the smallest int, where a sum kept in int could overflow; the result must
    // still be no day.
    const Case cases[] = {
        {"2024-02-20", 18, "2024-03-09"},         {"2025-3-1", -1, "2025-02-28"},
        {"2024-03-01", -1, "2024-02-29"},         {"9999-12-31", 0, "9999-12-31"},
        {"9999-12-31", 1, std::nullopt},          {"0001-01-01", -1, std::nullopt},
        {"2025-01-01", 2147483647, std::nullopt}, {"2025-01-01", -2147483647 - 1, std::nullopt},
    };
    for (const auto& c : cases) {
        // The optional is dereferenced unchecked, so each from in the table has to be a readable
        // day.
        const auto moved = Day::read(c.from)->plus(c.days);
        EXPECT_EQ(moved ? std::optional(moved->iso()) : std::nullopt, c.to)
            << c.from << " " << c.days;
    }
}

// A date field is read as the rules read it: what names no day is refused, a
// blank field is no date.
TEST(Day, TheFieldRuleReadsTheSameDaysAsTheRules) {
    for (const char* text : {"2025-1-5", " 2025-01-31 ", "0001-01-01", "2024-02-29"}) {
        const auto field = validation::parse_iso_date(text);
        ASSERT_TRUE(field) << text;
        EXPECT_EQ(*field, *Day::read(text)) << text;
    }
    for (const char* text : {"2023-02-29", "2025-13-01", "2025-01-05 10:00", "05/01/2025"}) {
        EXPECT_FALSE(Day::read(text)) << text;
        EXPECT_THROW(validation::parse_iso_date(text), ValidationError) << text;
    }
    EXPECT_FALSE(validation::parse_iso_date("  "));
    EXPECT_FALSE(Day::read("  "));
}

TEST(LeadingYearMonth, FilesAMovementUnderTheYearAndMonthItsDateBeginsWith) {
    struct Case {
        const char* text;
        std::optional<int> year;
        int month;
    };
    // Month 0 stands for no month while the year still counts: "2024-5-17" gives 2024 and 0, as
    // the month needs two digits. A leading space is not skipped and costs the year too.
    const Case cases[] = {
        {"2024-05-17", 2024, 5}, {"2024-05-17 10:30:00", 2024, 5}, {"2024-05", 2024, 5},
        {"2024-13-01", 2024, 0}, {"2024-00-01", 2024, 0},          {"2024-5-17", 2024, 0},
        {"2024", 2024, 0},       {"2024/05/17", 2024, 0},          {"17/05/2024", std::nullopt, 0},
        {"", std::nullopt, 0},   {" 2024-05-17", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const YearMonth got = leading_year_month(c.text);
        EXPECT_EQ(got.year, c.year) << "'" << c.text << "'";
        EXPECT_EQ(got.month, c.month) << "'" << c.text << "'";
    }
}

}  // namespace
}  // namespace plumaris
