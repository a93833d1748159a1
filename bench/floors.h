#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "store/repositories/bird_rows.h"

namespace plumaris {
class DatabaseManager;
}

// The floor of each benchmark: one plain SELECT that reads the same rows as
// the read path measured beside it, on a fresh connection as every repository
// call opens, touching every column of every row and building nothing.
namespace plumaris::bench {

// Binds ?1 to the species and ?2 to `second` (a LIKE pattern, a year…), as far
// as the statement has them.
std::size_t read_plain(DatabaseManager& db, const std::string& sql, std::int64_t species,
                       const std::string& second = "");

// The birds of one side of the species, matched on the five searched columns
// when a pattern is given (bound as ?2).
std::string birds_floor_sql(StockSide side, bool filtered);
// The count of the same birds, none of them read.
std::string birds_count_floor_sql(StockSide side, bool filtered);
// Every pair of the species with its clutches and their eggs. A clutch is always
// of its pair's species, so the join names the pair alone: SQLite then walks the
// index of the clutches by pair, not every clutch of the species for each pair.
extern const char* const PAIRS_FLOOR_SQL;
// Every clutch of the species with both birds of its pair and its eggs.
extern const char* const CLUTCHES_FLOOR_SQL;
// The active birds, then every pair with its clutches and eggs, in one compound SELECT.
std::string dashboard_floor_sql();

}  // namespace plumaris::bench
