#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "domain/collections/current_collection.h"

namespace plumaris {

class CollectionRepository;
class RegisterRepository;

enum class MovementKind { entry, exit };

// One entry of a bird into the aviary, or one exit from it.
struct Movement {
    std::string date;  // ISO
    // No date of the movement was kept: `date` is the day the bird was
    // registered (entries) or its record last changed (exits).
    bool date_from_record = false;
    MovementKind kind = MovementKind::entry;
    // "Nascimento", "Compra", "Entrada", "Venda", "Óbito", "Fuga", "Transferência".
    std::string movement;
    std::int64_t bird_id = 0;
    std::string ring_number;
    // The CITES name when there is one, else the species text.
    std::string species_name;
    std::string sex;
    // Where the bird came from, or where it went: the seller or buyer named in
    // its papers, a transfer's destination, else the record's origin text.
    std::string origin_or_destination;
    std::optional<double> price;
    // The contact of a purchase or sale: "name (breeder number)".
    std::string contact;
    // From the bird's papers.
    std::string origin_code;
    std::string document_number;
    std::string microchip;
};

// The yearly movement book of a species ("Livro de registo").
struct MovementBook {
    int year = 0;
    std::string species;              // the species tab's name
    std::vector<Movement> movements;  // in date order, entries before exits
    int held_at_start = 0;            // on 1 January
    int held_at_end = 0;              // on 31 December
    int entries = 0;
    int exits = 0;
};

// Every bird of the current species enters once (hatched in one of the
// aviary's clutches, bred at home, bought, or otherwise received) and, when it
// is sold, dead or transferred, leaves once; the book of a year lists those
// movements dated in it and counts the birds held on its first and last days.
// One read of the species' birds, then computed in memory.
class MovementBookService {
  public:
    static constexpr const char* NO_DATE_ENTRY = "Sem data da entrada: data do registo da ave.";
    static constexpr const char* NO_DATE_EXIT =
        "Sem data da saída: data da última alteração do registo da ave.";

    MovementBookService(RegisterRepository& register_rows, CollectionRepository& collections,
                        CollectionProvider context_getter);

    // A year from 1 to 9999, else "Ano inválido.".
    MovementBook read(int year);
    // The book of any species' year, and every movement of a species in date
    // order, whatever its year: the yearly record reads them all.
    MovementBook read_species(std::int64_t collection_id, int year);
    std::vector<Movement> all_movements(std::int64_t collection_id);
    // The book as CSV, as the other exports write: header, the balance on
    // 1 January, the movements, the balance on 31 December.
    std::filesystem::path export_csv(const std::filesystem::path& file_path, int year);
    // The same rows as a workbook (.xlsx): dates as dates, prices and the
    // balances as numbers.
    std::filesystem::path export_xlsx(const std::filesystem::path& file_path, int year);

  private:
    RegisterRepository& register_rows_;
    CollectionRepository& collections_;
    CollectionProvider context_getter_;
};

// How the book writes a bird's sex: "Macho", "Fêmea", "Indeterminado".
std::string sex_word(const std::string& sex);

}  // namespace plumaris
