#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plumaris {

class DatabaseManager;

// What validate_backup found in an archive's database.
struct BackupValidation {
    std::filesystem::path backup_path;
    std::optional<std::int64_t> db_schema_version;
    std::optional<std::string> app_version;
    std::int64_t birds = 0;
    std::int64_t pairs = 0;
    std::int64_t clutches = 0;
};

// Copies of the database as ZIP archives in the backups folder (one entry
// "app.db"), their validation and restore, and access to the log files.
class BackupService {
  public:
    static constexpr int DEFAULT_KEEP_LATEST = 15;
    static constexpr int DEFAULT_TAIL_LINES = 250;

    // Works on the database file of the manager and on the backups and log
    // folders of the application paths.
    explicit BackupService(DatabaseManager& db);

    std::filesystem::path create_backup();
    std::optional<std::filesystem::path> create_startup_backup_if_needed();
    int prune_old_backups(int keep_latest = DEFAULT_KEEP_LATEST);
    std::vector<std::filesystem::path> list_backups();
    BackupValidation validate_backup(const std::filesystem::path& backup_path);
    std::filesystem::path restore_backup(const std::filesystem::path& backup_path);

    std::vector<std::filesystem::path> list_logs();
    std::string read_log_tail(const std::optional<std::filesystem::path>& log_path = std::nullopt,
                              int max_lines = DEFAULT_TAIL_LINES);
    void open_logs_folder();

  private:
    std::filesystem::path make_archive(const std::string& prefix);

    std::filesystem::path db_path_;
    std::filesystem::path backup_dir_;
    std::filesystem::path log_dir_;
};

// The start-up step: today's start-up archive when there is none yet, then the
// folder pruned to the newest 15. Logs what happened; never raises, because a
// failed backup must not keep the breeder out of the program.
void run_startup_backup(BackupService& service);

}  // namespace plumaris
