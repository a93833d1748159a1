#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "store/models/bird_papers.h"

namespace plumaris {

class DatabaseManager;

// The tables of a bird's legal data (`bird_papers`) and of a species' CITES/EU
// annex (`species_papers`).
class BirdPapersRepository {
  public:
    explicit BirdPapersRepository(DatabaseManager& db) : db_(db) {}

    std::optional<BirdPapers> get(std::int64_t bird_id);
    // Writes the bird's row whole, in place of the one it had.
    void save(const BirdPapers& papers);
    // The bird that holds the microchip, if any.
    std::optional<std::int64_t> bird_with_microchip(const std::string& microchip);

    // "A", "B", "C", "D" or empty.
    std::string species_annex(std::int64_t collection_id);
    void set_species_annex(std::int64_t collection_id, const std::string& annex);

  private:
    DatabaseManager& db_;
};

}  // namespace plumaris
