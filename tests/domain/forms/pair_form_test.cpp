/*
 * Pins down the labels by which birds and pairs are chosen, how an id is read back out of such a
 * label, and how typed pair input is checked. Labels and choice_id depend on each other: the id
 * must stay first, followed by " - ", or a chosen label no longer leads back to its record.
 */
#include "domain/pairs/pair_form.h"

#include <gtest/gtest.h>

#include "domain/clutches/clutch_form.h"
#include "support/message_of.h"

namespace plumaris::testing {
namespace {

TEST(PairFormLabels, ChoiceLabelsAndTheirIds) {
    Bird kiwi;
    kiwi.id = 12;
    kiwi.name = "Kiwi";
    kiwi.ring_number = "PT-2024-001";
    EXPECT_EQ(pair_form::bird_choice_label(kiwi), "12 - Kiwi (PT-2024-001)");
    EXPECT_EQ(pair_form::bird_choice_label(kiwi, 4), "12 - Kiwi (PT-2024-001) • já no casal #4");
    kiwi.ring_number.clear();
    EXPECT_EQ(pair_form::bird_choice_label(kiwi), "12 - Kiwi");  // no empty "()"
    kiwi.name.clear();
    kiwi.ring_number = "PT-2024-003";
    EXPECT_EQ(pair_form::bird_choice_label(kiwi), "12 - PT-2024-003");  // no name: the ring

    Pair pair;
    pair.id = 4;
    pair.male_name = "Zeus";
    pair.female_name = "Hera";
    EXPECT_EQ(clutch_form::pair_choice_label(pair), "4 - Zeus × Hera");
    pair.is_active = 0;
    EXPECT_EQ(clutch_form::pair_choice_label(pair), "4 - Zeus × Hera • terminado");

    EXPECT_EQ(pair_form::choice_id("12 - Kiwi (PT)"), 12);
    // Only the leading number counts, so a further " - " inside a name does no harm.
    EXPECT_EQ(pair_form::choice_id("4 - A - B × C"), 4);
    EXPECT_EQ(pair_form::choice_id(""), std::nullopt);
    EXPECT_EQ(pair_form::choice_id("Kiwi - 12"), std::nullopt);
    // Digits running into a letter are refused, not read as 12.
    EXPECT_EQ(pair_form::choice_id("12x - Kiwi"), std::nullopt);
}

TEST(PairFormValidation, NormalisesDatesAndRefusesAnEndBeforeTheStart) {
    PairInput typed;
    typed.start_date = "2024-3-1";
    // A lone blank trims to nothing and means no end date, so it is neither an invalid date nor
    // one before the start.
    typed.end_date = " ";
    typed.cage_no = "  G 12 ";
    typed.notes = " calmos ";
    const PairInput checked = pair_form::validate(typed);
    EXPECT_EQ(checked.start_date, "2024-03-01");
    EXPECT_EQ(checked.end_date, "");
    EXPECT_EQ(checked.cage_no, "G 12");
    EXPECT_EQ(checked.notes, "calmos");

    typed.end_date = "2024-02-01";
    EXPECT_EQ(message_of([&] { pair_form::validate(typed); }),
              "data de fim não pode ser anterior a data de início.");
    // The end of 2024-02-01 is still set, so the unreadable month 13 is reported ahead of any
    // complaint about the order.
    typed.start_date = "2024-13-01";
    EXPECT_EQ(message_of([&] { pair_form::validate(typed); }),
              "Data inválida. Usa o formato AAAA-MM-DD.");
}

}  // namespace
}  // namespace plumaris::testing
