#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct zip;

// ZIP archives through libzip: reading entries, writing a one-file archive, and
// editing a copy entry by entry (untouched entries are copied as they are).
namespace plumaris::archive {

// An archive could not be read or written. The message is the reason as a
// Portuguese clause without the file's name ("não é um arquivo ZIP"), for the
// caller to put in a sentence that names the file.
class ZipError : public std::runtime_error {
  public:
    explicit ZipError(const std::string& reason, int code = 0)
        : std::runtime_error(reason), code_(code) {}
    // libzip's error code (ZIP_ER_*), 0 when the error is not libzip's.
    int code() const { return code_; }

  private:
    int code_;
};

// An entry as the archive's central directory lists it, before anything is read.
struct EntryInfo {
    std::string name;
    std::uint64_t size = 0;  // uncompressed, as the archive claims it
    std::uint64_t compressed_size = 0;
    bool encrypted = false;
    std::time_t modified = 0;
};

class Reader {
  public:
    static constexpr std::uint64_t NO_LIMIT = std::numeric_limits<std::uint64_t>::max();

    explicit Reader(const std::filesystem::path& path);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool has_entry(const std::string& name) const;
    EntryInfo entry_info(const std::string& name) const;
    std::string read(const std::string& name) const;
    // Every entry in the order of the central directory, two of one name included.
    std::vector<EntryInfo> entries() const;
    // As read(), but raises once the data passes max_bytes, whatever size the
    // entry claims: the claim is not checked until the data ends.
    std::string read_limited(const std::string& name, std::size_t max_bytes) const;
    // The first `count` bytes of the entry (all of it when shorter); only they
    // are decompressed.
    std::string read_head(const std::string& name, std::size_t count) const;
    // Streams the entry into the target file (created or truncated). Stops with
    // an error as soon as the entry yields more than max_bytes, whatever the
    // directory claims, so a forged size never fills the disk.
    // `on_chunk`, when given, is told the bytes written so far after every chunk;
    // an error it raises stops the extraction.
    void extract(const std::string& name, const std::filesystem::path& target,
                 std::uint64_t max_bytes = NO_LIMIT,
                 const std::function<void(std::uint64_t written)>& on_chunk = {}) const;

  private:
    ::zip* archive_;
};

// An entry of a new archive: a file on disk, or (without a file) the data given.
struct NewEntry {
    std::string name;
    std::optional<std::filesystem::path> file;
    std::string data;
    std::time_t modified = 0;
    bool deflate = true;  // false: stored as it is (pictures are compressed already)
};

// Writes an archive of the entries, deflated ones at the given level (1 fastest
// to 9 smallest), each stamped with its time; without entries, an archive with
// none. libzip writes into a temporary beside `archive` (its name followed by "."
// and six characters) and renames it into place. `on_progress`, when given, is
// told the share written (0 to 1) as libzip goes; an error it raises is passed
// on once libzip has stopped and removed its temporary.
void write_archive(const std::filesystem::path& archive, const std::vector<NewEntry>& entries,
                   int level, const std::function<void(double)>& on_progress = {});

// The same for one file (or, without a file, none) under entry_name.
void write_single_file_archive(const std::filesystem::path& archive,
                               const std::optional<std::filesystem::path>& file,
                               const std::string& entry_name, std::time_t modified, int level = 6);

// Changes an existing archive in place; nothing is written until commit().
class Editor {
  public:
    explicit Editor(const std::filesystem::path& path);
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    void replace(const std::string& name, std::string data);
    void remove(const std::string& name);
    void commit();

  private:
    std::int64_t index_of(const std::string& name) const;

    ::zip* archive_;
    // libzip reads the new contents only when the archive is closed.
    std::vector<std::unique_ptr<std::string>> buffers_;
};

}  // namespace plumaris::archive
