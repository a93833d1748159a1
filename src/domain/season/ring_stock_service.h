#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/collections/current_collection.h"
#include "domain/season/ring_batches.h"

namespace plumaris {

class EventBus;
class SeasonRepository;

// The low-stock warning of the current species: the rings still free in its
// batches of the current year, when fewer than the breeder's minimum.
struct RingStockWarning {
    std::int64_t free = 0;
    int minimum = 0;
};

// The current species' ring stock: its batches with what each has used and left,
// the next free ring of the year offered by the forms, and the low-stock warning.
class RingStockService {
  public:
    RingStockService(SeasonRepository& season, EventBus& bus, CollectionProvider species)
        : season_(season), bus_(bus), species_(std::move(species)) {}

    // Every batch, the newest year first; two queries, whatever the number of rings.
    std::vector<season::BatchUsage> list_batches();
    // Each emits "ring_stock_changed".
    RingBatch create_batch(const season::RingBatchInput& input);
    RingBatch update_batch(std::int64_t batch_id, const season::RingBatchInput& input);
    void delete_batch(std::int64_t batch_id);

    // The first free rings of the current year's batches, lowest number first;
    // empty without such a batch (the forms then offer nothing). Two queries.
    std::vector<std::string> free_rings_of_the_year(std::size_t count = 1);

    // The breeder's minimum, absent when none is set.
    std::optional<int> stock_minimum();
    // Empty text clears it; otherwise a whole number from 0 up.
    void set_stock_minimum(const std::string& typed);
    // Set only when the year's free rings are fewer than the minimum.
    std::optional<RingStockWarning> stock_warning();

  private:
    std::vector<RingBatch> batches_of_year(std::int64_t species);
    RingBatch stored_batch(std::int64_t species, std::int64_t batch_id);

    SeasonRepository& season_;
    EventBus& bus_;
    CollectionProvider species_;
};

}  // namespace plumaris
