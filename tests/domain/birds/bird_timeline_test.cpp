/*
 * Checks how a bird's record turns into a list of dated events. Three of the tests fill a
 * BirdRecord in memory and look at what build_timeline returns; the fourth hands finished events
 * to order_timeline, so that sorting and the removal of repeats are tested apart from the texts.
 * An event is a date, a label and a detail, and the texts are compared to the letter, emoji
 * included, so a change of wording fails here too.
 */
#include <gtest/gtest.h>

#include "domain/birds/bird_timeline.h"
#include "record_builders.h"

namespace plumaris::birds {
namespace {

using namespace testing;

TEST(BirdTimeline, EveryKindOfEventInDateOrderWithUndatedOnesLast) {
    BirdRecord record = record_of(bird_named(1, "Kiwi", "PT-1"));
    record.bird.birth_date = "2023-04-01";
    record.bird.purchase_price = 30;  // no purchase date
    record.bird.origin = "comprada";
    record.bird.sale_date = "2025-02-01";
    record.bird.sale_price = 90;
    // With a sale date set, the status is shown inside the sale event and brings no "⚫ Estado"
    // event of its own.
    record.bird.status = "Vendida";
    record.birth_record = BirthRecord{};
    record.birth_record->clutch_id = 5;
    record.birth_record->pair_id = 2;
    record.birth_record->egg_no = 4;
    record.birth_record->lay_date = "2023-03-10";
    // One partner gives two events, a start and an end. The empty name and ring come out as
    // "Parceiro sem nome [sem anilha]".
    record.partners = {partner(8, 3, "", "", 0, "2024-01-01", "2024-09-01")};
    // Shares 2024-06-10 with the first child, so the labels settle the order: 🐣 (U+1F423) comes
    // before 🥚 (U+1F95A).
    record.history = {history(8, 2, 8, 5, "2024-06-10")};
    // Sol, with neither ring nor date, leaves no event, whereas the undated purchase is kept under
    // a dash.
    record.children = {relative(9, "", "F-1", "2024-06-10"), relative(10, "Sol", "", "")};

    const std::vector<TimelineEvent> expected{
        {"2023-03-10", "🟡 Postura", "Origem na postura #5 do casal #2 • ovo 4"},
        {"2023-04-01", "🟢 Nascimento", "Kiwi nasceu com anilha PT-1."},
        {"2024-01-01", "❤️ Casal", "Início de casal com Parceiro sem nome [sem anilha]"},
        {"2024-06-10", "🐣 Filho", "Filho: Sem nome [F-1]"},
        {"2024-06-10", "🥚 Reprodução", "Casal #8 • 2 postura(s) • 8 ovo(s) • 5 nascido(s)"},
        {"2024-09-01", "🔴 Fim casal", "Fim de casal com Parceiro sem nome [sem anilha]"},
        {"2025-02-01", "🔵 Saída", "Saída / venda • €90.00 • estado: Vendida"},
        {"—", "🟢 Compra", "Entrada por compra • €30.00 • origem: comprada"},
    };
    EXPECT_EQ(build_timeline(record), expected);
}

TEST(BirdTimeline, SameDayEventsFollowTheirLabelsCharacters) {
    BirdRecord record = record_of(bird_named(1, "", ""));
    record.bird.birth_date = "2024-05-05";
    record.birth_record = BirthRecord{};
    // Equal to the birth date, the hatch date adds no third event.
    record.birth_record->hatch_date = "2024-05-05";
    record.birth_record->lay_date = "2024-04-20";
    record.birth_record->clutch_id = 1;
    record.birth_record->pair_id = 1;
    record.birth_record->egg_no = 1;
    const auto events = build_timeline(record);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].label, "🟡 Postura");  // U+1F7E1 before U+1F7E2
    EXPECT_EQ(events[1].label, "🟢 Nascimento");
    EXPECT_EQ(events[1].detail, " nasceu.");  // no name, no ring
}

TEST(BirdTimeline, RepeatsAreDroppedAndTheFirstOccurrenceKept) {
    // Five events go in and three come out. B shares its date and label with A but survives
    // because its detail differs.
    const auto ordered =
        order_timeline({{"2024-01-01", "❤️ Casal", "Início de casal com A [1]"},
                        {"", "🟢 Compra", "Entrada por compra"},
                        {"2024-01-01", "❤️ Casal", "Início de casal com A [1]"},
                        {"2024-01-01", "❤️ Casal", "Início de casal com B [2]"},
                        {"", "🟢 Compra", "Entrada por compra"}});
    EXPECT_EQ(ordered, (std::vector<TimelineEvent>{
                           {"2024-01-01", "❤️ Casal", "Início de casal com A [1]"},
                           {"2024-01-01", "❤️ Casal", "Início de casal com B [2]"},
                           {"—", "🟢 Compra", "Entrada por compra"}}));
}

TEST(BirdTimeline, AStatusOutsideTheActiveStockIsDatedByTheLastChange) {
    struct Case {
        const char* status;
        bool shown;
    };
    for (const Case& c : {Case{"Falecida", true}, Case{"em quarentena", true}, Case{"Ativa", false},
                          Case{"Retida", false}, Case{"Reservada", false}, Case{"", false}}) {
        BirdRecord record = record_of(bird_named(1, "Ave"));
        record.bird.status = c.status;
        // Only the day of the timestamp reaches the event.
        record.bird.updated_at = "2025-03-01T10:00:00";
        const auto events = build_timeline(record);
        if (c.shown) {
            EXPECT_EQ(events,
                      (std::vector<TimelineEvent>{
                          {"2025-03-01", "⚫ Estado", std::string("Estado atual: ") + c.status}}))
                << c.status;
        } else {
            // A timeline without events is not an empty list: it holds one placeholder row.
            EXPECT_EQ(events,
                      (std::vector<TimelineEvent>{
                          {"—", "Sem eventos", "Ainda não há histórico suficiente desta ave."}}))
                << c.status;
        }
    }
}

}  // namespace
}  // namespace plumaris::birds
