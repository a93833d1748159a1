/*
 * Checks which young the season alerts remind the breeder of, with today held at 2025-06-10. The
 * first tests pass a calendar and hand-made young straight to the alert functions, so each day
 * boundary is tried without storing a record. The fixture tests store birds, a pair, clutches and
 * a calendar through the services, then read counts, rows and ids back from the alert service. The
 * calendar has to be saved before the alerts are queried, since without one they stay empty.
 */
#include <gtest/gtest.h>

#include "domain/alerts/season_alerts.h"
#include "domain/birds/bird_service.h"
#include "domain/clutches/clutch_service.h"
#include "domain/pairs/pair_service.h"
#include "domain/season/calendar_service.h"
#include "support/records.h"
#include "support/test_support.h"
#include "util/clock.h"

namespace plumaris::testing {
namespace {

using alerts::SeasonFilter;
using Source = SeasonYoung::Source;

// The canary's calendar: ringing from day 5 to day 8, weaning at 25.
const BreedingCalendar CANARY{1, "Serinus canaria", 13, 5, 8, 25};
constexpr const char* TODAY = "2025-06-10";

// By default the young has no ring and is not yet registered as a bird, so a case spells out a
// ring or a registration only where it matters.
SeasonYoung young(Source source, const std::string& hatched, const std::string& ring = "",
                  bool registered = false) {
    SeasonYoung y;
    y.source = source;
    y.hatch_date = hatched;
    y.ring_number = ring;
    y.registered = registered;
    return y;
}

// One young and what it should be reminded of today. Ringing and weaning are separate fields
// because both can hold at once, as on weaning day for a young still without a ring; an empty
// `ringing` means no ringing reminder.
struct WindowCase {
    const char* label;
    SeasonYoung young;
    std::optional<SeasonFilter> ringing;
    bool weaning;
};

// The cases sit on both sides of each boundary, by age in days on 2025-06-10. Hatched on 06-05 a
// young is 5 days old and on 06-02 it is 8, both inside the window; on 06-01 it is 9 and overdue.
// Weaning lasts seven days, ages 25 to 31: 05-16 gives 25, 05-10 gives 31, and 05-09 gives 32,
// which is out.
TEST(SeasonReminders, TheWindowAndTheWeaningWeekAsEachYoungStandsToday) {
    const WindowCase cases[] = {
        {"4 days: before the window", young(Source::egg, "2025-06-06"), std::nullopt, false},
        {"first day of the window", young(Source::egg, "2025-06-05"), SeasonFilter::ring_now,
         false},
        {"last day of the window", young(Source::egg, "2025-06-02"), SeasonFilter::ring_now, false},
        {"the day after the window", young(Source::egg, "2025-06-01"), SeasonFilter::ring_overdue,
         false},
        {"weaning day: still overdue, and weaned", young(Source::egg, "2025-05-16"),
         SeasonFilter::ring_overdue, true},
        {"sixth day after weaning", young(Source::egg, "2025-05-10"), std::nullopt, true},
        {"seventh day after weaning", young(Source::egg, "2025-05-09"), std::nullopt, false},
        {"a chick ringed", young(Source::egg, "2025-06-04", "FOP 12"), std::nullopt, false},
        {"blanks are no ring", young(Source::egg, "2025-06-04", "  "), SeasonFilter::ring_now,
         false},
        {"an egg's young already registered", young(Source::egg, "2025-05-16", "FOP 3", true),
         std::nullopt, false},
        {"a registered bird without ring", young(Source::bird, "2025-06-04"),
         SeasonFilter::ring_now, false},
        {"a registered bird weaned", young(Source::bird, "2025-05-12", "FOP 9"), std::nullopt,
         true},
        {"hatch date ahead of today", young(Source::egg, "2025-06-20"), std::nullopt, false},
        {"hatch date no date", young(Source::egg, "ontem"), std::nullopt, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(alerts::ringing_reminder(CANARY, c.young, TODAY), c.ringing) << c.label;
        EXPECT_EQ(alerts::weaned_this_week(CANARY, c.young, TODAY), c.weaning) << c.label;
        for (SeasonFilter filter : alerts::SEASON_FILTERS) {
            // is_reminded must agree with the two functions above for every filter. An empty
            // optional never equals a filter, so a young without a ringing reminder is expected to
            // match neither ringing filter.
            const bool expected = filter == SeasonFilter::weaning ? c.weaning : c.ringing == filter;
            EXPECT_EQ(alerts::is_reminded(filter, CANARY, c.young, TODAY), expected) << c.label;
        }
    }
    // The bound is 32 days back, the weaning age of 25 plus 7. It lies one day beyond the last
    // young reminded, who is 31 days old, so a search starting from it misses nobody.
    EXPECT_EQ(alerts::oldest_reminded_hatch(CANARY, TODAY), "2025-05-09");
}

// Turning a filter into its key and back must give the same filter, and an unknown key must give
// an empty result rather than some default filter.
TEST(SeasonReminders, TheKeysOfTheFiltersReadBack) {
    for (SeasonFilter filter : alerts::SEASON_FILTERS) {
        EXPECT_EQ(alerts::season_filter_of(alerts::season_filter_key(filter)), filter);
    }
    EXPECT_EQ(alerts::season_filter_of("missing_ring"), std::nullopt);
}

// A canary pair with clutches, through the services and a real register.
class SeasonAlertServiceTest : public ContextTest {
  protected:
    SeasonAlertServiceTest() {
        species_ = add_species("Canários");
        const auto male = *ctx().bird_service().create_bird(bird_data("Sol", "M", "PM-1")).id;
        const auto female = *ctx().bird_service().create_bird(bird_data("Lua", "F", "PF-1")).id;
        pair_ = *ctx().pair_service().create_pair(pair_input(male, female, "2025-01-01")).id;
    }

    // The lay date is the same for each egg, so the hatch date, ring and status are all that set
    // the young of a test apart.
    static EggInput hatched(const std::string& date, const std::string& ring = "",
                            const std::string& status = "Nasceu") {
        EggInput egg;
        egg.lay_date = "2025-05-01";
        egg.hatch_date = date;
        egg.ring_number = ring;
        egg.bird_status = status;
        return egg;
    }

    std::int64_t clutch(std::vector<EggInput> eggs, int is_closed = 0) {
        return clutch_of(pair_, std::move(eggs), is_closed);
    }
    // The clutch is always created open and closed afterwards by a second service call, so a
    // closed one has gone through the same steps as in use.
    std::int64_t clutch_of(std::int64_t pair, std::vector<EggInput> eggs, int is_closed = 0) {
        ClutchInput input;
        input.pair_id = pair;
        input.lay_date = "2025-05-01";
        input.incubation_days = "13";
        input.eggs = std::move(eggs);
        const auto id = *ctx().clutch_service().create_clutch(input).id;
        if (is_closed) {
            ctx().clutch_service().close_clutch(id);
        }
        return id;
    }

    // Must stay the same day as TODAY, because the dates in the tests below are counted from it.
    // As a member it is set before the constructor body runs, so the birds and the pair are
    // already created on this date.
    clock::FrozenClock clock_{2025, 6, 10};
    std::int64_t species_ = 0;
    std::int64_t pair_ = 0;
};

TEST_F(SeasonAlertServiceTest, OnlyAliveUnringedYoungOfOpenClutchesAndBirdsAreReminded) {
    // Without a calendar the species has no reminders at all.
    const auto open = clutch({hatched("2025-06-05"), hatched("2025-06-04", "", "Morreu"),
                              hatched("2025-06-03", "FOP 7"), hatched("2025-05-30")});
    EXPECT_FALSE(ctx().season_alerts().current_species().has_calendar);
    // With no calendar saved there is no total at all, which is different from a total of zeros.
    EXPECT_EQ(ctx().season_alerts().all_species(), std::nullopt);

    ctx().calendar_service().save_calendar({"Serinus canaria", "13", "5", "8", "25"});
    BirdData late = bird_data("Tardio", "U");
    late.birth_date = "2025-06-01";
    const auto bird = *ctx().bird_service().create_bird(late).id;

    const auto reminders = ctx().season_alerts().current_species();
    EXPECT_TRUE(reminders.has_calendar);
    EXPECT_EQ(reminders.counts.ring_now, 1);      // egg 1; egg 2 died, egg 3 is ringed
    EXPECT_EQ(reminders.counts.ring_overdue, 2);  // egg 4 (11 days) and the bird (9 days)
    EXPECT_EQ(reminders.clutches(SeasonFilter::ring_now), std::set<std::int64_t>{open});
    // The same clutch appears under both filters: egg 1 is 5 days old and in the window, while egg
    // 4 is past it.
    EXPECT_EQ(reminders.clutches(SeasonFilter::ring_overdue), std::set<std::int64_t>{open});
    EXPECT_EQ(reminders.birds(SeasonFilter::ring_overdue), std::set<std::int64_t>{bird});
    // Eggs 1 and 4 and the late bird. The size is asserted because the lines below index into the
    // rows.
    ASSERT_EQ(reminders.rows.size(), 3u);
    EXPECT_EQ(reminders.rows[0].young.egg_no, 1);
    EXPECT_EQ(reminders.rows[0].young.name, "Sol × Lua");
    EXPECT_EQ(reminders.rows[1].age_days, 11);  // the oldest overdue first

    // A closed clutch is the breeder's decision made: nothing of it is reminded.
    const auto male = *ctx().bird_service().create_bird(bird_data("Sol 2", "M", "PM-2")).id;
    const auto female = *ctx().bird_service().create_bird(bird_data("Lua 2", "F", "PF-2")).id;
    const auto other = *ctx().pair_service().create_pair(pair_input(male, female)).id;
    clutch_of(other, {hatched("2025-06-05", "", "Retido")}, 1);
    // The egg of the closed clutch is also 5 days old, so the count would be 2 if closing did not
    // silence it.
    EXPECT_EQ(ctx().season_alerts().current_species().counts.ring_now, 1);
    // Every species together, for the general page.
    const auto all = ctx().season_alerts().all_species();
    ASSERT_TRUE(all);
    EXPECT_EQ(all->ring_now, 1);
    EXPECT_EQ(all->ring_overdue, 2);
}

// All are 27 days old, inside the weaning week of 25 to 31. The bird's ring "fop 21" matches the
// egg's "FOP 21" despite the case, so the two count as one young; counted apart, they would bring
// the total to 3.
TEST_F(SeasonAlertServiceTest, AYoungRegisteredFromItsEggIsWeanedOnceAsTheBird) {
    ctx().calendar_service().save_calendar({"Serinus canaria", "13", "5", "8", "25"});
    clutch({hatched("2025-05-14", "FOP 21"), hatched("2025-05-14", "FOP 22")});
    BirdData registered = bird_data("Filho", "M", "fop 21");
    registered.birth_date = "2025-05-14";
    ctx().bird_service().create_bird(registered);
    const auto reminders = ctx().season_alerts().current_species();
    EXPECT_EQ(reminders.counts.weaning, 2);  // the bird, and the egg 22 not yet a bird
    EXPECT_EQ(reminders.counts.ring_overdue, 0);
}

}  // namespace
}  // namespace plumaris::testing
