#pragma once

#include <cstdint>
#include <vector>

#include "store/models/bird.h"
#include "store/models/parent_links.h"

namespace plumaris {

class DatabaseManager;

// The reads of the pedigrees: the recorded parent links (`bird_parents`) and the
// birds they lead to, in any species, each in one query whatever the number of
// ancestors. It only reads; the bird repository writes both tables.
class PedigreeRepository {
  public:
    explicit PedigreeRepository(DatabaseManager& db) : db_(db) {}

    // Every recorded parent link of the register.
    inbreeding::ParentMap all_parent_links();
    // The links of the birds and of all their recorded ancestors, by one
    // recursive query; a line that returns to a bird already read ends there.
    inbreeding::ParentMap ancestor_links(const std::vector<std::int64_t>& bird_ids);
    // The ids of the birds of a species.
    std::vector<std::int64_t> species_bird_ids(std::int64_t collection_id);
    // The birds of these ids that exist, of any species, in no particular order.
    std::vector<Bird> birds_by_ids(const std::vector<std::int64_t>& bird_ids);

  private:
    DatabaseManager& db_;
};

}  // namespace plumaris
