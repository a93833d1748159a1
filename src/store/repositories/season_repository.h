#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/models/season.h"

namespace plumaris {

class DatabaseManager;

// The season's tables: the breeding calendars, the ring batches with the stock
// warning of each species, and the reads of the young and of the rings in use
// that the reminders and the ring stock work from.
class SeasonRepository {
  public:
    explicit SeasonRepository(DatabaseManager& db) : db_(db) {}

    std::optional<BreedingCalendar> calendar(std::int64_t collection_id);
    // Every species' calendar.
    std::vector<BreedingCalendar> calendars();
    // Inserts or replaces the species' calendar.
    void save_calendar(const BreedingCalendar& calendar);
    // The species text most of the species' birds carry (empty when none does).
    std::string most_common_bird_species(std::int64_t collection_id);

    // The species' batches by year, then first number.
    std::vector<RingBatch> batches(std::int64_t collection_id);
    std::optional<RingBatch> batch(std::int64_t batch_id);
    RingBatch create_batch(const RingBatch& batch);
    RingBatch update_batch(const RingBatch& batch);
    void delete_batch(std::int64_t batch_id);

    // Every ring held by a bird (of any species: a ring exists once) or typed in an
    // egg whose text, without blanks and with A to Z upper-cased, starts with one
    // of the given keys. One query, whatever the number of keys.
    std::vector<std::string> rings_starting_with(const std::vector<std::string>& keys);

    // The number of free rings below which the species' stock is reported; absent
    // when the breeder set none.
    std::optional<int> ring_stock_minimum(std::int64_t collection_id);
    void save_ring_stock_minimum(std::int64_t collection_id, std::optional<int> minimum);

    // The chicks hatched on or after `since` in the species' open clutches whose
    // young is not marked dead, and the species' birds of the active stock born on
    // or after `since`; without a species, those of every species. Two queries.
    std::vector<SeasonYoung> young_since(std::optional<std::int64_t> collection_id,
                                         const std::string& since);

  private:
    DatabaseManager& db_;
};

}  // namespace plumaris
