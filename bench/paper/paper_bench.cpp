// The reads behind the printed documents over the scale-10 demo aviary's
// largest species: the movement book of last year (every bird of the species
// with its birth egg) and the cage cards' pages (the active pairs with their
// birds), each beside its floor: one plain SELECT of the same rows.
#include <benchmark/benchmark.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <memory>
#include <string>

#include "bench_aviary.h"
#include "domain/paper/movement_book.h"
#include "domain/paper/paper_service.h"
#include "floors.h"
#include "store/database.h"
#include "util/clock.h"

namespace plumaris::bench {

namespace {

// Measures the reads behind two printed documents, and the building of their pages, against plain
// SELECTs. main opens the aviary, finds the species with the most birds, makes it the current
// collection and only then runs the benchmarks, whose service calls name no species. The floors
// bind that same species through read_plain, so both sides must see one value. The two globals are
// set up in main, and the benchmarks do not reassign them.
std::unique_ptr<BenchAviary> aviary;
std::int64_t largest_species = 0;

// The local calendar year less one: a run in 2025 reads the book of 2024.
int last_year() {
    return std::stoi(clock::format_local("%Y")) - 1;
}

void BM_MovementBook(benchmark::State& state) {
    std::size_t movements = 0;
    for (auto _ : state) {
        const MovementBook book = aviary->context().movement_book().read(last_year());
        movements = book.movements.size();
        benchmark::DoNotOptimize(book);
    }
    state.counters["movements"] = static_cast<double>(movements);
}

// Every bird of the species and every egg that carries a ring.
void BM_MovementBookFloor(benchmark::State& state) {
    // Both halves of a UNION ALL need the same number of columns, so the NULLs pad the egg's four
    // to the width of birds; a column added to birds needs one more here. The single bound ?1
    // serves both halves.
    const std::string sql =
        "SELECT b.* FROM birds b WHERE b.collection_id = ?1 UNION ALL "
        "SELECT e.id, e.clutch_id, e.hatch_date, e.ring_number, NULL, NULL, NULL, NULL, NULL, "
        "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL "
        "FROM clutch_eggs e JOIN clutches c ON c.id = e.clutch_id "
        "WHERE c.collection_id = ?1 AND e.ring_number > ''";
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = read_plain(aviary->context().db(), sql, largest_species);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// Asks for the whole document, pages included, for the year whose book alone BM_MovementBook
// reads.
void BM_MovementBookPages(benchmark::State& state) {
    std::size_t pages = 0;
    for (auto _ : state) {
        const paper::Document document =
            aviary->context().paper_service().movement_book(last_year());
        pages = document.pages.size();
        benchmark::DoNotOptimize(document);
    }
    state.counters["pages"] = static_cast<double>(pages);
}

void BM_CageCards(benchmark::State& state) {
    std::size_t pages = 0;
    for (auto _ : state) {
        const paper::Document document = aviary->context().paper_service().cage_cards();
        pages = document.pages.size();
        benchmark::DoNotOptimize(document);
    }
    state.counters["pages"] = static_cast<double>(pages);
}

void BM_CageCardsFloor(benchmark::State& state) {
    // The inner joins give one row per active pair, holding the pair and both birds; a pair with a
    // bird not found gives none.
    const std::string sql =
        "SELECT p.*, m.*, f.* FROM pairs p JOIN birds m ON m.id = p.male_bird_id "
        "JOIN birds f ON f.id = p.female_bird_id WHERE p.collection_id = ?1 AND p.is_active = 1";
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = read_plain(aviary->context().db(), sql, largest_species);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

}  // namespace

}  // namespace plumaris::bench

int main(int argc, char** argv) {
    using namespace plumaris::bench;
    benchmark::Initialize(&argc, argv);
    aviary = std::make_unique<BenchAviary>();
    {
        // The block closes the lookup before timing starts; the statement, declared last, goes
        // before its connection.
        auto connection = aviary->context().db().connect();
        SQLite::Statement select(*connection,
                                 "SELECT collection_id FROM birds GROUP BY collection_id "
                                 "ORDER BY count(*) DESC LIMIT 1");
        select.executeStep();
        largest_species = select.getColumn(0).getInt64();
    }
    aviary->context().set_current_collection(largest_species);
    for (const auto& [name, run] :
         std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"MovementBook", BM_MovementBook},
             {"MovementBookFloor", BM_MovementBookFloor},
             {"MovementBookPages", BM_MovementBookPages},
             {"CageCards", BM_CageCards},
             {"CageCardsFloor", BM_CageCardsFloor}}) {
        benchmark::RegisterBenchmark(name, run)->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Destroyed here and not among the globals after main returns.
    aviary.reset();
    return 0;
}
