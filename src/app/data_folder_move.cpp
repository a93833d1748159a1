#include "app/data_folder_move.h"

#include <optional>
#include <system_error>

#include "util/path_text.h"
#include "util/platform.h"

namespace plumaris {

namespace fs = std::filesystem;

namespace {

// Anything but the instance lock: a folder where a register was kept.
bool holds_data(const fs::path& folder, const fs::path& lock_name) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(folder, ec))) {
        return false;
    }
    if (!fs::is_directory(folder, ec)) {
        return true;  // something else of that name: not the program's to replace
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename() != lock_name) {
            return true;
        }
    }
    return false;
}

// Copies the folder with every file's times, as the rename would have kept them.
void copy_tree(const fs::path& from, const fs::path& to) {
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        if (entry.is_regular_file() && !entry.is_symlink()) {
            platform::copy_file_times(entry.path(), to / fs::relative(entry.path(), from));
        }
    }
}

// The folders an earlier build created only to hold its own (…/AppData/Local/
// Plumaris, …/AppData/Local, …/AppData), while they are empty.
void remove_empty_parents(const fs::path& former) {
    fs::path folder = former.parent_path();
    for (int level = 0; level < 3; ++level, folder = folder.parent_path()) {
        std::error_code ec;
        if (fs::is_symlink(folder, ec) || !fs::remove(folder, ec)) {
            return;
        }
    }
}

// Across file systems: a copy beside the target renamed into place, then the
// former folder removed. Returns what could not be removed, if anything.
std::string move_by_copy(const fs::path& former, const fs::path& target) {
    fs::path staging = target;
    staging += ".a_mover";
    fs::remove_all(staging);  // left by an interrupted earlier copy
    try {
        copy_tree(former, staging);
        fs::rename(staging, target);
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        throw;
    }
    std::error_code ec;
    fs::remove_all(former, ec);
    return ec ? ec.message() : "";
}

std::string moved_text(const fs::path& former, const fs::path& target) {
    return "Pasta de dados movida de " + utf8_of(former) + " para " + utf8_of(target);
}

}  // namespace

DataFolderMove move_former_data_folder(const AppPaths& paths) {
    if (!paths.FORMER_DATA_DIR) {
        return {};
    }
    const fs::path& former = *paths.FORMER_DATA_DIR;
    const fs::path& target = paths.DATA_DIR;
    const fs::path lock_name = paths.LOCK_PATH.filename();
    std::error_code ec;
    if (!fs::is_directory(former, ec)) {
        return {};
    }
    if (holds_data(target, lock_name)) {
        return {DataFolderMove::Outcome::kept_apart, "Pasta de dados antiga " + utf8_of(former) +
                                                         " deixada como está: " + utf8_of(target) +
                                                         " já tem dados"};
    }

    // A program still at work in either folder keeps it: the move waits for a
    // start when none is.
    std::optional<platform::FileLock> former_lock;
    try {
        former_lock = platform::FileLock::try_acquire(former / lock_name);
    } catch (const fs::filesystem_error&) {
        if (!fs::exists(former, ec)) {
            return {};  // another start moved it meanwhile
        }
        throw;
    }
    std::optional<platform::FileLock> target_lock;
    if (fs::exists(target, ec)) {
        target_lock = platform::FileLock::try_acquire(target / lock_name);
    }
    const bool target_free = target_lock.has_value() || !fs::exists(target, ec);
    if (!former_lock || !target_free) {
        return {DataFolderMove::Outcome::in_use, ""};
    }
    if (target_lock) {
        fs::remove(target / lock_name);
        fs::remove(target);
    }

    fs::create_directories(target.parent_path());
    std::string left;
    try {
        fs::rename(former, target);
    } catch (const fs::filesystem_error& e) {
        if (e.code() != std::errc::cross_device_link) {
            throw;
        }
        left = move_by_copy(former, target);
    }
    if (!left.empty()) {
        return {DataFolderMove::Outcome::moved, moved_text(former, target) +
                                                    "; a antiga não pôde ser apagada (" + left +
                                                    ") e fica como está"};
    }
    remove_empty_parents(former);
    return {DataFolderMove::Outcome::moved, moved_text(former, target)};
}

}  // namespace plumaris
