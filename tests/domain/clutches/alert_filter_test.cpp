/*
 * Checks the table that ties each alert filter to a text key and to the one list that can show it.
 * Every case goes from filter to key and list, then back from the key through filter_of for all
 * four lists, where just the owning list gives the filter.
 */
#include <gtest/gtest.h>

#include "domain/alerts/alert_filter.h"

namespace plumaris::alerts {
namespace {

// The keys travel in the navigation events; each list takes only its own.
TEST(AlertFilter, EachKeyNamesOneFilterOfOneList) {
    struct Case {
        const char* key;
        AlertFilter filter;
        AlertList list;
    };
    const Case cases[] = {
        {"upcoming", AlertFilter::upcoming, AlertList::clutches},
        {"overdue", AlertFilter::overdue, AlertList::clutches},
        {"pending_creation", AlertFilter::pending_creation, AlertList::clutches},
        {"missing_sex", AlertFilter::missing_sex, AlertList::birds},
        {"missing_ring", AlertFilter::missing_ring, AlertList::birds},
        {"inactive_pairs", AlertFilter::inactive_pairs, AlertList::pairs},
        {"low_success_pairs", AlertFilter::low_success_pairs, AlertList::pairs},
        {"treatments_today", AlertFilter::treatments_today, AlertList::health},
        {"quarantines_ending", AlertFilter::quarantines_ending, AlertList::health},
    };
    // The loop indexes both arrays together, so a differing size has to stop the test; a newly
    // added filter therefore fails here until it gets a case.
    ASSERT_EQ(std::size(cases), std::size(ALERT_FILTERS));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(ALERT_FILTERS[i], c.filter) << c.key;  // the cards' order
        EXPECT_STREQ(filter_key(c.filter), c.key);
        EXPECT_EQ(list_of(c.filter), c.list) << c.key;
        for (AlertList list :
             {AlertList::clutches, AlertList::birds, AlertList::pairs, AlertList::health}) {
            const auto read = filter_of(list, c.key);
            if (list == c.list) {
                EXPECT_EQ(read, c.filter) << c.key;
            } else {
                EXPECT_EQ(read, std::nullopt) << c.key;
            }
        }
    }
    // Keys must match exactly: case is not folded and a trailing space is not trimmed.
    for (const char* key : {"", "idle_pairs", "Missing_sex", "missing_sex "}) {
        EXPECT_EQ(filter_of(AlertList::birds, key), std::nullopt) << key;
    }
}

}  // namespace
}  // namespace plumaris::alerts
