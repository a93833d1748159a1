/*
 * Fills the input structs with the fields tests usually vary and leaves the rest at their
 * defaults. Nothing is checked or converted: dates and amounts stay text, so a test can also hand
 * a service a malformed value.
 */
#include "support/records.h"

namespace plumaris::testing {

BirdData bird_data(const std::string& name, const std::string& sex, const std::string& ring) {
    BirdData data;
    data.name = name;
    data.sex = sex;
    data.ring_number = ring;
    return data;
}

PairInput pair_input(std::int64_t male, std::int64_t female, const std::string& start,
                     const std::string& cage) {
    PairInput input;
    input.male_bird_id = male;
    input.female_bird_id = female;
    input.start_date = start;
    input.cage_no = cage;
    return input;
}

EntryInput entry(const std::string& date, const std::string& category, const std::string& amount,
                 const std::string& description) {
    EntryInput input;
    input.entry_date = date;
    input.category = category;
    input.amount = amount;
    input.description = description;
    return input;
}

}  // namespace plumaris::testing
