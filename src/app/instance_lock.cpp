#include "app/instance_lock.h"

#include <system_error>

#include "util/logging.h"
#include "util/path_text.h"

namespace plumaris {

namespace fs = std::filesystem;

namespace {

// The lock file, or absent on a read-only disk where none can be made.
std::optional<std::optional<platform::FileLock>> take_lock_file(const fs::path& path) {
    try {
        auto file = platform::FileLock::try_acquire(path);
        if (!file) {
            return std::nullopt;  // held by another program
        }
        return std::optional<platform::FileLock>(std::move(*file));
    } catch (const fs::filesystem_error& e) {
        if (e.code().default_error_condition() != std::errc::read_only_file_system) {
            throw;
        }
        return std::optional<platform::FileLock>();
    }
}

}  // namespace

std::optional<InstanceLock> InstanceLock::take(const AppPaths& paths) {
    fs::create_directories(paths.DATA_DIR);
    auto file = take_lock_file(paths.LOCK_PATH);
    if (!file) {
        return std::nullopt;
    }
    InstanceLock lock(paths, std::move(*file));
    if (!lock.hold_database()) {
        return std::nullopt;
    }
    return lock;
}

bool InstanceLock::hold_database() {
    if (database_ && database_->in_place()) {
        return true;
    }
    try {
        auto database =
            platform::FileLock::try_acquire(paths_.DB_PATH, platform::FileLock::Open::existing);
        if (!database) {
            return false;
        }
        // The lock on a file no longer at the path goes; SQLite has no connection
        // open on that one (they live for one operation, and the file is gone).
        database_ = std::move(database);
        return true;
    } catch (const fs::filesystem_error& e) {
        // No database yet, or one this user may not read: there is nothing to
        // guard, and opening it will say what is wrong in its own words.
        const auto condition = e.code().default_error_condition();
        if (condition == std::errc::no_such_file_or_directory ||
            condition == std::errc::permission_denied ||
            condition == std::errc::operation_not_permitted) {
            return true;
        }
        throw;
    }
}

void InstanceLock::renew() noexcept {
    try {
        if (file_ && !file_->in_place()) {
            auto again = platform::FileLock::try_acquire(paths_.LOCK_PATH);
            if (again) {
                file_ = std::move(*again);
                logging::get(logging::APP_SOURCE)
                    ->warn(
                        "O ficheiro de bloqueio {} foi removido ou substituído; foi bloqueado "
                        "de novo.",
                        utf8_of(paths_.LOCK_PATH));
            } else {
                logging::get(logging::APP_SOURCE)
                    ->error(
                        "O ficheiro de bloqueio {} foi substituído por um que outro programa "
                        "bloqueia.",
                        utf8_of(paths_.LOCK_PATH));
            }
        }
        if (!hold_database()) {
            logging::get(logging::APP_SOURCE)
                ->error("A base de dados {} foi substituída por uma que outro programa bloqueia.",
                        utf8_of(paths_.DB_PATH));
        }
    } catch (const std::exception& e) {
        logging::get(logging::APP_SOURCE)
            ->warn("Não foi possível verificar o bloqueio da pasta de dados: {}", e.what());
    }
}

std::optional<InstanceLock> take_instance_lock(const AppPaths& paths) {
    return InstanceLock::take(paths);
}

}  // namespace plumaris
