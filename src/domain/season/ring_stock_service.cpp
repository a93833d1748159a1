/*
 * Joins the batches and rings held by the store to the arithmetic of the ring batches, for the
 * current species. Reading fetches the batches, asks the store for the rings that start with their
 * prefixes, and counts from those two lists. Writing checks the input first, stores it, and only
 * then emits the stock change. The offer of free rings and the warning look at the current year's
 * batches alone, and stay quiet when no species is chosen.
 */
#include "domain/season/ring_stock_service.h"

#include <charconv>
#include <set>

#include "store/event_bus.h"
#include "store/events.h"
#include "store/repositories/season_repository.h"
#include "util/clock.h"
#include "util/errors.h"
#include "util/validation.h"

namespace plumaris {

namespace {

// The keys of the batches' texts, each once: what the rings in use are read by.
std::vector<std::string> keys_of(const std::vector<RingBatch>& batches) {
    // Batches sharing a prefix, such as 1 to 50 and 51 to 100 of one text, need their rings looked
    // up only once.
    std::set<std::string> keys;
    for (const auto& batch : batches) {
        keys.insert(season::ring_key(batch.prefix));
    }
    return {keys.begin(), keys.end()};
}

int current_year() {
    const std::string today = clock::today_iso();
    int year = 0;
    // The date starts with the year, so "2026-03-01" gives 2026. The smaller of 4 and the length
    // keeps the read inside a shorter text, and text without leading digits leaves 0.
    std::from_chars(today.data(), today.data() + std::min<std::size_t>(4, today.size()), year);
    return year;
}

}  // namespace

std::vector<season::BatchUsage> RingStockService::list_batches() {
    const std::int64_t species = require_current_species(species_);
    const auto batches = season_.batches(species);
    const auto rings = season_.rings_starting_with(keys_of(batches));
    std::vector<season::BatchUsage> usage;
    usage.reserve(batches.size());
    for (const auto& batch : batches) {
        // The one list of rings serves all the batches; usage_of passes over those that belong to
        // another.
        usage.push_back(season::usage_of(batch, rings));
    }
    return usage;
}

RingBatch RingStockService::stored_batch(std::int64_t species, std::int64_t batch_id) {
    const auto batch = season_.batch(batch_id);
    // A batch of another species is answered just like a missing one, so an id left over from
    // before a change of species cannot reach it.
    if (!batch || batch->collection_id != species) {
        throw NotFoundError("Lote de anilhas não encontrado.");
    }
    return *batch;
}

RingBatch RingStockService::create_batch(const season::RingBatchInput& input) {
    const std::int64_t species = require_current_species(species_);
    // A new batch is compared with all the species' batches, of whatever year.
    const RingBatch checked = season::checked_batch(input, species, season_.batches(species));
    RingBatch stored = season_.create_batch(checked);
    bus_.emit(events::RING_STOCK_CHANGED, species);
    return stored;
}

RingBatch RingStockService::update_batch(std::int64_t batch_id,
                                         const season::RingBatchInput& input) {
    const std::int64_t species = require_current_species(species_);
    // Called for its exception alone: it stops the edit before anything is written when the batch
    // is not this species'.
    stored_batch(species, batch_id);
    std::vector<RingBatch> others = season_.batches(species);
    // Without this the batch would collide with its own stored range whenever the new range still
    // met the old.
    std::erase_if(others, [&](const RingBatch& b) { return b.id == batch_id; });
    RingBatch checked = season::checked_batch(input, species, others);
    // checked_batch builds a fresh batch from the form, so the id must be put back for the update
    // to find its row.
    checked.id = batch_id;
    RingBatch stored = season_.update_batch(checked);
    bus_.emit(events::RING_STOCK_CHANGED, species);
    return stored;
}

void RingStockService::delete_batch(std::int64_t batch_id) {
    const std::int64_t species = require_current_species(species_);
    // The same ownership check as in an edit, made before the delete since that is given only the
    // id.
    stored_batch(species, batch_id);
    season_.delete_batch(batch_id);
    bus_.emit(events::RING_STOCK_CHANGED, species);
}

std::vector<RingBatch> RingStockService::batches_of_year(std::int64_t species) {
    std::vector<RingBatch> batches = season_.batches(species);
    const int year = current_year();
    std::erase_if(batches, [&](const RingBatch& b) { return b.year != year; });
    return batches;  // by first number
}

std::vector<std::string> RingStockService::free_rings_of_the_year(std::size_t count) {
    const auto species = species_();
    // The forms ask for an offer even with no species chosen; that gives an empty list instead of
    // an error.
    if (!species || *species == 0) {
        return {};
    }
    const auto batches = batches_of_year(*species);
    if (batches.empty()) {
        return {};
    }
    return season::free_rings(batches, season_.rings_starting_with(keys_of(batches)), count);
}

std::optional<int> RingStockService::stock_minimum() {
    return season_.ring_stock_minimum(require_current_species(species_));
}

void RingStockService::set_stock_minimum(const std::string& typed) {
    const std::int64_t species = require_current_species(species_);
    const std::string_view text = validation::trimmed(typed);
    // Stays unset for empty text, and saving it that way is what clears the minimum.
    std::optional<int> minimum;
    if (!text.empty()) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // 0 is accepted and differs from empty: a minimum is then stored, but a free count of 0 is
        // not below it, so no warning follows.
        if (error != std::errc() || end != text.data() + text.size() || value < 0 ||
            value > 100000) {
            throw ValidationError(
                "Aviso de stock: indica o número de anilhas livres abaixo do qual queres ser "
                "avisado (um número inteiro), ou deixa vazio.");
        }
        minimum = value;
    }
    season_.save_ring_stock_minimum(species, minimum);
    bus_.emit(events::RING_STOCK_CHANGED, species);
}

std::optional<RingStockWarning> RingStockService::stock_warning() {
    const auto species = species_();
    if (!species || *species == 0) {
        return std::nullopt;
    }
    const auto minimum = season_.ring_stock_minimum(*species);
    if (!minimum) {
        return std::nullopt;
    }
    const auto batches = batches_of_year(*species);
    const auto rings = season_.rings_starting_with(keys_of(batches));
    // With no batches for this year the sum stays 0, so a minimum above 0 does warn.
    std::int64_t free = 0;
    for (const auto& batch : batches) {
        free += season::usage_of(batch, rings).free;
    }
    // Exactly the minimum is still enough: with a minimum of 20, 20 free rings give no warning and
    // 19 do.
    if (free >= *minimum) {
        return std::nullopt;
    }
    return RingStockWarning{free, *minimum};
}

}  // namespace plumaris
