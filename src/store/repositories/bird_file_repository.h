#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "store/models/bird_file.h"

namespace plumaris {

class DatabaseManager;

// The `bird_files` table: a bird's photos and documents.
class BirdFileRepository {
  public:
    explicit BirdFileRepository(DatabaseManager& db) : db_(db) {}

    DatabaseManager& database() { return db_; }

    BirdFile create(BirdFile file);
    std::optional<BirdFile> get_by_id(std::int64_t file_id);
    // The bird's files, photos first, each kind in the order they were added.
    std::vector<BirdFile> list_for_bird(std::int64_t bird_id);
    void remove(std::int64_t file_id);

  private:
    DatabaseManager& db_;
};

}  // namespace plumaris
