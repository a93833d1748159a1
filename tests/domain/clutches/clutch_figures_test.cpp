/*
 * Checks the figures computed from clutches held in memory, without a database. The helpers build
 * eggs and clutches, which go to the summary and metrics of one clutch or to the activity of a
 * pair, summed over its clutches. Whether an egg's young is already registered is asked through a
 * callback, replaced here by a set of rings. Today is passed in as text for a single clutch, while
 * the pair's figures read it from the clock, which is why one test freezes it.
 */
#include <gtest/gtest.h>

#include <set>

#include "domain/clutches/clutch_figures.h"
#include "util/clock.h"

namespace plumaris::clutch_figures {
namespace {

// The day the expected hints, tags and awaited counts are reckoned from.
constexpr const char* TODAY = "2025-06-10";

// The lay date and the start of incubation are fixed 18 days before 2025-06-07, so a test that
// needs an egg of another age has to overwrite both. An empty text stands for a value not filled
// in.
ClutchEgg egg(int no, std::string expected, std::string hatch, std::string ring,
              std::string bird_status) {
    ClutchEgg e;
    e.egg_no = no;
    e.lay_date = "2025-05-20";
    e.incubation_start = "2025-05-20";
    e.expected_hatch_date = std::move(expected);
    e.hatch_date = std::move(hatch);
    e.ring_number = std::move(ring);
    e.bird_status = std::move(bird_status);
    return e;
}

// The clutch's own lay date is separate from those of its eggs; an empty one makes a clutch
// without a date.
Clutch clutch(std::int64_t id, std::vector<ClutchEgg> eggs, int is_closed = 0,
              std::string lay_date = "2025-05-20") {
    Clutch c;
    c.id = id;
    c.lay_date = std::move(lay_date);
    c.is_closed = is_closed;
    c.eggs = std::move(eggs);
    return c;
}

// The eggs whose young is registered, told by their rings.
YoungTest rings(std::set<std::string> existing) {
    // The set is moved into the callback, which therefore stays valid after this function returns.
    // An egg without a ring is not registered unless the set holds an empty text.
    return [existing = std::move(existing)](const Clutch&, const ClutchEgg& egg) {
        return existing.count(egg.ring_number) > 0;
    };
}

// With no young registered, whatever counts as creatable also counts as pending creation.
const YoungTest no_rings = rings({});

TEST(ClutchFigures, EightEmptyEggsMakeAnEmptyClutch) {
    // Eight default eggs are blank slots and count as no eggs, so the clutch gives the same status
    // as one with an empty list.
    Clutch empty = clutch(1, std::vector<ClutchEgg>(8));
    auto s = summary(empty);
    EXPECT_EQ(s.eggs, 0);
    EXPECT_EQ(s.born, 0);
    EXPECT_EQ(s.status, "Vazia");
    auto m = list_metrics(empty, no_rings, TODAY);
    EXPECT_EQ(m.hatch_hint, "—");
    EXPECT_FALSE(m.days_to_hatch);
    EXPECT_EQ(m.visual_tag, "empty");
    EXPECT_EQ(summary(clutch(2, {})).status, "Vazia");
}

// An open clutch whose eggs all hatched is still open: never "Fechada", the word
// of the history, and not coloured as closed.
TEST(ClutchFigures, AllBornOpenClutchIsEclodidaUntilClosedAndFlagsAYoungAwaitingItsRecord) {
    // Egg 3 counts as born because it hatched, but dead and without a ring it is no young to
    // create: three born, two creatable.
    Clutch all_born = clutch(1, {egg(1, "2025-06-07", "2025-06-07", "PT-1", "Nasceu"),
                                 egg(2, "2025-06-07", "2025-06-08", "PT-2", "Retido"),
                                 egg(3, "2025-06-07", "2025-06-08", "", "Morreu")});
    auto m = list_metrics(all_born, rings({"PT-1", "PT-2"}), TODAY);
    EXPECT_EQ(m.eggs_total, 3);
    EXPECT_EQ(m.born_total, 3);
    EXPECT_EQ(m.status, "Eclodida");
    EXPECT_EQ(m.creatable_total, 2);
    EXPECT_EQ(m.pending_creation, 0);
    EXPECT_EQ(m.visual_tag, "active");
    EXPECT_EQ(m.latest_birth_date, "2025-06-08");

    // PT-2 is no longer registered, so one of the two creatable young is pending, and that tag
    // takes the place of "active".
    auto pending = list_metrics(all_born, rings({"PT-1"}), TODAY);
    EXPECT_EQ(pending.pending_creation, 1);
    EXPECT_EQ(pending.visual_tag, "pending_creation");

    // Closing changes the status and the tag although the eggs are the same. The rings are
    // complete again, so nothing is pending when the tag is read.
    all_born.is_closed = 1;
    EXPECT_EQ(summary(all_born).status, "Histórico");
    EXPECT_EQ(list_metrics(all_born, rings({"PT-1", "PT-2"}), TODAY).visual_tag, "closed");
}

TEST(ClutchFigures, DeadEggIsNoPendingHatchAndBornWithoutDateIsNoEligibleYoung) {
    // Egg 1 has an expected date but died, so no hatch is awaited from it. Egg 2 is born by its
    // status alone, which is enough for the born count but not for a creatable young, and it stays
    // among the pending hatches.
    Clutch c = clutch(
        1, {egg(1, "2025-06-12", "", "", "Morreu"), egg(2, "2025-06-12", "", "PT-2", "Nasceu")});
    auto m = metrics(c);
    EXPECT_EQ(m.born_total, 1);
    EXPECT_EQ(m.creatable_total, 0);
    ASSERT_EQ(m.pending_hatches.size(), 1u);  // egg 2 has no hatch date and is not dead
    EXPECT_EQ(m.pending_hatches[0].egg_no, 2);
    // One born of two eggs, so the clutch is not hatched out.
    EXPECT_EQ(m.status, "Em curso");
}

TEST(ClutchFigures, DaysToHatchGiveHintAndTag) {
    struct Case {
        std::string expected;
        std::optional<int> days;
        std::string hint;
        std::string tag;
    };
    // The tag changes between three days and four, and any day past the date gives "overdue". A
    // date in another format can't be counted from: it is still handed on as text, but without
    // days, hint or warning tag.
    const Case cases[] = {
        {"2025-06-10", 0, "Hoje", "hatching_soon"},   {"2025-06-11", 1, "Amanhã", "hatching_soon"},
        {"2025-06-13", 3, "3d", "hatching_soon"},     {"2025-06-14", 4, "4d", "active"},
        {"2025-06-08", -2, "Atrasada 2d", "overdue"}, {"10/06/2025", std::nullopt, "—", "active"},
    };
    for (const auto& c : cases) {
        auto m = list_metrics(clutch(1, {egg(1, c.expected, "", "", "")}), no_rings, TODAY);
        EXPECT_EQ(m.next_hatch_date, c.expected);
        EXPECT_EQ(m.days_to_hatch, c.days) << c.expected;
        EXPECT_EQ(m.hatch_hint, c.hint) << c.expected;
        EXPECT_EQ(m.visual_tag, c.tag) << c.expected;
    }
}

TEST(ClutchFigures, PendingHatchesFollowTheDateKeyAndKeepEggOrderOnTies) {
    // Egg 4 has its month without a leading zero. Compared as plain text "2025-6-15" would come
    // after "2025-06-20" and give 2, 1, 3, 4; by the date key it ties with egg 2 and follows it in
    // egg order.
    Clutch c = clutch(1, {egg(1, "2025-06-20", "", "", ""), egg(2, "2025-06-15", "", "", ""),
                          egg(3, "2025-06-20", "", "", ""), egg(4, "2025-6-15", "", "", "")});
    auto m = metrics(c);
    std::vector<int> order;
    for (const auto& hatch : m.pending_hatches) {
        order.push_back(hatch.egg_no);
    }
    EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 3}));
}

