/*
 * Guesses which bird field each column of an imported table holds, from the words of its header,
 * and checks a mapping before it is used. One table gives each field its label and its accepted
 * names, and the list of fields, the labels and the guesses are all drawn from it. Headers are
 * reduced to folded words without the small ones, then compared with the names, first as a whole
 * and then by the words they contain. A mapping has one entry per column, empty where no field is
 * assigned.
 */
#include "domain/import/bird_fields.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

#include "domain/import/text_key.h"
#include "util/errors.h"

namespace plumaris::bird_import {

namespace {

// The names are views of string literals, which last for the whole program, so the table can hold
// them without copies.
struct FieldNames {
    BirdField field;
    const char* label;
    // Header keys (words_key) that name the field.
    std::vector<std::string_view> synonyms;
};

// Names must be written as key_words leaves a header: lower case, without accents or small words,
// with single blanks. A name written "data de nascimento" could not match, since headers lose the
// "de". The order of the entries is also the order all_fields gives.
const std::vector<FieldNames>& field_names() {
    static const std::vector<FieldNames> names = {
        {BirdField::ring_number,
         "Anilha",
         {"anilha", "anel", "anilha oficial", "codigo anilha", "ring", "band", "leg ring"}},
        {BirdField::name, "Nome", {"nome", "designacao", "name"}},
        {BirdField::sex, "Sexo", {"sexo", "genero", "sex", "gender"}},
        {BirdField::birth_date,
         "Nascimento",
         {"nascimento", "data nascimento", "nasc", "data nasc", "nascida em", "nascido em",
          "eclosao", "data eclosao", "birth", "birth date", "date birth", "birthdate", "dob",
          "hatch date", "hatched", "born"}},
        {BirdField::mutation_visual,
         "Mutação visual",
         {"mutacao visual", "mutacao", "mutacoes", "mutacao fenotipica", "fenotipo", "cor",
          "variedade", "visual", "mutation", "visual mutation", "phenotype", "colour", "color"}},
        {BirdField::mutation_genetic,
         "Mutação genética",
         {"mutacao genetica", "genetica", "genotipo", "portador", "portadora", "portador para",
          "split", "splits", "split para", "genetic mutation", "genetics", "genotype", "carrier"}},
        {BirdField::cage_no, "Nº gaiola", {"gaiola", "jaula", "cage"}},
        {BirdField::origin,
         "Origem",
         {"origem", "proveniencia", "procedencia", "origin", "source"}},
        {BirdField::status, "Estado", {"estado", "situacao", "status", "state"}},
        {BirdField::purchase_date,
         "Data compra",
         {"data compra", "compra data", "comprada em", "comprado em", "data aquisicao",
          "purchase date", "date purchased", "date bought", "bought"}},
        {BirdField::purchase_price,
         "Preço compra",
         {"preco compra", "valor compra", "custo", "custo compra", "preco aquisicao", "preco",
          "valor", "purchase price", "price", "cost"}},
        {BirdField::notes,
         "Notas",
         {"notas", "nota", "observacoes", "observacao", "obs", "comentarios", "comentario", "notes",
          "note", "remarks", "comments", "comment"}},
        {BirdField::father_ring,
         "Anilha do pai",
         {"pai", "anilha pai", "pai anilha", "anel pai", "progenitor", "progenitor macho", "father",
          "father ring", "sire", "sire ring"}},
        {BirdField::mother_ring,
         "Anilha da mãe",
         {"mae", "anilha mae", "mae anilha", "anel mae", "progenitora", "progenitor femea",
          "mother", "mother ring", "dam", "dam ring"}},
        {BirdField::species,
         "Espécie",
         {"especie", "nome cientifico", "species", "scientific name"}},
        {BirdField::sale_price,
         "Preço venda",
         {"preco venda", "valor venda", "sale price", "selling price"}},
        {BirdField::sale_date,
         "Data venda",
         {"data venda", "vendida em", "vendido em", "sale date", "date sold", "sold"}},
        {BirdField::cites_name, "CITES", {"cites", "nome cites", "cites name"}},
    };
    return names;
}

// Words that say nothing of the field: articles, "of", the many ways of
// writing "number", and the bird itself.
bool is_small_word(std::string_view word) {
    // A word added here disappears from headers before they are compared, so it must not occur in
    // any name of the table above.
    static const std::set<std::string_view> small = {
        "de", "do",  "da",  "dos",    "das",    "of", "the", "n",    "no",
        "nr", "nro", "num", "numero", "number", "o",  "ave", "aves", "bird"};
    return small.count(word) != 0;
}

// May return nothing: "Numero da ave" consists of small words only, and guess_field then makes no
// guess.
std::vector<std::string> key_words(std::string_view text) {
    std::vector<std::string> words = folded_words(text);
    std::erase_if(words, [](const std::string& w) { return is_small_word(w); });
    return words;
}

std::string joined(const std::vector<std::string>& words) {
    std::string key;
    for (const auto& word : words) {
        key += (key.empty() ? "" : " ") + word;
    }
    return key;
}

// Clamping npos to the key's size yields the last word, and the next start then lies past the end
// and stops the loop. Empty pieces are not dropped, so keys need single blanks.
std::vector<std::string> split_key(std::string_view key) {
    std::vector<std::string> words;
    for (std::size_t at = 0; at <= key.size();) {
        const std::size_t blank = std::min(key.find(' ', at), key.size());
        words.emplace_back(key.substr(at, blank - at));
        at = blank + 1;
    }
    return words;
}

// The order of the words does not matter and further words are allowed, but each wanted word must
// be there whole.
bool holds_all(const std::vector<std::string>& words, const std::vector<std::string>& wanted) {
    return std::all_of(wanted.begin(), wanted.end(), [&](const std::string& w) {
        return std::find(words.begin(), words.end(), w) != words.end();
    });
}

}  // namespace

// Built once, on the first call, from the same table as the labels, so a field added there appears
// here too.
const std::vector<BirdField>& all_fields() {
    static const std::vector<BirdField> fields = [] {
        std::vector<BirdField> out;
        for (const auto& names : field_names()) {
            out.push_back(names.field);
        }
        return out;
    }();
    return fields;
}

std::string field_label(BirdField field) {
    for (const auto& names : field_names()) {
        if (names.field == field) {
            return names.label;
        }
    }
    return {};
}

// The index is that of the column in the header. Columns without a field are empty and so equal no
// field; if a field occurs twice, the first column is returned.
std::optional<std::size_t> ColumnMapping::column_of(BirdField field) const {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] == field) {
            return i;
        }
    }
    return std::nullopt;
}

