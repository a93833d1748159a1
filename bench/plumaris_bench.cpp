// plumaris_bench: the screens' read paths over the --scale 10 demo aviary, one
// species, each beside its floor (one plain SELECT of the same rows).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench_aviary.h"
#include "domain/alerts/alert_service.h"
#include "domain/birds/bird_service.h"
#include "domain/clutches/breeding_figures.h"
#include "domain/pairs/pair_service.h"
#include "floors.h"
#include "store/database.h"

namespace plumaris::bench {

namespace {

// Times the list reads of the services as the screens combine them, each beside plain SELECTs of
// the matching rows. One global aviary serves all the benchmarks: main creates it before any of
// them runs and destroys it after the last. register_all hands a search text or a floor's SQL to
// shared functions, so one function can stand behind several benchmark names. Where a function
// reports rows, the figure is that of its last pass.
std::unique_ptr<BenchAviary> aviary;

// The services get this text as it is; the floors wrap it as "%lut%".
constexpr const char* THREE_LETTERS = "lut";

// What the birds page reads: the tab in sight (the active stock) with its
// birds' links, and the other tab counted.
void birds_page(benchmark::State& state, const std::string& query) {
    BirdService& birds = aviary->context().bird_service();
    std::size_t rows = 0;
    for (auto _ : state) {
        auto listed = birds.list_bird_side(StockSide::active, query);
        // Only the active side is loaded as rows; the archived side adds a number, so 300 listed
        // and 120 counted report 420.
        rows = listed.size() + birds.count_bird_side(StockSide::archived, query);
        benchmark::DoNotOptimize(listed);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void birds_page_floor(benchmark::State& state, const std::string& query) {
    // The pattern and the flag given to the SQL builders follow the same test, so a filtered
    // statement goes with a filled pattern and an unfiltered one with an empty pattern.
    const std::string pattern = query.empty() ? "" : "%" + query + "%";
    DatabaseManager& db = aviary->context().db();
    for (auto _ : state) {
        benchmark::DoNotOptimize(read_plain(db, birds_floor_sql(StockSide::active, !query.empty()),
                                            aviary->species(), pattern));
        benchmark::DoNotOptimize(
            read_plain(db, birds_count_floor_sql(StockSide::archived, !query.empty()),
                       aviary->species(), pattern));
    }
}

// What the birds page reads under an alert filter: both sides of the species in
// one pass.
void birds_both_sides(benchmark::State& state, const std::string& query) {
    BirdService& birds = aviary->context().bird_service();
    std::size_t rows = 0;
    for (auto _ : state) {
        // One call answers for both sides, where the floor needs a SELECT for each.
        auto sides = birds.list_bird_sides(query);
        rows = sides.active.size() + sides.archived.size();
        benchmark::DoNotOptimize(sides);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void birds_both_sides_floor(benchmark::State& state, const std::string& query) {
    const std::string pattern = query.empty() ? "" : "%" + query + "%";
    std::size_t rows = 0;
    for (auto _ : state) {
        // Starts again in each pass, as the sides are added up: with 300 and 120 rows, a second
        // pass would otherwise report 840.
        rows = 0;
        for (StockSide side : {StockSide::active, StockSide::archived}) {
            rows += read_plain(aviary->context().db(), birds_floor_sql(side, !query.empty()),
                               aviary->species(), pattern);
        }
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// The pairs list: every pair with its breeding overview.
void pairs_with_activity(benchmark::State& state) {
    AppContext& ctx = aviary->context();
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto pairs = ctx.pair_service().list_pairs();
        std::vector<std::int64_t> ids;
        ids.reserve(pairs.size());
        for (const auto& pair : pairs) {
            // Every listed pair must carry an id, since it is dereferenced here. Gathering the ids
            // is timed too, as the second read depends on them.
            ids.push_back(*pair.id);
        }
        auto activities = ctx.breeding_figures().get_pair_activities(ids);
        rows = activities.size();
        benchmark::DoNotOptimize(activities);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// The clutches module: every clutch with its list metrics.
void clutch_list_metrics(benchmark::State& state) {
    BreedingFigures& figures = aviary->context().breeding_figures();
    std::size_t rows = 0;
    for (auto _ : state) {
        auto listed = figures.list_clutches_with_metrics();
        rows = listed.size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// Takes the species as an argument and reports no row count; the result is used only to keep the
// call from being optimised away.
void dashboard_alerts(benchmark::State& state) {
    AlertService& alerts = aviary->context().alert_service();
    for (auto _ : state) {
        auto result = alerts.get_dashboard_alerts(aviary->species());
        benchmark::DoNotOptimize(result);
    }
}

// Serves the floors that need nothing but the species; one that takes a search pattern needs its
// own function, as no second value is bound here.
void floor_of(benchmark::State& state, const std::string& sql) {
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = read_plain(aviary->context().db(), sql, aviary->species());
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void register_all() {
    for (const auto& [name, query] :
         {std::pair<const char*, std::string>{"empty", ""}, {"three_letters", THREE_LETTERS}}) {
        // The library copies the name and the query, so the temporary string and the loop's pair
        // may end before the benchmark runs.
        benchmark::RegisterBenchmark((std::string("birds_page/") + name).c_str(), birds_page, query)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("birds_page_floor/") + name).c_str(),
                                     birds_page_floor, query)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("birds_both_sides/") + name).c_str(),
                                     birds_both_sides, query)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("birds_both_sides_floor/") + name).c_str(),
                                     birds_both_sides_floor, query)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("pairs_with_activity", pairs_with_activity)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("pairs_with_activity_floor", floor_of,
                                 std::string(PAIRS_FLOOR_SQL))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("clutch_list_metrics", clutch_list_metrics)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("clutch_list_metrics_floor", floor_of,
                                 std::string(CLUTCHES_FLOOR_SQL))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("dashboard_alerts", dashboard_alerts)
        ->Unit(benchmark::kMillisecond);
    // The SQL is built once, at registration, outside the timed loop.
    benchmark::RegisterBenchmark("dashboard_alerts_floor", floor_of, dashboard_floor_sql())
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

}  // namespace plumaris::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize takes out the flags it knows, so anything left over is unknown to it; the run
    // then ends with status 1 before the aviary is made.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    plumaris::bench::aviary = std::make_unique<plumaris::bench::BenchAviary>();
    plumaris::bench::register_all();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    plumaris::bench::aviary.reset();
    return 0;
}
