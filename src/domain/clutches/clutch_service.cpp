/*
 * Creates, edits, closes and deletes the clutches of the current species, and registers their
 * ringed young as birds. A save first checks the pair, its other open clutches and the rings, then
 * build_clutch turns the input into the stored form with the help of clutch_rules. Closing and the
 * explicit request for birds both go through create_young_birds, which relies on its caller's unit
 * of work to undo a partial result. Creating, updating, closing or deleting a clutch emits
 * CLUTCH_CHANGED on the bus.
 */
#include "domain/clutches/clutch_service.h"

#include <algorithm>

#include "domain/birds/bird_service.h"
#include "domain/clutches/clutch_rules.h"
#include "domain/collections/current_collection.h"
#include "store/database.h"
#include "store/event_bus.h"
#include "store/models/vocabulary.h"
#include "store/repositories/clutch_repository.h"
#include "store/repositories/pair_repository.h"
#include "util/errors.h"
#include "util/validation.h"

namespace plumaris {

namespace {

using validation::clean_text;

constexpr const char* CLUTCH_NOT_FOUND = "Postura não encontrada.";

// The mother's species wins; the father's is used when she is absent or has none, and the result
// is empty when neither gives one.
std::string young_species(const std::optional<Bird>& male, const std::optional<Bird>& female) {
    if (female && !female->species.empty()) {
        return female->species;
    }
    return male ? male->species : std::string();
}

// With both mutations known the father's comes first, joined by "×"; with one known it stands
// alone, and with none the text is empty.
std::string young_mutation(const std::optional<Bird>& male, const std::optional<Bird>& female) {
    const std::string his = male ? clean_text(male->mutation_visual) : std::string();
    const std::string hers = female ? clean_text(female->mutation_visual) : std::string();
    if (!his.empty() && !hers.empty()) {
        return his + " × " + hers;
    }
    return hers.empty() ? his : hers;
}

// The name joins pair, clutch and egg numbers: egg 3 of clutch 12 of pair 4 becomes "Filho
// 4-12-3". The parents' ids are copied from the pair, and is_young_of later recognises the bird by
// them.
BirdData young_bird_data(const Pair& pair, const Clutch& clutch, const ClutchEgg& egg,
                         const std::string& species, const std::string& mutation) {
    const std::string pair_id = std::to_string(pair.id.value_or(0));
    const std::string clutch_id = std::to_string(clutch.id.value_or(0));
    const std::string egg_no = std::to_string(egg.egg_no);
    const std::string sex = clean_text(egg.sex);

    BirdData data;
    data.name = "Filho " + pair_id + "-" + clutch_id + "-" + egg_no;
    data.ring_number = clean_text(egg.ring_number);
    data.species = species;
    data.mutation_visual = mutation;
    // The form's sex is free text at this point; anything but the three known letters is recorded
    // as "U".
    data.sex = sex == "F" || sex == "M" || sex == "U" ? sex : "U";
    data.birth_date = clean_text(egg.hatch_date);
    // Of the born statuses only the sold one changes the bird's status; the others give an active
    // bird.
    data.status =
        clutch_rules::status_key(egg.bird_status) == vocabulary::YOUNG_SOLD ? "sold" : "active";
    data.origin = "Casal #" + pair_id + " | Postura #" + clutch_id;
    // Young are created when the clutch closes or, before that, on request: the
    // note says where the bird came from, true of both.
    data.notes =
        "Criado automaticamente a partir do ovo #" + egg_no + " da postura #" + clutch_id + ".";
    data.father_bird_id = pair.male_bird_id;
    data.mother_bird_id = pair.female_bird_id;
    return data;
}

}  // namespace

ClutchService::ClutchService(ClutchRepository& repository, PairRepository& pairs,
                             BirdService& birds, EventBus& bus, CollectionProvider context_getter)
    : repository_(repository),
      pairs_(pairs),
      birds_(birds),
      bus_(bus),
      context_getter_(std::move(context_getter)) {}

std::int64_t ClutchService::current_species() const {
    return require_current_species(context_getter_);
}

std::vector<Clutch> ClutchService::list_clutches(const std::string& query,
                                                 std::optional<std::int64_t> pair_id) {
    return repository_.search(current_species(), query, pair_id);
}

std::optional<Clutch> ClutchService::get_clutch(std::int64_t clutch_id) {
    const std::int64_t species = current_species();
    auto clutch = repository_.get_by_id(clutch_id);
    // A clutch of another species is answered like one that does not exist.
    if (!clutch || clutch->collection_id != species) {
        return std::nullopt;
    }
    return clutch;
}

bool ClutchService::has_open_clutch(std::int64_t pair_id) {
    return repository_.find_open_clutch_id(current_species(), pair_id).has_value();
}

Pair ClutchService::check_pair(std::optional<std::int64_t> pair_id) {
    // An absent id and 0 both mean that no pair was chosen, and get their own message before the
    // pair is looked up.
    if (pair_id.value_or(0) == 0) {
        throw ValidationError("Seleciona um casal.");
    }
    const std::int64_t species = current_species();
    auto pair = pairs_.get_by_id(*pair_id);
    if (!pair || pair->collection_id != species) {
        throw ValidationError("Casal inválido para esta aba.");
    }
    return *pair;
}

void ClutchService::check_no_open_clutch(std::int64_t pair_id,
                                         std::optional<std::int64_t> editing_id) {
    for (const auto& clutch : list_clutches("", pair_id)) {
        // An edited clutch must not clash with itself, so its id is left out. For a new clutch
        // editing_id is absent, which equals no stored id, and every open clutch of the pair
        // counts.
        if (clutch.id != editing_id && clutch.is_closed != 1) {
            throw ValidationError("Este casal já tem uma postura ativa (#" +
                                  std::to_string(clutch.id.value_or(0)) +
                                  "). Fecha ou arquiva a postura atual antes de criares outra.");
        }
    }
}

// Everything the input decides, over a clutch that keeps its id and created_at.
Clutch ClutchService::build_clutch(Clutch clutch, const ClutchInput& input) const {
    clutch_rules::check_texts(input);
    clutch.collection_id = current_species();
    clutch.pair_id = input.pair_id;
    clutch.reg_number = clean_text(input.reg_number);
    clutch.viveiro_no = clean_text(input.viveiro_no);
    clutch.ninhada_no = clean_text(input.ninhada_no);
    clutch.lay_date = clean_text(input.lay_date);
    clutch.notes = clean_text(input.notes);
    // Must come before the normalising: 400 would pass through normalize_incubation_days
    // unchanged, and an overflowing number would silently become 18.
    clutch_rules::check_incubation_days(input.incubation_days);
    clutch.incubation_days = clutch_rules::normalize_incubation_days(input.incubation_days);
    clutch.is_closed = input.is_closed != 0 ? 1 : 0;
    // Uses the lay date and incubation days set above, already trimmed and normalised, so both
    // have to be assigned before this call.
    clutch.eggs = clutch_rules::complete_eggs(input.eggs, clutch.lay_date, clutch.incubation_days);
    return clutch;
}

// Both parents must be recorded and match. Without the presence tests, two absent ids would
// compare equal, and a bird of unknown parents would pass as the young of a pair without birds.
bool ClutchService::is_young_of(const Pair& pair, const Bird& bird) {
    const auto parents = birds_.get_parents(bird.id.value_or(0));
    return parents && parents->father_bird_id && parents->mother_bird_id &&
           parents->father_bird_id == pair.male_bird_id &&
           parents->mother_bird_id == pair.female_bird_id;
}

void ClutchService::check_ring_of_egg(const Pair& pair, int egg_no, const std::string& ring) {
    const auto holder = birds_.find_ring_holder(ring);
    // A free ring is fine, and so is one held by a young of this same pair: otherwise a clutch
    // could not be saved again once its young are registered.
    if (!holder || is_young_of(pair, *holder)) {
        return;
    }
    const std::string name = clean_text(holder->name);
    throw ValidationError(
        "A anilha " + ring + " do ovo " + std::to_string(egg_no) + " já pertence à ave #" +
        std::to_string(holder->id.value_or(0)) +
        (name.empty() ? std::string() : " (\"" + name + "\")") +
        (holder->collection_id == pair.collection_id ? "" : ", de outra espécie") +
        ". Corrige a anilha do ovo ou deixa-a em branco.");
}

void ClutchService::check_egg_rings(std::optional<std::int64_t> pair_id,
                                    const std::vector<EggInput>& eggs) {
    const Pair pair = check_pair(pair_id);
    const std::size_t slots = std::min<std::size_t>(eggs.size(), clutch_rules::EGG_SLOTS);
    for (std::size_t i = 0; i < slots; ++i) {
        // The rows come as typed, so the ring is trimmed here; a blank one is no ring and is not
        // looked up.
        const std::string ring = clean_text(eggs[i].ring_number);
        if (!ring.empty()) {
            check_ring_of_egg(pair, static_cast<int>(i) + 1, ring);
        }
    }
}

// The checks all come before the write, and the event follows it, so a refused clutch leaves
// nothing stored and announces nothing.
Clutch ClutchService::create_clutch(const ClutchInput& input) {
    const Pair pair = check_pair(input.pair_id);
    check_no_open_clutch(*pair.id, std::nullopt);
    check_egg_rings(pair.id, input.eggs);
    Clutch stored = repository_.create(build_clutch(Clutch{}, input));
    bus_.emit(events::CLUTCH_CHANGED);
    return stored;
}

Clutch ClutchService::update_clutch(std::int64_t clutch_id, const ClutchInput& input,
                                    std::vector<std::string>* created) {
    auto existing = repository_.get_by_id(clutch_id);
    if (!existing) {
        throw NotFoundError(CLUTCH_NOT_FOUND);
    }
    const Pair pair = check_pair(input.pair_id);
    // Saving a clutch of the history without its closed mark reopens it: the pair
    // may then have no other open clutch, as for a new one.
    const bool reopens = existing->is_closed == 1 && input.is_closed == 0;
    // Skipped only for a closed clutch that stays closed: correcting an entry of the history must
    // not fail because the pair has since started a new clutch.
    if (existing->is_closed != 1 || reopens) {
        check_no_open_clutch(*pair.id, clutch_id);
    }
    check_egg_rings(pair.id, input.eggs);
    const Clutch updated = build_clutch(*existing, input);
    // create_young_birds passes over eggs without a ring, so without this check a hatched young
    // would be left out of the birds with no word to the breeder.
    if (updated.is_closed == 1) {
        clutch_rules::check_can_close(updated.eggs);
    }
    // Closing stores the young and the closed clutch together, or nothing.
    std::vector<std::string> young;
    Clutch result = repository_.database().unit_of_work([&] {
        if (updated.is_closed == 1) {
            young = create_young_birds(updated);
        }
        auto stored = repository_.update(updated);
        // The clutch may be gone since it was read above; raising inside the unit of work also
        // takes back the young just created.
        if (!stored) {
            throw NotFoundError(CLUTCH_NOT_FOUND);
        }
        bus_.emit(events::CLUTCH_CHANGED);
        return *stored;
    });
    // Filled only after the unit of work has succeeded, so a failed save leaves the caller's list
    // untouched. A save that does not close the clutch hands back an empty list.
    if (created) {
        *created = std::move(young);
    }
    return result;
}

// Closes the clutch with its stored values, changing nothing but the mark; update_clutch is the
// way to close it together with edits.
Clutch ClutchService::close_clutch(std::int64_t clutch_id, std::vector<std::string>* created) {
    auto clutch = repository_.get_by_id(clutch_id);
    if (!clutch) {
        throw NotFoundError(CLUTCH_NOT_FOUND);
    }
    clutch->is_closed = 1;
    // Checked on the copy in memory, before anything is written.
    clutch_rules::check_can_close(clutch->eggs);
    std::vector<std::string> young;
    Clutch result = repository_.database().unit_of_work([&] {
        young = create_young_birds(*clutch);
        auto stored = repository_.update(*clutch);
        if (!stored) {
            throw NotFoundError(CLUTCH_NOT_FOUND);
        }
        bus_.emit(events::CLUTCH_CHANGED);
        return *stored;
    });
    if (created) {
        *created = std::move(young);
    }
    return result;
}

void ClutchService::delete_clutch(std::int64_t clutch_id) {
    repository_.remove(clutch_id);
    bus_.emit(events::CLUTCH_CHANGED);
}

// Registers the young while leaving the clutch as it is, open or closed. It can be called again:
// eggs whose young is already registered are passed over. Returns the birds created by this call,
// each as "name (ring)".
std::vector<std::string> ClutchService::create_birds_from_clutch(std::int64_t clutch_id) {
    auto clutch = get_clutch(clutch_id);
    if (!clutch) {
        throw NotFoundError(CLUTCH_NOT_FOUND);
    }
    return repository_.database().unit_of_work([&] { return create_young_birds(*clutch); });
}

// Runs inside the caller's unit of work: a refused young undoes the ones before it.
std::vector<std::string> ClutchService::create_young_birds(const Clutch& clutch) {
    const Pair pair = check_pair(clutch.pair_id);
    const std::int64_t species = current_species();
    const auto male = birds_.get_bird(pair.male_bird_id.value_or(0));
    const auto female = birds_.get_bird(pair.female_bird_id.value_or(0));
    const std::string species_name = young_species(male, female);
    const std::string mutation = young_mutation(male, female);
    std::vector<const ClutchEgg*> eggs;
    for (const auto& egg : clutch.eggs) {
        eggs.push_back(&egg);
    }
    // Sorts pointers, leaving the clutch untouched, so that birds are created and listed in egg
    // order whatever order the eggs are held in.
    std::stable_sort(eggs.begin(), eggs.end(),
                     [](const ClutchEgg* a, const ClutchEgg* b) { return a->egg_no < b->egg_no; });

    // The eggs whose young is registered, read again after each young created
    // (two eggs may share a ring, and its young is then the young of both).
    const auto read_young = [&] { return repository_.young_egg_slots(species, pair.id); };
    std::optional<EggSlots> young;
    std::vector<std::string> created;
    for (const ClutchEgg* egg : eggs) {
        const std::string ring = clean_text(egg->ring_number);
        // Only a born young with a ring becomes a bird. One marked as retained or sold but without
        // a ring is passed over here, as check_can_close asks for a ring only under "Nasceu".
        if (ring.empty() || !clutch_rules::is_born_status(egg->bird_status)) {
            continue;
        }
        // Read at the first egg that needs it, so a clutch without ringed young costs no query.
        if (!young) {
            young = read_young();
        }
        if (young->count({clutch.id.value_or(0), egg->egg_no}) > 0) {
            continue;  // its young, created already
        }
        // A ring another bird holds is said so rather than passed over: a clutch
        // stored before the rings were checked, or a bird registered since.
        check_ring_of_egg(pair, egg->egg_no, ring);
        Bird bird =
            birds_.create_young_bird(young_bird_data(pair, clutch, *egg, species_name, mutation));
        young = read_young();
        created.push_back(bird.name + " (" + bird.ring_number + ")");
    }
    return created;
}

}  // namespace plumaris
