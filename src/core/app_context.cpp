/*
 * Builds the program's object graph and returns it as one owned context. The database manager is
 * initialized first, the repositories are created over it, and the services come last, taking
 * references to what was built before them. Services tied to a species get a callback instead of
 * an id, so they can read the current species at the time of use, while a change to another
 * species is also announced on the event bus.
 */
#include "core/app_context.h"

#include "core/database.h"
#include "core/event_bus.h"
#include "core/paths.h"
#include "repositories/bird_repository.h"
#include "repositories/clutch_repository.h"
#include "repositories/collection_repository.h"
#include "repositories/expense_repository.h"
#include "repositories/pair_repository.h"
#include "repositories/revenue_repository.h"
#include "services/backup_service.h"
#include "services/bird_service.h"
#include "services/clutch_service.h"
#include "services/collection_service.h"
#include "services/expense_service.h"
#include "services/export_service.h"
#include "services/pair_service.h"
#include "services/revenue_service.h"

namespace plumaris {

// Defaulted here because destroying or moving the owning pointers needs the complete repository
// types, which the includes above supply.
Repositories::Repositories() = default;
Repositories::Repositories(Repositories&&) noexcept = default;
Repositories& Repositories::operator=(Repositories&&) noexcept = default;
Repositories::~Repositories() = default;

AppContext::AppContext() = default;
AppContext::~AppContext() = default;

void AppContext::set_current_collection(std::optional<std::int64_t> collection_id) {
    // Stored before the event goes out, so a listener that asks the provider during the emit
    // already gets the new species.
    current_collection_id = collection_id;
    if (collection_id) {
        event_bus->emit(events::COLLECTION_CHANGED, *collection_id);
    }
}

CollectionProvider AppContext::collection_provider() {
    // Captures the context's address, not the id, so each call reads the value of that moment; the
    // context must outlive the callback.
    return [this] { return current_collection_id; };
}

std::unique_ptr<AppContext> build_context(const std::filesystem::path& db_path) {
    auto db = std::make_unique<DatabaseManager>(db_path);
    db->initialize();
    auto bus = std::make_unique<EventBus>();

    Repositories repos;
    repos.birds = std::make_unique<BirdRepository>(*db);
    repos.pairs = std::make_unique<PairRepository>(*db);
    repos.clutches = std::make_unique<ClutchRepository>(*db);
    repos.collections = std::make_unique<CollectionRepository>(*db);
    repos.expenses = std::make_unique<ExpenseRepository>(*db);
    repos.revenues = std::make_unique<RevenueRepository>(*db);

    auto collections = repos.collections->list_all();

    auto context = std::make_unique<AppContext>();
    context->db = std::move(db);
    context->event_bus = std::move(bus);
    // With no species stored the id stays empty; otherwise the first one listed is taken, without
    // an event, since no service exists yet to hear it.
    if (!collections.empty()) {
        context->current_collection_id = collections.front().id;
    }
    // The move hands over the pointers and leaves the repositories at their addresses. The local
    // struct is empty afterwards, so the services must take theirs from the context.
    context->repositories = std::move(repos);

    auto& r = context->repositories;
    context->expense_service = std::make_unique<ExpenseService>(*r.expenses, *context->event_bus,
                                                                context->collection_provider());
    context->revenue_service = std::make_unique<RevenueService>(*r.revenues, *context->event_bus,
                                                                context->collection_provider());
    // Receives plain pointers to the expense and revenue services, so both must be built before
    // it.
    context->bird_service = std::make_unique<BirdService>(
        *r.birds, *context->event_bus, context->collection_provider(),
        context->expense_service.get(), context->revenue_service.get());
    context->pair_service = std::make_unique<PairService>(*r.pairs, *r.birds, *context->event_bus,
                                                          context->collection_provider());
    context->clutch_service = std::make_unique<ClutchService>(
        *r.clutches, *r.pairs, *r.birds, *context->event_bus, context->collection_provider());
    context->collection_service =
        std::make_unique<CollectionService>(*r.collections, *context->event_bus);
    context->backup_service = std::make_unique<BackupService>(*context->db);
    // The plain pointer stays valid after the return, as handing over the unique_ptr does not move
    // the context.
    context->export_service =
        std::make_unique<ExportService>([ctx = context.get()] { return ctx; });
    return context;
}

std::unique_ptr<AppContext> build_context() {
    return build_context(app_paths().DB_PATH);
}

}  // namespace plumaris