// Two passes: a header equal to a name settles the matter at once, and only otherwise are its
// words searched for names.
std::optional<BirdField> guess_field(const std::string& header) {
    const std::vector<std::string> words = key_words(header);
    if (words.empty()) {
        return std::nullopt;
    }
    const std::string key = joined(words);
    // The exact pass has to come first. "Anilha do pai" becomes "anilha pai" and is the father's
    // ring at once, although it also contains "anilha", a name of the bird's own ring.
    for (const auto& names : field_names()) {
        for (std::string_view synonym : names.synonyms) {
            if (key == synonym) {
                return names.field;
            }
        }
    }
    // A header that says more ("Data de nascimento (dia/mês/ano)"): the field of
    // the longest name all of whose words it holds, unless two fields tie.
    std::optional<BirdField> best;
    std::size_t best_length = 0;
    bool tie = false;
    for (const auto& names : field_names()) {
        for (std::string_view synonym : names.synonyms) {
            const std::vector<std::string> wanted = split_key(synonym);
            // Names as long as the best so far are still examined, because they can reveal a tie.
            if (wanted.size() < best_length || !holds_all(words, wanted)) {
                continue;
            }
            if (wanted.size() > best_length) {
                best = names.field;
                best_length = wanted.size();
                // A longer name overrules an earlier tie. In "Anilha nome cientifico", "anilha"
                // and "nome" tie at one word, then "nome cientifico" wins with two and the species
                // is chosen.
                tie = false;
            } else if (best != names.field) {
                // Two names of the same field are no tie. "Anilha e sexo" holds one single-word
                // name of each of two fields, so no guess is made.
                tie = true;
            }
        }
    }
    return tie ? std::nullopt : best;
}

ColumnMapping guess_mapping(const std::vector<std::string>& header) {
    ColumnMapping mapping;
    std::set<BirdField> taken;
    for (const auto& text : header) {
        std::optional<BirdField> field = guess_field(text);
        // The first column to claim a field keeps it; a later one, such as "Ring" after "Anilha",
        // is left unassigned. A guessed mapping therefore never fails the duplicate test of
        // check_mapping.
        if (field && !taken.insert(*field).second) {
            field.reset();
        }
        // An entry is added even when there is no field, so that positions in the mapping stay
        // those of the header, as column_of expects.
        mapping.columns.push_back(field);
    }
    return mapping;
}

// Columns without a field are ignored, however many there are; what is refused is one field on two
// columns, where it would be unclear which value counts.
void check_mapping(const ColumnMapping& mapping) {
    std::set<BirdField> seen;
    for (const auto& field : mapping.columns) {
        if (field && !seen.insert(*field).second) {
            throw ValidationError("O campo \"" + field_label(*field) +
                                  "\" está associado a mais de uma coluna.");
        }
    }
    // Covers both a mapping without columns and one with every column unassigned. No particular
    // field is required: a single assigned column is enough.
    if (seen.empty()) {
        throw ValidationError("Nenhuma coluna está associada a um campo da ave.");
    }
}

}  // namespace plumaris::bird_import
