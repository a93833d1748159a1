// The general page's read over the scale-10 demo aviary: every figure of the
// page, across all species, in one call.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "domain/general/general_overview.h"
#include "store/database.h"
#include "support/demo_database.h"

namespace plumaris {
namespace {

namespace fs = std::filesystem;

void BM_ReadGeneralOverview(benchmark::State& state) {
    const fs::path dir = bench::bench_temp_dir("general_overview");
    bench::copy_demo_database(10, dir / "app.db");
    DatabaseManager db(dir / "app.db");
    db.initialize();  // as the program opens it: schema and indexes in place
    for (auto _ : state) {
        auto overview = GeneralService(db).read_general_overview();
        benchmark::DoNotOptimize(overview);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_ReadGeneralOverview)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace plumaris

BENCHMARK_MAIN();
