/*
 * Sets up a private working database for a benchmark and reads it back with plain statements. The
 * constructor points the process-wide application paths at a temporary folder, fills it, builds
 * the context from there and picks the species, and the destructor undoes the folder. Because
 * those paths are shared by the whole process, a later SpeciesCopy redirects them for everyone.
 */
#include "bench_species.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "core/database.h"
#include "core/paths.h"
#include "demo_database.h"

namespace plumaris::bench {

namespace fs = std::filesystem;

// The name must be unique among live copies: a second "orcamentos" would delete the first one's
// folder, plumaris_bench_orcamentos.
SpeciesCopy::SpeciesCopy(const std::string& name)
    : dir_(fs::temp_directory_path() / ("plumaris_bench_" + name)) {
    fs::remove_all(dir_);
    // Must come before the calls below, which take their locations from app_paths(). The database
    // file must also be in place before build_context().
    set_app_paths(paths_for_program_dir(dir_));
    ensure_directories(app_paths());
    copy_demo_database(10, app_paths().DB_PATH);
    context_ = build_context();
    auto connection = context_->db->connect();
    // Equal bird counts are settled by the lowest collection_id, so each run measures the same
    // species. At least one bird is needed, or there is no row to read.
    SQLite::Statement largest(*connection,
                              "SELECT collection_id FROM birds GROUP BY collection_id "
                              "ORDER BY COUNT(*) DESC, collection_id LIMIT 1");
    largest.executeStep();
    species_ = largest.getColumn(0).getInt64();
    context_->current_collection_id = species_;
}

SpeciesCopy::~SpeciesCopy() {
    // The context goes first, since some platforms refuse to delete a database file that is still
    // open.
    context_.reset();
    std::error_code ignored;
    // The error_code form reports failure without throwing; an exception leaving a destructor
    // would end the program.
    fs::remove_all(dir_, ignored);
}

int SpeciesCopy::busiest_year() {
    auto connection = context_->db->connect();
    // UNION ALL keeps equal dates apart, so three expenses on one day count as three; UNION would
    // merge them.
    SQLite::Statement year(*connection,
                           "SELECT substr(d, 1, 4) FROM (SELECT expense_date AS d FROM expenses "
                           "WHERE collection_id = ?1 UNION ALL SELECT revenue_date FROM revenues "
                           "WHERE collection_id = ?1) GROUP BY 1 ORDER BY COUNT(*) DESC LIMIT 1");
    year.bind(1, species_);
    year.executeStep();
    // Text such as "2024" becomes 2024. The species needs at least one entry, and the winning
    // group must start with digits, or this throws.
    return std::stoi(year.getColumn(0).getString());
}

// Steps through rows the same way as read_plain in bench/floors.cpp, so keep the two alike if
// their figures are to be compared.
std::size_t read_floor(DatabaseManager& db, const std::string& sql, std::int64_t species,
                       const std::string& second) {
    auto connection = db.connect();
    SQLite::Statement select(*connection, sql);
    if (select.getBindParameterCount() >= 1) {
        select.bind(1, species);
    }
    if (select.getBindParameterCount() >= 2) {
        select.bind(2, second);
    }
    const int columns = select.getColumnCount();
    std::size_t rows = 0;
    while (select.executeStep()) {
        for (int i = 0; i < columns; ++i) {
            const SQLite::Column column = select.getColumn(i);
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

}  // namespace plumaris::bench
