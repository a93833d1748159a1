/*
 * Builds the BirdData text fields from a stored Bird. Both public builders start from one shared
 * copy of the common fields and then add the prices as text; they differ in the number format and
 * in whether the name is carried.
 */
#include "domain/birds/bird_payloads.h"

#include "domain/birds/bird_texts.h"
#include "store/models/vocabulary.h"

namespace plumaris::birds {

namespace {

// A missing price gives empty text, while a stored 0 is a value and still goes through the
// formatter.
std::string price_text(const std::optional<double>& price, std::string (*format)(double)) {
    return price ? format(*price) : std::string();
}

// The fields the form and the quick actions carry alike.
BirdData stored_fields(const Bird& bird) {
    BirdData data;
    data.ring_number = bird.ring_number;
    data.species = bird.species;
    data.mutation_visual = bird.mutation_visual;
    data.mutation_genetic = bird.mutation_genetic;
    // A blank sex or status gets the same default that bird_rules::read_fields gives blank input,
    // so neither builder passes on an empty one.
    data.sex = bird.sex.empty() ? "U" : bird.sex;
    data.birth_date = bird.birth_date;
    data.status = bird.status.empty() ? std::string(vocabulary::STATUS_ACTIVE) : bird.status;
    data.origin = bird.origin;
    data.purchase_date = bird.purchase_date;
    data.sale_date = bird.sale_date;
    data.notes = bird.notes;
    data.cage_no = bird.cage_no;
    data.cites_name = bird.cites_name;
    data.photo_original = bird.photo_original;
    data.photo_thumb = bird.photo_thumb;
    return data;
}

}  // namespace

BirdData quick_action_payload(const Bird& bird) {
    BirdData data = stored_fields(bird);
    data.name = bird.name;
    data.purchase_price = price_text(bird.purchase_price, plain_decimal);
    data.sale_price = price_text(bird.sale_price, plain_decimal);
    return data;
}

BirdData form_initial_values(const Bird& bird) {
    BirdData data = stored_fields(bird);
    data.purchase_price = price_text(bird.purchase_price, two_decimals);
    data.sale_price = price_text(bird.sale_price, two_decimals);
    return data;
}

}  // namespace plumaris::birds
