/*
 * Checks that a frozen clock fixes today's date and the local timestamp, zero-padded as in
 * 09:07:02, until set() moves it.
 */
#include <gtest/gtest.h>

#include "util/clock.h"

namespace plumaris {
namespace {

TEST(Clock, FrozenClockFixesLocalDateAndTimestamps) {
    clock::FrozenClock frozen(2024, 3, 5, 9, 7, 2);
    EXPECT_EQ(clock::today_iso(), "2024-03-05");
    EXPECT_EQ(clock::local_iso_timestamp(), "2024-03-05T09:07:02");
    frozen.set(clock::local_time_point(2025, 12, 31, 23, 59, 59));
    EXPECT_EQ(clock::today_iso(), "2025-12-31");
}

}  // namespace
}  // namespace plumaris
