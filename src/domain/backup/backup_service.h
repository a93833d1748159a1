#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "domain/backup/backup_manifest.h"
#include "domain/backup/backup_pruning.h"
#include "domain/backup/backup_validation.h"
#include "util/progress.h"

namespace plumaris {

class DatabaseManager;

// An archive of the backups folder as a list shows it: the time in its name and
// what it holds (absent when it cannot be read).
struct ArchiveSummary {
    std::filesystem::path path;
    std::string named;  // the local time of its name, "%Y-%m-%d %H:%M:%S"; empty if none
    std::optional<backup_manifest::ArchiveFacts> facts;
};

// Copies of the database as ZIP archives in the backups folder, their validation
// and restore, and access to the log files.
//
// An archive holds a consistent snapshot of the database taken through SQLite
// (never the raw file, which another connection may be writing), checked before
// the archive is called made, then a manifest of what it holds
// (backup_manifest.h) and the breeder's photos and documents
// (backup_attachments.h). Every temporary lives in the backups folder under one
// prefix (backup_files.h), so what a killed run leaves is removed at the next
// start.
//
// The long operations (validation, restore, an archive) take a Progress: they
// report through it and stop when it is cancelled, leaving everything as it was.
// They may run on another thread than the interface's, one at a time.
class BackupService {
  public:
    static constexpr int DEFAULT_TAIL_LINES = 250;
    // How long a backup or a restore waits for another connection that holds the
    // database before it gives up.
    static constexpr std::chrono::milliseconds DEFAULT_BUSY_TIMEOUT{3000};

    // Works on the database file of the manager and on the backups and log
    // folders of the application paths.
    explicit BackupService(DatabaseManager& db);
    // Waits for the start-up archive still being written.
    ~BackupService();
    BackupService(const BackupService&) = delete;
    BackupService& operator=(const BackupService&) = delete;

    std::filesystem::path create_backup(const Progress* progress = nullptr);
    std::optional<std::filesystem::path> create_startup_backup_if_needed();
    // By the time in the archives' names and a quota per kind (backup_pruning.h);
    // never removes an archive this service made (this run of the program). Logs
    // every removal with its reason; returns how many went.
    int prune_old_backups(const backup_pruning::Quotas& quotas = {});
    std::vector<std::filesystem::path> list_backups();
    // The archives of the backups folder the program made, newest first by the
    // time in their names (backup_pruning::rank_newest_first), with what each holds.
    std::vector<ArchiveSummary> describe_backups(const Progress* progress = nullptr);
    // Extracts and checks the archive; the result holds the checked copy (and
    // what it holds, summary()) until it is restored or dropped.
    CheckedArchive validate_backup(const std::filesystem::path& backup_path,
                                   const Progress* progress = nullptr);
    // Puts exactly the checked copy in place, after a safety archive of the live
    // database (of its raw file when it is too damaged to copy through SQLite),
    // then the photos and documents it carries; the archive itself is not read
    // again. Cancelled before the database is replaced, it leaves everything as
    // it was, the safety archive removed.
    std::filesystem::path restore_backup(CheckedArchive checked,
                                         const Progress* progress = nullptr);
    // validate_backup, then the restore of what it checked.
    std::filesystem::path restore_backup(const std::filesystem::path& backup_path);

    std::vector<std::filesystem::path> list_logs();
    std::string read_log_tail(const std::optional<std::filesystem::path>& log_path = std::nullopt,
                              int max_lines = DEFAULT_TAIL_LINES);
    void open_logs_folder();

    // The start-up step, split so that it does not hold back the first window:
    // removes what interrupted runs left in the backups folder, then, when today
    // has no start-up archive yet, takes the snapshot at once (the database as it
    // is at start) and leaves its check, the compression and the pruning to a
    // background thread that touches nothing but its own files, the backups
    // folder and (reading them) the photos and documents; it never opens the
    // live database, whose every read and write stays on the interface's thread.
    // Logs what happened; never raises. Every other operation on the
    // backups folder first waits for that thread.
    //
    // "Today" is the clock's date, unless the clock went back since the program
    // last ran (a clock reset at every boot, or set a year behind): then a
    // start-up archive is made whatever the date, since the date no longer tells
    // one day from the next.
    void start_startup_backup();
    void wait_for_startup_backup();
    // Notes the clock as the program ends, for the next start to see whether it
    // went back. Logs a failure (a read-only register) and goes on.
    void note_clock_at_end() noexcept;

    void set_busy_timeout(std::chrono::milliseconds timeout) { busy_timeout_ = timeout; }

  private:
    struct Snapshot;

    // Creates the backups folder; its failure is one Portuguese sentence.
    void ensure_backup_dir() const;
    std::unique_ptr<Snapshot> take_snapshot(const std::string& prefix);
    // The live file as it lies, for a database SQLite cannot copy.
    std::unique_ptr<Snapshot> take_raw_copy(const std::string& prefix);
    // The snapshot's quick check and counts, once (a start-up snapshot leaves
    // them to the background thread).
    void check_snapshot(Snapshot& snapshot);
    std::filesystem::path write_archive(Snapshot& snapshot, const ProgressSpan& progress);
    std::filesystem::path make_archive(const std::string& prefix, const ProgressSpan& progress);
    // The safety archive of a restore; sets `damaged` when the live file had to be
    // kept raw.
    std::optional<std::filesystem::path> make_safety_archive(const std::string& the_backup,
                                                             bool& damaged,
                                                             const ProgressSpan& progress);
    std::optional<std::filesystem::path> todays_startup_archive();
    bool clock_went_back();
    void note_clock() noexcept;
    int prune(const backup_pruning::Quotas& quotas, std::optional<std::int64_t> live_birds);
    std::int64_t live_birds() const;
    std::optional<backup_manifest::ArchiveFacts> facts_of(const std::filesystem::path& archive);
    void remove_leftovers();

    std::filesystem::path db_path_;
    std::filesystem::path backup_dir_;
    std::filesystem::path log_dir_;
    std::chrono::milliseconds busy_timeout_ = DEFAULT_BUSY_TIMEOUT;
    // The archives of this run; the background thread adds to it only while every
    // other operation waits for it.
    std::set<std::filesystem::path> made_this_run_;
    std::thread startup_job_;
};

// The whole start-up step at once: start_startup_backup, then waiting for it.
void run_startup_backup(BackupService& service);

}  // namespace plumaris
