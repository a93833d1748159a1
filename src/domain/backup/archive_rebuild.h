#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/schema.h"
#include "util/progress.h"

// The database of an archive taken into the program's own schema: the program's
// tables created anew, with the program's constraints and nothing else, and the
// archive's rows copied across. What goes live after a restore then holds the
// rules the program relies on (no cascade it never declared, no index that
// disagrees with its table), whatever the archive's own definitions said.
namespace plumaris::archive_rebuild {

// What the rebuild put right on the way.
struct Rebuilt {
    // Tables whose counter of ids had (almost) run out, set back to the highest
    // id in use: every new record would otherwise fail.
    std::vector<std::string> sequences_repaired;
    std::int64_t rows = 0;  // rows copied
    // Generated finance entries of one source but the newest, which the
    // program's unique index refuses (older versions wrote them).
    std::vector<schema::MergedEntry> merged;
};

// The ids of a table have run out: its highest id leaves no room for another.
class IdsExhausted : public std::runtime_error {
  public:
    explicit IdsExhausted(std::string table)
        : std::runtime_error("ids exhausted: " + table), table_(std::move(table)) {}
    const std::string& table() const { return table_; }

  private:
    std::string table_;
};

// Writes into `target` (a new, empty file) the program's tables, in the page size
// and text encoding of `source`, and copies into them every row of the tables of
// `source` that the program knows, column by column (a column the program adds
// to older files takes its default). The counters of ids are carried over, so an
// id the archive gave out is never given again. Foreign keys and indexes are left
// to the caller, which opens the result as the program opens its database.
//
// A row the program's constraints refuse raises schema::MigrationError (step
// CopyRows, the table); a table whose highest id leaves no room, IdsExhausted.
// Reports its share through `progress` and stops with Cancelled when asked.
Rebuilt rebuild(const std::filesystem::path& source, const std::filesystem::path& target,
                const ProgressSpan& progress);

}  // namespace plumaris::archive_rebuild
