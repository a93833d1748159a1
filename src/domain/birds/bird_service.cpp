/*
 * Runs the bird register's reads and writes over the bird and pair repositories. The lists and
 * relatives are read within the species that is current at the time of the call, while single
 * lookups by id are not tied to it. Creating and updating share one path: the data is validated
 * first, then one unit of work writes the bird, its parent link and, except for young birds, the
 * finance entries. An update to a sold or dead status also closes the bird's active pairs in that
 * same unit, so a failure in any step undoes the others.
 */
#include "domain/birds/bird_service.h"

#include "domain/birds/bird_rules.h"
#include "domain/collections/current_collection.h"
#include "domain/finance/expense_service.h"
#include "domain/finance/revenue_service.h"
#include "store/database.h"
#include "store/event_bus.h"
#include "store/repositories/bird_repository.h"
#include "store/repositories/pair_repository.h"
#include "util/clock.h"
#include "util/errors.h"
#include "util/validation.h"

namespace plumaris {

namespace {

constexpr const char* BIRD_NOT_FOUND = "Ave não encontrada.";
constexpr const char* BIRD_IN_USE =
    "Não é possível remover esta ave: faz parte de um casal ou é pai ou mãe de outra ave "
    "registada. Remove primeiro esse casal ou essa ligação, ou marca a ave como vendida ou "
    "falecida.";

// The table keeps rings unique over all species, compared exactly; that refusal
// gets its own message, any other one the operation's.
[[noreturn]] void throw_translated(const IntegrityError& error, const char* otherwise) {
    // The match is on the text of the database's error, so renaming the column without changing
    // this literal would give a duplicate ring the general message.
    if (error.detail().find("ring_number") != std::string::npos) {
        throw ValidationError("Já existe uma ave com essa anilha.");
    }
    throw ValidationError(otherwise);
}

// An id of 0 counts as no bird, the same as an absent one.
bool given(const std::optional<std::int64_t>& id) {
    return id && *id != 0;
}

// Turns 0 into an absent value, so that store_parents never passes on a link to bird 0.
std::optional<std::int64_t> id_or_none(const std::optional<std::int64_t>& id) {
    return given(id) ? id : std::nullopt;
}

}  // namespace

// The service keeps references to the repositories, the bus and the finance services, so these
// must outlive it; only the provider is held by value.
BirdService::BirdService(BirdRepository& repository, PairRepository& pairs, EventBus& bus,
                         CollectionProvider context_getter, ExpenseService& expense_service,
                         RevenueService& revenue_service)
    : repository_(repository),
      pairs_(pairs),
      bus_(bus),
      context_getter_(std::move(context_getter)),
      expense_service_(expense_service),
      revenue_service_(revenue_service) {}

// The species is asked for on every call and not kept in a member, so two calls may work on
// different species if the user switches in between.
std::int64_t BirdService::current_species() const {
    return require_current_species(context_getter_);
}

std::vector<Bird> BirdService::list_birds(const std::string& query) {
    return repository_.search_active(current_species(), query);
}

std::vector<Bird> BirdService::list_archived_birds(const std::string& query) {
    return repository_.search_archived(current_species(), query);
}

std::vector<Bird> BirdService::list_birds_by_sex(const std::string& sex) {
    return repository_.list_by_sex(current_species(), sex);
}

std::vector<BirdIdentity> BirdService::list_bird_identities() {
    return repository_.search_active_identities(current_species());
}

std::vector<BirdSearchRow> BirdService::list_bird_search_rows(const std::string& query) {
    return repository_.search_rows(current_species(), StockSide::active, query);
}

std::vector<BirdSearchRow> BirdService::list_archived_bird_search_rows(const std::string& query) {
    return repository_.search_rows(current_species(), StockSide::archived, query);
}

BirdListSides BirdService::list_bird_sides(const std::string& query) {
    return repository_.search_list_sides(current_species(), query);
}

std::vector<BirdListEntry> BirdService::list_bird_side(StockSide side, const std::string& query) {
    return repository_.search_list_side(current_species(), side, query);
}

std::size_t BirdService::count_bird_side(StockSide side, const std::string& query) {
    return repository_.count_side(current_species(), side, query);
}

// The order of the checks decides which message the user sees: a bad field comes before a taken
// ring, and a taken ring before a bad date or price. Nothing is written here, so create and
// update_bird can call it before they open a unit of work.
Bird BirdService::validate(const BirdData& data, std::optional<std::int64_t> bird_id,
                           bird_rules::SaleData sale_data) {
    Bird bird = bird_rules::read_fields(data);
    bird.collection_id = current_species();
    // An empty ring skips the lookup, so birds without a ring do not clash here. Passing bird_id
    // lets a bird that is being updated keep its own ring. A ring held in another species gets
    // past this check and is refused by the table on writing.
    if (!bird.ring_number.empty() &&
        repository_.find_by_ring_exact(*bird.collection_id, bird.ring_number, bird_id)) {
        throw ValidationError("Já existe uma ave com a anilha " + bird.ring_number + ".");
    }
    // The bird has no prices until this call fills them in, so it must not be stored before it.
    bird_rules::check_dates_and_prices(bird, data, sale_data);
    return bird;
}

// With neither parent given nothing is written, so an update without parents leaves the stored
// link as it is. With one given both are passed: father 12 and mother 0 become father 12 and no
// mother.
void BirdService::store_parents(std::int64_t bird_id, const BirdData& data) {
    if (given(data.father_bird_id) || given(data.mother_bird_id)) {
        repository_.set_parents(bird_id, id_or_none(data.father_bird_id),
                                id_or_none(data.mother_bird_id));
    }
}

// The bird, its parent link and the finance entries are stored together or not
// at all; the events follow the commit.
Bird BirdService::create_bird(const BirdData& data) {
    return create(data, bird_rules::SaleData::required, FinanceEntries::synced);
}

Bird BirdService::create_young_bird(const BirdData& data) {
    return create(data, bird_rules::SaleData::not_required, FinanceEntries::none);
}

// Refused data throws before the unit of work is opened. Inside it, an exception that leaves the
// lambda abandons the bird together with its parent link and finance entries.
Bird BirdService::create(const BirdData& data, bird_rules::SaleData sale_data,
                         FinanceEntries finance) {
    Bird bird = validate(data, std::nullopt, sale_data);
    return repository_.database().unit_of_work([&] {
        Bird created;
        try {
            created = repository_.create(bird);
            // The link needs the id that the insert has just produced, hence this order. It sits
            // in the same try, so a refused parent is reported as a bird that could not be stored.
            store_parents(*created.id, data);
        } catch (const IntegrityError& error) {
            throw_translated(error, "Não foi possível gravar a ave.");
        }
        // This is outside the try, so an IntegrityError from the finance services is not reworded
        // as a problem with the bird.
        if (finance == FinanceEntries::synced) {
            sync_finance(created);
        }
        bus_.emit(events::BIRD_CHANGED);
        return created;
    });
}

Bird BirdService::update_bird(std::int64_t bird_id, const BirdData& data,
                              std::vector<std::int64_t>* ended_pairs) {
    // The data is checked before the bird is looked up, so invalid data for an unknown id raises
    // ValidationError and not NotFoundError.
    Bird fields = validate(data, bird_id);
    std::optional<Bird> stored = repository_.get_by_id(bird_id);
    if (!stored) {
        throw NotFoundError(BIRD_NOT_FOUND);
    }
    // The validated bird is built from the data map alone; its identity and creation time have to
    // come from the stored row or the update would lose them.
    fields.id = stored->id;
    fields.uuid = stored->uuid;
    fields.created_at = stored->created_at;

    std::vector<std::int64_t> ended;
    Bird result = repository_.database().unit_of_work([&] {
        std::optional<Bird> updated;
        try {
            updated = repository_.update(fields);
            store_parents(bird_id, data);
        } catch (const IntegrityError& error) {
            throw_translated(error, "Não foi possível atualizar a ave.");
        }
        // The row can be gone although it was found above. Throwing here also undoes the parent
        // link just stored.
        if (!updated) {
            throw NotFoundError(BIRD_NOT_FOUND);
        }
        // The test reads the status as stored, after normalisation. A transferred bird leaves the
        // stock but keeps its pairs. The collection id was set by validate, so it has a value
        // here.
        if (bird_rules::status_ends_pairs(updated->status)) {
            ended = end_active_pairs(bird_id, *fields.collection_id, pairs_end_date(*updated));
        }
        sync_finance(*updated);
        bus_.emit(events::BIRD_CHANGED);
        return *updated;
    });
    // Filled only once the unit of work has returned, so the caller's list stays untouched when
    // the update fails.
    if (ended_pairs) {
        *ended_pairs = std::move(ended);
    }
    return result;
}

void BirdService::delete_bird(std::int64_t bird_id) {
    try {
        repository_.remove(bird_id);
    } catch (const IntegrityError& error) {
        // Only a refusal caused by rows that refer to the bird gets the friendly text; other
        // errors pass unchanged. The new error keeps the codes and detail, so callers can still
        // tell its kind.
        if (!error.is_foreign_key()) {
            throw;
        }
        throw IntegrityError(BIRD_IN_USE, error.code(), error.extended_code(), error.detail());
    }
    bus_.emit(events::BIRD_CHANGED);
}

// A sold bird's pairs end on the day of the sale; a bird found dead ends them
// today. (The day a pair was last written could come before its own clutches.)
std::string BirdService::pairs_end_date(const Bird& bird) {
    // A sale date counts only with a sold status: a dead bird that still carries one ends its
    // pairs today.
    std::string sale_date = validation::clean_text(bird.sale_date);
    if (bird_rules::is_sold_status(bird.status) && !sale_date.empty()) {
        return sale_date;
    }
    return clock::today_iso();
}

// A pair that already has an end date keeps it.
std::vector<std::int64_t> BirdService::end_active_pairs(std::int64_t bird_id,
                                                        std::int64_t collection_id,
                                                        const std::string& end_date) {
    auto active = pairs_.find_active_pairs_by_bird(collection_id, bird_id);
    std::vector<std::int64_t> ended;
    for (Pair& pair : active) {
        pair.is_active = 0;
        if (validation::clean_text(pair.end_date).empty()) {
            pair.end_date = end_date;
        }
        pairs_.update(pair);
        // A pair without an id would be listed as 0.
        ended.push_back(pair.id.value_or(0));
    }
    // One event covers all the pairs ended, and none is sent when the bird had no active pair.
    if (!active.empty()) {
        bus_.emit(events::PAIR_CHANGED);
    }
    return ended;
}

// Both services are called whatever the bird's prices or status, so whether an entry is due is
// left to them.
void BirdService::sync_finance(const Bird& bird) {
    expense_service_.sync_purchase_expense(bird);
    revenue_service_.sync_sale_revenue(bird);
}

std::optional<Bird> BirdService::get_bird(std::int64_t bird_id) {
    return repository_.get_by_id(bird_id);
}

// The current species is asked first, so when it holds "pt-1" and another species holds "PT-1", a
// search for "PT-1" returns the bird of the current species.
std::optional<Bird> BirdService::find_ring_holder(const std::string& ring_number) {
    if (auto holder = repository_.find_by_ring_exact(current_species(), ring_number)) {
        return holder;
    }
    return repository_.find_by_ring_in_any_species(ring_number);
}

// Looked up by the bird's id alone, with no species passed, unlike the relatives below.
std::optional<ParentsRow> BirdService::get_parents(std::int64_t bird_id) {
    return repository_.get_parents(bird_id);
}

std::optional<BirthRecord> BirdService::get_birth_record(std::int64_t bird_id) {
    return repository_.get_birth_record(bird_id);
}

std::vector<RelativeRow> BirdService::get_children(std::int64_t bird_id) {
    return repository_.get_children(bird_id, current_species());
}

std::vector<RelativeRow> BirdService::get_siblings(std::int64_t bird_id) {
    return repository_.get_siblings(bird_id, current_species());
}

std::vector<PartnerRow> BirdService::get_partners(std::int64_t bird_id) {
    return repository_.get_partners(bird_id, current_species());
}

std::optional<PartnerRow> BirdService::get_current_partner(std::int64_t bird_id) {
    return repository_.get_current_partner(bird_id, current_species());
}

std::vector<ReproductionHistoryRow> BirdService::get_reproduction_history(std::int64_t bird_id) {
    return repository_.get_reproduction_history(bird_id, current_species());
}

}  // namespace plumaris