// Eggs still awaited are neither born nor lost: an egg of an open clutch that
// has not hatched waits until three days past the day it was due; what its
// status gives up, and what a closed clutch left, is lost.
TEST(ClutchFigures, AwaitedEggsAreNeitherBornNorLostAndStayOutOfTheRate) {
    struct Case {
        const char* what;
        ClutchEgg egg;
        int is_closed;
        int awaited;
    };
    // Makes the second egg of the clutch, moving the start of incubation along with the lay date
    // so that no date of the default egg is left to reckon from.
    const auto laid_on = [](const std::string& lay, const std::string& expected,
                            const std::string& egg_status = "",
                            const std::string& bird_status = "") {
        ClutchEgg e = egg(2, expected, "", "", bird_status);
        e.lay_date = lay;
        e.incubation_start = lay;
        e.egg_status = egg_status;
        return e;
    };
    // The limit lies between the third and the fourth case: due on 2025-06-07 is three days past
    // and still awaited, due on 2025-06-06 is four days past and lost. Without dates an egg waits
    // as long as its status doesn't give it up and the clutch is open.
    const Case cases[] = {
        {"laid yesterday", laid_on("2025-06-09", "2025-06-27"), 0, 1},
        {"due today", laid_on("2025-05-23", "2025-06-10"), 0, 1},
        {"due three days ago", laid_on("2025-05-20", "2025-06-07"), 0, 1},
        {"due four days ago", laid_on("2025-05-19", "2025-06-06"), 0, 0},
        {"no expected date, laid yesterday", laid_on("2025-06-09", ""), 0, 1},
        {"no date at all", laid_on("", "", "Fecundado"), 0, 1},
        {"infertile", laid_on("2025-06-09", "2025-06-27", "Não fecundado"), 0, 0},
        {"died in the shell", laid_on("2025-06-09", "2025-06-27", "", "Morreu"), 0, 0},
        {"left in a closed clutch", laid_on("2025-06-09", "2025-06-27"), 1, 0},
    };
    for (const auto& c : cases) {
        // One hatched egg beside the case's egg.
        Clutch x = clutch(1, {egg(1, "2025-06-07", "2025-06-07", "", "Nasceu"), c.egg}, c.is_closed,
                          c.egg.lay_date);
        // The clutch was given the egg's own lay date, so in the case without dates the clutch
        // supplies none either.
        const ClutchMetrics m = metrics(x, TODAY);
        EXPECT_EQ(m.eggs_total, 2) << c.what;
        EXPECT_EQ(m.born_total, 1) << c.what;
        EXPECT_EQ(m.awaited_total, c.awaited) << c.what;
        // Of two eggs one is born, so the other is either awaited or lost: 2 - 1 - 1 = 0 losses,
        // or 2 - 1 - 0 = 1.
        EXPECT_EQ(losses(m.eggs_total, m.born_total, m.awaited_total), 1 - c.awaited) << c.what;
        // An awaited egg leaves the divisor: 1 / (2 - 1) is 100%, and once it is lost 1 / 2 is
        // 50%.
        EXPECT_DOUBLE_EQ(success_rate(m.born_total, m.eggs_total, m.awaited_total),
                         c.awaited ? 100.0 : 50.0)
            << c.what;
        // The list, the plain count and the pair's figures must agree with the metrics, or the
        // same egg would be awaited in one place and lost in another.
        EXPECT_EQ(list_metrics(x, no_rings, TODAY).awaited_total, c.awaited) << c.what;
        EXPECT_EQ(awaited_eggs(x, TODAY), c.awaited) << c.what;
        const clock::FrozenClock frozen{2025, 6, 10};  // the pair's figures read today
        EXPECT_EQ(pair_activity({x}, no_rings).awaited_total, c.awaited) << c.what;
    }
    // Nothing decided yet: no rate.
    EXPECT_EQ(success_rate(0, 3, 3), 0.0);
    EXPECT_EQ(losses(3, 0, 3), 0);
}

