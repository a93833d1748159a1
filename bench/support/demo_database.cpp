/*
 * Supplies benchmarks with registers to work on, each generated once into a cached file and then
 * copied, so that what a benchmark writes stays in its own copy. The two copy functions reach the
 * cache through cached(), which writes a register on first need. SpeciesCopy goes further: it
 * takes a temporary folder, points the process-wide application paths at it, copies a register to
 * the database path found there, builds a context over it and makes one species current.
 */
#include "support/demo_database.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "demo/demo_aviary.h"
#include "demo/demo_legacy.h"
#include "store/database.h"
#include "util/clock.h"
#include "util/paths.h"

namespace plumaris::bench {

namespace fs = std::filesystem;

namespace {

// PLUMARIS_BENCH_AVIARY names the scale-10 aviary that plumaris_bench reads too,
// so every benchmark can run over one file; otherwise the build tree's cache.
fs::path cache_path(int scale) {
    // A variable that is set but empty counts as unset, and other scales ignore it: scale 2 gives
    // demo_scale2.db in the cache folder whatever it holds.
    if (const char* kept = std::getenv("PLUMARIS_BENCH_AVIARY"); kept && *kept && scale == 10) {
        return kept;
    }
    return fs::path(PLUMARIS_BENCH_CACHE_DIR) / ("demo_scale" + std::to_string(scale) + ".db");
}

// The cached file, written first when it is missing: beside and renamed into
// place, so an interrupted run leaves no half file.
fs::path cached(const fs::path& path, const demo::DemoOptions& options) {
    // Being there is the only test: the options are not compared with those the file was made
    // from, so a changed generator shows only after the cached file is deleted.
    if (fs::exists(path)) {
        return path;
    }
    // Made absolute first, because a bare file name taken from the environment has an empty parent
    // path, which names no folder to create.
    fs::create_directories(fs::absolute(path).parent_path());
    // Of this run alone: two runs that both find the file missing each write their own.
    const fs::path partial = path.string() + ".partial" + std::to_string(::getpid());
    std::error_code ec;
    // Process ids come round again, so an interrupted run may have left a partial file of this
    // very name.
    fs::remove(partial, ec);
    std::fprintf(stderr, "A gerar o aviário de demonstração em %s...\n", path.c_str());
    demo::write_demo_database(partial, options);
    fs::rename(partial, path);
    return path;
}

}  // namespace

fs::path bench_temp_dir(const std::string& name) {
    // mkdtemp overwrites the six X's in place, so the string must be writable and afterwards holds
    // the name of the folder created.
    std::string pattern =
        (fs::temp_directory_path() / ("plumaris_bench_" + name + "_XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw fs::filesystem_error("Não foi possível criar uma pasta temporária", pattern,
                                   std::error_code(errno, std::generic_category()));
    }
    return pattern;
}

fs::path cached_demo_database(int scale) {
    demo::DemoOptions options;
    options.scale = scale;
    return cached(cache_path(scale), options);
}

void copy_demo_database(int scale, const fs::path& target) {
    fs::create_directories(target.parent_path());
    fs::copy_file(cached_demo_database(scale), target, fs::copy_options::overwrite_existing);
}

const char* shape_label(RegisterShape shape) {
    switch (shape) {
        case RegisterShape::demo:
            return "demo aviary";
        case RegisterShape::legacy:
            return "other program's register";
        case RegisterShape::season:
            return "season register";
    }
    return "";
}

void copy_register(RegisterShape shape, const fs::path& target) {
    if (shape != RegisterShape::season) {
        copy_demo_database(10, target);
        if (shape == RegisterShape::legacy) {
            // The rewriting is done on the copy, so the cached aviary keeps its own form. If it
            // throws, the uncommitted transaction is rolled back.
            SQLite::Database conn(target.string(), SQLite::OPEN_READWRITE);
            SQLite::Transaction transaction(conn);
            demo::rewrite_as_legacy_register(conn, std::stoi(clock::today_iso().substr(0, 4)));
            transaction.commit();
        }
        return;
    }
    demo::DemoOptions options;
    options.season_register = true;
    fs::create_directories(target.parent_path());
    fs::copy_file(cached(fs::path(PLUMARIS_BENCH_CACHE_DIR) / "demo_season.db", options), target,
                  fs::copy_options::overwrite_existing);
}

SpeciesCopy::SpeciesCopy(const std::string& name, Species species, RegisterShape shape)
    : dir_(bench_temp_dir(name)) {
    // The order matters: the paths must point at the new folder before the register is copied, and
    // the register must be there before build_context() opens the path it reads from app_paths().
    set_app_paths(paths_for_program_dir(dir_));
    ensure_directories(app_paths());
    copy_register(shape, app_paths().DB_PATH);
    context_ = build_context();
    auto connection = context_->db().connect();
    // On a tie the lower id wins, so runs over the same register pick the same species: if 2 and 5
    // both have 300 birds, 2 is taken.
    SQLite::Statement chosen(*connection,
                             species == Species::first
                                 ? "SELECT MIN(id) FROM collections"
                                 : "SELECT collection_id FROM birds GROUP BY collection_id "
                                   "ORDER BY COUNT(*) DESC, collection_id LIMIT 1");
    chosen.executeStep();
    species_ = chosen.getColumn(0).getInt64();
    context_->set_current_collection(species_);
}

SpeciesCopy::~SpeciesCopy() {
    // The context goes first, so its database manager is gone before the folder holding the file
    // is removed.
    context_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

int SpeciesCopy::busiest_year() {
    auto connection = context_->db().connect();
    // UNION ALL keeps equal dates apart, so two expenses on one day count as two entries; a plain
    // UNION would merge them. The species needs at least one entry, or there is no row to read.
    SQLite::Statement year(*connection,
                           "SELECT substr(d, 1, 4) FROM (SELECT expense_date AS d FROM expenses "
                           "WHERE collection_id = ?1 UNION ALL SELECT revenue_date FROM revenues "
                           "WHERE collection_id = ?1) GROUP BY 1 ORDER BY COUNT(*) DESC LIMIT 1");
    year.bind(1, species_);
    year.executeStep();
    return std::stoi(year.getColumn(0).getString());
}

}  // namespace plumaris::bench
