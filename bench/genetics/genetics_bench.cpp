// The colour genetics over the shipped budgerigar catalogue: a pair of six loci
// (three on the Z, with a series of three alleles among them, and three
// autosomal, one a series of four alleles) in which the young can take every
// genotype those loci allow, the cock's phase unknown (four phases, named in the
// result). The target is 5 ms for the whole cross.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "domain/genetics/calculator.h"
#include "domain/genetics/catalogue_file.h"

namespace plumaris::genetics {

namespace {

const std::filesystem::path FOLDER =
    std::filesystem::path(PLUMARIS_SOURCE_DIR) / "assets" / CATALOGUE_FOLDER;

MutationState shows(const char* mutation, Factor factor = Factor::single) {
    return {mutation, Status::visual, factor};
}
MutationState carries(const char* mutation) {
    return {mutation, Status::carrier};
}
MutationState may_carry(const char* mutation, double p) {
    return {mutation, Status::possible_carrier, Factor::single, p};
}

const Genotype COCK{{shows("corpo claro texas"), carries("lutino"), carries("canela"),
                     carries("opalino"), carries("azul"), shows("asa cinza"), carries("diluído"),
                     shows("spangle")}};
const Genotype HEN{{shows("lutino"), shows("opalino"), may_carry("azul", 0.5), shows("asa clara"),
                    carries("diluído"), shows("spangle")}};

const Calculator& calculator() {
    static const Calculator calculator(
        *catalogue_for(load_catalogues(FOLDER), "Melopsittacus undulatus"));
    return calculator;
}

void BM_CrossSixLoci(benchmark::State& state) {
    std::size_t outcomes = 0;
    std::size_t phases = 0;
    for (auto _ : state) {
        const CrossResult result = calculator().cross(COCK, HEN);
        phases = result.phases.size();
        outcomes = 0;
        for (const YoungOfSex* young : {&result.sons, &result.daughters}) {
            for (const LookGroup& group : young->groups) {
                outcomes += group.outcomes.size();
            }
        }
        benchmark::DoNotOptimize(result);
    }
    state.counters["phases"] = static_cast<double>(phases);
    state.counters["outcomes"] = static_cast<double>(outcomes);
}

void BM_YoungSixLoci(benchmark::State& state) {
    std::size_t chances = 0;
    for (auto _ : state) {
        const YoungOutlook outlook = calculator().young(COCK, HEN, Sex::unknown);
        chances = outlook.chances.size();
        benchmark::DoNotOptimize(outlook);
    }
    state.counters["mutations"] = static_cast<double>(chances);
}

void BM_ReadShippedCatalogues(benchmark::State& state) {
    std::size_t species = 0;
    for (auto _ : state) {
        const std::vector<Catalogue> catalogues = load_catalogues(FOLDER);
        species = catalogues.size();
        benchmark::DoNotOptimize(catalogues);
    }
    state.counters["species"] = static_cast<double>(species);
}

}  // namespace

}  // namespace plumaris::genetics

BENCHMARK(plumaris::genetics::BM_CrossSixLoci)->Unit(benchmark::kMillisecond);
BENCHMARK(plumaris::genetics::BM_YoungSixLoci)->Unit(benchmark::kMillisecond);
BENCHMARK(plumaris::genetics::BM_ReadShippedCatalogues)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