TEST(ClutchFigures, InvalidHatchDateNeverBecomesTheLatestBirth) {
    // As plain text "ontem" sorts after any date that starts with a digit, so a simple maximum
    // would pick it. Alone it gives no birth date at all.
    Clutch c = clutch(
        1, {egg(1, "", "ontem", "", ""), egg(2, "", "2025-06-01", "", ""), egg(3, "", "", "", "")});
    EXPECT_EQ(metrics(c).latest_birth_date, "2025-06-01");
    EXPECT_EQ(metrics(clutch(2, {egg(1, "", "ontem", "", "")})).latest_birth_date, "");
}

TEST(PairActivity, NextHatchOfTheOpenClutchAndAfterItIsClosed) {
    // The clutch's id, 7, is the number in the label, not its place in the list.
    std::vector<Clutch> clutches = {clutch(7, {egg(1, "2025-06-15", "", "", "")})};
    auto open = pair_activity(clutches, no_rings);
    EXPECT_EQ(open.next_hatch_date, "2025-06-15");
    EXPECT_EQ(open.active_next_hatch_date, "2025-06-15");
    EXPECT_EQ(open.next_hatch_label, "Postura #7 • Ovo 1 • 2025-06-15");
    EXPECT_EQ(open.open_clutches, 1);
    EXPECT_EQ(open.last_birth_date, "");

    // Closing takes the clutch out of the figures of the open ones, whose hatch date becomes
    // empty, while the figure over all clutches keeps the same date.
    clutches[0].is_closed = 1;
    auto closed = pair_activity(clutches, no_rings);
    EXPECT_EQ(closed.next_hatch_date, "2025-06-15");
    EXPECT_EQ(closed.active_next_hatch_date, "");
    EXPECT_EQ(closed.open_clutches, 0);
    EXPECT_EQ(closed.active_eggs_total, 0);
}

