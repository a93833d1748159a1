#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "domain/backup/backup_files.h"
#include "util/progress.h"

namespace plumaris::archive {
class Reader;
}

// The breeder's own files that go into every archive beside the database: the
// copies of the birds' photos and the documents kept for them, each folder under
// its name in the archive ("photos/kiwi.jpg"). A restore brings them back to
// their folders; an archive made before they were carried simply has none.
namespace plumaris::backup_attachments {

struct Folder {
    std::string entry;  // the archive's folder: "photos", "documents"
    std::filesystem::path path;
};

// The photos folder of the bird form and the documents folder beside it.
std::vector<Folder> folders();

// A file on disk and the name it has in an archive.
struct File {
    std::string entry;  // "photos/kiwi.jpg"
    std::filesystem::path path;
    std::time_t modified = 0;
    std::uint64_t size = 0;
};

// Every regular file in the folders and their subfolders, by entry name; a folder
// that does not exist holds none. Temporaries a restore left behind are skipped.
std::vector<File> files_to_archive(const std::vector<Folder>& folders);

// Whether a picture or document is compressed already (deflating it gains nothing).
bool compressed_already(const std::filesystem::path& file);

// What an entry name of an archive is to a restore.
enum class Place {
    attached,  // a file of one of the folders, under a safe relative name
    folder,    // a folder entry ("photos/"): nothing to extract
    unsafe,    // in one of the folders, but a name that could reach outside it
    other,     // the database, the manifest, or anything the program leaves alone
};
Place place_of(const std::string& entry, const std::vector<Folder>& folders);

// The most the carried files of one archive may hold together: far beyond any
// breeder's photos, and a forged archive cannot fill the disk.
inline constexpr std::uint64_t MAX_ATTACHED_BYTES = std::uint64_t{16} << 30;

// The files of an archive, extracted into a temporary folder of `work_dir` (their
// checksums checked as they are read) until they are put in place or dropped.
// Every refusal is a Portuguese clause (std::invalid_argument for the archive's
// fault, the archive reader's own error otherwise).
class Staged {
  public:
    Staged(const archive::Reader& reader, const std::vector<Folder>& folders,
           const std::filesystem::path& work_dir, const ProgressSpan& progress);
    Staged(Staged&&) noexcept = default;
    Staged& operator=(Staged&&) noexcept = default;

    std::size_t size() const { return files_.size(); }
    // The photos' names at the top of the photos folder ("kiwi.jpg").
    std::vector<std::string> photo_names() const;

    // Writes every file into its folder, replacing a file of the same name that
    // differs (the safety archive of the restore holds that one); each file is
    // written beside its target and renamed onto it, so none is ever half there.
    // Raises std::filesystem::filesystem_error.
    void put_in_place() const;

  private:
    struct Entry {
        std::string name;
        std::filesystem::path target;
        std::filesystem::path staged;
        std::time_t modified = 0;
    };
    std::optional<backup_files::TemporaryFolder> folder_;
    std::vector<Entry> files_;
};

// Points the birds' photo paths of the database at the photos folder, for every
// photo the archive carries: a register restored on another machine, or into
// another folder, finds its photos where the restore put them.
void relocate_photo_paths(const std::filesystem::path& database,
                          const std::vector<std::string>& photo_names,
                          const std::filesystem::path& photo_folder);

}  // namespace plumaris::backup_attachments
