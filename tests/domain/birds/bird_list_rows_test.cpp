/*
 * Checks how a list entry turns into the row shown, and how a stored bird turns into the text
 * values of quick actions and of the edit form. A row joins its indicators with " • " in a fixed
 * order and takes one tag, so the cases cover both what appears and which tag wins when several
 * reasons apply. The filter test checks that alerts narrow the list without reordering it. The
 * payload test sets the two conversions side by side, because they write prices differently and
 * only one keeps the name.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "domain/birds/bird_list_rows.h"
#include "domain/birds/bird_payloads.h"

namespace plumaris::birds {
namespace {

using alerts::AlertFilter;

// A bird that gives no indicator at all: "Completa", tag "ok". The cases start from it and change
// only what they are about, so a value altered here shifts them all.
Bird complete_bird() {
    Bird bird;
    bird.id = 7;
    bird.name = "Kiwi";
    bird.ring_number = "PT-7";
    bird.sex = "M";
    bird.status = "Ativa";
    return bird;
}

struct RowCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*change)(BirdListEntry&);
    const char* flags;
    const char* tag;
};

// GoogleTest finds this by argument lookup and prints the case's description in place of its raw
// bytes.
void PrintTo(const RowCase& row_case, std::ostream* out) {
    *out << row_case.what;
}

class BirdListRowCases : public ::testing::TestWithParam<RowCase> {};

TEST_P(BirdListRowCases, GiveTheIndicatorsInTheirOrderAndTheRowTag) {
    BirdListEntry entry{complete_bird(), false, false};
    GetParam().change(entry);
    const BirdListRow row = bird_list_row(entry);
    EXPECT_EQ(row.flags_text, GetParam().flags) << GetParam().what;
    EXPECT_EQ(row.tag, GetParam().tag) << GetParam().what;
}

// The tags have an order of weight: a lack of sex or ring gives "danger" even with parents linked,
// and a sale, death or transfer gives "warning" even with parents linked. A status that is not
// recognised is shown as stored and leaves the tag at "ok", so "sold" stays "sold" while "Vendida"
// gives a warning.
INSTANTIATE_TEST_SUITE_P(
    Birds, BirdListRowCases,
    ::testing::Values(
        RowCase{"nothing of note", [](BirdListEntry&) {}, "Completa", "ok"},
        RowCase{"bought for 30",
                [](BirdListEntry& e) {
                    // The origin and the price are separate indicators, so a bought bird with a
                    // price shows "Compra" twice, the second time with the amount.
                    e.bird.origin = "Comprada";
                    e.bird.purchase_price = 30;
                },
                "Compra • Compra €30.00", "ok"},
        RowCase{"no sex and no ring come first and mark the row",
                [](BirdListEntry& e) {
                    e.bird.sex = "U";
                    // Blanks count as no ring, and the origin below is matched without regard to
                    // blanks or capitals.
                    e.bird.ring_number = "  ";
                    e.has_parents = true;
                    e.bird.origin = " COMPRA ";
                },
                "Sem sexo • Sem anilha • Pais ligados • Compra", "danger"},
        RowCase{"an empty sex counts as undetermined", [](BirdListEntry& e) { e.bird.sex = ""; },
                "Sem sexo", "danger"},
        RowCase{"birth record and parents",
                [](BirdListEntry& e) {
                    e.has_birth_record = true;
                    e.has_parents = true;
                },
                "Postura ligada • Pais ligados", "info"},
        RowCase{"sold with its sale price",
                [](BirdListEntry& e) {
                    e.bird.status = "Vendida";
                    // Prices are rounded to two decimals, so 49.999 reads €50.00.
                    e.bird.sale_price = 49.999;
                    e.has_parents = true;
                },
                "Pais ligados • Vendida • Venda €50.00", "warning"},
        RowCase{"dead, as stored in several ways",
                [](BirdListEntry& e) { e.bird.status = " Morreu "; }, "Falecida", "warning"},
        RowCase{"transferred", [](BirdListEntry& e) { e.bird.status = "Transferida"; },
                "Transferida", "warning"},
        RowCase{"a sale price alone marks the row",
                [](BirdListEntry& e) { e.bird.sale_price = 10; }, "Venda €10.00", "warning"},
        RowCase{"zero prices are no indicators",
                [](BirdListEntry& e) {
                    // A price of zero is present but says nothing, just like an absent one.
                    e.bird.purchase_price = 0;
                    e.bird.sale_price = 0;
                },
                "Completa", "ok"},
        RowCase{"kept and reserved show their status",
                [](BirdListEntry& e) { e.bird.status = " Reservada "; }, "Reservada", "ok"},
        RowCase{"a legacy sold status shows as itself",
                [](BirdListEntry& e) { e.bird.status = "sold"; }, "sold", "ok"},
        RowCase{"the legacy active code is plain",
                [](BirdListEntry& e) { e.bird.status = "active"; }, "Completa", "ok"},
        RowCase{"free text", [](BirdListEntry& e) { e.bird.status = "em quarentena"; },
                "em quarentena", "ok"}),
    [](const ::testing::TestParamInfo<RowCase>& param_info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must
        // differ: "bought for 30" becomes "bought_for_30". Two descriptions that differ only in
        // punctuation would clash. The cast is needed because isalnum is undefined for negative
        // char values.
        std::string name;
        for (const char* c = param_info.param.what; *c; ++c) {
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        }
        return name;
    });

TEST(BirdListRows, AlertFiltersKeepOnlyTheBirdsTheyAskForInListOrder) {
    std::vector<BirdListEntry> entries;
    // Gives ids 10, 9, 8, 7. Odd steps lack a sex (9 and 7), the first two lack a ring (10 and 9),
    // so bird 9 answers to both filters. The ids fall, so a result sorted by id would not pass.
    for (int i = 0; i < 4; ++i) {
        BirdListEntry entry{complete_bird(), false, false};
        entry.bird.id = 10 - i;
        entry.bird.sex = i % 2 ? "U" : "F";
        entry.bird.ring_number = i < 2 ? "" : "R" + std::to_string(i);
        entries.push_back(entry);
    }
    auto ids = [](const std::vector<BirdListRow>& rows) {
        std::vector<std::int64_t> out;
        for (const auto& row : rows) {
            out.push_back(*row.bird.id);
        }
        return out;
    };
    EXPECT_EQ(ids(bird_list_rows(entries, std::nullopt)), (std::vector<std::int64_t>{10, 9, 8, 7}));
    EXPECT_EQ(ids(bird_list_rows(entries, AlertFilter::missing_sex)),
              (std::vector<std::int64_t>{9, 7}));
    EXPECT_EQ(ids(bird_list_rows(entries, AlertFilter::missing_ring)),
              (std::vector<std::int64_t>{10, 9}));
}

TEST(BirdPayloads, QuickActionsCarryTheStoredBirdAndTheFormItsFieldsWithoutTheName) {
    Bird bird = complete_bird();
    bird.sex = "";
    bird.status = "";
    bird.purchase_price = 30;
    bird.sale_price = 12.5;
    bird.cage_no = "G4";
    bird.photo_original = "/fotos/kiwi.png";

    // An empty sex becomes "U" and an empty status "Ativa", so the payload is complete. Prices are
    // written without padding: 30 gives "30", 12.5 gives "12.5".
    const BirdData quick = quick_action_payload(bird);
    EXPECT_EQ(quick.name, "Kiwi");
    EXPECT_EQ(quick.sex, "U");
    EXPECT_EQ(quick.status, "Ativa");
    EXPECT_EQ(quick.purchase_price, "30");
    EXPECT_EQ(quick.sale_price, "12.5");
    EXPECT_EQ(quick.cage_no, "G4");
    EXPECT_EQ(quick.photo_original, "/fotos/kiwi.png");
    // A Bird is converted without its parents, so both ids stay unset here.
    EXPECT_FALSE(quick.father_bird_id || quick.mother_bird_id);

    const BirdData form = form_initial_values(bird);
    // The form starts with no name although the bird is called Kiwi, and shows prices with two
    // decimals.
    EXPECT_EQ(form.name, "");
    EXPECT_EQ(form.purchase_price, "30.00");
    EXPECT_EQ(form.sale_price, "12.50");
    EXPECT_EQ(form.ring_number, "PT-7");

    // No price must give empty text in both conversions, never a zero.
    bird.purchase_price.reset();
    EXPECT_EQ(quick_action_payload(bird).purchase_price, "");
    EXPECT_EQ(form_initial_values(bird).purchase_price, "");
}

}  // namespace
}  // namespace plumaris::birds
