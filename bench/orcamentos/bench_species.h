#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/app_context.h"

// A copy of the scale-10 demo aviary in a folder of its own, opened as the
// program opens it, with its largest species (by birds) current.
namespace plumaris {
class DatabaseManager;
}

namespace plumaris::bench {

class SpeciesCopy {
  public:
    explicit SpeciesCopy(const std::string& name);
    ~SpeciesCopy();
    SpeciesCopy(const SpeciesCopy&) = delete;
    SpeciesCopy& operator=(const SpeciesCopy&) = delete;

    AppContext& context() { return *context_; }
    std::int64_t species() const { return species_; }
    // The year in which the species has the most money entries.
    int busiest_year();

  private:
    std::filesystem::path dir_;
    std::unique_ptr<AppContext> context_;
    std::int64_t species_ = 0;
};

// Reads every row of the statement built from `sql` on a fresh connection, each
// value as what it is, binding ?1 to `species` and ?2, when given, to `second`:
// the floor of a read path.
std::size_t read_floor(DatabaseManager& db, const std::string& sql, std::int64_t species,
                       const std::string& second = "");

}  // namespace plumaris::bench
