#include "demo_database.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "demo/demo_aviary.h"

namespace plumaris::bench {

namespace fs = std::filesystem;

namespace {

// PLUMARIS_BENCH_AVIARY names the scale-10 aviary that plumaris_bench reads too,
// so every benchmark can run over one file; otherwise the build tree's cache.
fs::path cache_path(int scale) {
    if (const char* kept = std::getenv("PLUMARIS_BENCH_AVIARY"); kept && *kept && scale == 10) {
        return kept;
    }
    return fs::path(PLUMARIS_BENCH_CACHE_DIR) / ("demo_scale" + std::to_string(scale) + ".db");
}

}  // namespace

fs::path cached_demo_database(int scale) {
    fs::path cached = cache_path(scale);
    if (fs::exists(cached)) {
        return cached;
    }
    fs::create_directories(fs::absolute(cached).parent_path());
    // Written beside and renamed into place, so an interrupted run leaves no half file.
    const fs::path partial = cached.string() + ".partial";
    std::error_code ec;
    fs::remove(partial, ec);
    std::fprintf(stderr, "A gerar o aviário de demonstração (escala %d) em %s...\n", scale,
                 cached.c_str());
    demo::DemoOptions options;
    options.scale = scale;
    demo::write_demo_database(partial, options);
    fs::rename(partial, cached);
    return cached;
}

void copy_demo_database(int scale, const fs::path& target) {
    fs::create_directories(target.parent_path());
    fs::copy_file(cached_demo_database(scale), target, fs::copy_options::overwrite_existing);
}

}  // namespace plumaris::bench
