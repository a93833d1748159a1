/*
 * Checks the pure functions of the clutch rules, which take text and structs and need no database.
 * Raw form input goes into the completion step, which trims it, fills the slots and derives dates
 * through the same day arithmetic that is tested alone further down. Dates and day counts arrive
 * as typed text, so much of the checking concerns what happens to blank, unreadable or
 * out-of-range values: some become an empty string or a default, others raise an error with a
 * Portuguese message. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "domain/clutches/clutch_rules.h"
#include "support/message_of.h"
#include "util/errors.h"

namespace plumaris::clutch_rules {
namespace {

// One row of the completion table: what was typed for a single egg, and the three dates its slot
// must hold afterwards. The label is printed on failure, since the rows run in one loop.
struct CompletionCase {
    const char* what;
    EggInput input;
    std::string lay_date;
    std::string incubation_start;
    std::string expected_hatch_date;
};

TEST(EggCompletion, DerivesOnlyTheDatesThatAreMissing) {
    // The clutch supplies 1 March and 18 days, so an egg with any data of its own expects 19
    // March. Blanks and sex "U" do not count as data and leave the dates empty. An own start wins
    // over the lay date: 5 March plus 18 gives 23 March. An unreadable start is kept as typed, but
    // no hatch date can be derived from it.
    const CompletionCase cases[] = {
        {"only a ring", {.ring_number = "PT-1"}, "2025-03-01", "2025-03-01", "2025-03-19"},
        {"only sex M", {.sex = "M"}, "2025-03-01", "2025-03-01", "2025-03-19"},
        {"only notes", {.notes = "frágil"}, "2025-03-01", "2025-03-01", "2025-03-19"},
        {"sex U and blanks", {.ring_number = "  ", .sex = "U"}, "", "", ""},
        {"own lay date", {.lay_date = " 2025-03-03 "}, "2025-03-03", "2025-03-03", "2025-03-21"},
        {"own incubation start",
         {.lay_date = "2025-03-02", .incubation_start = "2025-03-05"},
         "2025-03-02",
         "2025-03-05",
         "2025-03-23"},
        {"expected date kept",
         {.expected_hatch_date = "2025-04-30", .ring_number = "PT-2"},
         "2025-03-01",
         "2025-03-01",
         "2025-04-30"},
        {"unreadable start", {.incubation_start = "amanhã"}, "2025-03-01", "amanhã", ""},
        {"short month and day", {.lay_date = "2025-2-9"}, "2025-2-9", "2025-2-9", "2025-02-27"},
    };
    for (const auto& c : cases) {
        // The blanks around the clutch's lay date are deliberate input: the slots must come out
        // with the trimmed date.
        auto eggs = complete_eggs({c.input}, " 2025-03-01 ", 18);
        // Stops the test on a wrong size, because the lines below index the first slot directly.
        ASSERT_EQ(eggs.size(), 8u) << c.what;
        EXPECT_EQ(eggs[0].lay_date, c.lay_date) << c.what;
        EXPECT_EQ(eggs[0].incubation_start, c.incubation_start) << c.what;
        EXPECT_EQ(eggs[0].expected_hatch_date, c.expected_hatch_date) << c.what;
    }
}

TEST(EggCompletion, FillsEightNumberedSlotsAndTrimsEveryValue) {
    // Ten eggs go in and eight must come out, so input beyond the eighth slot is dropped. The
    // second one carries padded text in its fields to show the trimming.
    std::vector<EggInput> input(10, EggInput{.ring_number = "X"});
    input[1] = EggInput{.hatch_date = " 2025-03-20 ",
                        .ring_number = " PT-9 ",
                        .sex = " f ",
                        .egg_status = " Fecundado ",
                        .bird_status = " Nasceu ",
                        .notes = " ok "};
    auto eggs = complete_eggs(input, "", 21);
    ASSERT_EQ(eggs.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        // Numbering starts at 1 and follows the position in the list, so slot 0 is egg 1.
        EXPECT_EQ(eggs[i].egg_no, i + 1);
    }
    EXPECT_EQ(eggs[1].hatch_date, "2025-03-20");
    EXPECT_EQ(eggs[1].ring_number, "PT-9");
    EXPECT_EQ(eggs[1].sex, "f");  // the table's check refuses it, not this step
    EXPECT_EQ(eggs[1].egg_status, "Fecundado");
    EXPECT_EQ(eggs[1].bird_status, "Nasceu");
    EXPECT_EQ(eggs[1].notes, "ok");
    EXPECT_EQ(eggs[1].lay_date, "");  // a clutch without lay date gives none

    // One egg given, seven slots added. An added slot gets sex "U" and, holding no data, takes no
    // lay date although the clutch has one.
    auto short_list = complete_eggs({EggInput{.ring_number = "A"}}, "2025-01-01", 18);
    EXPECT_EQ(short_list[7].egg_no, 8);
    EXPECT_EQ(short_list[7].sex, "U");
    EXPECT_EQ(short_list[7].lay_date, "");
}

TEST(IncubationDays, AnythingButAPositiveWholeNumberIsEighteen) {
    const std::pair<const char*, int> cases[] = {
        {"21", 21},  {" 14 ", 14}, {"+7", 7},   {"0", 18},           {"-3", 18},
        {"abc", 18}, {"", 18},     {"2.5", 18}, {"99999999999", 18}, {"400", 400},
    };
    // Text that does not parse, zero, negatives and values too large for an int all fall back to
    // 18. There is no upper limit in this step: "400" stays 400, and refusing it is left to
    // check_incubation_days.
    for (const auto& [text, days] : cases) {
        EXPECT_EQ(normalize_incubation_days(text), days) << text;
    }
}

TEST(AddDays, ReadsShortFormsAndGivesEmptyForUnreadableDates) {
    // Crosses a leap day: nine days reach 29 February 2024 and nine more reach 9 March. In a
    // common year the result would be 10 March.
    EXPECT_EQ(add_days("2024-02-20", 18), "2024-03-09");
    EXPECT_EQ(add_days("2025-1-5", 1), "2025-01-06");
    EXPECT_EQ(add_days("2025-12-31", 1), "2026-01-01");
    EXPECT_EQ(add_days("", 18), "");
    EXPECT_EQ(add_days("2025-02-30", 1), "");
    EXPECT_EQ(add_days("05-03-2025", 1), "");
    EXPECT_EQ(add_days("9999-12-31", 1), "");
    // Far outside the years a date may have, nothing wraps round to a real date.
    EXPECT_EQ(add_days("2025-01-01", 2147483647), "");
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would give a wider type.
    EXPECT_EQ(add_days("2025-01-01", -2147483647 - 1), "");
    // Year 1 is the lower bound, as year 9999 is the upper one; stepping past either gives an
    // empty string, while landing on the first day still works.
    EXPECT_EQ(add_days("0001-01-01", -1), "");
    EXPECT_EQ(add_days("0001-01-02", -1), "0001-01-01");
}

TEST(IncubationDays, APeriodOfMoreThanAYearIsRefused) {
    // The check must work on the typed text, not on the normalised number: "99999999999"
    // normalises to 18 and would pass unnoticed.
    for (const char* typed : {"366", "+400", "99999999999", " 2147483648 "}) {
        EXPECT_EQ(testing::message_of([&] { check_incubation_days(typed); }),
                  "Dias de incubação não pode ser superior a 365.")
            << typed;
    }
    // Unusable text passes here because it later becomes 18 days. The limit itself, 365, is still
    // accepted.
    for (const char* typed : {"365", "18", "", "abc", "-5", "2.5"}) {
        EXPECT_NO_THROW(check_incubation_days(typed)) << typed;
    }
}

TEST(DateKey, InvalidAndEmptyValuesSortFirstAndEqualEachOther) {
    // An unreadable date has no key and ranks below the earliest valid one. Two such values are
    // equal, so neither comes before the other, which keeps the ordering consistent for sorting.
    EXPECT_TRUE(date_before("", "0001-01-01"));
    EXPECT_TRUE(date_before("not a date", "2025-01-01"));
    EXPECT_FALSE(date_before("", "not a date"));
    EXPECT_FALSE(date_before("not a date", ""));
    EXPECT_TRUE(date_before("2025-2-1", "2025-01-31") == false);
    EXPECT_TRUE(date_before("2025-01-31", "2025-2-1"));
    EXPECT_FALSE(date_key("2023-02-29"));
    EXPECT_TRUE(date_key(" 2024-02-29 "));
}

TEST(DateKey, ReadsOnlyWholeValidDates) {
    for (const char* text :
         {"2025-1-5", "2025-01-31", "2025-04-30", "0001-01-01", "\t2025-12-01\n"}) {
        EXPECT_TRUE(date_key(text)) << text;
    }
    // Covers months and days out of range, wrong digit counts, other separators and trailing text.
    // 1900 was not a leap year, being a century not divisible by 400, so its 29 February is
    // refused.
    for (const char* text : {"2025-00-10", "2025-13-01", "2025-01-00", "2025-04-31", "1900-02-29",
                             "0000-01-01", "20250-01-01", "2025-001-01", "2025-01-05 10:00",
                             "2025-01-05x", "2025/01/05", "2025-01-", "-2025-01-01"}) {
        EXPECT_FALSE(date_key(text)) << text;
    }
    // Short and padded spellings of one day must give the same key, or comparisons would depend on
    // how the date was typed.
    EXPECT_EQ(*date_key("2025-3-9"), *date_key("2025-03-09"));
}

TEST(ClosingCheck, NamesEveryHatchedEggWithoutRing) {
    std::vector<ClutchEgg> eggs(5);
    for (int i = 0; i < 5; ++i) {
        eggs[i].egg_no = i + 1;
    }
    eggs[0].bird_status = "Retido";  // not born-without-ring in the sense of the check
    eggs[2].bird_status = " nasceu ";
    eggs[3].bird_status = "Nasceu";
    eggs[3].ring_number = "PT-4";
    eggs[4].bird_status = "NASCEU";
    eggs[4].ring_number = "  ";
    try {
        // The status is compared trimmed and without regard to case, and a blank ring counts as
        // none. So eggs 3 and 5 are named, while egg 4 has a ring and egg 2 has no status.
        check_can_close(eggs);
        // Reached only when nothing was thrown; without it a check that lets everything through
        // would pass this test.
        FAIL() << "the closing check passed";
    } catch (const ValidationError& e) {
        EXPECT_STREQ(e.what(),
                     "Não é possível fechar a postura. Existem aves com estado \"Nasceu\" e sem "
                     "anilha definida nos ovos: 3, 5.");
    }
    // Egg 5 still has a blank ring, but as "Vendido" it no longer falls under the rule.
    eggs[2].ring_number = "PT-3";
    eggs[4].bird_status = "Vendido";
    EXPECT_NO_THROW(check_can_close(eggs));
}

}  // namespace
}  // namespace plumaris::clutch_rules
