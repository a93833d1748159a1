/*
 * Pins how the column headers of an imported file are matched to the fields of a bird. A header is
 * guessed alone first, then a whole header row becomes a mapping in which a field belongs to one
 * column, and that mapping is checked before use. The last test ties the labels shown to the user
 * to the guesser, so a label used as a header leads back to its own field.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "domain/import/bird_fields.h"
#include "support/message_of.h"
#include "util/errors.h"

namespace plumaris::bird_import {
namespace {

using plumaris::testing::message_of;
using F = BirdField;

// Case, accents, punctuation, linking words and text in brackets make no difference: "MAE" is read
// as "Mãe", and "N.º da anilha" as "Anilha". The more specific meaning wins, so "Anilha do pai" is
// the father's ring and not the bird's. A bare "Preço" goes to the purchase, but a bare "Data"
// fits several dates and is left open.
TEST(BirdFields, HeadersNameTheirFields) {
    struct Case {
        std::string header;
        std::optional<BirdField> field;
    };
    const Case cases[] = {
        {"Anilha", F::ring_number},
        {"ANILHA", F::ring_number},
        {"Nº Anilha", F::ring_number},
        {"N.º da anilha", F::ring_number},
        {"Número de anilha", F::ring_number},
        {"Ring number", F::ring_number},
        {"Ring No.", F::ring_number},
        {"Anel", F::ring_number},
        {"Nome da ave", F::name},
        {"name", F::name},
        {"Sexo", F::sex},
        {"Gender", F::sex},
        {"Nascimento", F::birth_date},
        {"Data de Nascimento", F::birth_date},
        {"data nascimento", F::birth_date},
        {"Data de nascimento (dia/mês/ano)", F::birth_date},
        {"Date of birth", F::birth_date},
        {"Eclosão", F::birth_date},
        {"Mutação", F::mutation_visual},
        {"Mutacao visual", F::mutation_visual},
        {"Cor", F::mutation_visual},
        {"Colour", F::mutation_visual},
        {"Mutação genética", F::mutation_genetic},
        {"Portador de", F::mutation_genetic},
        {"Split", F::mutation_genetic},
        {"Nº gaiola", F::cage_no},
        {"Gaiola", F::cage_no},
        {"Cage", F::cage_no},
        {"Origem", F::origin},
        {"Proveniência", F::origin},
        {"Estado", F::status},
        {"Situação", F::status},
        {"Data de compra", F::purchase_date},
        {"Purchase date", F::purchase_date},
        {"Preço de compra (€)", F::purchase_price},
        {"Preço", F::purchase_price},
        {"Custo", F::purchase_price},
        {"Observações", F::notes},
        {"OBS.", F::notes},
        {"Notes", F::notes},
        {"Pai", F::father_ring},
        {"Anilha do pai", F::father_ring},
        {"Anilha pai", F::father_ring},
        {"Father ring", F::father_ring},
        {"Sire", F::father_ring},
        {"Mãe", F::mother_ring},
        {"Anilha da mãe", F::mother_ring},
        {"MAE", F::mother_ring},
        {"Dam", F::mother_ring},
        {"Espécie", F::species},
        {"Nome científico", F::species},
        {"Preço venda", F::sale_price},
        {"Data de venda", F::sale_date},
        {"CITES", F::cites_name},
        // Nothing is guessed where nothing, or two fields alike, are named.
        {"ID", std::nullopt},
        {"", std::nullopt},
        {"Data", std::nullopt},
        {"Nº", std::nullopt},
        {"Nome do pai", std::nullopt},
        {"Anilha pai/mãe", std::nullopt},
        {"Criador", std::nullopt},
    };
    for (const auto& c : cases) {
        // The field is compared as an optional, so a header that should stay unmatched fails the
        // test if it gets any field at all.
        EXPECT_EQ(guess_field(c.header), c.field) << c.header;
    }
}

TEST(BirdFields, AMappingGivesAFieldToOneColumn) {
    // "Anel" also names the ring and "Notas" the notes, but earlier columns already hold those
    // fields, so both later columns stay unassigned. "ID" matches nothing and keeps its empty
    // place, which holds the other columns at their positions.
    const ColumnMapping mapping =
        guess_mapping({"Anilha", "ID", "Anel", "Pai", "Mãe", "Observações", "Notas"});
    EXPECT_EQ(mapping.columns, (std::vector<std::optional<BirdField>>{
                                   F::ring_number, std::nullopt, std::nullopt, F::father_ring,
                                   F::mother_ring, F::notes, std::nullopt}));
    // Columns are counted from zero, and a field that no column holds gives an empty optional, not
    // an index.
    EXPECT_EQ(mapping.column_of(F::mother_ring), 4u);
    EXPECT_EQ(mapping.column_of(F::sex), std::nullopt);
    // An empty message means that nothing was thrown, so this mapping is accepted.
    EXPECT_EQ(message_of([&] { check_mapping(mapping); }), "");

    // Guessing does not give a field twice, so the duplicate is set by hand on the "Anel" column,
    // as a user's own choice could do.
    ColumnMapping twice = mapping;
    twice.columns[2] = F::ring_number;
    EXPECT_EQ(message_of([&] { check_mapping(twice); }),
              "O campo \"Anilha\" está associado a mais de uma coluna.");
    // Neither header is known, so the mapping has two empty columns and is refused as a whole.
    EXPECT_EQ(message_of([] {
                  check_mapping(guess_mapping({"ID", "Criador"}));
              }),
              "Nenhuma coluna está associada a um campo da ave.");
}

TEST(BirdFields, EveryFieldHasItsName) {
    std::vector<std::string> labels;
    for (BirdField field : all_fields()) {
        labels.push_back(field_label(field));
    }
    // The order is checked along with the wording, so a new field needs its label here at the
    // place where all_fields() lists it.
    EXPECT_EQ(labels, (std::vector<std::string>{"Anilha", "Nome", "Sexo", "Nascimento",
                                                "Mutação visual", "Mutação genética", "Nº gaiola",
                                                "Origem", "Estado", "Data compra", "Preço compra",
                                                "Notas", "Anilha do pai", "Anilha da mãe",
                                                "Espécie", "Preço venda", "Data venda", "CITES"}));
    // Each name, as a header, is read back as its field.
    for (BirdField field : all_fields()) {
        // Short labels must work too: "Data compra" lacks the "de" of the usual header and still
        // has to give the purchase date.
        EXPECT_EQ(guess_field(field_label(field)), field) << field_label(field);
    }
}

}  // namespace
}  // namespace plumaris::bird_import
