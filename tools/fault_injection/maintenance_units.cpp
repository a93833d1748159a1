/*
 * Carries out the maintenance kinds of work through the program's own services, each method
 * handing back the key that the writer reports as done. Backups and exports act on the main
 * register of the context. Migrations and restores open databases of their own under the run's
 * folder, and the restore also switches the process-wide paths to the second register until it
 * returns.
 */
#include "maintenance_units.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/app_context.h"
#include "domain/backup/backup_service.h"
#include "domain/export/export_service.h"
#include "older_register.h"
#include "protocol.h"
#include "scripted_writes.h"
#include "store/database.h"
#include "util/paths.h"

namespace plumaris::fault_injection {

namespace fs = std::filesystem;

namespace {

// The program's paths set for the time of one call, then back.
class PathsFor {
  public:
    // The initializer saves the paths before the body replaces them; the destructor puts them back
    // on an exception too.
    explicit PathsFor(const AppPaths& paths) : previous_(app_paths()) { set_app_paths(paths); }
    ~PathsFor() { set_app_paths(previous_); }
    PathsFor(const PathsFor&) = delete;
    PathsFor& operator=(const PathsFor&) = delete;

  private:
    AppPaths previous_;
};

// One text serves both the begin line and the key, so the two can be compared as they stand.
std::string counts_of(const BackupValidation& summary) {
    return std::to_string(summary.birds) + " " + std::to_string(summary.pairs) + " " +
           std::to_string(summary.clutches);
}

}  // namespace

MaintenanceUnits::MaintenanceUnits(AppContext& context, fs::path folder, unsigned seed, Say say)
    : context_(context), folder_(std::move(folder)), seed_(seed), say_(std::move(say)) {}

std::string MaintenanceUnits::migrate_an_older_register() {
    fs::create_directories(migrations_folder(folder_));
    // With seed 7 the first call gives "antiga_7_1.db", the second "antiga_7_2.db".
    std::string name =
        "antiga_" + std::to_string(seed_) + "_" + std::to_string(++migrations_) + ".db";
    const fs::path file = migrations_folder(folder_) / name;
    fs::remove(file);
    write_older_register(file);
    // Said once the older register is committed: a kill before this leaves a file that no line
    // names.
    say_(std::string(BEGIN) + " " + name_of(Unit::migration) + " " + name);
    DatabaseManager(file).initialize();
    return name;
}

std::string MaintenanceUnits::back_up() {
    return context_.backup_service().create_backup().filename().string();
}

std::string MaintenanceUnits::restore_newest() {
    std::vector<fs::path> archives;
    // Archives under another prefix are passed over, so they are never the one restored.
    for (const auto& archive : context_.backup_service().list_backups()) {
        if (archive.filename().string().rfind("plumaris_backup_", 0) == 0) {
            archives.push_back(archive);
        }
    }
    // The newest is the greatest path, which holds as long as the names sort by time.
    const fs::path newest = archives.empty() ? context_.backup_service().create_backup()
                                             : *std::max_element(archives.begin(), archives.end());
    // The second register is a program directory of its own, as another
    // machine's would be.
    const AppPaths restored = paths_for_program_dir(restored_folder(folder_));
    // Declared before db and service, so it is destroyed after them and they never outlive the
    // switched paths.
    PathsFor in_restored(restored);
    ensure_directories(restored);
    DatabaseManager db(restored.DB_PATH);
    db.initialize();
    BackupService service(db);
    // Its start, as the program's: what a restore killed earlier left goes.
    service.start_startup_backup();
    service.wait_for_startup_backup();
    CheckedArchive checked = service.validate_backup(newest);
    // Taken now because checked is moved into restore_backup below.
    const std::string counts = counts_of(checked.summary());
    say_(std::string(BEGIN) + " " + name_of(Unit::restore) + " " + counts);
    service.restore_backup(std::move(checked));
    return newest.filename().string() + " " + counts;
}

std::string MaintenanceUnits::export_birds() {
    const fs::path file = exports_folder(folder_) / "aves.csv";
    context_.export_service().export_birds_csv(file);
    return file.filename().string();
}

}  // namespace plumaris::fault_injection
