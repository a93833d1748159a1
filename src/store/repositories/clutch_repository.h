#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "store/models/clutch.h"
#include "store/models/stored_value.h"

namespace plumaris {

class DatabaseManager;

// The `clutches` and `clutch_eggs` tables. A clutch is always read and written
// together with its eggs; reads join the pair and both of its birds, so a clutch
// whose pair or birds are gone is never returned.
class ClutchRepository {
  public:
    explicit ClutchRepository(DatabaseManager& db) : db_(db) {}

    // The database, for callers that group several calls into one unit of work.
    DatabaseManager& database() { return db_; }

    // Clutches of a species, newest first. A pair id of 0 means no pair filter;
    // the query matches register, brood and aviary numbers and both birds' names.
    std::vector<Clutch> search(std::int64_t collection_id, const std::string& query = "",
                               std::optional<std::int64_t> pair_id = std::nullopt);
    // Every clutch's incubation period of a species as the file holds it, by clutch
    // id (a null stays null rather than the record's default of 18).
    std::unordered_map<std::int64_t, StoredValue> stored_incubation_days(
        std::int64_t collection_id);
    // The same clutches for screens that show their breeding figures: the clutch
    // fields a list shows (both birds' names, no rings or notes) and, of the eggs,
    // only those holding something the figures read, with only those fields.
    std::vector<Clutch> search_for_figures(std::int64_t collection_id,
                                           const std::string& query = "",
                                           std::optional<std::int64_t> pair_id = std::nullopt);
    // The species' clutches for the pairs' figures: the clutch fields those read
    // (id, pair, lay date, incubation, closed, recorded) and the eggs as search_for_figures gives
    // them; the same clutches as search, as foreign keys keep their pairs and birds.
    std::vector<Clutch> pair_clutches_for_figures(std::int64_t collection_id);
    std::optional<Clutch> get_by_id(std::int64_t clutch_id);
    // The id of the pair's newest clutch in the species that is not closed: one
    // row of the open clutches' index, whatever the pair's history.
    std::optional<std::int64_t> find_open_clutch_id(std::int64_t collection_id,
                                                    std::int64_t pair_id);
    // Both write the clutch row and replace all its eggs in one transaction.
    Clutch create(Clutch clutch);
    std::optional<Clutch> update(const Clutch& clutch);
    void remove(std::int64_t clutch_id);
    std::vector<ClutchEgg> list_eggs(std::int64_t clutch_id);

    // The eggs whose young a bird of the species is (schema::young_eggs_of: the
    // egg's ring on a bird whose recorded father and mother are the pair's male
    // and female), of every pair or of the one given; in one query, so the
    // figures of many eggs are told in memory.
    EggSlots young_egg_slots(std::int64_t collection_id,
                             std::optional<std::int64_t> pair_id = std::nullopt);

  private:
    DatabaseManager& db_;
};

}  // namespace plumaris
