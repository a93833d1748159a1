#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// What an archive holds, said by the archive itself: an entry written beside the
// database when the archive is made, so a list of archives or the pruning can
// tell their contents without extracting each database. Archives made before it
// existed have none; their facts are read from the database they hold.
namespace plumaris::backup_manifest {

inline constexpr const char* ENTRY = "plumaris.json";

struct ArchiveFacts {
    std::int64_t collections = 0;
    std::int64_t birds = 0;
    std::int64_t pairs = 0;
    std::int64_t clutches = 0;
    std::int64_t files = 0;  // photos and documents beside the database
    std::optional<std::int64_t> db_schema_version;
    std::optional<std::string> app_version;
    std::string made;  // local time, "%Y-%m-%d %H:%M:%S"; empty when unknown
    // The database was kept as the damaged file it was (the safety archive of a
    // restore over a damaged register): its counts are unknown.
    bool damaged = false;

    // A register with nothing in it yet: no species, no birds, no pairs, no clutches.
    bool empty_register() const {
        return !damaged && !collections && !birds && !pairs && !clutches;
    }
};

// The counts and versions of a database file (absent versions when it has none).
ArchiveFacts count(const std::filesystem::path& database);

std::string to_json(const ArchiveFacts& facts);
// Absent when the text is no manifest of this program (a forged or damaged one
// says nothing rather than something wrong).
std::optional<ArchiveFacts> from_json(const std::string& text);

// The archive's facts: its manifest, else the database it holds, extracted into
// a temporary of `work_dir`. Raises the archive reader's or SQLite's error when
// neither can be read.
ArchiveFacts read(const std::filesystem::path& archive, const std::filesystem::path& work_dir);

}  // namespace plumaris::backup_manifest
