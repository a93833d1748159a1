#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace plumaris {

class BirdPapersRepository;
class DatabaseManager;
class EventBus;
class CollectionRepository;
class MovementBookService;

// One line of the yearly record of movements the nature-conservation authority
// asks of a breeder by the end of February (ICNF; Portaria 85/2018).
struct YearlyRecordRow {
    std::string species;   // the scientific (CITES) name, else the species text
    std::string movement;  // Nascimento, Compra, Venda/Cedência, Óbito, Fuga, Transferência
    std::string date;      // ISO
    int quantity = 1;
    std::string registration;  // ring, else microchip
    std::string counterpart;   // supplier or recipient: "name (breeder number)"
    std::string annex;         // the species' CITES/EU annex
    std::string origin_code;   // "Proveniência"
    std::string document;      // certificate or declaration number
};

// "Registo anual de movimentos": every species' movement book of a year, in the
// authority's columns, as CSV and as a workbook with one sheet per year. Each
// species is one read of its birds.
class YearlyRecordService {
  public:
    YearlyRecordService(DatabaseManager& db, EventBus& bus, MovementBookService& book,
                        CollectionRepository& collections, BirdPapersRepository& papers);

    // The year's movements of every species, by date; "Ano inválido." outside 1 to 9999.
    std::vector<YearlyRecordRow> rows(int year);
    // The authority's columns, as the files head them.
    static const std::vector<std::string>& headings();

    std::filesystem::path export_csv(const std::filesystem::path& file_path, int year);
    // One sheet "Movimentos {year}" for each year from the first with a
    // movement up to the year asked, newest first.
    std::filesystem::path export_xlsx(const std::filesystem::path& file_path, int year);

    // What of the breeder's papers falls due today (ISO), for the dashboard and
    // the general page: the licence's expiry and, in January and February, the
    // last year's record until a file of it has been written.
    std::vector<std::string> due_notices(const std::string& today);

  private:
    void note_written(int year);
    // Every movement of every species, grouped by nothing: filtered by callers.
    std::vector<YearlyRecordRow> all_rows();

    DatabaseManager& db_;
    EventBus& bus_;
    MovementBookService& book_;
    CollectionRepository& collections_;
    BirdPapersRepository& papers_;
};

}  // namespace plumaris
