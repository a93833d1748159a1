/*
 * Keeps the rules for storing pairs: two different birds of the right sex from the current
 * collection, neither of them already in another active pair. Creating and editing pass through
 * validate before a unit of work opens; inside it the pair is written, its birds take its cage
 * number and the change events are emitted. Changing a bird of an active pair ends that pair and
 * stores a successor. An ended pair stays as history until an edit or reactivate_pair makes it
 * active again, and both first check that its birds are still in stock.
 */
#include "domain/pairs/pair_service.h"

#include "domain/birds/bird_rules.h"
#include "domain/collections/current_collection.h"
#include "store/database.h"
#include "store/event_bus.h"
#include "store/repositories/bird_repository.h"
#include "store/repositories/pair_repository.h"
#include "util/clock.h"
#include "util/errors.h"
#include "util/validation.h"

namespace plumaris {

namespace {

using validation::clean_text;

constexpr const char* PAIR_NOT_FOUND = "Casal não encontrado.";
constexpr const char* PAIR_IN_USE =
    "Não é possível remover este casal: ainda tem posturas registadas. Remove primeiro as "
    "posturas deste casal, ou termina o casal para o passar ao histórico.";

bool wants_active(const PairInput& input) {
    return !input.is_active || *input.is_active != 0;
}

// The bird as a message names it: its name, else its ring, else its number.
std::string bird_label(const Bird& bird) {
    const std::string name = clean_text(bird.name);
    if (!name.empty()) {
        return "\"" + name + "\"";
    }
    const std::string ring = clean_text(bird.ring_number);
    return ring.empty() ? "#" + std::to_string(bird.id.value_or(0)) : "com anilha " + ring;
}

// The pair's free texts, refused before anything is read or written.
void check_texts(const PairInput& input) {
    validation::check_text(input.cage_no, "O campo \"Nº gaiola\"", validation::SHORT_TEXT_MAX);
    validation::check_text(input.notes, "O campo \"Notas\"", validation::LONG_TEXT_MAX);
}

// Gives today for a date that clean_text leaves empty, so an ended pair or a successor is not
// stored without one.
std::string trimmed_or_today(const std::string& date) {
    std::string text = clean_text(date);
    return text.empty() ? clock::today_iso() : text;
}

}  // namespace

PairService::PairService(PairRepository& pairs, BirdRepository& birds, EventBus& bus,
                         CollectionProvider context_getter)
    : pairs_(pairs), birds_(birds), bus_(bus), context_getter_(std::move(context_getter)) {}

// Asked anew at each call and not kept, so a change of collection takes effect at once.
std::int64_t PairService::current_species() const {
    return require_current_species(context_getter_);
}

std::vector<Pair> PairService::list_pairs(const std::string& query) {
    return pairs_.search(current_species(), query);
}

std::optional<Pair> PairService::get_pair(std::int64_t pair_id) {
    return pairs_.get_by_id(pair_id);
}

// For the methods that cannot go on without the pair: its absence is an error here, where get_pair
// just returns nothing.
Pair PairService::load(std::int64_t pair_id) {
    auto pair = pairs_.get_by_id(pair_id);
    if (!pair) {
        throw NotFoundError(PAIR_NOT_FOUND);
    }
    return *pair;
}

// Throws at the first rule broken, writes nothing, and returns the ids and normalised dates to
// store. Checks on the input alone come before those that read the database. pair_id is the pair
// being edited, which the searches leave out so that it does not clash with itself; a new pair has
// none.
PairService::Validated PairService::validate(const PairInput& input,
                                             std::optional<std::int64_t> pair_id) {
    Validated v;
    v.male_id = input.male_bird_id.value_or(0);
    v.female_id = input.female_bird_id.value_or(0);
    if (v.male_id == 0 || v.female_id == 0) {
        throw ValidationError("Seleciona macho e fêmea.");
    }
    if (v.male_id == v.female_id) {
        throw ValidationError("O macho e a fêmea não podem ser a mesma ave.");
    }
    v.start_date = validation::normalize_iso_date(input.start_date);
    v.end_date = validation::normalize_iso_date(input.end_date);
    validation::ensure_date_order(v.start_date, v.end_date, "data de início", "data de fim");
    check_texts(input);

    auto male = birds_.get_by_id(v.male_id);
    auto female = birds_.get_by_id(v.female_id);
    v.collection_id = current_species();
    // The collection is compared as well, because a lookup by id also finds a bird of another
    // collection.
    if (!male || male->sex != "M" || male->collection_id != v.collection_id) {
        throw ValidationError("A ave escolhida como macho não é válida para esta aba.");
    }
    if (!female || female->sex != "F" || female->collection_id != v.collection_id) {
        throw ValidationError("A ave escolhida como fêmea não é válida para esta aba.");
    }
    // This rule holds for history too: the same two birds may pair again, but not with the same
    // start date. The three rules after it concern active pairs alone.
    if (pairs_.find_exact_duplicate(v.collection_id, v.male_id, v.female_id, v.start_date,
                                    pair_id)) {
        throw ValidationError(
            "Já existe um casal com esse macho, essa fêmea e essa data de início.");
    }
    const bool active = wants_active(input);
    // Looked for before each bird on its own, since the same two birds would fail those tests as
    // well and get a less exact message.
    if (active && pairs_.find_active_duplicate(v.collection_id, v.male_id, v.female_id, pair_id)) {
        throw ValidationError("Já existe um casal ativo com esse macho e essa fêmea.");
    }
    if (active && pairs_.bird_has_active_pair(v.male_id, pair_id)) {
        throw ValidationError("Esse macho já está num casal ativo.");
    }
    if (active && pairs_.bird_has_active_pair(v.female_id, pair_id)) {
        throw ValidationError("Essa fêmea já está num casal ativo.");
    }
    // The opposite case, an active pair with an end date, is not refused here: exchange_birds
    // needs such input to get through, so create_pair and update_pair call check_end_date_ends for
    // it.
    if (!active && v.end_date.empty()) {
        throw ValidationError("Se o casal for guardado como histórico, indica a data de fim.");
    }
    return v;
}

// Replaces the bird's cage number, and an empty text clears it. An absent bird, or one no longer
// on record, is passed over, so it does not stop the pair from being stored or ended. The caller
// emits the event.
void PairService::write_cage(std::optional<std::int64_t> bird_id, const std::string& cage_no) {
    if (!bird_id || *bird_id == 0) {
        return;
    }
    auto bird = birds_.get_by_id(*bird_id);
    if (!bird) {
        return;
    }
    bird->cage_no = clean_text(cage_no);
    birds_.update(*bird);
}

// A pair without a cage number clears those of its birds. One event serves for both.
void PairService::copy_cage_to_birds(const Pair& pair) {
    write_cage(pair.male_bird_id, pair.cage_no);
    write_cage(pair.female_bird_id, pair.cage_no);
    bus_.emit(events::BIRD_CHANGED);
}

// The pair and the cages of its birds are stored in one unit of work, so a failure at the second
// step does not leave the first behind.
Pair PairService::insert_pair(const Pair& pair) {
    return pairs_.database().unit_of_work([&] {
        Pair stored;
        try {
            stored = pairs_.create(pair);
        } catch (const IntegrityError&) {
            throw ValidationError("Não foi possível gravar o casal.");
        }
        copy_cage_to_birds(stored);
        bus_.emit(events::PAIR_CHANGED);
        return stored;
    });
}

// A pair with an end date has ended: it cannot be stored active as well. (An
// exchange of birds reads the end date as the old pair's.)
void PairService::check_end_date_ends(const PairInput& input, const Validated& checked) {
    if (wants_active(input) && !checked.end_date.empty()) {
        throw ValidationError(
            "Um casal com data de fim não pode ficar ativo. Desmarca \"Ativo\" para o passar ao "
            "histórico, ou apaga a data de fim.");
    }
}

// Stores a new pair and puts both birds in its cage. All the checks are done before the first
// write.
Pair PairService::create_pair(const PairInput& input) {
    Validated v = validate(input, std::nullopt);
    check_end_date_ends(input, v);
    Pair pair;
    pair.collection_id = v.collection_id;
    pair.male_bird_id = v.male_id;
    pair.female_bird_id = v.female_id;
    pair.start_date = v.start_date;
    pair.end_date = v.end_date;
    pair.is_active = wants_active(input) ? 1 : 0;
    pair.cage_no = clean_text(input.cage_no);
    pair.notes = clean_text(input.notes);
    return insert_pair(pair);
}

// With the same birds the record is edited in place. With another bird an active pair goes to
// exchange_birds, while an ended one is refused, because the change would rewrite its history.
Pair PairService::update_pair(std::int64_t pair_id, const PairInput& input) {
    Validated v = validate(input, pair_id);
    Pair stored = load(pair_id);
    // An absent bird compares as 0, an id that validate does not let through, so filling the gap
    // counts as a change of birds.
    if (v.male_id != stored.male_bird_id.value_or(0) ||
        v.female_id != stored.female_bird_id.value_or(0)) {
        if (stored.is_active != 1) {
            throw ValidationError(
                "Este casal já está no histórico. Para trocar macho ou fêmea, cria um novo "
                "casal.");
        }
        return exchange_birds(stored, input, v);
    }
    check_end_date_ends(input, v);
    // An edit that makes an ended pair active again is a reactivation.
    if (stored.is_active != 1 && wants_active(input)) {
        check_birds_in_stock(stored);
    }
    stored.collection_id = v.collection_id;
    stored.start_date = v.start_date;
    stored.end_date = v.end_date;
    stored.is_active = wants_active(input) ? 1 : 0;
    stored.cage_no = clean_text(input.cage_no);
    stored.notes = clean_text(input.notes);
    return pairs_.database().unit_of_work([&] {
        auto updated = pairs_.update(stored);
        // The pair was there when it was loaded, but may be gone by the time it is written; the
        // exception leaves the unit of work before cages or events are touched.
        if (!updated) {
            throw NotFoundError(PAIR_NOT_FOUND);
        }
        copy_cage_to_birds(*updated);
        bus_.emit(events::PAIR_CHANGED);
        return *updated;
    });
}

// The successor is checked as a new pair would be, with the old pair counted as
// ended, before anything is written; then the old pair ends and the successor is
// stored together, so a refusal leaves the old pair as it was.
Pair PairService::exchange_birds(const Pair& stored, const PairInput& input,
                                 const Validated& checked) {
    PairInput successor;
    successor.male_bird_id = checked.male_id;
    successor.female_bird_id = checked.female_id;
    // The new pair starts today unless the breeder gave it a start of its own: the
    // form still shows the old pair's, which would make the two overlap.
    successor.start_date =
        checked.start_date == clean_text(stored.start_date) ? "" : checked.start_date;
    // If the old pair began on 2024-03-01, that same date in the input becomes today, while
    // 2024-05-10 is kept.
    successor.start_date = trimmed_or_today(successor.start_date);
    // Active whatever the input says, so validate also applies the rules on birds that are already
    // paired.
    successor.is_active = 1;
    successor.cage_no = input.cage_no;
    successor.notes = input.notes;
    // Passing the old pair's id leaves it out of the searches, so the bird that stays does not
    // count as taken.
    Validated next = validate(successor, stored.id);

    Pair pair;
    pair.collection_id = next.collection_id;
    pair.male_bird_id = next.male_id;
    pair.female_bird_id = next.female_id;
    pair.start_date = next.start_date;
    // The end date is left empty: the one typed goes to the old pair below.
    pair.is_active = 1;
    pair.cage_no = clean_text(input.cage_no);
    pair.notes = clean_text(input.notes);
    return pairs_.database().unit_of_work([&] {
        // The old pair has to end first. Ending it clears the cages of both its birds, and
        // insert_pair then gives the new cage to the successor's; the other way round, the bird
        // that stays would lose it.
        end_pair(stored, checked.end_date, "", "");
        return insert_pair(pair);
    });
}

// Works on its own copy of the pair, so the caller's stays as it was. The birds go to the cages
// given, where an empty text clears theirs, while the pair keeps its own cage number as history.
Pair PairService::end_pair(Pair pair, const std::string& end_date, const std::string& male_cage_no,
                           const std::string& female_cage_no) {
    pair.is_active = 0;
    pair.end_date = trimmed_or_today(end_date);
    return pairs_.database().unit_of_work([&] {
        auto updated = pairs_.update(pair);
        if (!updated) {
            throw NotFoundError(PAIR_NOT_FOUND);
        }
        write_cage(pair.male_bird_id, male_cage_no);
        write_cage(pair.female_bird_id, female_cage_no);
        bus_.emit(events::BIRD_CHANGED);
        bus_.emit(events::PAIR_CHANGED);
        return *updated;
    });
}

// Checks the lengths of the texts before the pair is loaded, then leaves the work to end_pair. A
// pair that has already ended is not refused: its end date and its birds' cages are written again.
Pair PairService::terminate_pair(std::int64_t pair_id, const std::string& end_date,
                                 const std::string& male_cage_no,
                                 const std::string& female_cage_no) {
    // The date is stored as given: callers pass an ISO date or nothing.
    validation::check_text(end_date, "O campo \"Data fim\"", validation::SHORT_TEXT_MAX);
    validation::check_text(male_cage_no, "O campo \"Nº gaiola\" do macho",
                           validation::SHORT_TEXT_MAX);
    validation::check_text(female_cage_no, "O campo \"Nº gaiola\" da fêmea",
                           validation::SHORT_TEXT_MAX);
    return end_pair(load(pair_id), end_date, male_cage_no, female_cage_no);
}

// Clutches refer to their pair by foreign key, so the database refuses to remove one that still
// has them. Just that error gets the sentence for the user, with its codes and detail carried
// over; others pass on unchanged, and no event is emitted after a failure.
void PairService::delete_pair(std::int64_t pair_id) {
    try {
        pairs_.remove(pair_id);
    } catch (const IntegrityError& error) {
        if (!error.is_foreign_key()) {
            throw;
        }
        throw IntegrityError(PAIR_IN_USE, error.code(), error.extended_code(), error.detail());
    }
    bus_.emit(events::PAIR_CHANGED);
}

// The other active pairs in the current collection that hold either bird of this one. A pair that
// holds both turns up in both searches, so it is compared by id and listed once.
std::vector<Pair> PairService::get_active_conflicts_for_pair(std::int64_t pair_id) {
    Pair pair = load(pair_id);
    const std::int64_t species = current_species();
    std::vector<Pair> conflicts;
    for (auto bird_id : {pair.male_bird_id.value_or(0), pair.female_bird_id.value_or(0)}) {
        for (Pair& other : pairs_.find_active_pairs_by_bird(species, bird_id, pair_id)) {
            bool listed = false;
            for (const Pair& seen : conflicts) {
                listed = listed || seen.id == other.id;
            }
            if (!listed) {
                conflicts.push_back(std::move(other));
            }
        }
    }
    return conflicts;
}

// A sold, dead or transferred bird never returns to an active pair.
void PairService::check_birds_in_stock(const Pair& pair) {
    for (const auto& bird_id : {pair.male_bird_id, pair.female_bird_id}) {
        // A bird that is absent or no longer on record is passed over; a known one with an
        // archived status stops the reactivation.
        auto bird = bird_id ? birds_.get_by_id(*bird_id) : std::nullopt;
        if (bird && bird_rules::is_archived_status(bird->status)) {
            throw ValidationError("Não é possível reativar o casal: a ave " + bird_label(*bird) +
                                  " já não está no plantel ativo (" + clean_text(bird->status) +
                                  ").");
        }
    }
}

// Makes an ended pair active again. Stock and conflicts are checked before anything is written;
// unless the caller agrees to end the conflicting pairs, they are refused by number, as in "(#4,
// #9)".
Pair PairService::reactivate_pair(std::int64_t pair_id, bool terminate_conflicts) {
    Pair pair = load(pair_id);
    check_birds_in_stock(pair);
    auto conflicts = get_active_conflicts_for_pair(pair_id);
    if (!conflicts.empty() && !terminate_conflicts) {
        std::string labels;
        for (const Pair& other : conflicts) {
            labels += (labels.empty() ? "#" : ", #") + std::to_string(*other.id);
        }
        throw ValidationError("Uma ou ambas as aves já estão noutro casal ativo (" + labels + ").");
    }
    return pairs_.database().unit_of_work([&] {
        for (const Pair& other : conflicts) {
            // The conflicts end before this pair becomes active, so that no bird is in two active
            // pairs along the way. If a later step throws, these endings are undone with it.
            terminate_pair(*other.id);
        }
        pair.is_active = 1;
        // An active pair must not keep an end date, or check_end_date_ends would refuse the next
        // edit that left it in.
        pair.end_date.clear();
        auto updated = pairs_.update(pair);
        if (!updated) {
            throw NotFoundError(PAIR_NOT_FOUND);
        }
        // Back in the pair, its birds are in its cage again (an ended conflict
        // has just cleared theirs).
        copy_cage_to_birds(*updated);
        bus_.emit(events::PAIR_CHANGED);
        return *updated;
    });
}

// The rules of validate allow a bird one active pair at a time, so the first found is the one
// wanted; a bird without any gives nothing.
std::optional<Pair> PairService::get_active_pair_by_bird(std::int64_t bird_id) {
    auto active = pairs_.find_active_pairs_by_bird(current_species(), bird_id);
    if (active.empty()) {
        return std::nullopt;
    }
    return active.front();
}

}  // namespace plumaris
