/*
 * Owns the temporary files and folders of the backup work, and lists, clears and sorts what lies
 * in a folder of archives. A temporary gets a unique name with the shared prefix and is deleted
 * with the object that owns it; an empty path means that the object owns nothing, and both moving
 * and removing rely on this. What a killed process left is found later by that prefix, or by the
 * shape of a partial archive's name.
 */
#include "domain/backup/backup_files.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <utility>

#include "util/path_text.h"
#include "util/platform.h"

namespace plumaris::backup_files {

namespace fs = std::filesystem;

// Searching backwards from position 0 can match only there, so the rest of the text is not
// scanned.
bool starts_with(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool ends_with(const std::string& text, const std::string& suffix) {
    // The size is tested first because the subtraction below would wrap around for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TemporaryFile::TemporaryFile(const fs::path& folder, const std::string& suffix)
    : path_(platform::create_unique_file(folder, TEMPORARY_PREFIX, suffix)) {}

TemporaryFile::~TemporaryFile() {
    remove();
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept : path_(std::move(other.path_)) {
    // A moved-from path has an unspecified value; without clearing it, the old object's destructor
    // could delete the file that was handed on.
    other.path_.clear();
}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
    // Without this test, assigning an object to itself would delete its own file.
    if (this != &other) {
        remove();
        path_ = std::move(other.path_);
        other.path_.clear();
    }
    return *this;
}

void TemporaryFile::remove() noexcept {
    if (path_.empty()) {
        return;
    }
    std::error_code ignored;
    // The extras are appended to the file name, so "x.db" also covers "x.db-wal". The empty one is
    // the file itself, and a missing file is no error.
    for (const char* extra : {"", "-journal", "-wal", "-shm"}) {
        fs::path file = path_;
        fs::remove(file += extra, ignored);
    }
    path_.clear();
}

TemporaryFolder::TemporaryFolder(const fs::path& folder) {
    // The unique name is taken as a file, then becomes the folder: only this
    // program works in the backups folder (the instance lock), so nothing takes
    // the name in between.
    fs::path reserved = platform::create_unique_file(folder, TEMPORARY_PREFIX, ".dir");
    fs::remove(reserved);
    fs::create_directory(reserved);
    path_ = std::move(reserved);
}

TemporaryFolder::~TemporaryFolder() {
    remove();
}

TemporaryFolder::TemporaryFolder(TemporaryFolder&& other) noexcept : path_(std::move(other.path_)) {
    other.path_.clear();
}

TemporaryFolder& TemporaryFolder::operator=(TemporaryFolder&& other) noexcept {
    if (this != &other) {
        remove();
        path_ = std::move(other.path_);
        other.path_.clear();
    }
    return *this;
}

void TemporaryFolder::remove() noexcept {
    if (!path_.empty()) {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
        path_.clear();
    }
}

namespace {

// "plumaris_backup_20250301_091502.zip.AbC123": what libzip writes before it
// renames the archive into place.
bool partial_archive(const std::string& name) {
    // The name must end six characters after ".zip.", which is five long. A finished
    // "plumaris_a.zip" lacks the second dot and "plumaris_a.zip.old" has only three characters
    // after it, so both are kept.
    const std::size_t at = name.rfind(".zip.");
    if (!starts_with(name, "plumaris_") || at == std::string::npos || name.size() != at + 5 + 6) {
        return false;
    }
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(at + 5), name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Returns a finished list, so remove_leftovers can delete these files without changing a folder
// that is still being read.
template <class Test>
std::vector<fs::path> files_in(const fs::path& dir, Test&& test) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::error_code ec;
        if (entry.is_regular_file(ec) && test(utf8_of(entry.path().filename()))) {
            found.push_back(entry.path());
        }
    }
    return found;
}

}  // namespace

std::vector<fs::path> remove_leftovers(const fs::path& backup_dir) {
    std::vector<fs::path> removed;
    for (const auto& file : files_in(backup_dir, [](const std::string& name) {
             return starts_with(name, TEMPORARY_PREFIX) || partial_archive(name);
         })) {
        std::error_code ec;
        // The result is true only if a file was really deleted, so one that failed or had already
        // gone is not reported.
        if (fs::remove(file, ec)) {
            removed.push_back(file);
        }
    }
    for (const auto& entry : fs::directory_iterator(backup_dir)) {
        std::error_code ec;
        // is_directory follows links, so a link to a folder is excluded explicitly. remove_all
        // signals failure by the largest value, which is tested along with ec.
        if (entry.is_directory(ec) && !entry.is_symlink(ec) &&
            starts_with(utf8_of(entry.path().filename()), TEMPORARY_PREFIX) &&
            fs::remove_all(entry.path(), ec) != static_cast<std::uintmax_t>(-1) && !ec) {
            removed.push_back(entry.path());
        }
    }
    return removed;
}

std::vector<fs::path> archives_in(const fs::path& dir) {
    return files_in(dir, [](const std::string& name) { return ends_with(name, ".zip"); });
}

void sort_newest_first(std::vector<fs::path>& files) {
    std::vector<std::pair<fs::file_time_type, fs::path>> stamped;
    // Each time is read once, before sorting, so the comparison stays consistent even if a file
    // changes meanwhile. An unreadable time becomes the earliest possible one and puts the file
    // last.
    for (auto& file : files) {
        std::error_code ec;
        stamped.emplace_back(fs::last_write_time(file, ec), std::move(file));
    }
    std::sort(stamped.begin(), stamped.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second > b.second;
    });
    files.clear();
    for (auto& [time, file] : stamped) {
        files.push_back(std::move(file));
    }
}

}  // namespace plumaris::backup_files
