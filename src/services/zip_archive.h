#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct zip;

// ZIP archives through libzip: reading entries, writing a one-file archive, and
// editing a copy entry by entry (untouched entries are copied as they are).
namespace plumaris::archive {

// An archive could not be read or written; the message is libzip's own.
class ZipError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// An entry as the central directory lists it.
struct EntryInfo {
    std::string name;
    std::uint64_t size = 0;  // uncompressed, as the archive claims it
    std::uint64_t compressed_size = 0;
};

class Reader {
  public:
    explicit Reader(const std::filesystem::path& path);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool has_entry(const std::string& name) const;
    std::vector<std::string> entry_names() const;
    std::string read(const std::string& name) const;
    // Every entry in the order of the central directory, two of one name included.
    std::vector<EntryInfo> entries() const;
    // As read(), but raises once the data passes max_bytes, whatever size the
    // entry claims: the claim is not checked until the data ends.
    std::string read_limited(const std::string& name, std::size_t max_bytes) const;
    // Streams the entry into the target file (created or truncated).
    void extract(const std::string& name, const std::filesystem::path& target) const;

  private:
    ::zip* archive_;
};

// Writes an archive holding the file under entry_name, deflated and stamped with
// the file's modification time; without a file, an archive with no entry.
void write_single_file_archive(const std::filesystem::path& archive,
                               const std::optional<std::filesystem::path>& file,
                               const std::string& entry_name);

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
