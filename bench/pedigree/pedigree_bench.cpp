// The inbreeding coefficients over the scale-10 demo aviary: every bird of its
// largest species, and the young of one prospective pair (the pair form's
// warning), each with its reads, beside its floor: one plain SELECT of the same
// parent links on a fresh connection.
#include <benchmark/benchmark.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <memory>
#include <string>

#include "bench_aviary.h"
#include "domain/pairs/pair_service.h"
#include "domain/pedigree/pedigree_service.h"
#include "floors.h"
#include "store/database.h"

namespace plumaris::bench {

namespace {

std::unique_ptr<BenchAviary> aviary;
std::int64_t largest_species = 0;
Pair chosen_pair;

std::int64_t query_int(const std::string& sql) {
    auto connection = aviary->context().db().connect();
    SQLite::Statement select(*connection, sql);
    return select.executeStep() ? select.getColumn(0).getInt64() : 0;
}

// The species of the most birds; within it, the active pair whose young have
// the most recorded ancestors.
void choose() {
    largest_species = query_int(
        "SELECT collection_id FROM birds GROUP BY collection_id ORDER BY count(*) DESC LIMIT 1");
    AppContext& context = aviary->context();
    context.set_current_collection(largest_species);
    std::size_t most = 0;
    for (const Pair& pair : context.pair_service().list_pairs()) {
        if (pair.is_active != 1) {
            continue;
        }
        const InbreedingReport young =
            context.pedigree_service().young_inbreeding(pair.male_bird_id, pair.female_bird_id);
        const std::size_t weight =
            static_cast<std::size_t>(young.generations) * 1000 + young.common_ancestors.size();
        if (weight >= most) {
            most = weight;
            chosen_pair = pair;
        }
    }
}

void BM_SpeciesInbreeding(benchmark::State& state) {
    std::size_t birds = 0;
    double inbred = 0;
    for (auto _ : state) {
        const auto coefficients = aviary->context().pedigree_service().species_inbreeding();
        birds = coefficients.size();
        benchmark::DoNotOptimize(coefficients);
        inbred = 0;
        for (const auto& [id, value] : coefficients) {
            inbred += value > 0 ? 1 : 0;
        }
    }
    state.counters["birds"] = static_cast<double>(birds);
    state.counters["inbred"] = inbred;
}

// Every parent link of the register and the ids of the species' birds.
void BM_SpeciesInbreedingFloor(benchmark::State& state) {
    const std::string sql =
        "SELECT bird_id, father_bird_id, mother_bird_id FROM bird_parents WHERE ?1 IS NOT NULL "
        "UNION ALL SELECT id, NULL, NULL FROM birds WHERE collection_id = ?1";
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = read_plain(aviary->context().db(), sql, largest_species);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_YoungInbreeding(benchmark::State& state) {
    InbreedingReport report;
    for (auto _ : state) {
        report = aviary->context().pedigree_service().young_inbreeding(chosen_pair.male_bird_id,
                                                                       chosen_pair.female_bird_id);
        benchmark::DoNotOptimize(report);
    }
    state.counters["generations"] = report.generations;
    state.counters["common_ancestors"] = static_cast<double>(report.common_ancestors.size());
    state.counters["coi_percent"] = report.coefficient * 100;
}

// The parent links of the pair's two birds.
void BM_YoungInbreedingFloor(benchmark::State& state) {
    const std::string sql =
        "SELECT bird_id, father_bird_id, mother_bird_id FROM bird_parents "
        "WHERE bird_id IN (?1, " +
        std::to_string(*chosen_pair.female_bird_id) + ")";
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = read_plain(aviary->context().db(), sql, *chosen_pair.male_bird_id);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

}  // namespace

}  // namespace plumaris::bench

int main(int argc, char** argv) {
    using namespace plumaris::bench;
    benchmark::Initialize(&argc, argv);
    aviary = std::make_unique<BenchAviary>();
    choose();
    benchmark::RegisterBenchmark("SpeciesInbreeding", BM_SpeciesInbreeding)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SpeciesInbreedingFloor", BM_SpeciesInbreedingFloor)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("YoungInbreeding", BM_YoungInbreeding)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("YoungInbreedingFloor", BM_YoungInbreedingFloor)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    aviary.reset();
    return 0;
}
