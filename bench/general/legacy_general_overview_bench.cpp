// The general page's read over three shapes of register, each beside its floor:
// the scale-10 demo aviary as this program writes it, the same register as
// another program keeps it (blank texts for nothing, older statuses, money over
// twenty years), and the register at the height of the breeding season (two
// thirds of the pairs active, hundreds of clutches open with eggs not yet
// checked). The floor is one plain SELECT of the rows the page reads one by one,
// every money row's date, category and amount (its day counts read only ranges
// of the eggs' indexes).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iterator>
#include <memory>

#include "domain/general/general_overview.h"
#include "floors.h"
#include "store/database.h"
#include "support/demo_database.h"

namespace plumaris::bench {
namespace {

namespace fs = std::filesystem;

constexpr const char* FLOOR_SQL = R"sql(
    SELECT expense_date, category, amount FROM expenses
    UNION ALL
    SELECT revenue_date, category, amount FROM revenues
)sql";

// A copy of the register of the benchmark's shape, opened as the program opens it.
class RegisterCopy {
  public:
    explicit RegisterCopy(RegisterShape shape) : dir_(bench_temp_dir("general_register")) {
        copy_register(shape, dir_ / "app.db");
        db_ = std::make_unique<DatabaseManager>(dir_ / "app.db");
        db_->initialize();  // schema and indexes in place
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

RegisterShape shape_of(const benchmark::State& state) {
    return REGISTER_SHAPES[state.range(0)];
}

void for_every_shape(benchmark::internal::Benchmark* bench) {
    for (std::size_t i = 0; i < std::size(REGISTER_SHAPES); ++i) {
        bench->Arg(static_cast<std::int64_t>(i));
    }
}

void BM_ReadGeneralOverview(benchmark::State& state) {
    RegisterCopy copy(shape_of(state));
    for (auto _ : state) {
        auto overview = GeneralService(copy.db()).read_general_overview();
        benchmark::DoNotOptimize(overview);
    }
    state.SetLabel(shape_label(shape_of(state)));
}
BENCHMARK(BM_ReadGeneralOverview)
    ->Apply(for_every_shape)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_GeneralOverviewFloor(benchmark::State& state) {
    RegisterCopy copy(shape_of(state));
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = read_plain(copy.db(), FLOOR_SQL, 0);
    }
    state.SetLabel(shape_label(shape_of(state)));
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_GeneralOverviewFloor)
    ->Apply(for_every_shape)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
}  // namespace plumaris::bench

BENCHMARK_MAIN();
