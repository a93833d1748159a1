#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The files of the backups folder: the archives, and the temporaries made while
// an archive is written or one is restored.
namespace plumaris::backup_files {

// Every temporary of the backup service starts with this, in the backups folder:
// the snapshot being archived, the archive being written (and libzip's own
// temporary beside it), the copy of an archive being validated or restored. A
// process killed half-way leaves them; the next start removes them. No name the
// service gives an archive starts with it, and none ends in ".zip".
inline constexpr const char* TEMPORARY_PREFIX = "plumaris_tmp_";

// A new, empty temporary file in `folder`, removed, with any journal SQLite left
// beside it, when the object goes out of scope. Moving it hands the file on: the
// object moved from owns nothing and removes nothing.
class TemporaryFile {
  public:
    TemporaryFile(const std::filesystem::path& folder, const std::string& suffix);
    ~TemporaryFile();
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;
    // Empty once moved from.
    const std::filesystem::path& path() const { return path_; }

  private:
    void remove() noexcept;

    std::filesystem::path path_;
};

// A new, empty temporary folder in `folder`, removed with everything in it when
// the object goes out of scope; moving it hands the folder on.
class TemporaryFolder {
  public:
    explicit TemporaryFolder(const std::filesystem::path& folder);
    ~TemporaryFolder();
    TemporaryFolder(TemporaryFolder&& other) noexcept;
    TemporaryFolder& operator=(TemporaryFolder&& other) noexcept;
    const std::filesystem::path& path() const { return path_; }

  private:
    void remove() noexcept;

    std::filesystem::path path_;
};

// Removes what interrupted runs left in the backups folder: the temporaries
// above (files and folders) and the partial archives that earlier versions left beside their target
// (an archive's name, ".zip", "." and six characters). Returns the files removed;
// one that cannot be removed is skipped. Only safe while no other process works
// in the folder, which the instance lock ensures.
std::vector<std::filesystem::path> remove_leftovers(const std::filesystem::path& backup_dir);

// The regular files of a folder whose name ends in ".zip".
std::vector<std::filesystem::path> archives_in(const std::filesystem::path& dir);

// Newest modification time first; files of the same time by name, last first.
void sort_newest_first(std::vector<std::filesystem::path>& files);

bool starts_with(const std::string& text, const std::string& prefix);
bool ends_with(const std::string& text, const std::string& suffix);

}  // namespace plumaris::backup_files
