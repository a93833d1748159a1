/*
 * Wires the application together by hand. The database is opened and migrated first, then come the
 * event bus and the repositories, and last the services, which receive references to these and to
 * services built before them. Services that depend on the current species share a provider that
 * asks the context at each call, so changing species replaces one id and rebuilds nothing. The
 * context owns all these objects, and the references between them hold only while it lives.
 */
#include "app/app_context.h"

#include "domain/alerts/alert_service.h"
#include "domain/alerts/season_alerts.h"
#include "domain/backup/backup_service.h"
#include "domain/birds/bird_file_service.h"
#include "domain/birds/bird_service.h"
#include "domain/clutches/breeding_figures.h"
#include "domain/clutches/clutch_service.h"
#include "domain/collections/collection_service.h"
#include "domain/contacts/contact_service.h"
#include "domain/export/export_service.h"
#include "domain/finance/expense_service.h"
#include "domain/finance/finance_year.h"
#include "domain/finance/revenue_service.h"
#include "domain/general/breeder_form.h"
#include "domain/general/general_overview.h"
#include "domain/genetics/catalogue_file.h"
#include "domain/genotypes/genotype_service.h"
#include "domain/health/health_service.h"
#include "domain/import/bird_import_service.h"
#include "domain/pairs/pair_service.h"
#include "domain/paper/bird_papers_service.h"
#include "domain/paper/movement_book.h"
#include "domain/paper/paper_service.h"
#include "domain/paper/yearly_record.h"
#include "domain/pedigree/pedigree_service.h"
#include "domain/search/global_search.h"
#include "domain/season/calendar_service.h"
#include "domain/season/ring_stock_service.h"
#include "store/database.h"
#include "store/event_bus.h"
#include "store/repositories/bird_file_repository.h"
#include "store/repositories/bird_papers_repository.h"
#include "store/repositories/bird_repository.h"
#include "store/repositories/clutch_repository.h"
#include "store/repositories/collection_repository.h"
#include "store/repositories/contact_repository.h"
#include "store/repositories/expense_repository.h"
#include "store/repositories/genotype_repository.h"
#include "store/repositories/health_repository.h"
#include "store/repositories/pair_repository.h"
#include "store/repositories/pedigree_repository.h"
#include "store/repositories/register_repository.h"
#include "store/repositories/revenue_repository.h"
#include "store/repositories/season_repository.h"
#include "util/paths.h"

namespace plumaris {

// One instance of each repository, shared by the services that take it by reference. It is defined
// here, so code that includes only app_context.h does not see its members.
struct AppContext::Repositories {
    explicit Repositories(DatabaseManager& db)
        : birds(db),
          bird_files(db),
          health(db),
          pairs(db),
          clutches(db),
          collections(db),
          expenses(db),
          revenues(db),
          pedigrees(db),
          register_rows(db),
          season(db),
          genotypes(db),
          contacts(db),
          bird_papers(db) {}

