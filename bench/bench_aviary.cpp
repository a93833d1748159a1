/*
 * Prepares a large demo database and opens it through an application context, so that benchmarks
 * read data of realistic size. The constructor settles the path, points the process-wide app paths
 * at its folder, generates the database if none exists there, and then builds the context. It ends
 * by making the first listed species current, so the accessors are ready as soon as construction
 * returns.
 */
#include "bench_aviary.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "demo/demo_aviary.h"
#include "domain/collections/collection_service.h"
#include "support/demo_database.h"
#include "util/paths.h"

namespace plumaris::bench {

namespace fs = std::filesystem;

namespace {

void generate(const fs::path& db_path) {
    std::fprintf(stderr, "A gerar o aviário de demonstração (escala 10) em %s...\n",
                 db_path.c_str());
    const auto started = std::chrono::steady_clock::now();
    demo::DemoOptions options;
    options.scale = 10;
    const auto totals = demo::write_demo_database(db_path, options);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started);
    std::fprintf(stderr, "%d espécies, %d aves, %d casais, %d posturas em %.0f s.\n",
                 totals.species, totals.birds, totals.pairs, totals.clutches, seconds.count());
}

}  // namespace

BenchAviary::BenchAviary() {
    fs::path db_path;
    // A variable that is set but empty counts as unset.
    if (const char* kept = std::getenv("PLUMARIS_BENCH_AVIARY"); kept && *kept) {
        db_path = kept;
        // Made absolute first, because a bare file name such as "aviary.db" has an empty parent
        // path.
        set_app_paths(paths_for_program_dir(fs::absolute(db_path).parent_path()));
    } else {
        temporary_dir_ = bench_temp_dir("aviary");
        set_app_paths(paths_for_program_dir(temporary_dir_));
        ensure_directories();
        db_path = app_paths().DB_PATH;
    }
    if (!fs::exists(db_path)) {
        generate(db_path);
    }
    context_ = build_context(db_path);
    const auto species = context_->collection_service().list_collections();
    if (species.empty()) {
        throw std::runtime_error("O aviário não tem espécies: " + db_path.string());
    }
    species_ = *species.front().id;
    context_->set_current_collection(species_);
}

BenchAviary::~BenchAviary() {
    // The context goes before the folder that holds its database. A kept database leaves
    // temporary_dir_ empty, so nothing is deleted.
    context_.reset();
    if (!temporary_dir_.empty()) {
        std::error_code ignored;
        fs::remove_all(temporary_dir_, ignored);
    }
}

}  // namespace plumaris::bench
