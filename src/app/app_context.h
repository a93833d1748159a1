#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "domain/collections/current_collection.h"

namespace plumaris {

class DatabaseManager;
class EventBus;
class AlertService;
class BirdService;
class BirdFileService;
class HealthService;
class PairService;
class ClutchService;
class BreedingFigures;
class CollectionService;
class ExpenseService;
class RevenueService;
class BackupService;
class ExportService;
class PedigreeService;
class MovementBookService;
class PaperService;
class CalendarService;
class SeasonAlertService;
class RingStockService;
class GenotypeService;
class GeneralService;
class BreederService;
namespace finance {
class FinanceYearService;
}
namespace search {
class GlobalSearchService;
}
namespace bird_import {
class BirdImportService;
}
class ContactService;
class BirdPapersService;
class YearlyRecordService;

// Whether build_context checks the database file before it returns.
enum class FileCheck { before_return, left_to_caller };

// The one context of the program: the database, the event bus, the services and
// the current species. Built once by build_context, which also gives every
// service its collaborators; everything else holds a non-owning reference to it
// and reaches the services through it, never replacing one.
struct AppContext {
  public:
    AppContext();
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    DatabaseManager& db() const { return *db_; }
    EventBus& event_bus() const { return *event_bus_; }

    ExpenseService& expense_service() const { return *expense_service_; }
    RevenueService& revenue_service() const { return *revenue_service_; }
    BirdService& bird_service() const { return *bird_service_; }
    // A bird's photos and documents.
    BirdFileService& bird_files() const { return *bird_files_; }
    // The health book of the current species: treatments and quarantines.
    HealthService& health_service() const { return *health_service_; }
    // A breeder's file of birds checked and brought into the current species.
    bird_import::BirdImportService& bird_import() const { return *bird_import_; }
    PairService& pair_service() const { return *pair_service_; }
    ClutchService& clutch_service() const { return *clutch_service_; }
    // The breeding figures of clutches and pairs that the screens read.
    BreedingFigures& breeding_figures() const { return *breeding_figures_; }
    CollectionService& collection_service() const { return *collection_service_; }
    AlertService& alert_service() const { return *alert_service_; }
    BackupService& backup_service() const { return *backup_service_; }
    ExportService& export_service() const { return *export_service_; }
    // Inbreeding coefficients and four-generation pedigrees, over every species.
    PedigreeService& pedigree_service() const { return *pedigree_service_; }
    // The yearly movement book of a species, and its CSV file.
    MovementBookService& movement_book() const { return *movement_book_; }
    // The printed documents (pedigree, cage cards, movement book) and their files.
    PaperService& paper_service() const { return *paper_service_; }
    // The current species' breeding calendar.
    CalendarService& calendar_service() const { return *calendar_service_; }
    // The season's reminders: chicks to ring, ringing overdue, young weaned.
    SeasonAlertService& season_alerts() const { return *season_alerts_; }
    // The current species' ring batches and the next free ring of the year.
    RingStockService& ring_stock() const { return *ring_stock_; }
    // The colour genetics: catalogues, the birds' genotypes, a bird saved with its own.
    GenotypeService& genotype_service() const { return *genotype_service_; }
    // The finance screen's year of both services, read at once.
    finance::FinanceYearService& finance_year_service() const { return *finance_year_service_; }
    // The global search over the current species.
    search::GlobalSearchService& global_search_service() const { return *global_search_service_; }
    // The general page's figures and ring search, across every species.
    GeneralService& general_service() const { return *general_service_; }
    // The breeder's own record.
    BreederService& breeder_service() const { return *breeder_service_; }
    // The breeder's buyers, sellers and other breeders, across species.
    ContactService& contact_service() const { return *contact_service_; }
    // A bird's legal data (seller, buyer, origin code, documents, real exit and
    // entry dates) and the species' CITES/EU annex.
    BirdPapersService& bird_papers() const { return *bird_papers_; }
    // "Registo anual de movimentos": every species' movements of a year for the authority.
    YearlyRecordService& yearly_record() const { return *yearly_record_; }

    // The species the species screens work on; nothing when none is chosen.
    std::optional<std::int64_t> current_collection_id() const { return current_collection_id_; }
    // The one way the program changes the current species. With an id: stores it
    // and emits "collection_changed" with it, even when unchanged. Without one
    // (the current species was just deleted): stores that none is current and
    // emits nothing, as no screen of a species can be shown until a species tab
    // is chosen, which sets one again.
    void set_current_collection(std::optional<std::int64_t> collection_id);
    // The provider handed to the services: reads the current species when called.
    CollectionProvider collection_provider();

    // Set by a restore: once its window is gone the program starts again, so that
    // nothing works on data read before the restore.
    bool restart_requested() const { return restart_requested_; }
    void request_restart() { restart_requested_ = true; }

  private:
    friend std::unique_ptr<AppContext> build_context(const std::filesystem::path& db_path,
                                                     FileCheck check);

    std::unique_ptr<DatabaseManager> db_;
    std::unique_ptr<EventBus> event_bus_;
    // The repositories the services work through. Declared before the services
    // so that they outlive them; only the wiring reaches them.
    struct Repositories;
    std::unique_ptr<Repositories> repositories_;
    std::unique_ptr<ExpenseService> expense_service_;
    std::unique_ptr<RevenueService> revenue_service_;
    std::unique_ptr<BirdService> bird_service_;
    std::unique_ptr<BirdFileService> bird_files_;
    std::unique_ptr<HealthService> health_service_;
    std::unique_ptr<bird_import::BirdImportService> bird_import_;
    std::unique_ptr<PairService> pair_service_;
    std::unique_ptr<ClutchService> clutch_service_;
    std::unique_ptr<BreedingFigures> breeding_figures_;
    std::unique_ptr<CollectionService> collection_service_;
    std::unique_ptr<AlertService> alert_service_;
    std::unique_ptr<BackupService> backup_service_;
    std::unique_ptr<ExportService> export_service_;
    std::unique_ptr<PedigreeService> pedigree_service_;
    std::unique_ptr<MovementBookService> movement_book_;
    std::unique_ptr<PaperService> paper_service_;
    std::unique_ptr<CalendarService> calendar_service_;
    std::unique_ptr<SeasonAlertService> season_alerts_;
    std::unique_ptr<RingStockService> ring_stock_;
    std::unique_ptr<GenotypeService> genotype_service_;
    std::unique_ptr<finance::FinanceYearService> finance_year_service_;
    std::unique_ptr<search::GlobalSearchService> global_search_service_;
    std::unique_ptr<GeneralService> general_service_;
    std::unique_ptr<BreederService> breeder_service_;
    std::unique_ptr<ContactService> contact_service_;
    std::unique_ptr<BirdPapersService> bird_papers_;
    std::unique_ptr<YearlyRecordService> yearly_record_;
    std::optional<std::int64_t> current_collection_id_;
    bool restart_requested_ = false;
};

// Opens, migrates and checks the database, then wires the repositories and services;
// with FileCheck::left_to_caller the check is the caller's to run
// (`db().run_integrity_check()`) before anything is written to the file.
std::unique_ptr<AppContext> build_context(const std::filesystem::path& db_path,
                                          FileCheck check = FileCheck::before_return);
std::unique_ptr<AppContext> build_context();

}  // namespace plumaris