    BirdRepository birds;
    BirdFileRepository bird_files;
    HealthRepository health;
    PairRepository pairs;
    ClutchRepository clutches;
    CollectionRepository collections;
    ExpenseRepository expenses;
    RevenueRepository revenues;
    PedigreeRepository pedigrees;
    RegisterRepository register_rows;
    SeasonRepository season;
    GenotypeRepository genotypes;
    ContactRepository contacts;
    BirdPapersRepository bird_papers;
};

// Constructor and destructor are defaulted here, where Repositories and the services are complete
// types, since a unique_ptr can delete only a type whose definition is visible.
AppContext::AppContext() = default;
AppContext::~AppContext() = default;

// The id is stored before the event goes out, so a subscriber that asks the provider already gets
// the new species. Clearing the species emits nothing, as the event carries an id. Setting the id
// that is already current emits again, because the two are not compared.
void AppContext::set_current_collection(std::optional<std::int64_t> collection_id) {
    current_collection_id_ = collection_id;
    if (collection_id) {
        event_bus_->emit(events::COLLECTION_CHANGED, *collection_id);
    }
}

CollectionProvider AppContext::collection_provider() {
    // Captures the context, not the id: a provider taken while species 3 is current returns 7
    // after set_current_collection(7). It must not be called once the context is destroyed.
    return [this] { return current_collection_id_; };
}

std::unique_ptr<AppContext> build_context(const std::filesystem::path& db_path, FileCheck check) {
    auto context = std::make_unique<AppContext>();
    context->db_ = std::make_unique<DatabaseManager>(db_path);
    // Whichever branch runs must finish before the repositories are used, as the species list is
    // read from the database a few lines below. If it throws, the half-built context is freed by
    // its unique_ptr.
    if (check == FileCheck::before_return) {
        context->db_->initialize();
    } else {
        context->db_->migrate();
    }
    context->event_bus_ = std::make_unique<EventBus>();
    context->repositories_ = std::make_unique<AppContext::Repositories>(*context->db_);

    DatabaseManager& db = *context->db_;
    EventBus& bus = *context->event_bus_;
    AppContext::Repositories& r = *context->repositories_;
    // Stays valid after the return: handing over the unique_ptr moves the pointer, not the context
    // whose address the provider holds.
    const CollectionProvider species = context->collection_provider();

    const auto collections = r.collections.list_all();
    if (!collections.empty()) {
        // Set directly rather than through set_current_collection, so opening a register emits no
        // change of species. With no species in the register, the id is left as constructed.
        context->current_collection_id_ = collections.front().id;
    }

    AppContext& c = *context;
    // From here on the order follows the dependencies: a service must exist before it is
    // dereferenced for another's constructor. Expenses and revenues therefore come before birds,
    // and birds before clutches.
    c.expense_service_ = std::make_unique<ExpenseService>(r.expenses, bus, species);
    c.revenue_service_ = std::make_unique<RevenueService>(r.revenues, bus, species);
    c.bird_service_ = std::make_unique<BirdService>(r.birds, r.pairs, bus, species,
                                                    *c.expense_service_, *c.revenue_service_);
    c.bird_files_ = std::make_unique<BirdFileService>(r.bird_files, r.birds, bus);
    c.health_service_ = std::make_unique<HealthService>(r.health, r.birds, bus, species);
    c.bird_import_ = std::make_unique<bird_import::BirdImportService>(
        r.birds, *c.expense_service_, *c.revenue_service_, bus, species);
    c.pair_service_ = std::make_unique<PairService>(r.pairs, r.birds, bus, species);
    c.clutch_service_ =
        std::make_unique<ClutchService>(r.clutches, r.pairs, *c.bird_service_, bus, species);
    // Built ahead of the alerts, the export and the global search, which all take it.
    c.breeding_figures_ = std::make_unique<BreedingFigures>(r.clutches, species);
    c.collection_service_ = std::make_unique<CollectionService>(r.collections, bus);
    // Gets no provider of its own, so the current species can reach it only through the three
    // services it is given.
    c.alert_service_ = std::make_unique<AlertService>(db, *c.bird_service_, *c.pair_service_,
                                                      *c.breeding_figures_);
    c.backup_service_ = std::make_unique<BackupService>(db);
    c.export_service_ = std::make_unique<ExportService>(
        db, *c.bird_service_, *c.clutch_service_, *c.breeding_figures_, *c.expense_service_,
        *c.revenue_service_, r.birds, r.clutches, species);
    c.pedigree_service_ = std::make_unique<PedigreeService>(r.pedigrees, species);
    c.movement_book_ =
        std::make_unique<MovementBookService>(r.register_rows, r.collections, species);
    // Takes the pedigree service and the movement book, so both must be built by now. The same
    // movement book also goes to the yearly record below, so the two work from one instance.
    c.paper_service_ = std::make_unique<PaperService>(db, *c.pedigree_service_, *c.movement_book_,
                                                      r.register_rows, r.collections, species);
    c.calendar_service_ = std::make_unique<CalendarService>(r.season, r.collections, bus, species);
    c.season_alerts_ = std::make_unique<SeasonAlertService>(r.season, species);
    c.ring_stock_ = std::make_unique<RingStockService>(r.season, bus, species);
    // The catalogue folder comes from the application paths, not from db_path: a context opened
    // over a register elsewhere still uses the assets of the paths in force at this moment.
    c.genotype_service_ = std::make_unique<GenotypeService>(
        r.genotypes, *c.bird_service_, bus, app_paths().ASSETS_DIR / genetics::CATALOGUE_FOLDER);
    c.contact_service_ = std::make_unique<ContactService>(r.contacts, bus);
    c.finance_year_service_ = std::make_unique<finance::FinanceYearService>(
        db, *c.expense_service_, *c.revenue_service_, species);
    c.global_search_service_ = std::make_unique<search::GlobalSearchService>(
        db, *c.bird_service_, *c.pair_service_, *c.breeding_figures_);
    // This service and the breeder service after it get the database alone, with neither the
    // provider nor the bus, so a change of species is not passed on to them here.
    c.general_service_ = std::make_unique<GeneralService>(db);
    c.breeder_service_ = std::make_unique<BreederService>(db);
    c.bird_papers_ =
        std::make_unique<BirdPapersService>(r.bird_papers, r.birds, r.contacts, bus, species);
    c.yearly_record_ = std::make_unique<YearlyRecordService>(db, bus, *c.movement_book_,
                                                             r.collections, r.bird_papers);
    return context;
}

std::unique_ptr<AppContext> build_context() {
    // The path is read at the time of the call, so a program or benchmark that wants its own
    // folder must call set_app_paths first.
    return build_context(app_paths().DB_PATH);
}

}  // namespace plumaris
