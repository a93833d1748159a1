// The general page's read over the scale-10 demo aviary as this program writes
// it and as another program keeps the same register (blank texts for nothing,
// older statuses, money over twenty years), each beside its floor: one plain
// SELECT of the rows the page reads one by one, every money row's date, category
// and amount (its day counts read only ranges of the eggs' indexes).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/clock.h"
#include "core/database.h"
#include "demo/demo_legacy.h"
#include "floors.h"
#include "services/general_overview.h"
#include "support/demo_database.h"

namespace plumaris::bench {
namespace {

namespace fs = std::filesystem;

constexpr const char* FLOOR_SQL = R"sql(
    SELECT expense_date, category, amount FROM expenses
    UNION ALL
    SELECT revenue_date, category, amount FROM revenues
)sql";

// A copy of the demo aviary, rewritten as the other program keeps it when asked.
class RegisterCopy {
  public:
    explicit RegisterCopy(bool legacy)
        : dir_(fs::temp_directory_path() /
               (legacy ? "plumaris_bench_legacy_register" : "plumaris_bench_demo_register")) {
        fs::remove_all(dir_);
        copy_demo_database(10, dir_ / "app.db");
        db_ = std::make_unique<DatabaseManager>(dir_ / "app.db");
        if (legacy) {
            const int year = std::stoi(clock::today_iso().substr(0, 4));
            db_->transaction(
                [&](SQLite::Database& conn) { demo::rewrite_as_legacy_register(conn, year); });
        }
        db_->initialize();  // as the program opens it: schema and indexes in place
    }
    ~RegisterCopy() {
        db_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    DatabaseManager& db() { return *db_; }

  private:
    fs::path dir_;
    std::unique_ptr<DatabaseManager> db_;
};

void BM_ReadGeneralOverview(benchmark::State& state) {
    RegisterCopy copy(state.range(0) != 0);
    for (auto _ : state) {
        auto overview = read_general_overview(copy.db());
        benchmark::DoNotOptimize(overview);
    }
    state.SetLabel(state.range(0) ? "other program's register" : "demo aviary");
}
BENCHMARK(BM_ReadGeneralOverview)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GeneralOverviewFloor(benchmark::State& state) {
    RegisterCopy copy(state.range(0) != 0);
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = read_plain(copy.db(), FLOOR_SQL, 0);
    }
    state.SetLabel(state.range(0) ? "other program's register" : "demo aviary");
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_GeneralOverviewFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace plumaris::bench

BENCHMARK_MAIN();
