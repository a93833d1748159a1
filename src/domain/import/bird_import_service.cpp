/*
 * Turns a checked table into stored birds in two calls: check judges the rows and writes nothing,
 * then import_birds takes its result and writes the ready ones. The writing goes through one unit
 * of work: first the birds, then the purchases and sales, which need the new ids. An exception in
 * any of these steps leaves the unit of work, so the steps share one fate. Progress runs to 0.95
 * for the birds and keeps the rest for the finance entries.
 */
#include "domain/import/bird_import_service.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "domain/birds/bird_rules.h"
#include "domain/finance/expense_service.h"
#include "domain/finance/revenue_service.h"
#include "domain/import/repository_register.h"
#include "store/database.h"
#include "store/event_bus.h"
#include "store/events.h"
#include "store/repositories/bird_repository.h"
#include "util/errors.h"
#include "util/progress.h"

namespace plumaris::bird_import {

namespace {

constexpr std::size_t STEP_BIRDS = 256;
constexpr const char* WRITING_STAGE = "A gravar as aves";
constexpr const char* FINANCE_STAGE = "A registar as compras e as vendas";

// The birds as the bird service would store them: the check has read and
// checked every value, the rules give them their stored form.
std::vector<BatchBird> batch_of(const ImportCheck& check, std::int64_t collection_id) {
    // The batch keeps the order of check.ready, because father_index and mother_index are
    // positions in that list and must point to the same birds here.
    std::vector<BatchBird> batch;
    batch.reserve(check.ready.size());
    for (const ReadyBird& ready : check.ready) {
        Bird bird = bird_rules::read_fields(ready.data);
        bird_rules::check_dates_and_prices(bird, ready.data);
        bird.collection_id = collection_id;
        // A parent comes either as the id of a registered bird or as an index into this batch,
        // whose id exists only once that parent is stored.
        batch.push_back({std::move(bird), ready.data.father_bird_id, ready.data.mother_bird_id,
                         ready.father_index, ready.mother_index});
    }
    return batch;
}

}  // namespace

BirdImportService::BirdImportService(BirdRepository& birds, ExpenseService& expenses,
                                     RevenueService& revenues, EventBus& bus,
                                     CollectionProvider current_collection)
    : birds_(birds),
      expenses_(expenses),
      revenues_(revenues),
      bus_(bus),
      current_collection_(std::move(current_collection)) {}

ImportCheck BirdImportService::check(const ImportTable& table, const ColumnMapping& mapping,
                                     const Progress* progress) {
    RepositoryRegister stored(birds_, require_current_species(current_collection_));
    return check_import(table, mapping, stored, progress);
}

std::size_t BirdImportService::import_birds(const ImportCheck& check, const Progress* progress) {
    const std::int64_t collection_id = require_current_species(current_collection_);
    std::vector<BatchBird> batch = batch_of(check, collection_id);
    // At least 1, so that an empty batch does not divide by zero.
    const double total = static_cast<double>(std::max<std::size_t>(batch.size(), 1));
    if (progress) {
        progress->step(0.0, WRITING_STAGE);
    }
    return birds_.database().unit_of_work([&] {
        std::vector<std::int64_t> ids;
        try {
            // The callback reports once in 256 birds: with 1024 to write, the first report is 0.95
            // * 256 / 1024, about 0.24.
            ids = birds_.create_many(batch, [&](std::size_t stored) {
                if (progress && stored % STEP_BIRDS == 0) {
                    progress->step(0.95 * static_cast<double>(stored) / total, WRITING_STAGE);
                }
            });
        } catch (const IntegrityError& error) {
            // The check saw every ring free; a ring taken since is the one refusal left.
            if (error.detail().find("ring_number") != std::string::npos) {
                throw ValidationError(
                    "Uma das anilhas do ficheiro já foi registada entretanto: verifica o "
                    "ficheiro outra vez.");
            }
            // A broken constraint that does not mention the ring goes on unchanged, since the
            // sentence above would mislead.
            throw;
        }
        if (progress) {
            progress->step(0.95, FINANCE_STAGE);
        }
        std::vector<Bird> stored;
        stored.reserve(batch.size());
        for (std::size_t i = 0; i < batch.size(); ++i) {
            // ids[i] is taken as the id of batch[i], so both lists must keep one order. The bird
            // is moved out, which is why this waits until create_many is done with the batch.
            stored.push_back(std::move(batch[i].bird));
            stored.back().id = ids[i];
        }
        expenses_.add_purchase_expenses(stored);
        revenues_.add_sale_revenues(stored);
        if (progress) {
            // From here the unit of work only commits: a later cancel would be a lie.
            progress->forbid_cancel();
            progress->step(1.0, FINANCE_STAGE);
        }
        // An import without ready birds changes nothing, so listeners are not told to reload.
        if (!ids.empty()) {
            bus_.emit(events::BIRD_CHANGED);
        }
        return ids.size();
    });
}

}  // namespace plumaris::bird_import
