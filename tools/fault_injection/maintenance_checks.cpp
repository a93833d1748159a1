/*
 * Checks, after a kill, the files that migrations, backups, restores and exports work on, and
 * after a start, that no temporaries remain. The checks after a kill add faults and tallies to the
 * same result. The ledger tells them what the children reported, and they write back to it which
 * archives passed and which state the second register was found in, so the next kill is judged
 * from there.
 */
#include "maintenance_checks.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "domain/backup/backup_files.h"
#include "domain/backup/backup_service.h"
#include "domain/files/export_temporary.h"
#include "older_register.h"
#include "scripted_writes.h"
#include "store/database.h"
#include "store/schema.h"
#include "util/paths.h"
#include "util/version.h"

namespace plumaris::fault_injection {

namespace fs = std::filesystem;

namespace {

// The query must yield a row, as COUNT(*) does even on an empty table; reading a column without
// one throws.
std::int64_t count(SQLite::Database& conn, const std::string& sql) {
    SQLite::Statement query(conn, sql);
    query.executeStep();
    return query.getColumn(0).getInt64();
}

// The first problem integrity_check reports, or empty.
std::string integrity_fault(SQLite::Database& conn) {
    // A sound database gives the single row "ok"; otherwise the first row already names a problem.
    SQLite::Statement check(conn, "PRAGMA integrity_check");
    return check.executeStep() && check.getColumn(0).getString() != "ok"
               ? check.getColumn(0).getString()
               : std::string();
}

// Birds, pairs, clutches, in this order and with single blanks: the text is compared as it is with
// the ledger's counts.
std::string counts_in(SQLite::Database& conn) {
    return std::to_string(count(conn, "SELECT COUNT(*) FROM birds")) + " " +
           std::to_string(count(conn, "SELECT COUNT(*) FROM pairs")) + " " +
           std::to_string(count(conn, "SELECT COUNT(*) FROM clutches"));
}

// Whole in the old shape, migrated whole, or neither (empty).
std::string shape_of(SQLite::Database& conn) {
    // The three columns must agree. With collection_id there but cage_no missing, for instance,
    // neither test below holds and the shape comes out empty.
    const bool species = schema::has_column(conn, "birds", "collection_id");
    const bool cages = schema::has_column(conn, "pairs", "cage_no");
    const bool closed = schema::has_column(conn, "clutches", "is_closed");
    if (!species && !cages && !closed &&
        count(conn, "SELECT COUNT(*) FROM app_meta WHERE db_schema_version = 2") == 1) {
        return "antiga";
    }
    // The columns are tested first because the query on collection_id would fail in a register
    // that lacks it.
    if (species && cages && closed &&
        count(conn, "SELECT COUNT(*) FROM birds WHERE collection_id IS NULL") == 0 &&
        count(conn, "SELECT db_schema_version FROM app_meta ORDER BY id DESC LIMIT 1") ==
            DB_SCHEMA_VERSION) {
        return "migrada";
    }
    return {};
}

// Size and write time are part of the stamp, so an archive replaced under the same name is
// validated again.
std::string archive_stamp(const fs::directory_entry& entry) {
    std::error_code ec;
    return entry.path().filename().string() + "|" + std::to_string(entry.file_size(ec)) + "|" +
           std::to_string(entry.last_write_time(ec).time_since_epoch().count());
}

std::string content(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

void check_migrations(const fs::path& folder, Ledger& ledger, Aftermath& result) {
    const auto& reported = ledger.done(Unit::migration);
    // Holds the names reported done, while the loop takes those begun since the last check; a name
    // only in the latter may be in either shape.
    const std::set<std::string> migrated(reported.begin(), reported.end());
    const std::string rows = std::to_string(OLDER_BIRDS) + " " + std::to_string(OLDER_PAIRS) + " " +
                             std::to_string(OLDER_CLUTCHES);
    for (const auto& name : ledger.take_new_migrations()) {
        const fs::path file = migrations_folder(folder) / name;
        ++result.migrations_checked;
        // Opened for writing so that SQLite can roll back a journal the kill left before anything
        // is read.
        SQLite::Database conn(file.string(), SQLite::OPEN_READWRITE);
        if (const std::string fault = integrity_fault(conn); !fault.empty()) {
            result.faults.push_back("o registo antigo " + name + " ficou danificado: " + fault);
            continue;
        }
        const std::string shape = shape_of(conn);
        if (shape.empty()) {
            result.faults.push_back("o registo antigo " + name + " ficou meio migrado");
        } else if (counts_in(conn) != rows) {
            result.faults.push_back("o registo antigo " + name + " perdeu linhas na migração");
        } else if (migrated.count(name) && shape != "migrada") {
            result.faults.push_back("o registo antigo " + name +
                                    " foi relatado migrado e não está");
        }
        result.migrations_found_whole_old += shape == "antiga" ? 1 : 0;
    }
}

void check_backups(const fs::path& folder, Ledger& ledger, Aftermath& result) {
    const AppPaths paths = paths_for_program_dir(folder);
    // A reported archive must exist; the loop over the folder below also validates archives whose
    // report the kill prevented.
    for (const auto& name : ledger.take_new_backups()) {
        if (!fs::exists(paths.BACKUP_DIR / name)) {
            result.faults.push_back("o backup " + name + " foi relatado feito e não existe");
        }
    }
    DatabaseManager db(paths.DB_PATH);
    BackupService service(db);
    for (const auto& entry : fs::directory_iterator(paths.BACKUP_DIR)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".zip" ||
            ledger.validated_archives().count(archive_stamp(entry))) {
            continue;
        }
        try {
            service.validate_backup(entry.path());
            // Remembered only once validation has passed without throwing.
            ledger.validated_archives().insert(archive_stamp(entry));
            ++result.archives_validated;
        } catch (const std::exception& e) {
            result.faults.push_back("o backup " + name + " não passa a validação: " + e.what());
        }
    }
}

void check_restored(const fs::path& folder, Ledger& ledger, Aftermath& result) {
    const fs::path db = paths_for_program_dir(restored_folder(folder)).DB_PATH;
    if (!fs::exists(db)) {
        return;
    }
    ++result.restores_checked;
    SQLite::Database conn(db.string(), SQLite::OPEN_READWRITE);
    if (const std::string fault = integrity_fault(conn); !fault.empty()) {
        result.faults.push_back("o registo reposto ficou danificado: " + fault);
        return;
    }
    // Before its first restore the second register is the empty one a start makes.
    const bool fresh = count(conn, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'birds'") == 0;
    // Without the birds table the counts could not be queried, so an empty register stands as "0 0
    // 0", the same value assumed when nothing was ever restored.
    const std::string found = fresh ? "0 0 0" : counts_in(conn);
    const std::string before = ledger.restored().value_or("0 0 0");
    const auto& under_way = ledger.restoring();
    // With "12 5 3" before and "20 8 6" under way, either is accepted, but "12 8 3" is a mixture
    // and a fault. With no restore under way, only the former passes.
    if (found != before && (!under_way || found != *under_way)) {
        result.faults.push_back("o registo reposto tem " + found +
                                " (aves, casais, posturas): nem o que tinha (" + before +
                                ") nem o do backup a repor (" + under_way.value_or("nenhum") + ")");
        return;
    }
    // A restore that finished but was killed before its report becomes the known state here, and
    // the other alternative is dropped.
    ledger.settle_restored(found);
}

void check_export(const fs::path& folder, Aftermath& result) {
    const fs::path file = exports_folder(folder) / "aves.csv";
    if (!fs::exists(file)) {
        return;
    }
    ++result.exports_checked;
    const std::string text = content(file);
    const std::string bom = "\xEF\xBB\xBF";
    // An export cut short lacks its closing line end; an empty file already fails on the byte
    // order mark.
    if (text.compare(0, bom.size(), bom) != 0 || text.size() < 2 ||
        text.compare(text.size() - 2, 2, "\r\n") != 0) {
        result.faults.push_back("a exportação aves.csv ficou incompleta");
        return;
    }
    const std::size_t header_end = text.find("\r\n");
    const auto fields = [](const std::string& line) {
        return std::count(line.begin(), line.end(), ';');
    };
    // The header sets the number of separators: "a;b;c" has 2, so a record "1;2" with 1 is a
    // fault.
    const auto expected = fields(text.substr(0, header_end));
    // The text is known to end in a line end, so each find succeeds and `end` is a valid position.
    for (std::size_t at = header_end + 2; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        if (fields(text.substr(at, end - at)) != expected) {
            result.faults.push_back("a exportação aves.csv tem um registo incompleto");
            return;
        }
        at = end + 2;
    }
}

std::vector<std::string> leftovers_after_start(const fs::path& folder) {
    std::vector<std::string> found;
    const AppPaths paths = paths_for_program_dir(folder);
    for (const auto& entry : fs::directory_iterator(paths.BACKUP_DIR)) {
        const std::string name = entry.path().filename().string();
        const std::size_t zip = name.rfind(".zip.");
        // Two forms count as leftovers: a name starting with the temporary prefix, and one with
        // exactly six characters after ".zip.". For "a.zip.Ab12Cd" the position is 1, and 1 + 5 +
        // 6 is its length, 12.
        if (name.rfind(backup_files::TEMPORARY_PREFIX, 0) == 0 ||
            (zip != std::string::npos && zip + 5 + 6 == name.size())) {
            found.push_back("a pasta dos backups ainda tem " + name);
        }
    }
    std::error_code ec;
    // With the error code, an exports folder that does not exist yet gives an empty loop instead
    // of an exception.
    for (const auto& entry : fs::directory_iterator(exports_folder(folder), ec)) {
        if (is_export_temporary_name(entry.path().filename())) {
            found.push_back("a pasta das exportações ainda tem " +
                            entry.path().filename().string());
        }
    }
    if (fs::exists(pending_exports_dir(paths), ec) &&
        !fs::is_empty(pending_exports_dir(paths), ec)) {
        found.push_back("ficou uma nota de uma exportação interrompida");
    }
    return found;
}

}  // namespace plumaris::fault_injection
