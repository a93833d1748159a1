/*
 * Checks the logic behind the clutch form, from typed text to clean input, without a database.
 * Completion fills empty egg fields from the others while the user types, and the summary counts
 * the rows. Validation either throws the message for the first problem or returns a trimmed
 * ClutchInput. That input then goes to the lay date check, which returns text to confirm instead
 * of refusing. The last test goes the other way, from a stored clutch back to form values.
 */
#include "domain/clutches/clutch_form.h"

#include <gtest/gtest.h>

#include "support/message_of.h"

namespace plumaris::testing {
namespace {

using clutch_form::ClutchFormValues;
using clutch_form::EggRow;

// Fields not named in typed or expected keep their defaults, so expected also states what must
// stay empty.
struct CompletionCase {
    const char* name;
    EggRow typed;
    int days;
    EggRow expected;
};

// One filled field can feed the next rule, so a single call must go on until the row is stable.
// With 21 days, a lay date of 2025-04-10 gives the same start and an expected hatch on 2025-05-01;
// Retido then takes that as the hatch date, and the hatch date gives Fecundado.
TEST(ClutchFormCompletion, FillsOnlyEmptyFieldsUntilNothingChanges) {
    const CompletionCase cases[] = {
        {"lay date gives start and expected hatch",
         {.lay_date = "2025-04-10"},
         18,
         {.lay_date = "2025-04-10",
          .incubation_start = "2025-04-10",
          .expected_hatch_date = "2025-04-28"}},
        {"born status takes the expected date as hatch date, then Fecundado",
         {.expected_hatch_date = "2025-04-28", .bird_status = "Nasceu"},
         18,
         {.expected_hatch_date = "2025-04-28",
          .hatch_date = "2025-04-28",
          .egg_status = "Fecundado",
          .bird_status = "Nasceu"}},
        {"a hatch date gives Nasceu and Fecundado",
         {.hatch_date = "2025-04-20"},
         18,
         {.hatch_date = "2025-04-20", .egg_status = "Fecundado", .bird_status = "Nasceu"}},
        {"Nasceu without any date leaves the hatch date empty",
         {.bird_status = "Nasceu"},
         18,
         {.bird_status = "Nasceu"}},
        {"lay date and Retido chain through every rule in one call",
         {.lay_date = "2025-04-10", .bird_status = "Retido"},
         21,
         {.lay_date = "2025-04-10",
          .incubation_start = "2025-04-10",
          .expected_hatch_date = "2025-05-01",
          .hatch_date = "2025-05-01",
          .egg_status = "Fecundado",
          .bird_status = "Retido"}},
        {"a filled start and expected date are kept",
         {.lay_date = "2025-04-10",
          .incubation_start = "2025-04-12",
          .expected_hatch_date = "2025-04-29"},
         21,
         {.lay_date = "2025-04-10",
          .incubation_start = "2025-04-12",
          .expected_hatch_date = "2025-04-29"}},
        {"an unreadable start gives no expected date",
         {.incubation_start = "ontem"},
         18,
         {.incubation_start = "ontem"}},
        {"Morreu takes no hatch date",
         {.expected_hatch_date = "2025-04-28", .egg_status = "Vazio", .bird_status = "Morreu"},
         18,
         {.expected_hatch_date = "2025-04-28", .egg_status = "Vazio", .bird_status = "Morreu"}},
        {"values are read trimmed",
         {.lay_date = " 2025-04-10 "},
         18,
         {.lay_date = " 2025-04-10 ",
          .incubation_start = "2025-04-10",
          .expected_hatch_date = "2025-04-28"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EggRow row = c.typed;
        // The result tells whether a field was filled, so it must be false in the rows where typed
        // and expected are equal, such as the unreadable start.
        EXPECT_EQ(clutch_form::complete_row(row, c.days), !(c.typed == c.expected));
        EXPECT_EQ(row, c.expected);
        // A second completion finds nothing left to fill.
        EXPECT_FALSE(clutch_form::complete_row(row, c.days));
    }
}

// Completion keeps no memory of what the user cleared. The hatch date filled by the first call
// brings Nasceu back, and the expected date together with Nasceu then brings the hatch date back.
// A field stays empty only if its source is cleared as well.
TEST(ClutchFormCompletion, ClearedFieldsComeBackWhileTheirSourceStays) {
    EggRow row{.expected_hatch_date = "2025-04-28", .bird_status = "Nasceu"};
    clutch_form::complete_row(row, 18);
    row.bird_status.clear();
    clutch_form::complete_row(row, 18);
    EXPECT_EQ(row.bird_status, "Nasceu");
    row.hatch_date.clear();
    clutch_form::complete_row(row, 18);
    EXPECT_EQ(row.hatch_date, "2025-04-28");
}

TEST(ClutchFormCompletion, PreviewDaysAndRowValues) {
    EXPECT_EQ(clutch_form::preview_incubation_days("21"), 21);
    // The preview falls back to 18 for text it cannot use, where validation refuses "0" and "abc"
    // with a message.
    for (const char* odd : {"", "0", "-3", "abc", "2.5"}) {
        EXPECT_EQ(clutch_form::preview_incubation_days(odd), 18) << odd;
    }
    EXPECT_FALSE(clutch_form::row_has_values(EggRow{}));
    // "U" is what validation puts in for an empty sex, so it does not count as a value here.
    EXPECT_FALSE(clutch_form::row_has_values(EggRow{.sex = "U"}));
    EXPECT_TRUE(clutch_form::row_has_values(EggRow{.sex = "M"}));
    EXPECT_TRUE(clutch_form::row_has_values(EggRow{.ring_number = "A1"}));
}

TEST(ClutchFormSummary, CountsFilledBornAndEligibleRows) {
    clutch_form::EggRows rows{};
    EXPECT_EQ(clutch_form::summary_text(clutch_form::summarize(rows)),
              "0 ovos preenchidos • 0 nascidos • 0 elegíveis para criar aves");
    // Rows 0, 1, 2 and 4 count as filled, which gives 4. Rows 0, 1 and 2 count as born, by status,
    // by hatch date or by both, which gives 3. Row 0 alone has a hatch date, a ring and Nasceu, so
    // 1 is eligible. Unlike row_has_values, the summary ignores a sex on its own.
    rows[0] = {.hatch_date = "2025-04-28", .ring_number = "A1", .bird_status = "Nasceu"};
    rows[1] = {.bird_status = "Vendido"};                             // born, no hatch date
    rows[2] = {.hatch_date = "2025-04-28", .bird_status = "Morreu"};  // born by its date
    rows[3] = {.sex = "F"};  // the sex alone is not counted
    rows[4] = {.lay_date = "2025-04-10"};
    const auto summary = clutch_form::summarize(rows);
    EXPECT_EQ(summary, (clutch_form::Summary{4, 3, 1}));
    EXPECT_EQ(clutch_form::summary_text(summary),
              "4 ovos preenchidos • 3 nascidos • 1 elegíveis para criar aves");
}

// The smallest form that passes validation, with all eggs empty. Tests spoil or extend one part of
// it, so a refusal can come from that part alone.
ClutchFormValues valid_form() {
    ClutchFormValues values;
    values.pair_id = 7;
    values.lay_date = "2025-04-10";
    return values;
}

TEST(ClutchFormValidation, RefusesWithTheFirstFailingMessage) {
    struct Case {
        const char* name;
        std::function<void(ClutchFormValues&)> edit;
        std::string message;
    };
    // The eggs array counts from 0 and the messages from 1, so eggs[2] is reported as "ovo 3".
    const Case cases[] = {
        {"no pair", [](auto& v) { v.pair_id.reset(); }, "Seleciona um casal."},
        {"invalid lay date", [](auto& v) { v.lay_date = "2024-13-01"; },
         "Data inválida. Usa o formato AAAA-MM-DD."},
        {"incubation not a number", [](auto& v) { v.incubation_days = "abc"; },
         "Dias de incubação deve ser um número inteiro."},
        {"incubation zero", [](auto& v) { v.incubation_days = "0"; },
         "Dias de incubação deve ser superior a zero."},
        {"invalid egg date", [](auto& v) { v.eggs[2].hatch_date = "2025-02-30"; },
         "Data inválida. Usa o formato AAAA-MM-DD."},
        {"incubation before lay",
         [](auto& v) {
             v.eggs[0].lay_date = "2025-04-10";
             v.eggs[0].incubation_start = "2025-04-09";
         },
         "incubação do ovo 1 não pode ser anterior a data de postura do ovo 1."},
        {"expected before incubation",
         [](auto& v) {
             v.eggs[1].incubation_start = "2025-04-10";
             v.eggs[1].expected_hatch_date = "2025-04-01";
         },
         "previsão de nascimento do ovo 2 não pode ser anterior a incubação do ovo 2."},
        {"hatch before lay",
         [](auto& v) {
             // The steps in between are left empty, so the hatch date has to be compared with the
             // lay date directly.
             v.eggs[3].lay_date = "2025-04-10";
             v.eggs[3].hatch_date = "2025-04-01";
         },
         "nascimento do ovo 4 não pode ser anterior a data de postura do ovo 4."},
        // A hatch may come up to three days early: four is too many.
        {"hatch four days before the expected date",
         [](auto& v) {
             v.eggs[0].expected_hatch_date = "2025-04-28";
             v.eggs[0].hatch_date = "2025-04-24";
         },
         "O nascimento do ovo 1 (2025-04-24) não pode ser mais de 3 dias anterior à previsão de "
         "nascimento (2025-04-28)."},
        {"ring too long", [](auto& v) { v.eggs[5].ring_number = std::string(81, 'x'); },
         "A anilha do ovo 6 é demasiado longa."},
        {"ring duplicated in another case",
         [](auto& v) {
             // Rings are compared without regard to case. The message quotes the later egg's
             // spelling and names both eggs.
             v.eggs[1].ring_number = "pt-24-001";
             v.eggs[6].ring_number = "PT-24-001";
         },
         "Anilha duplicada dentro da postura: PT-24-001 (ovos 2 e 7)."},
        {"born status without hatch date", [](auto& v) { v.eggs[2].bird_status = "Retido"; },
         "O ovo 3 tem estado de ave preenchido mas falta a data de nascimento."},
        {"Nasceu without ring",
         [](auto& v) {
             v.eggs[0].hatch_date = "2025-04-28";
             v.eggs[0].bird_status = "Nasceu";
         },
         "O ovo 1 está como Nasceu mas não tem anilha."},
        {"Vendido without ring",
         [](auto& v) {
             v.eggs[1].hatch_date = "2025-04-28";
             v.eggs[1].bird_status = "Vendido";
         },
         "O ovo 2 está como Vendido mas não tem anilha."},
        {"empty egg that was kept",
         [](auto& v) {
             // Retido needs a hatch date but no ring, so with the date filled in, the clash with
             // Vazio is the one thing left to refuse.
             v.eggs[4].hatch_date = "2025-04-28";
             v.eggs[4].egg_status = "Vazio";
             v.eggs[4].bird_status = "Retido";
         },
         "O ovo 5 tem estado incompatível entre ovo e ave."},
        {"unfertilised egg that hatched",
         [](auto& v) {
             // Nasceu needs both a hatch date and a ring; both are given so that neither check
             // answers in place of the status clash.
             v.eggs[4].hatch_date = "2025-04-28";
             v.eggs[4].ring_number = "R5";
             v.eggs[4].egg_status = "Não fecundado";
             v.eggs[4].bird_status = "Nasceu";
         },
         "O ovo 5 tem estado incompatível entre ovo e ave."},
        {"egg 1 fails before egg 2",
         [](auto& v) {
             // Egg 2 is spoiled as well, with a different fault, so the message shows which egg is
             // looked at first.
             v.eggs[1].bird_status = "Retido";
             v.eggs[0].ring_number = std::string(90, 'y');
         },
         "A anilha do ovo 1 é demasiado longa."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClutchFormValues values = valid_form();
        c.edit(values);
        EXPECT_EQ(message_of([&] { clutch_form::validate(values); }), c.message);
    }
}

TEST(ClutchFormValidation, GivesEightCleanEggsWithoutTheClosedFlag) {
    ClutchFormValues values = valid_form();
    values.reg_number = "  R-1 ";
    values.incubation_days = " ";
    values.notes = " ninho  ";
    // The lay date comes back padded as 2025-04-01, the ring trimmed and the empty sex as "U". The
    // hatch has no expected date to be measured against.
    values.eggs[0] = {.lay_date = "2025-4-1",
                      .hatch_date = "2025-04-19",
                      .ring_number = " PT-1 ",
                      .sex = "",
                      .egg_status = "Fecundado",
                      .bird_status = "Nasceu"};
    // One character more is refused in the test above. A ring without a hatch date or bird status
    // is accepted.
    values.eggs[1].ring_number = std::string(80, 'x');  // exactly the limit
    values.eggs[2].ring_number = "Ção-ÇÃO";             // any Unicode
    const ClutchInput input = clutch_form::validate(values);
    EXPECT_EQ(input.pair_id, 7);
    EXPECT_EQ(input.reg_number, "R-1");
    EXPECT_EQ(input.notes, "ninho");
    EXPECT_EQ(input.incubation_days, "18");
    EXPECT_EQ(input.is_closed, 0);
    // Untouched rows are handed on too, so the input has all eight eggs. Stopping here on a wrong
    // size protects the index 7 below.
    ASSERT_EQ(input.eggs.size(), 8u);
    EXPECT_EQ(input.eggs[0].lay_date, "2025-04-01");
    EXPECT_EQ(input.eggs[0].ring_number, "PT-1");
    EXPECT_EQ(input.eggs[0].sex, "U");
    EXPECT_EQ(input.eggs[2].ring_number, "Ção-ÇÃO");
    EXPECT_EQ(input.eggs[7].sex, "U");
}

// A species' incubation is an average: a hatch up to three days early is taken.
TEST(ClutchFormValidation, AHatchUpToThreeDaysEarlyIsTaken) {
    // Against 2025-04-28 the first date is exactly three days early, the limit itself. The last is
    // four days late and passes too.
    for (const char* hatch : {"2025-04-25", "2025-04-27", "2025-04-28", "2025-05-02"}) {
        ClutchFormValues values = valid_form();
        values.eggs[0].expected_hatch_date = "2025-04-28";
        values.eggs[0].hatch_date = hatch;
        EXPECT_EQ(clutch_form::validate(values).eggs[0].hatch_date, hatch);
    }
}

TEST(ClutchFormLayDates, AskedToConfirmOutsideThePairsDatesOrAfterToday) {
    Pair pair;
    pair.start_date = "2025-01-10";
    pair.end_date = "2025-05-31";
    struct Case {
        const char* what;
        std::string lay;
        std::string egg_lay;  // egg 2's own, when given
        std::string end;
        std::string warning;
    };
    // Both ends of the pair's dates belong to it, and an empty end means the pair is still active.
    // The last row gives three lines: the clutch date is before the start, and egg 2's date is
    // after both the end and today. The clutch comes first, then the egg.
    const Case cases[] = {
        {"within the pair's dates", "2025-03-01", "", "2025-05-31", ""},
        {"on the first and last day", "2025-01-10", "2025-05-31", "2025-05-31", ""},
        {"no lay date", "", "", "2025-05-31", ""},
        {"before the pair began", "2025-01-09", "", "2025-05-31",
         "A data de postura (2025-01-09) é anterior ao início do casal (2025-01-10)."},
        {"after the pair ended", "2025-06-01", "", "2025-05-31",
         "A data de postura (2025-06-01) é posterior ao fim do casal (2025-05-31)."},
        {"tomorrow, the pair still active", "2025-06-11", "", "",
         "A data de postura (2025-06-11) é posterior a hoje (2025-06-10)."},
        {"an egg's own date", "2025-03-01", "2025-06-20", "",
         "A data de postura do ovo 2 (2025-06-20) é posterior a hoje (2025-06-10)."},
        {"both", "2025-01-01", "2025-06-12", "2025-05-31",
         "A data de postura (2025-01-01) é anterior ao início do casal (2025-01-10).\n"
         "A data de postura do ovo 2 (2025-06-12) é posterior ao fim do casal (2025-05-31).\n"
         "A data de postura do ovo 2 (2025-06-12) é posterior a hoje (2025-06-10)."},
    };
    for (const auto& c : cases) {
        ClutchFormValues values = valid_form();
        values.lay_date = c.lay;
        values.eggs[1].lay_date = c.egg_lay;
        pair.end_date = c.end;
        const ClutchInput input = clutch_form::validate(values);
        // Today is passed in as text, so the result does not depend on the clock. An empty string
        // means there is nothing to confirm.
        EXPECT_EQ(clutch_form::lay_date_warning(input, pair, "2025-06-10"), c.warning) << c.what;
    }
}

// An egg's row comes from egg_no and not from its place in the list: number 3 is stored first but
// lands in eggs[2], and eggs[0] stays blank. Number 9 lies beyond the eight rows, and the
// conversion has to get past it. The incubation days turn from a number into text.
TEST(ClutchFormValues, FromAStoredClutchBySlot) {
    Clutch clutch;
    clutch.pair_id = 3;
    clutch.incubation_days = 21;
    ClutchEgg third;
    third.egg_no = 3;
    third.ring_number = "X";
    third.sex = "F";
    ClutchEgg beyond;
    beyond.egg_no = 9;
    beyond.ring_number = "lost";
    clutch.eggs = {third, beyond};
    const auto values = clutch_form::values_of(clutch);
    EXPECT_EQ(values.pair_id, 3);
    EXPECT_EQ(values.incubation_days, "21");
    EXPECT_EQ(values.eggs[2].ring_number, "X");
    EXPECT_EQ(values.eggs[2].sex, "F");
    EXPECT_EQ(values.eggs[0], EggRow{});
}

}  // namespace
}  // namespace plumaris::testing
