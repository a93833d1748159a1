// Making a backup archive of a register of about 34 MB: the whole on-demand
// archive (consistent snapshot, its check, compression) and the part of the
// start-up archive that runs before the first window.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "domain/backup/backup_service.h"
#include "domain/files/zip_archive.h"
#include "store/database.h"
#include "support/demo_database.h"
#include "util/paths.h"
#include "util/platform.h"

namespace plumaris {
namespace {

namespace fs = std::filesystem;

// A scale-7 demo aviary (about 34 MB) copied into a temporary program directory.
class Register {
  public:
    Register() : dir_(bench::bench_temp_dir("backup")) {
        set_app_paths(paths_for_program_dir(dir_));
        ensure_directories();
        bench::copy_demo_database(7, app_paths().DB_PATH);
        db_ = std::make_unique<DatabaseManager>(app_paths().DB_PATH);
        db_->initialize();
        service_ = std::make_unique<BackupService>(*db_);
    }
    ~Register() {
        service_.reset();
        db_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    BackupService& service() { return *service_; }
    double database_mb() const {
        return static_cast<double>(fs::file_size(app_paths().DB_PATH)) / 1e6;
    }

  private:
    fs::path dir_;
    std::unique_ptr<DatabaseManager> db_;
    std::unique_ptr<BackupService> service_;
};

Register& shared_register() {
    static Register instance;
    return instance;
}

void BM_CreateBackup(benchmark::State& state) {
    Register& reg = shared_register();
    fs::path archive;
    for (auto _ : state) {
        archive = reg.service().create_backup();
    }
    state.counters["database_mb"] = reg.database_mb();
    state.counters["archive_mb"] = static_cast<double>(fs::file_size(archive)) / 1e6;
}
BENCHMARK(BM_CreateBackup)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the first window waits for at start-up: the leftovers' sweep, today's
// check and the snapshot; the check, compression and pruning run beside it.
void BM_StartupArchiveBeforeTheWindow(benchmark::State& state) {
    Register& reg = shared_register();
    for (auto _ : state) {
        reg.service().start_startup_backup();
        state.PauseTiming();
        reg.service().wait_for_startup_backup();
        for (const auto& archive : reg.service().list_backups()) {
            if (archive.filename().string().rfind("plumaris_startup_", 0) == 0) {
                fs::remove(archive);
            }
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupArchiveBeforeTheWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// A later start of the same day: today's archive is there, so only the sweep of
// leftovers, the look at the clock (read, then noted) and the count of the birds
// for the pruning hold back the window.
void BM_NextStartBeforeTheWindow(benchmark::State& state) {
    Register& reg = shared_register();
    reg.service().start_startup_backup();
    reg.service().wait_for_startup_backup();
    for (auto _ : state) {
        reg.service().start_startup_backup();
        state.PauseTiming();
        reg.service().wait_for_startup_backup();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NextStartBeforeTheWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// Choosing an archive to restore: extraction, checks, the rebuild of the copy in
// the program's schema and its whole integrity check, before the question.
void BM_ValidateBackup(benchmark::State& state) {
    Register& reg = shared_register();
    const fs::path archive = reg.service().create_backup();
    for (auto _ : state) {
        benchmark::DoNotOptimize(reg.service().validate_backup(archive));
    }
}
BENCHMARK(BM_ValidateBackup)->Unit(benchmark::kMillisecond)->UseRealTime();

// A restore after the question: the safety archive of the live register, the
// checked copy put in place page by page, its check.
void BM_RestoreBackup(benchmark::State& state) {
    Register& reg = shared_register();
    const fs::path archive = reg.service().create_backup();
    for (auto _ : state) {
        state.PauseTiming();
        CheckedArchive checked = reg.service().validate_backup(archive);
        state.ResumeTiming();
        reg.service().restore_backup(std::move(checked));
        state.PauseTiming();
        for (const auto& made : reg.service().list_backups()) {
            if (made.filename().string().rfind("plumaris_before_restore_", 0) == 0) {
                fs::remove(made);
            }
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RestoreBackup)->Unit(benchmark::kMillisecond)->UseRealTime();

// The former archive, for comparison: the raw file at deflate's default level.
void BM_RawFileAtTheDefaultLevel(benchmark::State& state) {
    Register& reg = shared_register();
    const fs::path target = app_paths().DATA_DIR / "bruto.zip";
    for (auto _ : state) {
        archive::write_single_file_archive(target, app_paths().DB_PATH, "app.db",
                                           *platform::modification_time(app_paths().DB_PATH));
    }
    state.counters["database_mb"] = reg.database_mb();
    fs::remove(target);
}
BENCHMARK(BM_RawFileAtTheDefaultLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace plumaris

BENCHMARK_MAIN();
