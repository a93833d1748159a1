#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "domain/backup/backup_attachments.h"
#include "domain/backup/backup_files.h"
#include "util/progress.h"

namespace SQLite {
class Database;
}

namespace plumaris {

// What validate_backup found in an archive's database, as it was archived
// (before the program brought it to its own schema).
struct BackupValidation {
    std::filesystem::path backup_path;
    std::optional<std::int64_t> db_schema_version;
    std::optional<std::string> app_version;
    std::int64_t birds = 0;
    std::int64_t pairs = 0;
    std::int64_t clutches = 0;
    std::int64_t files = 0;  // photos and documents the archive carries
};

// The largest database an archive may hold. Far beyond any aviary (a register of
// ten species with tens of thousands of birds is about 70 MB), and it keeps a
// forged archive from filling the disk.
inline constexpr std::uint64_t MAX_ARCHIVED_DATABASE_BYTES = std::uint64_t{2} << 30;

// The database of an archive, extracted once into a temporary of `work_dir`,
// checked as it was archived, then rebuilt in the program's own schema (the
// program's tables, constraints and indexes, the archive's rows, what a start
// adds to a file) and checked with the program's foreign keys and the whole
// integrity check, so what passes is what the next start will open, unchanged,
// with the rules the program counts on. The photos and documents it carries are extracted
// and checked too, and the birds' photo paths pointed at where a restore puts them. Every refusal
// is one Portuguese sentence that names the archive and the reason (ValidationError).
//
// The object owns that checked copy: a restore puts exactly it in place, so the
// archive is read once however long the user takes to answer in between (and
// whatever becomes of the file meanwhile). Move-only; the copy is removed when
// the object that holds it goes, restored or not.
class CheckedArchive {
  public:
    // Reports how far it got through `progress` and stops with Cancelled, leaving
    // nothing behind, when the user asks it to.
    CheckedArchive(const std::filesystem::path& backup_path, const std::filesystem::path& work_dir,
                   const Progress* progress = nullptr);
    CheckedArchive(CheckedArchive&&) noexcept = default;
    CheckedArchive& operator=(CheckedArchive&&) noexcept = default;

    const BackupValidation& summary() const { return summary_; }
    // The checked database, rebuilt in the program's schema and journal mode;
    // empty once the object has been moved from.
    const std::filesystem::path& database() const;
    // The photos and documents the archive carries, extracted and checked;
    // null when it carries none.
    const backup_attachments::Staged* files() const { return files_ ? &*files_ : nullptr; }

  private:
    void check_archive(const ProgressSpan& progress);
    void check_database();
    void read_versions(SQLite::Database& conn);
    void take_into_program_schema(const ProgressSpan& progress);
    void check_foreign_keys(const std::filesystem::path& database, const Progress* progress) const;
    void check_integrity(const std::filesystem::path& database, const Progress* progress) const;
    [[noreturn]] void refuse(const std::string& reason) const;
    [[noreturn]] void refuse_newer_schema() const;

    std::filesystem::path backup_path_;
    std::filesystem::path work_dir_;
    std::optional<backup_files::TemporaryFile> raw_;   // the archive's database as it was
    std::optional<backup_files::TemporaryFile> copy_;  // rebuilt in the program's schema
    std::optional<backup_attachments::Staged> files_;
    BackupValidation summary_;
};

}  // namespace plumaris
