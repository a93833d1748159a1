/*
 * Checks the texts and the allowed actions of a bird's record sheet, all worked out from a
 * BirdRecord built in memory. The first tests go from an empty record, where placeholders stand in
 * for what is absent, to a full one that is then changed to show how the texts follow. The rest
 * cover the badge and actions, which depend on status, sex and the current pair together, and the
 * rows of the breeding history. Nothing is read from a database, so a record holds just what a
 * test puts in it.
 */
#include <gtest/gtest.h>

#include <map>

#include "domain/birds/bird_record.h"
#include "record_builders.h"

namespace plumaris::birds {
namespace {

using namespace testing;

// Lets the tests look lines up by label. They use at(), which throws on an unknown label, so a
// renamed line fails instead of reading as empty. The map loses the order of the lines, and a
// repeated label would keep only its last value.
std::map<std::string, std::string> values_of(const BirdRecord& record) {
    std::map<std::string, std::string> out;
    for (const auto& line : record_data_lines(record)) {
        out[line.label] = line.value;
    }
    return out;
}

TEST(BirdRecordTexts, AnEmptyRecordReadsDashesAndItsPlaceholders) {
    BirdRecord record = record_of(bird_named(3, ""));
    record.bird.sex = "U";
    record.bird.status = "";
    const auto lines = record_data_lines(record);
    std::vector<std::string> labels;
    for (const auto& line : lines) {
        labels.push_back(line.label);
    }
    // The order of the lines is checked here because the lookups by label below cannot see it.
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Anilha", "Espécie", "Mutação visual", "Sexo", "Nascimento",
                                        "Estado", "Origem", "Compra", "Venda", "Nº gaiola", "CITES",
                                        "Pais", "Consanguinidade (COI)", "Parceiro atual",
                                        "Última atividade", "Registo de nascimento", "Notas"}));
    const auto values = values_of(record);
    EXPECT_EQ(values.at("Anilha"), "—");
    EXPECT_EQ(values.at("Sexo"), "Indefinido");
    EXPECT_EQ(values.at("Estado"), "—");
    EXPECT_EQ(values.at("Compra"), "—");
    EXPECT_EQ(values.at("Pais"), "Sem pais associados");
    EXPECT_EQ(values.at("Parceiro atual"), "Sem parceiro registado");
    EXPECT_EQ(values.at("Última atividade"), "—");
    EXPECT_EQ(values.at("Registo de nascimento"), "Sem registo direto da postura");
    // Without a name the title falls back on the id, while the status text simply ends after its
    // dash.
    EXPECT_EQ(record_window_title(record.bird), "Ficha da ave #3 • Sem anilha");
    EXPECT_EQ(record_status_text(record.bird), "Ficha aberta: ave #3 - ");
    EXPECT_EQ(summary_line(record),
              "Resumo: 0 parceiro(s) • 0 postura(s) • 0 filho(s) • última atividade —.");
}

TEST(BirdRecordTexts, AFullRecordNamesItsRelationsMoneyAndLatestActivity) {
    BirdRecord record = record_of(bird_named(12, "Kiwi", "PT-12", "F"));
    // Only a price for the purchase and only a date for the sale, to show that either half stands
    // alone without a separator.
    record.bird.purchase_price = 30;
    record.bird.sale_date = "2024-06-01";
    record.bird.birth_date = "2022-04-02";
    // The father is set and the mother is not, so only "Pai" may appear. His empty ring reads
    // "[sem anilha]".
    record.parents = ParentsRow{1, 12, 5, std::nullopt, "", "Rei", "", "", ""};
    record.current_partner = partner(40, 8, "", "PT-8", 1);
    record.birth_record = BirthRecord{};
    record.birth_record->clutch_id = 77;
    record.birth_record->pair_id = 9;
    record.birth_record->egg_no = 3;
    // The second row has no date and must not disturb the latest activity, which stays 2025-01-10.
    record.history = {history(40, 2, 9, 4, "2025-01-10"), history(41, 1, 3, 1, "")};
    record.partners = {partner(40, 8, "", "PT-8", 1), partner(41, 15, "Zé", "", 0)};
    record.children = {relative(20, "", "", ""), relative(21, "Bebé", "C-1", "2024-05-05")};

    const auto values = values_of(record);
    EXPECT_EQ(values.at("Sexo"), "Fêmea");
    EXPECT_EQ(values.at("Compra"), "€30.00");
    EXPECT_EQ(values.at("Venda"), "2024-06-01");
    EXPECT_EQ(values.at("Pais"), "Pai: Rei [sem anilha]");
    EXPECT_EQ(values.at("Parceiro atual"), "PT-8 • ativo");  // no name: the ring
    EXPECT_EQ(values.at("Registo de nascimento"), "Casal #9 • Postura #77 • Ovo 3");
    EXPECT_EQ(values.at("Última atividade"), "2025-01-10");
    EXPECT_EQ(summary_line(record),
              "Resumo: 2 parceiro(s) • 3 postura(s) • 2 filho(s) • última atividade 2025-01-10.");

    const RecordCounts counts = record_counts(record);
    // Summed over the history rows: 2 + 1 clutches and 4 + 1 born. The summary's "2 filho(s)" is a
    // different number, the count of the children listed in the record.
    EXPECT_EQ(counts.clutches, 3);
    EXPECT_EQ(counts.born, 5);

    record.parents->mother_bird_id = 6;
    record.parents->mother_name = "Rainha";
    record.parents->mother_ring = "M-6";
    record.bird.purchase_date = "2022-05-01";
    record.bird.sale_price = 80;
    // The texts are worked out afresh from the record, so they have to be asked for again after it
    // changes.
    const auto changed = values_of(record);
    EXPECT_EQ(changed.at("Pais"), "Pai: Rei [sem anilha] • Mãe: Rainha [M-6]");
    EXPECT_EQ(changed.at("Compra"), "€30.00 • 2022-05-01");
    EXPECT_EQ(changed.at("Venda"), "€80.00 • 2024-06-01");

    const auto children = relative_lines(record.children);
    // A child with no name, ring or date gets a placeholder for each, and its id still tells it
    // apart.
    EXPECT_EQ(children[0].text, "#20 • Sem nome [sem anilha] • sem data");
    EXPECT_EQ(children[1].text, "#21 • Bebé [C-1] • 2024-05-05");
    EXPECT_EQ(children[1].bird_id, 21);
    const auto partners = partner_lines(record.partners);
    EXPECT_EQ(partners[0].text, "Casal #40 • PT-8 • Ativo");
    EXPECT_EQ(partners[0].bird_id, 8);  // the partner, never the pair's id
    EXPECT_EQ(partners[1].text, "Casal #41 • Zé [sem anilha] • Histórico");
}

