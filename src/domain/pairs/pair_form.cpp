/*
 * Builds the labels of the pair form's bird choices, reads the id back from a label, and tidies
 * the typed values for a save. The first two have to agree on " - " as the separator.
 */
#include "domain/pairs/pair_form.h"

#include <charconv>

#include "domain/birds/bird_labels.h"
#include "util/validation.h"

namespace plumaris::pair_form {

std::string bird_choice_label(const Bird& bird, std::optional<std::int64_t> active_pair) {
    return (bird.id ? std::to_string(*bird.id) : std::string()) + " - " +
           labels::name_and_ring(bird.name, bird.ring_number, " (", ")") +
           (active_pair ? " • já no casal #" + std::to_string(*active_pair) : std::string());
}

std::optional<std::int64_t> choice_id(const std::string& label) {
    const std::size_t separator = label.find(" - ");
    // Without a separator the whole label is the head. "12 - Azul - II" gives 12, as the first
    // separator counts.
    const std::string head = label.substr(0, separator);
    std::int64_t id = 0;
    const char* begin = head.data();
    const char* end = head.data() + head.size();
    auto [stop, error] = std::from_chars(begin, end, id);
    // The label of a bird without an id has nothing before the separator, and so gives no id.
    if (head.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return id;
}

PairInput validate(const PairInput& typed) {
    PairInput checked = typed;
    checked.start_date = validation::normalize_iso_date(typed.start_date);
    checked.end_date = validation::normalize_iso_date(typed.end_date);
    // Compares the normalised dates, not the typed ones.
    validation::ensure_date_order(checked.start_date, checked.end_date, "data de início",
                                  "data de fim");
    checked.cage_no = validation::clean_text(typed.cage_no);
    checked.notes = validation::clean_text(typed.notes);
    return checked;
}

}  // namespace plumaris::pair_form
