/*
 * Carries the entry logic that expenses and revenues share, driven by a rule set that supplies
 * categories, messages and field pointers. A typed entry goes through fill_from_input, which sets
 * the species and reads the amount, and then through validated, inside the unit of work that
 * stores it. An entry mirrored from a bird is built by mirrored and stored without passing through
 * validated. Writes emit their event once the storing call has returned, so an exception on the
 * way leaves listeners unnotified.
 */
#include "domain/finance/finance_service.h"

#include <algorithm>
#include <array>

#include "domain/finance/expense_service.h"
#include "domain/finance/finance_amount.h"
#include "domain/finance/revenue_service.h"
#include "store/database.h"
#include "store/event_bus.h"
#include "util/clock.h"
#include "util/errors.h"
#include "util/validation.h"

namespace plumaris {

namespace {

constexpr const char* NO_COLLECTION = "Nenhuma espécie ativa selecionada.";
constexpr const char* CATEGORY_REQUIRED = "A categoria é obrigatória.";
constexpr const char* CATEGORY_INVALID = "Categoria inválida.";
constexpr const char* AMOUNT_NOT_POSITIVE = "O valor deve ser superior a zero.";
constexpr const char* GENERATED_NOTES = "Gerada automaticamente a partir da ficha da ave.";

// Matches fragments anywhere in the lower-cased text, inside longer words too. Only the text is
// folded, so a fragment with a capital letter would never match.
template <std::size_t N>
bool mentions_any(const std::string& text, const std::array<std::string_view, N>& words) {
    const std::string folded = validation::ascii_lower(validation::clean_text(text));
    return std::any_of(words.begin(), words.end(), [&](std::string_view word) {
        return folded.find(word) != std::string::npos;
    });
}

// The first of the bird's dates that is not blank, else today.
template <std::size_t N>
std::string first_date(const Bird& bird, const std::array<std::string Bird::*, N>& fields) {
    // The order of the array is the order of preference. Each field is cleaned before the test,
    // and the cleaned text is what goes back.
    for (auto field : fields) {
        std::string date = validation::clean_text(bird.*field);
        if (!date.empty()) {
            return date;
        }
    }
    return clock::today_iso();
}

// "{prefix}{name}", then " [{ring}]" when the bird has a ring.
std::string bird_description(const char* prefix, const Bird& bird) {
    std::string description = prefix + bird.name;
    const std::string ring = validation::clean_text(bird.ring_number);
    if (!ring.empty()) {
        description += " [" + ring + "]";
    }
    return description;
}

// Takes the first four characters of the date: "2025-03-09" gives 2025.
int current_year() {
    return std::stoi(clock::today_iso().substr(0, 4));
}

}  // namespace

template <class Rules>
std::vector<std::string> FinanceService<Rules>::categories() {
    return {Rules::CATEGORIES.begin(), Rules::CATEGORIES.end()};
}

template <class Rules>
std::vector<int> FinanceService<Rules>::list_years() const {
    const int year = current_year();
    std::vector<int> years;
    // In 2025 this gives 2022 to 2027, already ascending and without repeats.
    for (int offset = -3; offset <= 2; ++offset) {
        years.push_back(year + offset);
    }
    const auto collection = current_collection_ ? current_collection_() : std::nullopt;
    // An unset provider, an absent id and an id of 0 all count as no current species; the range
    // then stands alone instead of an error being raised.
    if (collection.value_or(0) != 0) {
        for (int dated : repository_.dated_years(*collection)) {
            years.push_back(dated);
        }
        // unique only drops neighbours that are equal, so the sort has to come first. A dated year
        // inside the range would otherwise show twice.
        std::sort(years.begin(), years.end());
        years.erase(std::unique(years.begin(), years.end()), years.end());
    }
    return years;
}

template <class Rules>
auto FinanceService<Rules>::get_summary(int year) -> Summary {
    return repository_.yearly_summary(require_collection(), year);
}

template <class Rules>
std::vector<BirdTotalRow> FinanceService<Rules>::list_by_bird(int year) {
    return repository_.totals_by_bird(require_collection(), year);
}

template <class Rules>
auto FinanceService<Rules>::list_entries(int year) -> std::vector<Movement> {
    return repository_.list_by_year(require_collection(), year);
}

template <class Rules>
auto FinanceService<Rules>::create_entry(const EntryInput& input) -> Record {
    // Runs before the unit of work starts, so a missing species or an unreadable amount is refused
    // before the database is involved.
    Record entry = fill_from_input(Record{}, input);
    // The check runs inside the same unit of work as the write because it looks for duplicates in
    // the repository. The entry is moved from here and must not be used afterwards.
    Record stored = repository_.database().unit_of_work(
        [&] { return repository_.create(validated(std::move(entry))); });
    bus_.emit(Rules::EVENT);
    return stored;
}

template <class Rules>
auto FinanceService<Rules>::update_entry(std::int64_t entry_id, const EntryInput& input) -> Record {
    auto existing = repository_.get_by_id(entry_id);
    if (!existing) {
        throw NotFoundError(Rules::NOT_FOUND);
    }
    // Starts from the stored record so that its id reaches both the duplicate check and the
    // update.
    Record entry = fill_from_input(std::move(*existing), input);
    auto stored = repository_.database().unit_of_work(
        [&] { return repository_.update(validated(std::move(entry))); });
    // The first look-up ran outside this unit of work, so finding the entry there does not settle
    // that the update did; an empty result is reported the same way.
    if (!stored) {
        throw NotFoundError(Rules::NOT_FOUND);
    }
    bus_.emit(Rules::EVENT);
    return *stored;
}

template <class Rules>
void FinanceService<Rules>::delete_entry(std::int64_t entry_id) {
    // Nothing is looked up first, and the event follows whenever remove returns normally.
    repository_.remove(entry_id);
    bus_.emit(Rules::EVENT);
}

template <class Rules>
auto FinanceService<Rules>::get_entry(std::int64_t entry_id) -> std::optional<Record> {
    return repository_.get_by_id(entry_id);
}

// Finds the bird's entry by source type and bird id, then takes one of three ways: a qualifying
// bird has its entry rewritten or created, one that no longer qualifies loses it, and one that
// neither qualifies nor has an entry changes nothing and emits nothing.
template <class Rules>
void FinanceService<Rules>::sync_with_bird(const Bird& bird) {
    if (!bird.id) {
        return;  // only a stored bird can be mirrored
    }
    const bool changed = repository_.database().unit_of_work([&] {
        auto existing = repository_.get_by_source(Rules::SOURCE_TYPE, *bird.id);
        // An absent price becomes 0 and so fails the test below, which lets mirrored read the
        // price without checking it.
        const double price = (bird.*Rules::BIRD_PRICE).value_or(0.0);
        if (mentions_any(bird.*Rules::BIRD_FLAG, Rules::BIRD_FLAG_WORDS) && price > 0) {
            // Building on the existing entry keeps its id, which then decides between update and
            // create.
            Record entry = mirrored(existing.value_or(Record{}), bird);
            if (entry.id) {
                repository_.update(entry);
            } else {
                repository_.create(entry);
            }
            return true;
        }
        if (existing) {
            repository_.remove(*existing->id);
            return true;
        }
        return false;
    });
    if (changed) {
        bus_.emit(Rules::EVENT);
    }
}

// Makes no look-up by source, unlike sync_with_bird: a bird that already has an entry would get a
// second one. The conditions for qualifying are the same in both and must change together.
template <class Rules>
std::size_t FinanceService<Rules>::mirror_new_birds(const std::vector<Bird>& birds) {
    const std::size_t written = repository_.database().unit_of_work([&] {
        std::size_t count = 0;
        for (const Bird& bird : birds) {
            if (bird.id && mentions_any(bird.*Rules::BIRD_FLAG, Rules::BIRD_FLAG_WORDS) &&
                (bird.*Rules::BIRD_PRICE).value_or(0.0) > 0) {
                repository_.create(mirrored(Record{}, bird));
                ++count;
            }
        }
        return count;
    });
    if (written > 0) {
        bus_.emit(Rules::EVENT);
    }
    return written;
}

// Turns "no species" into a ValidationError, so callers can use the id without testing it.
template <class Rules>
std::int64_t FinanceService<Rules>::require_collection() const {
    const auto collection_id = current_collection_ ? current_collection_() : std::nullopt;
    if (!collection_id || *collection_id == 0) {
        throw ValidationError(NO_COLLECTION);
    }
    return *collection_id;
}

// Everything but the stored id, source and creation time comes from the input;
// an entry saved while another species is current moves to that species.
template <class Rules>
auto FinanceService<Rules>::fill_from_input(Record entry, const EntryInput& input) const -> Record {
    entry.collection_id = require_collection();
    // Any character in entry_date makes it win over the fall-back field, as the test is on the
    // text before cleaning.
    const std::string& date =
        input.entry_date.empty() ? input.*Rules::INPUT_DATE : input.entry_date;
    entry.*Rules::Table::DATE = validation::clean_text(date);
    entry.category = validation::clean_text(input.category);
    entry.description = validation::clean_text(input.description);
    entry.notes = validation::clean_text(input.notes);
    // These two checks look at the text as typed, not at the cleaned copies stored above.
    validation::check_text(input.description, "O campo \"Descrição\"", validation::LONG_TEXT_MAX);
    validation::check_text(input.notes, "O campo \"Notas\"", validation::LONG_TEXT_MAX);
    entry.amount = finance::read_amount(input.amount);
    // A bird id of 0 means no bird and is stored as absent, like a missing one.
    entry.related_bird_id = input.related_bird_id.value_or(0) != 0 ? input.related_bird_id
                                                                   : std::optional<std::int64_t>();
    return entry;
}

// Needs collection_id to be set, which fill_from_input does. The duplicate look-up comes last, so
// it only runs for an entry whose own fields are acceptable.
template <class Rules>
auto FinanceService<Rules>::validated(Record entry) -> Record {
    // A reference into the entry: the date returned by require_iso_date is both the one stored and
    // the one compared for duplicates.
    auto& date = entry.*Rules::Table::DATE;
    date = validation::require_iso_date(date, Rules::DATE_LABEL);
    if (entry.category.empty()) {
        throw ValidationError(CATEGORY_REQUIRED);
    }
    if (std::find(Rules::CATEGORIES.begin(), Rules::CATEGORIES.end(), entry.category) ==
        Rules::CATEGORIES.end()) {
        throw ValidationError(CATEGORY_INVALID);
    }
    // Written as a negation so that NaN is refused along with zero and negative amounts; "amount
    // <= 0" would let NaN through.
    if (!(entry.amount > 0)) {
        throw ValidationError(AMOUNT_NOT_POSITIVE);
    }
    // The entry's own id goes along, so that an entry being edited can be told apart from the
    // others; it is absent for a new one.
    if (repository_.find_potential_duplicate(*entry.collection_id, date, entry.category,
                                             entry.description, entry.amount, entry.related_bird_id,
                                             entry.id)) {
        throw ValidationError(Rules::DUPLICATE);
    }
    return entry;
}

// The fields the bird dictates, rewritten at each of its saves.
template <class Rules>
auto FinanceService<Rules>::mirrored(Record entry, const Bird& bird) const -> Record {
    entry.source_type = Rules::SOURCE_TYPE;
    entry.source_id = bird.id;
    // The species is the bird's own, not the current one, so mirroring also works when no species
    // is selected.
    entry.collection_id = bird.collection_id;
    entry.*Rules::Table::DATE = first_date(bird, Rules::BIRD_DATES);
    entry.category = Rules::Table::SPECIAL_CATEGORY;
    entry.description = bird_description(Rules::DESCRIPTION_PREFIX, bird);
    // Read without a test: both callers have already required a price above zero.
    entry.amount = *(bird.*Rules::BIRD_PRICE);
    entry.related_bird_id = bird.id;
    // Replaces whatever notes the entry had, so a note typed into a mirrored entry lasts only
    // until the next sync that rewrites it.
    entry.notes = GENERATED_NOTES;
    return entry;
}

// The template's bodies are in this source file, so other sources can link only to the versions
// instantiated here; a further rule set needs its own line.
template class FinanceService<ExpenseRules>;
template class FinanceService<RevenueRules>;

}  // namespace plumaris