TEST(BirdRecordTexts, TheBadgeAndTheActionsFollowStatusSexAndActivePair) {
    struct Case {
        const char* status;
        const char* sex;
        bool paired;
        const char* badge;
        RecordActions actions;
    };
    // An active pair outweighs the status in the badge: a sold female in a pair reads "EM
    // REPRODUÇÃO". Her pair can be opened, but a new clutch, a sale and a death are not offered. A
    // bird of undetermined sex cannot be paired, yet can be sold or marked dead. "Retida" behaves
    // as active, and "sold" as "Vendida".
    const Case cases[] = {
        {"Ativa", "M", false, "ATIVA NO PLANTEL", {true, false, false, true, true}},
        {"Ativa", "U", false, "ATIVA NO PLANTEL", {false, false, false, true, true}},
        {"Ativa", "F", true, "EM REPRODUÇÃO", {false, true, true, true, true}},
        {"Vendida", "F", true, "EM REPRODUÇÃO", {false, true, false, false, false}},
        {"Vendida", "M", false, "VENDIDA", {false, false, false, false, false}},
        {"sold", "M", false, "VENDIDA", {false, false, false, false, false}},
        {"Falecida", "M", false, "FALECIDA", {false, false, false, false, false}},
        {"Transferida", "M", false, "TRANSFERIDA", {false, false, false, false, false}},
        {"Retida", "F", false, "ATIVA NO PLANTEL", {true, false, false, true, true}},
    };
    for (const auto& c : cases) {
        BirdRecord record = record_of(bird_named(1, "Ave", "R", c.sex));
        record.bird.status = c.status;
        if (c.paired) {
            record.current_partner = partner(3, 2, "Par", "", 1);
        }
        const std::string what = std::string(c.status) + " " + c.sex;
        EXPECT_EQ(record_badge(record).text, c.badge) << what;
        const RecordActions got = record_actions(record);
        EXPECT_EQ(got.create_pair, c.actions.create_pair) << what;
        EXPECT_EQ(got.open_pair, c.actions.open_pair) << what;
        EXPECT_EQ(got.new_clutch, c.actions.new_clutch) << what;
        EXPECT_EQ(got.mark_sale, c.actions.mark_sale) << what;
        EXPECT_EQ(got.mark_death, c.actions.mark_death) << what;
    }
    // An ended pair is no active pair.
    BirdRecord ended = record_of(bird_named(1, "Ave", "R", "M"));
    // The partner is still recorded, but its active flag is 0. That alone must decide, so creating
    // a pair is offered again.
    ended.current_partner = partner(3, 2, "Par", "", 0);
    EXPECT_FALSE(in_active_pair(ended));
    EXPECT_TRUE(record_actions(ended).create_pair);
}

TEST(BirdRecordTexts, HistoryRowsShowPeriodsAndAPlaceholderWithoutPairs) {
    // With no pairs there is still one row, filled out to eight cells like the others, so the
    // table says why it is empty.
    BirdRecord record = record_of(bird_named(1, "Ave"));
    EXPECT_EQ(history_rows(record),
              (std::vector<std::vector<std::string>>{
                  {"—", "Sem histórico reprodutivo", "", "", "", "", "", ""}}));
    // Only the start date is set, so the period stays open: "2024-01-01 → —". The row after it has
    // only an end date and reads "— → 2023-09-09".
    auto row = history(4, 2, 10, 6, "");
    row.partner_name = "Luna";
    row.start_date = "2024-01-01";
    row.is_active = 1;
    auto open_start = history(5, 0, 0, 0, "2023-02-02");
    open_start.end_date = "2023-09-09";
    record.history = {row, open_start, history(6, 0, 0, 0, "")};
    const auto rows = history_rows(record);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"4", "Luna [sem anilha]", "2024-01-01 → —", "Sim",
                                                 "2", "10", "6", "—"}));
    EXPECT_EQ(rows[1][2], "— → 2023-09-09");
    EXPECT_EQ(rows[1][3], "Não");
    // With neither date the period is a single dash, not two joined by an arrow.
    EXPECT_EQ(rows[2][2], "—");
}

}  // namespace
}  // namespace plumaris::birds