TEST(PairActivity, SumsAllClutchesAndTheOpenOnesApart) {
    // Clutch 1 is closed, so its egg counts in the totals (2 + 2 + 1 = 5) but not in the active
    // ones (2 + 2 = 4). In clutch 3 the second egg is due before the first, so the upcoming
    // hatches must be put in order of date.
    std::vector<Clutch> clutches = {
        clutch(3, {egg(1, "2025-06-14", "", "", ""), egg(2, "2025-06-12", "", "", "")}, 0,
               "2025-05-25"),
        clutch(2, {egg(1, "", "2025-06-01", "PT-5", "Nasceu"), egg(2, "", "", "", "Vazio")}, 0,
               "2025-05-10"),
        clutch(1, {egg(1, "", "2025-04-01", "PT-1", "Vendido")}, 1, "2025-03-10"),
    };
    auto a = pair_activity(clutches, no_rings);
    EXPECT_EQ(a.clutches_total, 3);
    EXPECT_EQ(a.eggs_total, 5);
    EXPECT_EQ(a.born_total, 2);
    // PT-5 and the sold PT-1 are both creatable; being sold doesn't take a young out of the count.
    EXPECT_EQ(a.creatable_total, 2);
    EXPECT_EQ(a.active_eggs_total, 4);
    EXPECT_EQ(a.active_born_total, 1);
    EXPECT_EQ(a.active_creatable_total, 1);
    EXPECT_EQ(a.open_clutches, 2);  // clutch 2 is "Em curso": the empty egg counts
    // The latest of the three clutch dates, just as the last birth is the later of 2025-06-01 and
    // 2025-04-01.
    EXPECT_EQ(a.last_clutch_date, "2025-05-25");
    EXPECT_EQ(a.last_birth_date, "2025-06-01");
    EXPECT_EQ(a.active_last_birth_date, "2025-06-01");
    EXPECT_EQ(a.active_next_hatch_date, "2025-06-12");
    EXPECT_EQ(a.next_hatch_date, "2025-06-12");
    EXPECT_EQ(a.upcoming_hatches.size(), 2u);
    EXPECT_EQ(a.upcoming_hatches[1].label, "Postura #3 • Ovo 1 • 2025-06-14");
}

