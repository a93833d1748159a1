#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/models/pair.h"

namespace plumaris {

class DatabaseManager;

// The `pairs` table. Joined reads carry both birds' names and rings and leave out
// a pair whose bird row is gone. Queries limited to one species take its id.
class PairRepository {
  public:
    explicit PairRepository(DatabaseManager& db) : db_(db) {}

    // The database, for callers that group several calls into one unit of work.
    DatabaseManager& database() { return db_; }

    Pair create(Pair pair);
    std::optional<Pair> update(const Pair& pair);
    void remove(std::int64_t pair_id);

    std::optional<Pair> get_by_id(std::int64_t pair_id);
    // The pairs of the species, newest first, optionally matched on both birds' names and rings.
    std::vector<Pair> search(std::int64_t collection_id, const std::string& query = "");

    // A pair of the same birds with the same start date (plain read, no join).
    std::optional<Pair> find_exact_duplicate(std::int64_t collection_id, std::int64_t male_bird_id,
                                             std::int64_t female_bird_id,
                                             const std::string& start_date = "",
                                             std::optional<std::int64_t> exclude_id = std::nullopt);
    std::optional<Pair> find_active_duplicate(
        std::int64_t collection_id, std::int64_t male_bird_id, std::int64_t female_bird_id,
        std::optional<std::int64_t> exclude_id = std::nullopt);
    // Whether the bird is in an active pair of any species.
    bool bird_has_active_pair(std::int64_t bird_id,
                              std::optional<std::int64_t> exclude_id = std::nullopt);
    // The bird's active pairs in the species, most recently written first.
    std::vector<Pair> find_active_pairs_by_bird(
        std::int64_t collection_id, std::int64_t bird_id,
        std::optional<std::int64_t> exclude_id = std::nullopt);

  private:
    DatabaseManager& db_;
};

}  // namespace plumaris
