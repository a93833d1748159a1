#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "domain/collections/current_collection.h"

namespace plumaris {

class BirdRepository;
class BirdService;
class BreedingFigures;
class ClutchRepository;
class ClutchService;
class DatabaseManager;
class ExpenseService;
class RevenueService;

// Writes the program's data to files other programs read: CSV files of the
// current species and spreadsheets filled from templates.
class ExportService {
  public:
    static constexpr const char* DECLARATION_SHEET = "DECLARAÇÃO";
    static constexpr const char* DECLARATION_TEMPLATE = "Declaracao_de_Cedencia.xlsx";
    static constexpr const char* DECLARATION_OUTPUT = "Declaracao_de_Cedencia_preenchida.xlsx";
    static constexpr const char* BIRD_SHEET_TEMPLATE = "Ficha_de_Ave.xlsx";

    // The breeder's data and the one-bird sheet's bird are read on the database;
    // the CSV files through the services, in the current species, with the
    // prices and incubation periods as the repositories find them stored.
    ExportService(DatabaseManager& db, BirdService& birds, ClutchService& clutches,
                  BreedingFigures& figures, ExpenseService& expenses, RevenueService& revenues,
                  BirdRepository& bird_rows, ClutchRepository& clutch_rows,
                  CollectionProvider context_getter);

    // Each CSV export refuses a target that is a file of the program's own (the
    // database, its journals, the backups) before anything is written.
    std::filesystem::path export_birds_csv(const std::filesystem::path& file_path);
    std::filesystem::path export_clutches_csv(const std::filesystem::path& file_path);
    // Without a year, or with 0, the current calendar year.
    std::filesystem::path export_finances_csv(const std::filesystem::path& file_path,
                                              std::optional<int> year = std::nullopt);

    // The same lists as workbooks (.xlsx) of one sheet: the columns of the CSV
    // files under a header row, amounts and counts as numbers and dates as
    // dates, each file read back before it takes the target's place.
    std::filesystem::path export_birds_xlsx(const std::filesystem::path& file_path);
    std::filesystem::path export_clutches_xlsx(const std::filesystem::path& file_path);
    std::filesystem::path export_finances_xlsx(const std::filesystem::path& file_path,
                                               std::optional<int> year = std::nullopt);

    // Fills the declaration with the breeder's data, saves it among the exports
    // and opens it; returns the saved path. When the saved file cannot be opened,
    // raises desktop::OpenError, whose path() is the saved file.
    std::filesystem::path fill_declaration_excel();
    // Fills the active sheet of the template with the breeder's data and the
    // bird of that ring, of any species; without a template, the one-bird
    // sheet's own in assets/templates. A template whose sheet hides some of the
    // sheet's cells inside merged cells, as the declaration does, is refused
    // before anything is written. The output may be neither a file of the
    // program's own nor the template itself.
    std::filesystem::path export_bird_template_by_ring(
        const std::string& ring_number, const std::filesystem::path& output_path,
        const std::optional<std::filesystem::path>& template_path = std::nullopt);

  private:
    // The current species, once the target is known to be no file of the program's own.
    std::int64_t require_species(const std::filesystem::path& file_path) const;

    DatabaseManager& db_;
    BirdService& birds_;
    ClutchService& clutches_;
    BreedingFigures& figures_;
    ExpenseService& expenses_;
    RevenueService& revenues_;
    BirdRepository& bird_rows_;
    ClutchRepository& clutch_rows_;
    CollectionProvider context_getter_;
};

}  // namespace plumaris
