// The season's reads over the scale-10 demo aviary, its first species given a
// batch of 12,000 rings of the year of which 10,000 are held by birds (written
// in two spellings): the next free ring the forms offer, the page's batches
// with their used and free rings, the low-stock warning, and the reminders the
// dashboard and the lists its cards open read.
#include <benchmark/benchmark.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <memory>
#include <string>

#include "bench_aviary.h"
#include "domain/alerts/season_alerts.h"
#include "domain/season/ring_stock_service.h"
#include "store/database.h"
#include "util/clock.h"

namespace plumaris::bench {

namespace {

constexpr int RINGS_IN_USE = 10000;

std::unique_ptr<BenchAviary> aviary;

// Birds of the species holding the batch's first 10,000 rings, half of them typed
// without blanks and in lower case.
void use_rings() {
    AppContext& context = aviary->context();
    const std::string year = clock::today_iso().substr(0, 4);
    // The batch alone in the year, so the ring offered is its own.
    for (const auto& usage : context.ring_stock().list_batches()) {
        context.ring_stock().delete_batch(*usage.batch.id);
    }
    context.ring_stock().create_batch({year, "2,5", "BENCH 4R " + year, "1", "12000", "", "", ""});
    context.ring_stock().set_stock_minimum("5000");
    context.db().transaction([&](SQLite::Database& conn) {
        SQLite::Statement insert(conn,
                                 "INSERT INTO birds (collection_id, name, ring_number, sex) "
                                 "VALUES (?, ?, ?, 'U')");
        for (int n = 1; n <= RINGS_IN_USE; ++n) {
            const std::string ring = n % 2 == 0 ? "BENCH 4R " + year + " " + std::to_string(n)
                                                : "bench4r" + year + std::to_string(n);
            insert.bind(1, aviary->species());
            insert.bind(2, "Anilhada " + std::to_string(n));
            insert.bind(3, ring);
            insert.exec();
            insert.reset();
        }
    });
}

void BM_NextFreeRing(benchmark::State& state) {
    std::string next;
    for (auto _ : state) {
        const auto rings = aviary->context().ring_stock().free_rings_of_the_year(1);
        if (rings.empty()) {
            state.SkipWithError("no free ring offered");
            break;
        }
        next = rings.front();
        benchmark::DoNotOptimize(next);
    }
    if (next != "BENCH 4R " + clock::today_iso().substr(0, 4) + " 10001") {
        state.SkipWithError(("wrong ring offered: " + next).c_str());
    }
}

void BM_RingBatchesPage(benchmark::State& state) {
    std::int64_t used = 0;
    for (auto _ : state) {
        const auto batches = aviary->context().ring_stock().list_batches();
        used = 0;
        for (const auto& batch : batches) {
            used += batch.used;
        }
        benchmark::DoNotOptimize(used);
    }
    state.counters["used"] = static_cast<double>(used);
}

void BM_RingStockWarning(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(aviary->context().ring_stock().stock_warning());
    }
}

void BM_SeasonReminders(benchmark::State& state) {
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto reminders = aviary->context().season_alerts().current_species();
        rows = reminders.rows.size();
        benchmark::DoNotOptimize(reminders);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_SeasonRemindersAllSpecies(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(aviary->context().season_alerts().all_species());
    }
}

}  // namespace
}  // namespace plumaris::bench

int main(int argc, char** argv) {
    using namespace plumaris::bench;
    benchmark::Initialize(&argc, argv);
    aviary = std::make_unique<BenchAviary>();
    use_rings();
    benchmark::RegisterBenchmark("NextFreeRing", BM_NextFreeRing)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RingBatchesPage", BM_RingBatchesPage)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RingStockWarning", BM_RingStockWarning)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SeasonReminders", BM_SeasonReminders)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SeasonRemindersAllSpecies", BM_SeasonRemindersAllSpecies)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    aviary.reset();
    return 0;
}
