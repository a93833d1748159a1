#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/models/collection.h"

namespace plumaris {

class DatabaseManager;

// The `collections` table and the cascading deletion of a whole species.
class CollectionRepository {
  public:
    explicit CollectionRepository(DatabaseManager& db) : db_(db) {}

    // The database, for callers that group several calls into one unit of work.
    DatabaseManager& database() { return db_; }

    std::vector<Collection> list_all();
    std::optional<Collection> get_by_id(std::int64_t collection_id);
    // First collection whose name equals the given one under SQLite's lower().
    std::optional<Collection> get_by_name(const std::string& name);
    Collection create(const std::string& name);
    std::optional<Collection> rename(std::int64_t collection_id, const std::string& new_name);
    // Deletes the species with every row that belongs to it, all or nothing.
    void remove(std::int64_t collection_id);

  private:
    DatabaseManager& db_;
};

}  // namespace plumaris
