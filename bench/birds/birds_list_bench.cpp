// The birds list's refresh over a large aviary: the per-bird reads the list
// would make against the one bulk read it uses.
#include <benchmark/benchmark.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/app_context.h"
#include "domain/birds/bird_service.h"
#include "store/database.h"
#include "support/demo_database.h"

namespace plumaris {
namespace {

namespace fs = std::filesystem;

// One species of `birds` birds: a tenth of them paired, two clutches of eight
// eggs per pair whose young carry rings of birds in the list, and recorded
// parents for most young.
class Aviary {
  public:
    explicit Aviary(int birds) {
        dir_ = bench::bench_temp_dir("birds_" + std::to_string(birds));
        // The context comes first because fill() inserts into tables that it does not create
        // itself.
        context_ = build_context(dir_ / "app.db");
        fill(birds);
        // Selected only after fill(), which inserts species 1.
        context_->set_current_collection(1);
    }
    ~Aviary() {
        context_.reset();
        fs::remove_all(dir_);
    }
    BirdService& birds() { return context_->bird_service(); }

  private:
    void fill(int count) {
        // One transaction spans the whole fill; otherwise SQLite would commit each INSERT by
        // itself.
        context_->db().transaction([&](SQLite::Database& conn) {
            conn.exec("INSERT INTO collections (id, name) VALUES (1, 'Canários'), (2, 'Outra')");
            SQLite::Statement bird(conn,
                                   "INSERT INTO birds (collection_id, name, ring_number, sex, "
                                   "status) VALUES (?, ?, ?, ?, ?)");
            for (int i = 1; i <= count; ++i) {
                // Every twentieth bird goes to the second species, so 1000 birds leave 950 in the
                // one being listed.
                bird.bind(1, i % 20 == 0 ? 2 : 1);
                bird.bind(2, "Ave " + std::to_string(i));
                bird.bind(3, "PT-" + std::to_string(i));
                // Odd numbers are male and even ones female. The pairs below rely on this, and on
                // a fresh table handing out ids 1, 2, 3 and so on in insertion order.
                bird.bind(4, i % 2 ? "M" : "F");
                bird.bind(5, i % 7 == 0 ? "Vendida" : "Ativa");
                bird.exec();
                bird.reset();
            }
            SQLite::Statement pair(conn,
                                   "INSERT INTO pairs (collection_id, male_bird_id, "
                                   "female_bird_id, start_date) VALUES (1, ?, ?, '2024-01-01')");
            SQLite::Statement clutch(
                conn, "INSERT INTO clutches (collection_id, pair_id, lay_date) VALUES (1, ?, ?)");
            SQLite::Statement egg(
                conn,
                "INSERT INTO clutch_eggs (clutch_id, egg_no, ring_number, hatch_date) VALUES "
                "(?, ?, ?, '2024-03-01')");
            SQLite::Statement parents(
                conn,
                "INSERT INTO bird_parents (bird_id, father_bird_id, mother_bird_id) VALUES (?, ?, "
                "?)");
            // Young are taken from the upper half of the ids, while parents come from the lowest
            // fifth, so no bird becomes its own ancestor. With 1000 birds the parents are 1 to 200
            // and the young 501 to 1000.
            int young = count / 2;
            for (int p = 1; p <= count / 10; ++p) {
                const int male = 2 * p - 1;
                const int female = 2 * p;
                pair.bind(1, male);
                pair.bind(2, female);
                pair.exec();
                pair.reset();
                // Read before the next insert on this connection, which would replace it; the
                // clutch id below is taken at once for the same reason.
                const auto pair_id = conn.getLastInsertRowid();
                for (int c = 0; c < 2; ++c) {
                    clutch.bind(1, pair_id);
                    clutch.bind(2, c ? "2024-05-01" : "2024-02-01");
                    clutch.exec();
                    clutch.reset();
                    const auto clutch_id = conn.getLastInsertRowid();
                    for (int e = 1; e <= 8; ++e) {
                        egg.bind(1, clutch_id);
                        egg.bind(2, e);
                        // Only the first four eggs of a clutch advance the counter, so a pair uses
                        // up eight young. With 1000 birds, pairs 1 to 62 take 501 to 996 and pair
                        // 63 takes the last four; later eggs get no ring.
                        if (e <= 4 && ++young <= count) {
                            // Lower case, while the bird's own ring reads "PT-501", so egg and
                            // bird match only where the comparison ignores case.
                            egg.bind(3, "pt-" + std::to_string(young));
                            parents.bind(1, young);
                            parents.bind(2, male);
                            parents.bind(3, female);
                            parents.exec();
                            parents.reset();
                        } else {
                            // Binds NULL explicitly, since reset() keeps earlier bindings and the
                            // previous egg's ring would be stored again.
                            egg.bind(3);
                        }
                        egg.exec();
                        egg.reset();
                    }
                }
            }
        });
    }

    fs::path dir_;
    std::unique_ptr<AppContext> context_;
};

// Builds the aviary for a size on first request and shares it between the benchmarks, which call
// this before their timed loop. The map is static, so the temporary folders last until the program
// exits.
Aviary& aviary(int birds) {
    static std::map<int, std::unique_ptr<Aviary>> built;
    auto& slot = built[birds];
    if (!slot) {
        slot = std::make_unique<Aviary>(birds);
    }
    return *slot;
}

// Makes one call for the list and two more for each bird, so a list of 900 birds costs 1801
// service calls per iteration.
void per_bird_reads(benchmark::State& state) {
    auto& service = aviary(static_cast<int>(state.range(0))).birds();
    for (auto _ : state) {
        int flagged = 0;
        for (const Bird& bird : service.list_birds()) {
            flagged += service.get_birth_record(*bird.id).has_value();
            auto parents = service.get_parents(*bird.id);
            // A parents record counts only if at least one side is filled in.
            flagged += parents && (parents->father_bird_id || parents->mother_bird_id);
        }
        benchmark::DoNotOptimize(flagged);
    }
}

void bulk_read(benchmark::State& state) {
    auto& service = aviary(static_cast<int>(state.range(0))).birds();
    for (auto _ : state) {
        int flagged = 0;
        const BirdListSides sides = service.list_bird_sides();
        for (const auto& entry : sides.active) {
            // Each flag adds 0 or 1, as in the per-bird loop, but both arrive with the list from a
            // single call.
            flagged += entry.has_birth_record + entry.has_parents;
        }
        // Keeps the compiler from dropping the sum, and the loop over the entries with it.
        benchmark::DoNotOptimize(flagged);
    }
}

// The active list alone, as a baseline for what the flags add.
void plain_list(benchmark::State& state) {
    auto& service = aviary(static_cast<int>(state.range(0))).birds();
    for (auto _ : state) {
        benchmark::DoNotOptimize(service.list_birds().size());
    }
}
// The per-bird variant stops at 5000, so all three can be compared only at 1000 and 5000; the
// 20000 runs set the bulk read against the plain list.
BENCHMARK(per_bird_reads)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(plain_list)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(bulk_read)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plumaris

BENCHMARK_MAIN();
