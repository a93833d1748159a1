#pragma once

#include <cstdint>
#include <string>

#include "store/database.h"

namespace plumaris::testing {

// Birds and pairs written straight into the tables, for tests of the clutch
// storage that must not depend on the bird and pair rules.
class SqlAviary {
  public:
    explicit SqlAviary(DatabaseManager& db) : db_(db) {}

    std::int64_t bird(std::int64_t collection_id, const std::string& name, const std::string& ring,
                      const std::string& sex);
    std::int64_t pair(std::int64_t collection_id, std::int64_t male_id, std::int64_t female_id);

  private:
    DatabaseManager& db_;
};

}  // namespace plumaris::testing
