#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "util/errors.h"
#include "util/progress.h"

namespace SQLite {
class Database;
}

// The SQLite side of backups: a consistent copy of a database taken through
// SQLite itself, and the copy of a checked database into the live file. Both go
// through SQLite's online backup, so they see every committed change (also one
// still in a WAL beside the file) and never a half-written one.
namespace plumaris::backup_snapshot {

// A step failed; the message is its reason as a Portuguese clause ("a base de
// dados está a ser usada por outro programa"), for the caller's sentence.
class StepError : public TracedError {
  public:
    explicit StepError(const std::string& reason, bool damage = false)
        : TracedError(reason), damage_(damage) {}
    // The database itself is damaged (as opposed to the machine refusing).
    bool damage() const { return damage_; }

  private:
    bool damage_;
};

// SQLite's result code as the reason of a failed step, a Portuguese clause.
std::string reason_for(int code);
// Whether the code puts the failure on this machine (the disk, a permission,
// memory, another program holding the file) rather than on the database's content.
bool fault_of_the_machine(int code);

// Copies the database at `source` into `target` (an empty file) and leaves the
// copy in rollback-journal mode. Waits up to `busy_timeout` for a writer of the
// source to finish.
void take(const std::filesystem::path& source, const std::filesystem::path& target,
          std::chrono::milliseconds busy_timeout);
// Raises when the copy does not pass quick_check (the result is logged).
void verify(const std::filesystem::path& snapshot);

// The result of quick_check on the file ("ok" when sound, "desconhecido" when it
// gives nothing).
std::string quick_check(const std::filesystem::path& db_file);

// Replaces the whole content of `live` (created when missing) with the database
// at `source`, in one transaction of the live file: either all of it is there
// afterwards or none of it. The live file is put in rollback-journal mode first
// (a page size change fails in WAL mode). Waits up to `busy_timeout` for any
// other connection to the live file. It is not checked here: once the copy is
// committed, a failed check no longer means the live file stayed as it was, so
// the caller checks it (verify) and says so.
// Copies in runs of pages, reporting the share done through `progress` and
// stopping (the live file untouched) with Cancelled when asked to.
void copy_into_live(const std::filesystem::path& source, const std::filesystem::path& live,
                    std::chrono::milliseconds busy_timeout, const ProgressSpan& progress = {});

// Puts the file `source` in the place of `live`, a damaged database SQLite cannot
// write into: the copy is written beside it and renamed onto it, and the journal
// beside the damaged file (which SQLite would otherwise play into the new one)
// is removed first. Raises std::filesystem::filesystem_error.
void replace_file(const std::filesystem::path& source, const std::filesystem::path& live);

// While it lives, a cancel asked through `progress` interrupts the statement the
// connection runs; the statement then fails with SQLite's SQLITE_INTERRUPT, which
// the caller turns into Cancelled (throw_if_cancelled). Without a progress it
// does nothing.
class CancelGuard {
  public:
    CancelGuard(SQLite::Database& conn, const Progress* progress);
    ~CancelGuard();
    CancelGuard(const CancelGuard&) = delete;
    CancelGuard& operator=(const CancelGuard&) = delete;

  private:
    SQLite::Database& conn_;
    bool installed_;
};

// Raises Cancelled when the user asked to stop; for a handler of an error that
// a cancel may have caused.
void throw_if_cancelled(const Progress* progress);

}  // namespace plumaris::backup_snapshot
