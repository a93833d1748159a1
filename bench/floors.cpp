/*
 * Supplies the SQL text of the floors and the loop that runs any such statement to its end. The
 * builders and constants only yield text; read_plain opens the connection, binds the values, steps
 * through the rows and returns how many came back. No state is kept between calls, so each call
 * pays for connecting and preparing again.
 */
#include "floors.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include "store/database.h"
#include "store/repositories/bird_sql.h"

namespace plumaris::bench {

std::size_t read_plain(DatabaseManager& db, const std::string& sql, std::int64_t species,
                       const std::string& second) {
    auto connection = db.connect();
    // Declared after the connection, so it is destroyed first and finalised while the connection
    // is still open.
    SQLite::Statement select(*connection, sql);
    // As many of the two values as the statement takes.
    if (select.getBindParameterCount() >= 1) {
        select.bind(1, species);
    }
    // The count is the highest parameter number, so a ?2 used five times still gives 2, and a
    // statement without parameters binds neither value.
    if (select.getBindParameterCount() >= 2) {
        select.bind(2, second);
    }
    const int columns = select.getColumnCount();
    std::size_t rows = 0;
    while (select.executeStep()) {
        for (int i = 0; i < columns; ++i) {
            // Each value as what it is, as a record's field would take it.
            const SQLite::Column column = select.getColumn(i);
            // DoNotOptimize keeps the compiler from dropping reads whose values go unused. NULLs
            // and blobs fall to the default and are not fetched.
            switch (column.getType()) {
                case SQLITE_INTEGER:
                    benchmark::DoNotOptimize(column.getInt64());
                    break;
                case SQLITE_FLOAT:
                    benchmark::DoNotOptimize(column.getDouble());
                    break;
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(column.getText());
                    break;
                default:
                    break;
            }
        }
        ++rows;
    }
    return rows;
}

std::string birds_floor_sql(StockSide side, bool filtered) {
    return std::string("SELECT b.* FROM birds b WHERE b.collection_id = ?1 AND ") +
           bird_sql::side_test(side) +
           (filtered ? std::string(" AND ") + bird_sql::SEARCH_TEST : std::string()) +
           " ORDER BY b.id DESC";
}

// An aggregate gives a single row, so read_plain returns 1 for this statement, not the number of
// birds.
std::string birds_count_floor_sql(StockSide side, bool filtered) {
    return std::string("SELECT COUNT(*) FROM birds b WHERE b.collection_id = ?1 AND ") +
           bird_sql::side_test(side) +
           (filtered ? std::string(" AND ") + bird_sql::SEARCH_TEST : std::string());
}

// The left joins repeat the pair: one with a clutch of three eggs and an empty clutch gives four
// rows, one without clutches gives a single row.
const char* const PAIRS_FLOOR_SQL = R"sql(
    SELECT p.*, c.*, e.*
      FROM pairs p
      LEFT JOIN clutches c ON c.pair_id = p.id
      LEFT JOIN clutch_eggs e ON e.clutch_id = c.id
     WHERE p.collection_id = ?1
     ORDER BY p.id DESC, c.id DESC, e.egg_no
)sql";

const char* const CLUTCHES_FLOOR_SQL = R"sql(
    SELECT c.*, m.name, m.ring_number, f.name, f.ring_number, e.*
      FROM clutches c
      JOIN pairs p ON p.id = c.pair_id
      JOIN birds m ON m.id = p.male_bird_id
      JOIN birds f ON f.id = p.female_bird_id
      LEFT JOIN clutch_eggs e ON e.clutch_id = c.id
     WHERE c.collection_id = ?1
     ORDER BY c.id DESC, e.egg_no
)sql";

std::string dashboard_floor_sql() {
    std::string padding;
    // Both halves of a UNION ALL need the same number of columns, so these 14 NULLs widen a bird's
    // row to that of a pair, clutch and egg together. A column added to one of those tables can
    // change the number needed, and SQLite refuses to prepare a mismatch.
    for (int i = 0; i < 14; ++i) {
        padding += ", NULL";
    }
    return "SELECT b.*" + padding + " FROM birds b WHERE b.collection_id = ?1 AND " +
           bird_sql::side_test(StockSide::active) + R"sql(
     UNION ALL
    SELECT p.*, c.*, e.*
      FROM pairs p
      LEFT JOIN clutches c ON c.pair_id = p.id
      LEFT JOIN clutch_eggs e ON e.clutch_id = c.id
     WHERE p.collection_id = ?1
)sql";
}

}  // namespace plumaris::bench
