#include <gtest/gtest.h>

#include "util/clock.h"
#include "util/date_typing.h"

namespace plumaris::date_typing {
namespace {

TEST(DateTyping, ExpandsTheShortcutsAndLeavesEverythingElseAsTyped) {
    // A Saturday late in the evening, in a leap year.
    clock::FrozenClock frozen(2024, 3, 2, 23, 30);
    struct Case {
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"h", "2024-03-02"},
        {"hoje", "2024-03-02"},
        {"  HOJE ", "2024-03-02"},
        {"o", "2024-03-01"},
        {"Ontem", "2024-03-01"},
        {"-5", "2024-02-26"},
        {"-2", "2024-02-29"},
        {"+18", "2024-03-20"},
        {"+0", "2024-03-02"},
        {"-365", "2023-03-03"},
        {"1/5", "2024-05-01"},
        {"0105", "2024-05-01"},
        {"29/2", "2024-02-29"},
        {"1.5", "2024-05-01"},
        {"1-5", "2024-05-01"},
        {"1/5/24", "2024-05-01"},
        {"01052024", "2024-05-01"},
        {"1/5/2019", "2019-05-01"},
        {"31/12/44", "2044-12-31"},
        // More than twenty years ahead: the last century.
        {"31/12/45", "1945-12-31"},
        {"7/11/99", "1999-11-07"},
        // Left for the validation: ISO dates, impossible days, other text.
        {"2024-05-01", "2024-05-01"},
        {"2024-5-1", "2024-5-1"},
        {"31/2", "31/2"},
        {"0231", "0231"},
        {"32/1/24", "32/1/24"},
        {"1/13", "1/13"},
        {"1/5/2024/1", "1/5/2024/1"},
        {"1/5/202", "1/5/202"},
        {"123", "123"},
        {"010524", "010524"},
        {"+", "+"},
        {"-5d", "-5d"},
        {"+999999", "+999999"},
        {"hoj", "hoj"},
        {"amanhã", "amanhã"},
        {"", ""},
        {"   ", "   "},
        {"1/ 5", "1/ 5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(expand(c.typed), c.expected) << "typed: \"" << c.typed << "\"";
    }
}

// The current year and "today" come from the clock at the moment of the call.
TEST(DateTyping, FollowsTheClock) {
    clock::FrozenClock frozen(2025, 1, 1, 0, 5);
    EXPECT_EQ(expand("o"), "2024-12-31");
    EXPECT_EQ(expand("1/5"), "2025-05-01");
    frozen.set(clock::local_time_point(2025, 12, 31, 23, 59));
    EXPECT_EQ(expand("+1"), "2026-01-01");
    EXPECT_EQ(expand("1/5"), "2026-05-01");
}

// A day and month without a year take the nearest such date to today, on
// either side of a year's end; equally near, the past one.
TEST(DateTyping, ADayAndMonthTakeTheNearestSuchDate) {
    struct Case {
        int year, month, day;  // today
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        // Early January: December is the one just gone.
        {2025, 1, 4, "15/12", "2024-12-15"},
        {2025, 1, 4, "1512", "2024-12-15"},
        {2025, 1, 1, "31/12", "2024-12-31"},
        {2025, 1, 4, "4/1", "2025-01-04"},
        {2025, 1, 4, "10/1", "2025-01-10"},
        // Late December: January is the coming one.
        {2025, 12, 30, "3/1", "2026-01-03"},
        {2025, 12, 31, "1/1", "2026-01-01"},
        {2025, 12, 30, "15/12", "2025-12-15"},
        {2025, 12, 30, "30/12", "2025-12-30"},
        // Half a year away: whichever is nearer, by a day.
        {2025, 1, 4, "5/7", "2025-07-05"},
        {2025, 1, 4, "6/7", "2024-07-06"},
        // 2 July 2024 lies 183 days from both New Years: the past one.
        {2024, 7, 2, "1/1", "2024-01-01"},
        // 29 February where this, the last or the next year has one.
        {2024, 12, 31, "29/2", "2024-02-29"},
        {2027, 6, 1, "29/2", "2028-02-29"},
        {2026, 6, 1, "29/2", "29/2"},
        // A year typed is kept, whatever today is.
        {2025, 1, 4, "15/12/25", "2025-12-15"},
        {2025, 12, 30, "3/1/25", "2025-01-03"},
    };
    for (const Case& c : cases) {
        clock::FrozenClock frozen(c.year, c.month, c.day, 12, 0);
        EXPECT_EQ(expand(c.typed), c.expected)
            << "typed \"" << c.typed << "\" on " << c.year << "-" << c.month << "-" << c.day;
    }
}

}  // namespace
}  // namespace plumaris::date_typing
