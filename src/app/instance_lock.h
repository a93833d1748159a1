#pragma once

#include <optional>

#include "util/paths.h"
#include "util/platform.h"

namespace plumaris {

// One program at a time on a data folder. Two locks guard it: the lock file
// (LOCK_PATH), which a second start finds without touching anything else, and the
// database file itself, so that a lock file removed or replaced while the
// program runs (deleted by hand, an export or a sync tool written over it) lets
// no second copy in: that copy takes the new lock file, then finds the database
// held. The running program puts its lock file back when it notices (renew).
class InstanceLock {
  public:
    // Takes both locks (DATA_DIR created first); absent when another running
    // program holds either. On a read-only disk without a lock file, the database
    // alone is locked. Without a database yet (the first start), only the
    // lock file is taken; hold_database takes the other once the file exists.
    // Raises std::filesystem::filesystem_error when the lock file cannot be made.
    static std::optional<InstanceLock> take(const AppPaths& paths);

    // Locks the database file when it exists and is not locked yet (or was
    // replaced); false when another program holds it.
    bool hold_database();

    // Puts the locks back on the files now at their paths when they were removed
    // or replaced; logs what it finds and never raises. Called now and then while
    // the program runs.
    void renew() noexcept;

  private:
    InstanceLock(AppPaths paths, std::optional<platform::FileLock> file)
        : paths_(std::move(paths)), file_(std::move(file)) {}

    AppPaths paths_;
    // Absent on a read-only disk that holds no lock file: the database's lock
    // guards alone (a register there is opened only to be read).
    std::optional<platform::FileLock> file_;
    std::optional<platform::FileLock> database_;
};

// InstanceLock::take of these paths.
std::optional<InstanceLock> take_instance_lock(const AppPaths& paths);

}  // namespace plumaris
