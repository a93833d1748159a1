#pragma once

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "util/paths.h"

// What keeps the program from working on its files, told apart so that the
// breeder is given the advice that fits: free space on a full disk, permission
// for a folder, a folder renamed that stands where a file must be. Only a damaged
// database calls for a backup; a healthy one is never to be replaced.
namespace plumaris::file_faults {

enum class Fault {
    disk_full,        // no space left
    read_only_disk,   // the disk (or its mount) allows reading only
    protected_file,   // a file or folder protected against any change (immutable)
    no_permission,    // this user may not read or write it
    folder_in_place,  // a folder stands where a file must be ("Is a directory")
    file_in_place,    // a file stands where a folder must be
    damaged,          // the database's content cannot be trusted
    busy,             // another program holds the database
    disk_error,       // the disk itself failed a read or a write
    other,
};

struct Diagnosis {
    Fault fault = Fault::other;
    std::filesystem::path path;  // the file or folder concerned; empty when unknown
};

// The fault behind an error raised while the program prepared its folders or
// opened its database. The system's and SQLite's codes say most; where they do
// not (SQLite cannot open a file), the files themselves are looked at.
Diagnosis diagnose(const std::exception_ptr& error, const AppPaths& paths);

// The fault of a failed system call (an errno value).
Fault fault_of_system_error(int error);

// The fault as a Portuguese clause ("não há espaço livre no disco"); empty for
// Fault::other.
std::string describe(Fault fault);

// Why this user may read the database but not write it, and what would let
// them write again; both Portuguese clauses.
struct ReadOnlyReason {
    std::string reason;  // "o disco onde está só permite leitura"
    std::string advice;  // "torna esse disco gravável (…)"
};

// Why the database file, or its folder (where SQLite writes the journal of each
// write), may not be written; absent when nothing is seen to stop a write.
std::optional<ReadOnlyReason> read_only_reason(const std::filesystem::path& db_path);

}  // namespace plumaris::file_faults
