#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/models/bird.h"
#include "store/models/stored_value.h"
#include "store/repositories/bird_rows.h"

namespace plumaris {

class DatabaseManager;

// A new bird for create_many, with its parents: birds already stored, by id, or
// birds of the same batch, by their place in it (always an earlier one).
struct BatchBird {
    Bird bird;
    std::optional<std::int64_t> father_id;
    std::optional<std::int64_t> mother_id;
    std::optional<std::size_t> father_index;
    std::optional<std::size_t> mother_index;
};

// The `birds` and `bird_parents` tables, and the read-only questions the bird
// record asks of the breeding tables. Queries limited to one species take its id.
class BirdRepository {
  public:
    explicit BirdRepository(DatabaseManager& db) : db_(db) {}

    // The database, for callers that group several calls into one unit of work.
    DatabaseManager& database() { return db_; }

    // Stores a new bird (with a fresh UUID when it has none) and reads it back.
    Bird create(Bird bird);
    // Stores many new birds and their parent links in one transaction (or the
    // unit of work open), each statement prepared once for the whole batch, and
    // returns their ids in the batch's order. `each`, when given, is told how
    // many are stored after every bird; an error it raises undoes the batch.
    std::vector<std::int64_t> create_many(const std::vector<BatchBird>& birds,
                                          const std::function<void(std::size_t)>& each = {});
    std::optional<Bird> update(const Bird& bird);
    void remove(std::int64_t bird_id);

    std::optional<Bird> get_by_id(std::int64_t bird_id);
    // Every bird's prices of a species as the file holds them, by bird id: what
    // the exports write, even where another program stored a text.
    std::unordered_map<std::int64_t, StoredPrices> stored_prices(std::int64_t collection_id);
    // A bird of the species whose ring equals the trimmed ring, ignoring ASCII case.
    std::optional<Bird> find_by_ring_exact(std::int64_t collection_id,
                                           const std::string& ring_number,
                                           std::optional<std::int64_t> exclude_id = std::nullopt);
    // A bird of any species whose ring is the trimmed ring character for character:
    // the table keeps such rings unique over all species.
    std::optional<Bird> find_by_ring_in_any_species(const std::string& ring_number);
    // Every bird of the species with a ring, archived ones too (their rings stay
    // taken and they may be parents), with its sex: one query, for the import.
    std::vector<BirdIdentity> ringed_birds(std::int64_t collection_id);
    // The rings of the birds of every other species, as stored: one query.
    std::vector<std::string> rings_of_other_species(std::int64_t collection_id);
    std::vector<Bird> search_active(std::int64_t collection_id, const std::string& query = "");
    std::vector<Bird> search_archived(std::int64_t collection_id, const std::string& query = "");
    std::vector<Bird> list_by_sex(std::int64_t collection_id, const std::string& sex);
    // The birds search_active lists without a query, in its order, as a summary
    // of the stock reads them.
    std::vector<BirdIdentity> search_active_identities(std::int64_t collection_id);

    // The birds of one side, as search_active / search_archived list them for the
    // query, with only the fields the global search shows: one narrow query.
    std::vector<BirdSearchRow> search_rows(std::int64_t collection_id, StockSide side,
                                           const std::string& query = "");

    // Both sides of the species for the birds list, in one query.
    BirdListSides search_list_sides(std::int64_t collection_id, const std::string& query = "");
    // One side of them, as search_list_sides lists it: one query over that side.
    std::vector<BirdListEntry> search_list_side(std::int64_t collection_id, StockSide side,
                                                const std::string& query = "");
    // How many birds search_list_side lists, none of them read: one query.
    std::size_t count_side(std::int64_t collection_id, StockSide side,
                           const std::string& query = "");

    void set_parents(std::int64_t bird_id, std::optional<std::int64_t> father_bird_id,
                     std::optional<std::int64_t> mother_bird_id);
    std::optional<ParentsRow> get_parents(std::int64_t bird_id);

    std::vector<RelativeRow> get_children(std::int64_t bird_id, std::int64_t collection_id);
    // Full siblings: the same father and the same mother, a missing one matching a missing one.
    std::vector<RelativeRow> get_siblings(std::int64_t bird_id, std::int64_t collection_id);
    std::vector<PartnerRow> get_partners(std::int64_t bird_id, std::int64_t collection_id);
    // The partner of the bird's active pair; none when it is in no active pair.
    std::optional<PartnerRow> get_current_partner(std::int64_t bird_id, std::int64_t collection_id);
    std::vector<ReproductionHistoryRow> get_reproduction_history(std::int64_t bird_id,
                                                                 std::int64_t collection_id);
    // The latest clutch egg, of any species, that carries the bird's ring.
    std::optional<BirthRecord> get_birth_record(std::int64_t bird_id);

  private:
    std::vector<Bird> search(std::int64_t collection_id, StockSide side, const std::string& query);

    DatabaseManager& db_;
};

}  // namespace plumaris
