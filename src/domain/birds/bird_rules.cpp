/*
 * Turns typed bird data into a Bird, refuses what breaks the rules, and maps free status texts to
 * fixed codes. read_fields must run first: it cleans the texts and normalises the status and the
 * dates. check_dates_and_prices then works on that same Bird, relying on its normalised dates, and
 * fills in the prices from the raw data. Broken rules are reported by throwing, so the first one
 * found ends the work and the order of the checks decides which message appears. check_identified
 * stands apart and needs only the two texts.
 */
#include "domain/birds/bird_rules.h"

#include <array>
#include <charconv>
#include <string_view>
#include <system_error>
#include <vector>

#include "domain/finance/finance_amount.h"
#include "store/models/vocabulary.h"
#include "util/errors.h"
#include "util/validation.h"

namespace plumaris::bird_rules {

namespace {

using validation::ascii_lower;
using validation::clean_text;

using vocabulary::contains_any;

// One status code and the words or fragments that lead to it. They are compared with lower-cased
// input, so they must be written in lower case. The views do not own their text and must point at
// literals or other static data, because the tables live until the program ends.
struct StatusRule {
    std::string_view code;
    std::vector<std::string_view> words;
};

const std::array<StatusRule, 6>& exact_statuses() {
    // Built once, on the first call. Each entry must equal the whole status, so both gender forms
    // are listed: "vendida" and "vendido" lead to the same code.
    static const std::array<StatusRule, 6> rules = {{
        {vocabulary::STATUS_ACTIVE,
         {vocabulary::ACTIVE_WORDS.begin(), vocabulary::ACTIVE_WORDS.end()}},
        {vocabulary::STATUS_KEPT, {"retida", "retido", "kept"}},
        {vocabulary::STATUS_SOLD, {"vendida", "vendido", "sold"}},
        {vocabulary::STATUS_RESERVED, {"reservada", "reservado", "reserved"}},
        {vocabulary::STATUS_DEAD, {"falecida", "falecido", "morta", "morto", "dead"}},
        {vocabulary::STATUS_TRANSFERRED, {"transferida", "transferido", "transferred"}},
    }};
    return rules;
}

// Tried in this order when no exact word matched; the first match wins.
const std::array<StatusRule, 6>& fragment_statuses() {
    // The active fragments stand last, so a text that also matches another state takes that other
    // state.
    static const std::array<StatusRule, 6> rules = {{
        {vocabulary::STATUS_SOLD,
         {vocabulary::SOLD_FRAGMENTS.begin(), vocabulary::SOLD_FRAGMENTS.end()}},
        {vocabulary::STATUS_KEPT, {"retid", "kept"}},
        {vocabulary::STATUS_RESERVED, {"reserv"}},
        {vocabulary::STATUS_DEAD,
         {vocabulary::DEAD_FRAGMENTS.begin(), vocabulary::DEAD_FRAGMENTS.end()}},
        {vocabulary::STATUS_TRANSFERRED,
         {vocabulary::TRANSFERRED_FRAGMENTS.begin(), vocabulary::TRANSFERRED_FRAGMENTS.end()}},
        {vocabulary::STATUS_ACTIVE, {"ativ", "active"}},
    }};
    return rules;
}

// Expects text already in lower case; is_sold_status is the form for raw text.
bool is_sold(const std::string& lowered_status) {
    return contains_any(lowered_status, vocabulary::SOLD_FRAGMENTS);
}

// Zero counts as no amount, so typing 0 does not satisfy a rule that asks for a price, nor does it
// call for a date.
bool is_blank_amount(const std::optional<double>& price) {
    return !price || *price == 0.0;
}

// The free texts of a bird, with their labels, in the order of the form; the ring
// and the species have their own shorter limits.
struct TextField {
    // A pointer to member, which lets read_fields check the whole table in one loop through
    // data.*text.field.
    std::string BirdData::*field;
    const char* label;
    std::size_t max_length;
};

constexpr TextField TEXT_FIELDS[] = {
    {&BirdData::name, "O campo \"Nome\"", validation::SHORT_TEXT_MAX},
    {&BirdData::ring_number, "O campo \"Anilha\"", validation::SHORT_TEXT_MAX},
    {&BirdData::species, "O campo \"Espécie\"", validation::SHORT_TEXT_MAX},
    {&BirdData::mutation_visual, "O campo \"Mutação visual\"", validation::SHORT_TEXT_MAX},
    {&BirdData::mutation_genetic, "O campo \"Mutação genética\"", validation::SHORT_TEXT_MAX},
    {&BirdData::cage_no, "O campo \"Nº gaiola\"", validation::SHORT_TEXT_MAX},
    {&BirdData::cites_name, "O campo \"CITES\"", validation::SHORT_TEXT_MAX},
    {&BirdData::notes, "O campo \"Notas\"", validation::LONG_TEXT_MAX},
    {&BirdData::photo_original, "O campo \"Foto\"", validation::PATH_TEXT_MAX},
    {&BirdData::photo_thumb, "O campo \"Foto\"", validation::PATH_TEXT_MAX},
    {&BirdData::origin, "O campo \"Origem\"", validation::SHORT_TEXT_MAX},
    {&BirdData::status, "O campo \"Estado\"", validation::SHORT_TEXT_MAX},
};

void check_not_before_1900(const std::string& date, const char* message) {
    // The date must already be normalised, since the first four characters are taken as the year
    // and std::stoi throws on text that is not a number. An empty date passes; "1899-12-31" is
    // refused and "1900-01-01" accepted.
    if (!date.empty() && std::stoi(date.substr(0, 4)) < 1900) {
        throw ValidationError(message);
    }
}

}  // namespace

// Works from strict to loose: blank text becomes active, then a whole word is looked up, then a
// fragment. "Morto" is lowered to "morto" and matches the dead words exactly. Text that matches
// nothing is kept, cleaned but in its own case, so callers can receive a status outside the fixed
// codes.
std::string normalize_status(const std::string& status) {
    std::string text = clean_text(status);
    if (text.empty()) {
        return std::string(vocabulary::STATUS_ACTIVE);
    }
    const std::string lowered = ascii_lower(text);
    for (const auto& rule : exact_statuses()) {
        for (std::string_view word : rule.words) {
            if (lowered == word) {
                return std::string(rule.code);
            }
        }
    }
    for (const auto& rule : fragment_statuses()) {
        if (contains_any(lowered, rule.words)) {
            return std::string(rule.code);
        }
    }
    return text;
}

// Takes the status as typed or stored. Cleaning and lowering come first because the fragments are
// matched in lower case; the two tests below do the same with their own lists.
bool is_sold_status(const std::string& status) {
    return is_sold(ascii_lower(clean_text(status)));
}

bool is_archived_status(const std::string& status) {
    return contains_any(ascii_lower(clean_text(status)), vocabulary::ARCHIVED_FRAGMENTS);
}

bool status_ends_pairs(const std::string& status) {
    return contains_any(ascii_lower(clean_text(status)), vocabulary::PAIR_ENDING_FRAGMENTS);
}

std::optional<double> parse_price(const std::string& text, const std::string& invalid_message,
                                  const std::string& too_large_message) {
    return finance::read_typed_amount(text, finance::Exponent::refused,
                                      {invalid_message, too_large_message});
}

Bird read_fields(const BirdData& data) {
    Bird bird;
    const std::string sex = clean_text(data.sex);
    bird.sex = sex.empty() ? std::string("U") : sex;
    // The codes are case-sensitive: "m" is refused, while a blank sex has already become "U"
    // above.
    if (bird.sex != "F" && bird.sex != "M" && bird.sex != "U") {
        throw ValidationError("Sexo inválido.");
    }
    bird.ring_number = clean_text(data.ring_number);
    bird.species = clean_text(data.species);
    bird.origin = clean_text(data.origin);
    bird.status = normalize_status(data.status);
    // This runs before the table check so that an overlong ring gets its own message. A length of
    // 80 passes and 81 is refused.
    if (validation::utf8_length(bird.ring_number) > 80) {
        throw ValidationError("A anilha é demasiado longa.");
    }
    if (validation::utf8_length(bird.species) > 120) {
        throw ValidationError("A espécie é demasiado longa.");
    }
    for (const auto& text : TEXT_FIELDS) {
        // The check reads the raw text from data, not the cleaned copy in bird.
        validation::check_text(data.*text.field, text.label, text.max_length);
    }
    // Later checks compare these dates and cut the year out of them, so they depend on this
    // normalised form.
    bird.birth_date = validation::normalize_iso_date(data.birth_date);
    bird.purchase_date = validation::normalize_iso_date(data.purchase_date);
    bird.sale_date = validation::normalize_iso_date(data.sale_date);

    bird.name = clean_text(data.name);
    bird.mutation_visual = clean_text(data.mutation_visual);
    bird.mutation_genetic = clean_text(data.mutation_genetic);
    bird.notes = clean_text(data.notes);
    bird.cage_no = clean_text(data.cage_no);
    bird.cites_name = clean_text(data.cites_name);
    bird.photo_original = clean_text(data.photo_original);
    bird.photo_thumb = clean_text(data.photo_thumb);
    return bird;
}

// bird is both input and output: its dates, origin and status must come from read_fields, and its
// prices are set here. If a check after the parsing throws, the prices have already been written
// to it.
void check_dates_and_prices(Bird& bird, const BirdData& data, SaleData sale_data) {
    validation::ensure_date_order(bird.birth_date, bird.purchase_date, "data de nascimento",
                                  "data de compra");
    // Birth and sale are compared directly as well, so a missing purchase date cannot hide a sale
    // dated before the birth.
    validation::ensure_date_order(bird.birth_date, bird.sale_date, "data de nascimento",
                                  "data de venda");
    validation::ensure_date_order(bird.purchase_date, bird.sale_date, "data de compra",
                                  "data de venda");
    check_not_before_1900(bird.birth_date, "A data de nascimento parece inválida.");
    check_not_before_1900(bird.purchase_date, "A data de compra parece inválida.");
    check_not_before_1900(bird.sale_date, "A data de venda parece inválida.");

    const std::string bound = std::string(" não pode passar de ") + finance::MAX_AMOUNT_TEXT + ".";
    // Both prices are parsed before the rules below, which read them from bird and not from the
    // typed text.
    bird.purchase_price =
        parse_price(data.purchase_price, "Preço de compra inválido.", "O preço de compra" + bound);
    bird.sale_price =
        parse_price(data.sale_price, "Preço de venda inválido.", "O preço de venda" + bound);
    if (bird.purchase_price && *bird.purchase_price < 0) {
        throw ValidationError("O preço de compra não pode ser negativo.");
    }
    if (bird.sale_price && *bird.sale_price < 0) {
        throw ValidationError("O preço de venda não pode ser negativo.");
    }

    const std::string origin = ascii_lower(bird.origin);
    const std::string status = ascii_lower(bird.status);
    // Together with the next rule this makes a bought bird need both values: the origin asks for a
    // non-zero price, and that price asks for a date.
    if (contains_any(origin, vocabulary::BOUGHT_FRAGMENTS) &&
        is_blank_amount(bird.purchase_price)) {
        throw ValidationError("Se a origem for compra, indica um valor de compra.");
    }
    if (!is_blank_amount(bird.purchase_price) && bird.purchase_date.empty()) {
        throw ValidationError("Se existe preço de compra, indica também a data de compra.");
    }
    // Only a caller that passes SaleData::required makes a sold status demand a price and a date.
    const bool sold = is_sold(status) && sale_data == SaleData::required;
    if (sold && is_blank_amount(bird.sale_price)) {
        throw ValidationError("Se a ave estiver vendida, indica um valor de venda.");
    }
    if (sold && bird.sale_date.empty()) {
        throw ValidationError("Se a ave estiver vendida, indica também a data de venda.");
    }
    // This applies whatever the status or sale_data: a sale price of 30 without a date is refused
    // even for an active bird.
    if (!is_blank_amount(bird.sale_price) && bird.sale_date.empty()) {
        throw ValidationError("Se existe preço de venda, indica também a data de venda.");
    }
}

void check_identified(const std::string& ring_number, const std::string& species) {
    // Either text is enough, and one made only of spaces counts as missing.
    if (validation::trimmed(ring_number).empty() && validation::trimmed(species).empty()) {
        throw ValidationError("Indica pelo menos a anilha ou a espécie da ave.");
    }
}

}  // namespace plumaris::bird_rules
