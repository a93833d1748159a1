#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The fields of a bird that a column of a breeder's file can fill, and the
// mapping of the file's columns to them, guessed from the header texts.
namespace plumaris::bird_import {

enum class BirdField {
    ring_number,
    name,
    sex,
    birth_date,
    mutation_visual,
    mutation_genetic,
    cage_no,
    origin,
    status,
    purchase_date,
    purchase_price,
    notes,
    father_ring,
    mother_ring,
    // The rest of what the program's own export of birds holds.
    species,
    sale_price,
    sale_date,
    cites_name,
};

// Every field, in the order above (the order of the mapping's choices).
const std::vector<BirdField>& all_fields();

// The field's name as the program writes it ("Anilha", "Nº gaiola", "Anilha do pai").
std::string field_label(BirdField field);

// One entry per column of the file: the field it fills, or none.
struct ColumnMapping {
    std::vector<std::optional<BirdField>> columns;

    // The column that fills the field, if one does (the first, should two).
    std::optional<std::size_t> column_of(BirdField field) const;
};

// The field a header text names, compared without regard to case, accents,
// punctuation and small words ("de", "do", "nº"…): the Portuguese and English
// names breeders and spreadsheets use, and the program's own column headings.
std::optional<BirdField> guess_field(const std::string& header);

// The field of each header; a field named by two columns goes to the first.
ColumnMapping guess_mapping(const std::vector<std::string>& header);

// Raises ValidationError when no column fills a field, or when two fill one.
void check_mapping(const ColumnMapping& mapping);

}  // namespace plumaris::bird_import
