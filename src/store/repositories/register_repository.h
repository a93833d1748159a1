#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plumaris {

class DatabaseManager;

// One bird of a pair as its cage card names it.
struct CardBird {
    std::string name;
    std::string ring_number;
    std::string mutation_visual;
    std::string mutation_genetic;
};

// An active pair with what its cage card shows.
struct CageCardRow {
    std::int64_t pair_id = 0;
    std::string cage_no;
    std::string start_date;
    CardBird male;
    CardBird female;
};

// A bird with what the movement book needs of it: its dates, prices and status,
// and the clutch egg it hatched from, found as the bird record finds it.
struct RegisterBirdRow {
    std::int64_t id = 0;
    std::string ring_number;
    std::string species;
    std::string cites_name;
    std::string sex;
    std::string status;
    std::string origin;
    std::string birth_date;
    std::string purchase_date;
    std::optional<double> purchase_price;
    std::string sale_date;
    std::optional<double> sale_price;
    std::string created_at;
    std::string updated_at;
    bool from_clutch = false;
    std::string hatch_date;
    std::int64_t clutch_id = 0;
    std::int64_t pair_id = 0;
    // Its legal data (bird_papers), with the contacts' names and breeder numbers.
    std::string seller_name;
    std::string seller_number;
    std::string buyer_name;
    std::string buyer_number;
    std::string origin_code;
    std::string document_number;
    std::string microchip;
    std::string entry_date;
    std::string exit_date;
    std::string exit_destination;
    bool escaped = false;
};

// The reads of the register for its paper documents and its movement book, each
// one query for a whole species. It only reads.
class RegisterRepository {
  public:
    explicit RegisterRepository(DatabaseManager& db) : db_(db) {}

    // The active pairs of the species, by id.
    std::vector<CageCardRow> active_pairs_with_birds(std::int64_t collection_id);
    // Every bird of the species, by id.
    std::vector<RegisterBirdRow> birds_with_birth_eggs(std::int64_t collection_id);

  private:
    DatabaseManager& db_;
};

}  // namespace plumaris