TEST(PairActivity, TimelineIsNewestFirstAndKeepsGenerationOrderOnTies) {
    // Egg 2 of clutch 4 gives two entries for the same day, its birth and its registered bird, and
    // the birth must stay first. A sort that doesn't keep the order of equal dates could swap
    // them.
    std::vector<Clutch> clutches = {
        clutch(4, {egg(1, "2025-06-20", "", "", ""), egg(2, "", "2025-06-08", "PT-8", "Nasceu")}, 0,
               "2025-05-21"),
        clutch(3, {egg(1, "", "", "PT-9", "Retido")}, 1, ""),  // no date at all: left out
    };
    // PT-9 is registered too, but its egg has no hatch date, so there is no day to put the bird
    // under.
    auto a = pair_activity(clutches, rings({"PT-8", "PT-9"}));
    std::vector<std::string> lines;
    for (const auto& entry : a.timeline) {
        lines.push_back(entry.type + " " + entry.label);
    }
    // The forecast lies furthest ahead and so comes first; the start of the clutch, the oldest
    // date, comes last.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "previsao 2025-06-20 • Previsão de eclosão • Postura #4 • Ovo 1",
                         "nascimento 2025-06-08 • Nascimento • Postura #4 • Filho 2",
                         "criado 2025-06-08 • Ave criada no sistema • PT-8 • Postura #4",
                         "postura 2025-05-21 • Postura #4 iniciada",
                     }));
    ASSERT_EQ(a.recent_births.size(), 1u);
    EXPECT_EQ(a.recent_births[0].label, "Postura #4 • Filho 2 • 2025-06-08");
    EXPECT_EQ(a.recent_births[0].clutch_id, 4);
}

TEST(PairActivity, ListsAreCutToTheirLimits) {
    // Days 1 to 20 become births in May and days 21 to 24 become hatches expected on 2025-07-01 to
    // 2025-07-04. The clutches have no lay date and so add no entries of their own to the
    // timeline.
    std::vector<Clutch> clutches;
    for (int c = 0; c < 3; ++c) {
        std::vector<ClutchEgg> eggs;
        for (int e = 1; e <= 8; ++e) {
            const int day = c * 8 + e;  // 1..24, distinct
            // Ten characters of the date and the terminating zero.
            char hatch[11];
            std::snprintf(hatch, sizeof hatch, "2025-05-%02d", day);
            eggs.push_back(egg(e, "", day <= 20 ? hatch : "", "", day <= 20 ? "Nasceu" : ""));
            if (day > 20) {
                // The day number here is 1 to 4, so a single leading zero makes a valid date.
                eggs.back().expected_hatch_date = "2025-07-0" + std::to_string(day - 20);
            }
        }
        clutches.push_back(clutch(10 - c, eggs, 0, ""));
    }
    auto a = pair_activity(clutches, no_rings);
    // The five latest of the twenty births, days 20 down to 16.
    ASSERT_EQ(a.recent_births.size(), 5u);
    EXPECT_EQ(a.recent_births.front().date, "2025-05-20");
    EXPECT_EQ(a.recent_births.back().date, "2025-05-16");
    EXPECT_EQ(a.upcoming_hatches.size(), 4u);
    EXPECT_EQ(a.upcoming_hatches.front().date, "2025-07-01");
    // Twenty births and four forecasts make 24 entries, cut to 14 from the newest end, so the
    // forecasts are kept.
    EXPECT_EQ(a.timeline.size(), 14u);
    EXPECT_EQ(a.timeline.front().date, "2025-07-04");
}

TEST(PairActivity, APairWithoutClutchesHasTheEmptyValues) {
    // Without clutches the label is a dash but the dates are empty texts, and code that shows them
    // has to handle both.
    auto a = pair_activity(std::vector<Clutch>{}, no_rings);
    EXPECT_EQ(a.clutches_total, 0);
    EXPECT_EQ(a.next_hatch_label, "—");
    EXPECT_EQ(a.active_eggs_total, 0);
    EXPECT_EQ(a.active_next_hatch_date, "");
    EXPECT_TRUE(a.timeline.empty());
}

}  // namespace
}  // namespace plumaris::clutch_figures
