#include "demo_database.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "demo/demo_aviary.h"

namespace plumaris::bench {

namespace fs = std::filesystem;

fs::path cached_demo_database(int scale) {
    const fs::path cache_dir(PLUMARIS_BENCH_CACHE_DIR);
    const fs::path cached = cache_dir / ("demo_scale" + std::to_string(scale) + ".db");
    if (fs::exists(cached)) {
        return cached;
    }
    fs::create_directories(cache_dir);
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
