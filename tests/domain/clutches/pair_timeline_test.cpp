/*
 * Runs pair_activity on clutches built in memory, with no database, and checks which date each
 * timeline line takes and how the timeline, the upcoming hatches and the recent births are sorted.
 * The helpers ringed and clutch build the input, and a set of slots passed through young_test_over
 * decides which eggs count as having a registered young. Results are compared mostly as whole
 * labels in a fixed order, so a change of wording, date or sorting fails here. Both tests pass the
 * newer clutch first, and the order of equal dates rests on that.
 */
#include <gtest/gtest.h>

#include "domain/clutches/clutch_figures.h"

namespace plumaris::clutch_figures {
namespace {

// An empty text stands for a ring or date that was not filled in, so each case names only the
// fields it is about.
ClutchEgg ringed(int no, std::string ring, std::string expected = "", std::string hatch = "") {
    ClutchEgg egg;
    egg.egg_no = no;
    egg.ring_number = std::move(ring);
    egg.expected_hatch_date = std::move(expected);
    egg.hatch_date = std::move(hatch);
    return egg;
}

Clutch clutch(std::int64_t id, std::string lay_date, std::vector<ClutchEgg> eggs) {
    Clutch c;
    c.id = id;
    c.lay_date = std::move(lay_date);
    c.eggs = std::move(eggs);
    return c;
}

// A registered young without hatch date is dated by its expected hatch, else by
// its clutch's lay date; with none of them it is left out of the timeline.
TEST(PairTimeline, RegisteredYoungTakeTheBestDateThereIs) {
    // Egg 1 of clutch 6 is registered but has no hatch, expected or lay date, so clutch 6 yields
    // no line at all.
    const std::vector<Clutch> clutches = {
        clutch(6, "", {ringed(1, "PT-C")}),
        clutch(5, "2025-05-01", {ringed(1, "PT-A", "2025-05-20"), ringed(2, " PT-B ")}),
    };
    // Each slot is a clutch id followed by an egg number.
    const EggSlots registered{{6, 1}, {5, 1}, {5, 2}};
    std::vector<std::string> lines;
    for (const auto& entry : pair_activity(clutches, young_test_over(registered)).timeline) {
        lines.push_back(entry.type + " " + entry.label);
        EXPECT_EQ(entry.clutch_id, 5);
    }
    // Latest date first. PT-A takes its expected hatch, 2025-05-20, and follows the forecast of
    // that same day; PT-B has only the lay date 2025-05-01, and its ring is shown without the
    // blanks around it.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "previsao 2025-05-20 • Previsão de eclosão • Postura #5 • Ovo 1",
                         "criado 2025-05-20 • Ave criada no sistema • PT-A • Postura #5",
                         "postura 2025-05-01 • Postura #5 iniciada",
                         "criado 2025-05-01 • Ave criada no sistema • PT-B • Postura #5",
                     }));
}

// Upcoming hatches and recent births are merged over the clutches by date; on
// equal dates the newer clutch, read first, stays first.
TEST(PairTimeline, UpcomingAndRecentListsMergeClutchesByDate) {
    const std::vector<Clutch> clutches = {
        clutch(9, "2025-06-01",
               {ringed(1, "", "2025-06-19"), ringed(2, "", "2025-06-12"),
                ringed(3, "", "", "2025-05-30")}),
        clutch(8, "2025-05-01",
               {ringed(1, "", "2025-06-12"), ringed(2, "", "", "2025-05-30"),
                ringed(3, "", "", "2025-06-02")}),
    };
    const auto activity = pair_activity(clutches, young_test_over({}));
    std::vector<std::string> upcoming;
    for (const auto& entry : activity.upcoming_hatches) {
        upcoming.push_back(entry.label);
    }
    // Soonest first, also within a clutch: egg 2 of clutch 9 comes before its egg 1.
    EXPECT_EQ(upcoming, (std::vector<std::string>{"Postura #9 • Ovo 2 • 2025-06-12",
                                                  "Postura #8 • Ovo 1 • 2025-06-12",
                                                  "Postura #9 • Ovo 1 • 2025-06-19"}));
    std::vector<std::string> recent;
    for (const auto& entry : activity.recent_births) {
        recent.push_back(entry.label);
    }
    // Births run the other way, latest first.
    EXPECT_EQ(recent, (std::vector<std::string>{"Postura #8 • Filho 3 • 2025-06-02",
                                                "Postura #9 • Filho 3 • 2025-05-30",
                                                "Postura #8 • Filho 2 • 2025-05-30"}));
    EXPECT_EQ(activity.next_hatch_label, "Postura #9 • Ovo 2 • 2025-06-12");
    EXPECT_EQ(activity.last_clutch_date, "2025-06-01");
    // The last birth comes from the older clutch 8, so it cannot be read off the newest clutch
    // alone.
    EXPECT_EQ(activity.last_birth_date, "2025-06-02");
}

}  // namespace
}  // namespace plumaris::clutch_figures
