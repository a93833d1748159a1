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
// service its collaborators; everything else holds a non-owning reference to it.
struct AppContext {
    std::unique_ptr<DatabaseManager> db;
    std::unique_ptr<EventBus> event_bus;

  private:
    // The repositories the services work through. Declared before the services
    // so that they outlive them; only the wiring reaches them.
    struct Repositories;
    std::unique_ptr<Repositories> repositories_;
    friend std::unique_ptr<AppContext> build_context(const std::filesystem::path& db_path,
                                                     FileCheck check);

  public:
    std::unique_ptr<ExpenseService> expense_service;
    std::unique_ptr<RevenueService> revenue_service;
    std::unique_ptr<BirdService> bird_service;
    // A bird's photos and documents.
    std::unique_ptr<BirdFileService> bird_files;
    // The health book of the current species: treatments and quarantines.
    std::unique_ptr<HealthService> health_service;
    // A breeder's file of birds checked and brought into the current species.
    std::unique_ptr<bird_import::BirdImportService> bird_import;
    std::unique_ptr<PairService> pair_service;
    std::unique_ptr<ClutchService> clutch_service;
    // The breeding figures of clutches and pairs that the screens read.
    std::unique_ptr<BreedingFigures> breeding_figures;
    std::unique_ptr<CollectionService> collection_service;
    std::unique_ptr<AlertService> alert_service;
    std::unique_ptr<BackupService> backup_service;
    std::unique_ptr<ExportService> export_service;
    // Inbreeding coefficients and four-generation pedigrees, over every species.
    std::unique_ptr<PedigreeService> pedigree_service;
    // The yearly movement book of a species, and its CSV file.
    std::unique_ptr<MovementBookService> movement_book;
    // The printed documents (pedigree, cage cards, movement book) and their files.
    std::unique_ptr<PaperService> paper_service;
    // The current species' breeding calendar.
    std::unique_ptr<CalendarService> calendar_service;
    // The season's reminders: chicks to ring, ringing overdue, young weaned.
    std::unique_ptr<SeasonAlertService> season_alerts;
    // The current species' ring batches and the next free ring of the year.
    std::unique_ptr<RingStockService> ring_stock;
    // The colour genetics: catalogues, the birds' genotypes, a bird saved with its own.
    std::unique_ptr<GenotypeService> genotype_service;
    // The breeder's buyers, sellers and other breeders, across species.
    std::unique_ptr<ContactService> contact_service;
    // A bird's legal data (seller, buyer, origin code, documents, real exit and
    // entry dates) and the species' CITES/EU annex.
    std::unique_ptr<BirdPapersService> bird_papers;
    // "Registo anual de movimentos": every species' movements of a year for the authority.
    std::unique_ptr<YearlyRecordService> yearly_record;
    std::optional<std::int64_t> current_collection_id;
    // Set by a restore: once its window is gone the program starts again, so that
    // nothing works on data read before the restore.
    bool restart_requested = false;

    AppContext();
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // The one way the program changes the current species. With an id: stores it
    // and emits "collection_changed" with it, even when unchanged. Without one
    // (the current species was just deleted): stores that none is current and
    // emits nothing, as no screen of a species can be shown until a species tab
    // is chosen, which sets one again.
    void set_current_collection(std::optional<std::int64_t> collection_id);
    // The provider handed to the services: reads current_collection_id when called.
    CollectionProvider collection_provider();
};

// Opens, migrates and checks the database, then wires the repositories and services;
// with FileCheck::left_to_caller the check is the caller's to run
// (`db->run_integrity_check()`) before anything is written to the file.
std::unique_ptr<AppContext> build_context(const std::filesystem::path& db_path,
                                          FileCheck check = FileCheck::before_return);
std::unique_ptr<AppContext> build_context();

}  // namespace plumaris
