/*
 * Writes the facts of a backup as a small JSON manifest and reads them back, or works them out
 * when an archive has no usable manifest. Reading tries the manifest first; if it is absent or not
 * accepted, the database is extracted to a temporary file and its rows are counted. Single values
 * that are missing or of the wrong type fall back to defaults instead of failing the whole
 * manifest.
 */
#include "domain/backup/backup_manifest.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <nlohmann/json.hpp>

#include "domain/backup/backup_files.h"
#include "domain/files/zip_archive.h"
#include "store/schema.h"
#include "util/path_text.h"

namespace plumaris::backup_manifest {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Written by to_json and required exactly by from_json. After a change, manifests with the old
// number are refused and read falls back to counting the database.
constexpr int FORMAT = 1;
// A manifest is a few hundred bytes; anything much larger is not one.
constexpr std::size_t MAX_MANIFEST_BYTES = std::size_t{64} * 1024;
constexpr const char* DB_ENTRY = "app.db";

bool has_table(SQLite::Database& conn, const std::string& table) {
    SQLite::Statement query(conn, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    query.bind(1, table);
    return query.executeStep();
}

// A table name cannot be bound as a parameter, so it becomes part of the SQL text and must be a
// fixed name from the code. A missing table counts as 0, since querying it would throw.
std::int64_t rows_of(SQLite::Database& conn, const std::string& table_sql) {
    if (!has_table(conn, table_sql)) {
        return 0;
    }
    SQLite::Statement query(conn, "SELECT COUNT(*) FROM " + table_sql);
    query.executeStep();
    return query.getColumn(0).getInt64();
}

// Anything but a non-negative integer gives 0: a missing key, -3, "12" and 12.0 alike.
std::int64_t count_of(const json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() && it->get<std::int64_t>() >= 0
               ? it->get<std::int64_t>()
               : 0;
}

}  // namespace

ArchiveFacts count(const fs::path& database) {
    SQLite::Database conn(utf8_of(database), SQLite::OPEN_READWRITE);
    ArchiveFacts facts;
    // Table names from this list only.
    facts.collections = rows_of(conn, "collections");
    facts.birds = rows_of(conn, "birds");
    facts.pairs = rows_of(conn, "pairs");
    facts.clutches = rows_of(conn, "clutches");
    // Both columns are checked first because preparing a query that names a missing column throws,
    // which would lose the counts already made.
    if (has_table(conn, "app_meta") && schema::has_column(conn, "app_meta", "db_schema_version") &&
        schema::has_column(conn, "app_meta", "app_version")) {
        SQLite::Statement meta(
            conn, "SELECT db_schema_version, app_version FROM app_meta ORDER BY id LIMIT 1");
        if (meta.executeStep()) {
            // A NULL would read as 0 or as an empty text; the test keeps an unknown version apart
            // from a real value.
            if (!meta.getColumn(0).isNull()) {
                facts.db_schema_version = meta.getColumn(0).getInt64();
            }
            if (!meta.getColumn(1).isNull()) {
                facts.app_version = meta.getColumn(1).getString();
            }
        }
    }
    return facts;
}

std::string to_json(const ArchiveFacts& facts) {
    json manifest = {
        {"format", FORMAT},     {"made", facts.made},      {"collections", facts.collections},
        {"birds", facts.birds}, {"pairs", facts.pairs},    {"clutches", facts.clutches},
        {"files", facts.files}, {"damaged", facts.damaged}};
    // Unknown versions are left out rather than written as null, so from_json finds no key and
    // leaves them empty again.
    if (facts.db_schema_version) {
        manifest["db_schema_version"] = *facts.db_schema_version;
    }
    if (facts.app_version) {
        manifest["app_version"] = *facts.app_version;
    }
    return manifest.dump(2);
}

std::optional<ArchiveFacts> from_json(const std::string& text) {
    // With exceptions off, malformed text gives a discarded value that is not an object, so it
    // ends in the same refusal as a wrong format. A missing format counts as 0 and is refused too.
    const json manifest = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!manifest.is_object() || count_of(manifest, "format") != FORMAT) {
        return std::nullopt;
    }
    ArchiveFacts facts;
    facts.collections = count_of(manifest, "collections");
    facts.birds = count_of(manifest, "birds");
    facts.pairs = count_of(manifest, "pairs");
    facts.clutches = count_of(manifest, "clutches");
    facts.files = count_of(manifest, "files");
    if (const auto it = manifest.find("damaged"); it != manifest.end() && it->is_boolean()) {
        facts.damaged = it->get<bool>();
    }
    if (const auto it = manifest.find("made"); it != manifest.end() && it->is_string()) {
        facts.made = it->get<std::string>();
    }
    if (const auto it = manifest.find("db_schema_version");
        it != manifest.end() && it->is_number_integer()) {
        facts.db_schema_version = it->get<std::int64_t>();
    }
    if (const auto it = manifest.find("app_version"); it != manifest.end() && it->is_string()) {
        facts.app_version = it->get<std::string>();
    }
    return facts;
}

ArchiveFacts read(const fs::path& archive, const fs::path& work_dir) {
    const archive::Reader reader(archive);
    if (reader.has_entry(ENTRY)) {
        // A manifest that from_json refuses is not an error here; control goes on to the database.
        if (auto facts = from_json(reader.read_limited(ENTRY, MAX_MANIFEST_BYTES))) {
            return *facts;
        }
    }
    if (!reader.has_entry(DB_ENTRY)) {
        return {};  // an archive made when there was no database: nothing in it
    }
    // SQLite opens a file on disk, so the entry is extracted first. The copy lives until the
    // counts are made, then is deleted with any journal files beside it, also when an exception is
    // thrown.
    const backup_files::TemporaryFile copy(work_dir, ".db");
    reader.extract(DB_ENTRY, copy.path(), reader.entry_info(DB_ENTRY).size);
    return count(copy.path());
}

}  // namespace plumaris::backup_manifest
