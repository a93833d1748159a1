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

#include "services/backup_validation.h"

namespace plumaris {

class DatabaseManager;

// Copies of the database as ZIP archives in the backups folder (one entry
// "app.db"), their validation and restore, and access to the log files.
//
// An archive holds a consistent snapshot of the database taken through SQLite
// (never the raw file, which another connection may be writing), checked before
// the archive is called made. Every temporary lives in the backups folder under
// one prefix (backup_files.h), so what a killed run leaves is removed at the
// next start.
class BackupService {
  public:
    static constexpr int DEFAULT_KEEP_LATEST = 15;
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

    std::filesystem::path create_backup();
    std::optional<std::filesystem::path> create_startup_backup_if_needed();
    // Never removes an archive this service made (this run of the program).
    int prune_old_backups(int keep_latest = DEFAULT_KEEP_LATEST);
    std::vector<std::filesystem::path> list_backups();
    // Extracts and checks the archive; the result holds the checked copy (and
    // what it holds, summary()) until it is restored or dropped.
    CheckedArchive validate_backup(const std::filesystem::path& backup_path);
    // Puts exactly the checked copy in place, after a safety archive of the live
    // database; the archive itself is not read again.
    std::filesystem::path restore_backup(CheckedArchive checked);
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
    // background thread that touches nothing but its own files and the backups
    // folder. Logs what happened; never raises. Every other operation on the
    // backups folder first waits for that thread.
    void start_startup_backup();
    void wait_for_startup_backup();

    void set_busy_timeout(std::chrono::milliseconds timeout) { busy_timeout_ = timeout; }

  private:
    struct Snapshot;

    // Creates the backups folder; its failure is one Portuguese sentence.
    void ensure_backup_dir() const;
    std::unique_ptr<Snapshot> take_snapshot(const std::string& prefix);
    std::filesystem::path write_archive(Snapshot& snapshot);
    std::filesystem::path make_archive(const std::string& prefix);
    std::optional<std::filesystem::path> todays_startup_archive();
    int prune(int keep_latest);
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
