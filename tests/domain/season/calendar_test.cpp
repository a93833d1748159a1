/*
 * Tests the breeding calendar of a species: its incubation days, the window for ringing the young
 * and the weaning day. Free functions turn a scientific name or a tab name into proposed figures
 * and check typed figures, throwing a ValidationError on bad ones. The service tests build on
 * both: a species without a saved calendar is shown a proposal, while a saved calendar sets the
 * incubation days offered for new clutches and is announced on the event bus.
 */
#include <gtest/gtest.h>

#include "domain/birds/bird_service.h"
#include "domain/clutches/clutch_service.h"
#include "domain/collections/collection_service.h"
#include "domain/pairs/pair_service.h"
#include "domain/season/calendar_proposals.h"
#include "domain/season/calendar_service.h"
#include "support/message_of.h"
#include "support/records.h"
#include "support/test_support.h"
#include "util/errors.h"

namespace plumaris::testing {
namespace {

using season::CalendarFigures;

// The figures are, in order, incubation days, first and last ringing day, and weaning day. known
// is needed beside them because figures alone cannot tell a listed species from the fallback:
// Melopsittacus undulatus has the same 18, 7, 10, 42 as the general ones.
struct ProposalCase {
    const char* name;
    CalendarFigures figures;
    bool known;
};

TEST(CalendarProposals, KnownNamesAndTheGenusLineGiveTheirFiguresOthersTheGeneralOnes) {
    // Case and extra blanks do not count. Serinus canaria is matched as a whole name, so another
    // Serinus falls back to the general figures. Agapornis is matched by genus, as a whole word:
    // roseicollis and fischeri share one line, and "Agapornisx" misses it.
    const ProposalCase cases[] = {
        {"Serinus canaria", {13, 5, 8, 25}, true},
        {"  serinus   CANARIA ", {13, 5, 8, 25}, true},
        {"Melopsittacus undulatus", {18, 7, 10, 42}, true},
        {"Nymphicus hollandicus", {19, 8, 12, 49}, true},
        {"Agapornis roseicollis", {23, 10, 14, 49}, true},
        {"Agapornis fischeri", {23, 10, 14, 49}, true},
        {"Taeniopygia guttata", {14, 7, 10, 35}, true},
        {"Erythrura gouldiae", {15, 8, 10, 42}, true},
        {"Carduelis carduelis", {13, 5, 7, 30}, true},
        {"Psittacula krameri", {23, 12, 16, 56}, true},
        // A species of a known genus is not the known species.
        {"Serinus mozambicus", {18, 7, 10, 42}, false},
        {"Agapornisx roseicollis", {18, 7, 10, 42}, false},
        {"", {18, 7, 10, 42}, false},
    };
    for (const auto& c : cases) {
        const auto proposal = season::propose_calendar(c.name);
        EXPECT_EQ(proposal.figures, c.figures) << c.name;
        EXPECT_EQ(proposal.known, c.known) << c.name;
    }
}

TEST(CalendarProposals, ATabNamedAfterTheBirdFindsItsScientificName) {
    // Plural, case and accents do not matter: "Canários" and "canario" both give Serinus canaria.
    // "Periquito-de-colar" must not be taken for the shorter "Periquito", which is another
    // species. A name that is already scientific comes back unchanged, and an unknown tab gives an
    // empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"Canários", "Serinus canaria"},
        {"canario", "Serinus canaria"},
        {"Caturras", "Nymphicus hollandicus"},
        {"Periquitos", "Melopsittacus undulatus"},
        {"Periquito-de-colar", "Psittacula krameri"},
        {"Pintassilgos", "Carduelis carduelis"},
        {"Agapornis", "Agapornis"},
        {"Melopsittacus undulatus", "Melopsittacus undulatus"},
        {"Faisões", ""},
        {"", ""},
    };
    for (const auto& [tab, scientific] : cases) {
        EXPECT_EQ(season::scientific_name_for_tab(tab), scientific) << tab;
    }
}

// input holds the fields as typed text: the scientific name, then the days in the same order as
// the figures.
struct RefusedCase {
    CalendarInput input;
    const char* message;
};

TEST(CalendarFiguresCheck, ValuesOutOfRangeOrOutOfOrderAreRefusedWithTheirField) {
    const char* incubation = "Dias de incubação: indica um número inteiro entre 1 e 60.";
    const char* window = "Anilhar entre os dias: indica dois números inteiros entre 1 e 60.";
    const char* weaning = "Desmame aos dias: indica um número inteiro entre 1 e 119.";
    // Every row breaks one rule. "13,5" is refused because it is not a whole number, and a bad
    // number at either end of the window gives the same message. A window from 9 to 8 runs
    // backwards, and weaning on day 7 falls before the window ends on day 8. The empty scientific
    // name is no reason for refusal here.
    const RefusedCase cases[] = {
        {{"", "0", "5", "8", "25"}, incubation},
        {{"", "120", "5", "8", "25"}, incubation},
        {{"", "13,5", "5", "8", "25"}, incubation},
        {{"", "", "5", "8", "25"}, incubation},
        {{"", "13", "0", "8", "25"}, window},
        {{"", "13", "5", "x", "25"}, window},
        {{"", "13", "9", "8", "25"},
         "Anilhar entre os dias: o último dia não pode ser anterior ao primeiro."},
        {{"", "13", "5", "8", "120"}, weaning},
        {{"", "13", "5", "8", "7"},
         "Desmame aos dias: o desmame não pode ser antes do fim da janela de anilhagem."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(message_of<ValidationError>([&] { checked_figures(c.input); }), c.message)
            << c.input.incubation_days << " " << c.input.ring_from_day << "-" << c.input.ring_to_day
            << " " << c.input.weaning_day;
    }
    // The edges of the ranges and a window of one day pass.
    EXPECT_EQ(checked_figures({"", " 60 ", "1", "1", "119"}), (CalendarFigures{60, 1, 1, 119}));
}

class CalendarServiceTest : public ContextTest {
  protected:
    CalendarService& calendars() { return ctx().calendar_service(); }
};

TEST_F(CalendarServiceTest, ASpeciesWithoutCalendarIsProposedFromItsBirdsOrItsTabName) {
    add_species("Canários");
    // There are no birds yet, so the tab name decides: "Canários" gives Serinus canaria and its 13
    // days. The species is known, so nothing is marked for checking.
    CalendarView view = calendars().calendar_view();
    EXPECT_FALSE(view.stored);
    EXPECT_FALSE(view.to_check);
    EXPECT_EQ(view.calendar.scientific_name, "Serinus canaria");
    EXPECT_EQ(view.calendar.incubation_days, 13);

    // The species its birds carry wins over the tab's name.
    BirdData bird = bird_data("Kiwi", "M", "R-1");
    bird.species = "Melopsittacus undulatus";
    ctx().bird_service().create_bird(bird);
    // The view is a value from the moment it was asked for, so it has to be read again after the
    // bird is added. Day 10 ends the window of Melopsittacus undulatus; for Serinus canaria it
    // would be 8.
    view = calendars().calendar_view();
    EXPECT_EQ(view.calendar.scientific_name, "Melopsittacus undulatus");
    EXPECT_EQ(view.calendar.ring_to_day, 10);

    // add_species moves the selection to the new species. "Faisões" leads to no scientific name,
    // so the general figures apply, weaning on day 42 included, and to_check is set.
    add_species("Faisões");
    view = calendars().calendar_view();
    EXPECT_TRUE(view.to_check);
    EXPECT_EQ(view.calendar.weaning_day, 42);
}

TEST_F(CalendarServiceTest, ASavedCalendarStartsNewClutchesAndLeavesStoredOnesAlone) {
    const auto species = add_species("Canários");
    const auto male = *ctx().bird_service().create_bird(bird_data("M", "M", "M-1")).id;
    const auto female = *ctx().bird_service().create_bird(bird_data("F", "F", "F-1")).id;
    const auto pair = *ctx().pair_service().create_pair(pair_input(male, female)).id;
    ClutchInput before;
    before.pair_id = pair;
    before.lay_date = "2024-03-01";
    // This clutch carries its own 18 days, which must survive the save below.
    before.incubation_days = "18";
    before.is_closed = 1;
    const auto stored = *ctx().clutch_service().create_clutch(before).id;
    EXPECT_EQ(calendars().new_clutch_incubation_days(), 18);

    // Created after the setup, so it records just what the save announces. events:: still names
    // the namespace although a variable of that name is being declared, because lookup before ::
    // ignores variables.
    EventRecorder events(ctx().event_bus(), {events::BREEDING_CALENDAR_CHANGED});
    // 14 differs from the fallback of 18 and from the 13 proposed for Serinus canaria, so reading
    // it back shows that the saved value is in use.
    calendars().save_calendar({"Serinus canaria", "14", "5", "8", "25"});
    EXPECT_EQ(events.names(), std::vector<std::string>{events::BREEDING_CALENDAR_CHANGED});
    EXPECT_EQ(calendars().new_clutch_incubation_days(), 14);
    const CalendarView view = calendars().calendar_view();
    EXPECT_TRUE(view.stored);
    EXPECT_EQ(view.calendar, (BreedingCalendar{species, "Serinus canaria", 14, 5, 8, 25}));
    EXPECT_EQ(ctx().clutch_service().get_clutch(stored)->incubation_days, 18);

    // A refused save changes nothing and says nothing.
    events.clear();
    // Zero incubation days are out of range. The 14 must stay and the recorder, just cleared of
    // the first save's event, must remain empty.
    EXPECT_THROW(calendars().save_calendar({"Serinus canaria", "0", "5", "8", "25"}),
                 ValidationError);
    EXPECT_EQ(calendars().new_clutch_incubation_days(), 14);
    EXPECT_TRUE(events.names().empty());
}

TEST_F(CalendarServiceTest, DeletingTheSpeciesTakesItsCalendarAlong) {
    const auto species = add_species("Caturras");
    calendars().save_calendar({"Nymphicus hollandicus", "19", "8", "12", "49"});
    ctx().collection_service().delete_collection(species);
    // Reads the database directly, past the service. Counting the whole table is enough because
    // this test saves a single calendar.
    EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM breeding_calendars"), 0);
    // With no species selected there is no calendar to look up, and the incubation days fall back
    // to 18.
    ctx().set_current_collection(std::nullopt);
    EXPECT_EQ(calendars().new_clutch_incubation_days(), 18);
}

}  // namespace
}  // namespace plumaris::testing
