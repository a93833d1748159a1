#include "domain/backup/archive_rebuild.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <limits>
#include <optional>

#include "domain/backup/backup_snapshot.h"
#include "store/schema.h"
#include "store/schema_check.h"
#include "util/path_text.h"
#include "util/version.h"

namespace plumaris::archive_rebuild {

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t MAX_ID = std::numeric_limits<std::int64_t>::max();
// A counter of ids with fewer ids than this left before the largest one SQLite
// can give has run out for any register (a breeder adds thousands a year), and
// only a damaged or forged file holds one.
constexpr std::int64_t SEQUENCE_HEADROOM = std::int64_t{1} << 32;
// Rows copied between two reports and two looks at the cancel.
constexpr std::int64_t CHUNK_ROWS = 20000;

// Names come from the program's own schema, never from the archive.
std::string quoted(const std::string& identifier) {
    return "\"" + identifier + "\"";
}

std::vector<std::string> archived_columns(SQLite::Database& conn, const std::string& table) {
    std::vector<std::string> names;
    SQLite::Statement info(conn, "SELECT name FROM pragma_table_info(?, 'archived')");
    info.bind(1, table);
    while (info.executeStep()) {
        names.push_back(info.getColumn(0).getString());
    }
    return names;
}

bool without_rowid(SQLite::Database& conn, const std::string& table) {
    SQLite::Statement list(
        conn, "SELECT wr FROM pragma_table_list WHERE schema = 'archived' AND name = ?");
    list.bind(1, table);
    return list.executeStep() && list.getColumn(0).getInt() != 0;
}

std::int64_t single_int(SQLite::Database& conn, const std::string& sql) {
    SQLite::Statement query(conn, sql);
    return query.executeStep() && !query.getColumn(0).isNull() ? query.getColumn(0).getInt64() : 0;
}

struct Source {
    schema::ProgramTable table;
    std::vector<std::string> columns;  // the program's columns the archive holds
    std::int64_t rows = 0;
};

// The program's tables the archive holds, with what of them it holds.
std::vector<Source> sources(SQLite::Database& conn) {
    std::vector<Source> found;
    for (const auto& table : schema::program_tables()) {
        const std::vector<std::string> present = archived_columns(conn, table.name);
        if (present.empty()) {
            continue;  // not in the archive: created empty
        }
        Source source{table, {}, 0};
        for (const auto& column : table.columns) {
            for (const auto& name : present) {
                if (name == column) {
                    source.columns.push_back(column);
                }
            }
        }
        source.rows = single_int(conn, "SELECT COUNT(*) FROM archived." + quoted(table.name));
        found.push_back(std::move(source));
    }
    return found;
}

// Copies the table in runs of rows by rowid (the table's own order, never an
// index of the archive, which may disagree with it), reporting after each run.
void copy_rows(SQLite::Database& conn, const Source& source, std::int64_t copied_before,
               std::int64_t total, const ProgressSpan& progress) {
    std::string columns;
    for (const auto& column : source.columns) {
        columns += (columns.empty() ? "" : ", ") + quoted(column);
    }
    const std::string from = " FROM archived." + quoted(source.table.name) + " NOT INDEXED";
    const std::string insert =
        "INSERT INTO main." + quoted(source.table.name) + " (" + columns + ") SELECT " + columns;
    const std::string stage = "A copiar os registos";
    auto share = [&](std::int64_t done) {
        return total > 0 ? static_cast<double>(copied_before + done) / static_cast<double>(total)
                         : 1.0;
    };
    progress.step(share(0), stage);
    if (without_rowid(conn, source.table.name)) {
        conn.exec(insert + from);
        return;
    }
    SQLite::Statement last_of_run(conn, "SELECT rowid" + from +
                                            " WHERE rowid >= ? ORDER BY rowid LIMIT 1 OFFSET " +
                                            std::to_string(CHUNK_ROWS - 1));
    SQLite::Statement copy(conn, insert + from + " WHERE rowid >= ? AND rowid <= ?");
    std::int64_t first = std::numeric_limits<std::int64_t>::min();
    std::int64_t done = 0;
    for (;;) {
        last_of_run.bind(1, first);
        const std::int64_t last =
            last_of_run.executeStep() ? last_of_run.getColumn(0).getInt64() : MAX_ID;
        last_of_run.reset();
        copy.bind(1, first);
        copy.bind(2, last);
        done += copy.exec();
        copy.reset();
        progress.step(share(done), stage);
        if (last == MAX_ID) {
            return;
        }
        first = last + 1;
    }
}

// The archive's counters of ids carried over, so no id it gave out is given
// again (a generated entry may still name a bird deleted long ago). A counter
// that has run out is set back to the highest id in use instead, and for the
// birds to the highest bird a generated entry names.
std::vector<std::string> carry_sequences(SQLite::Database& conn) {
    std::vector<std::string> repaired;
    if (!single_int(conn,
                    "SELECT COUNT(*) FROM archived.sqlite_master WHERE name = 'sqlite_sequence'")) {
        return repaired;
    }
    SQLite::Statement archived(conn,
                               "SELECT name, seq FROM archived.sqlite_sequence "
                               "WHERE typeof(seq) = 'integer' AND seq > 0");
    SQLite::Statement current(conn, "SELECT seq FROM main.sqlite_sequence WHERE name = ?");
    SQLite::Statement set(conn, "UPDATE main.sqlite_sequence SET seq = ? WHERE name = ?");
    SQLite::Statement add(conn, "INSERT INTO main.sqlite_sequence (name, seq) VALUES (?, ?)");
    while (archived.executeStep()) {
        const std::string name = archived.getColumn(0).getString();
        std::int64_t wanted = archived.getColumn(1).getInt64();
        bool known = false;
        for (const auto& table : schema::program_tables()) {
            known |= table.name == name;
        }
        if (!known) {
            continue;
        }
        if (wanted > MAX_ID - SEQUENCE_HEADROOM) {
            repaired.push_back(name);
            wanted = name == "birds" ? single_int(conn,
                                                  "SELECT max(coalesce((SELECT max(source_id) FROM "
                                                  "main.expenses), 0), coalesce((SELECT "
                                                  "max(source_id) FROM main.revenues), 0))")
                                     : 0;
        }
        current.bind(1, name);
        const std::optional<std::int64_t> now =
            current.executeStep() ? std::optional(current.getColumn(0).getInt64()) : std::nullopt;
        current.reset();
        if (now && *now >= wanted) {
            continue;
        }
        SQLite::Statement& write = now ? set : add;
        write.bind(now ? 1 : 2, wanted);
        write.bind(now ? 2 : 1, name);
        write.exec();
        write.reset();
    }
    return repaired;
}

void refuse_exhausted_ids(SQLite::Database& conn) {
    for (const auto& table : schema::program_tables()) {
        if (single_int(conn, "SELECT COUNT(*) FROM main.sqlite_sequence WHERE name = '" +
                                 table.name + "' AND seq > " +
                                 std::to_string(MAX_ID - SEQUENCE_HEADROOM)) > 0) {
            throw IdsExhausted(table.name);
        }
    }
}

struct Layout {
    int page_size = 0;
    std::string encoding;
};

Layout layout_of(const fs::path& source) {
    SQLite::Database conn(utf8_of(source), SQLite::OPEN_READONLY);
    Layout layout;
    layout.page_size = static_cast<int>(single_int(conn, "PRAGMA page_size"));
    SQLite::Statement encoding(conn, "PRAGMA encoding");
    const std::string named = encoding.executeStep() ? encoding.getColumn(0).getString() : "";
    // One of SQLite's three names, never the file's text, goes into the pragma.
    layout.encoding = named == "UTF-16le" || named == "UTF-16be" ? named : "UTF-8";
    return layout;
}

}  // namespace

Rebuilt rebuild(const fs::path& source, const fs::path& target, const ProgressSpan& progress) {
    const Layout layout = layout_of(source);
    SQLite::Database conn(utf8_of(target), SQLite::OPEN_READWRITE);
    backup_snapshot::CancelGuard cancel(conn, progress.progress());
    Rebuilt rebuilt;
    try {
        // Before the first table: an attached file must share the main one's
        // encoding, and a page size is only chosen for an empty file.
        conn.exec("PRAGMA page_size = " + std::to_string(layout.page_size));
        conn.exec("PRAGMA encoding = '" + layout.encoding + "'");
        SQLite::Statement attach(conn, "ATTACH DATABASE ? AS archived");
        attach.bind(1, utf8_of(source));
        attach.exec();
        conn.exec("BEGIN");
        schema::create_tables(conn);
        const std::vector<Source> tables = sources(conn);
        std::int64_t total = 0;
        for (const auto& table : tables) {
            total += table.rows;
        }
        const ProgressSpan copying = progress.part(0, 0.75);
        for (const auto& table : tables) {
            schema::migration_step(schema::MigrationError::Step::CopyRows, table.table.name,
                                   [&] { copy_rows(conn, table, rebuilt.rows, total, copying); });
            rebuilt.rows += table.rows;
        }
        rebuilt.sequences_repaired = carry_sequences(conn);
        refuse_exhausted_ids(conn);
        progress.step(0.75, "A refazer os índices");
        // The rest of what a start does to a file (DatabaseManager::initialize),
        // so the copy is the file the next start opens unchanged.
        rebuilt.merged = schema::merge_duplicate_generated_entries(conn);
        schema::create_indexes(conn);
        schema::migration_step(schema::MigrationError::Step::BreederRow, "breeder_info", [&] {
            conn.exec(
                "INSERT INTO breeder_info (id, updated_at) SELECT 1, CURRENT_TIMESTAMP "
                "WHERE NOT EXISTS (SELECT 1 FROM breeder_info WHERE id = 1)");
        });
        schema::backfill_collections(conn);
        schema::migration_step(schema::MigrationError::Step::RecordVersions, "app_meta", [&] {
            schema::record_versions(conn, DB_SCHEMA_VERSION, APP_VERSION);
        });
        conn.exec("COMMIT");
        conn.exec("DETACH DATABASE archived");
    } catch (const std::exception&) {
        backup_snapshot::throw_if_cancelled(progress.progress());
        throw;
    }
    return rebuilt;
}

}  // namespace plumaris::archive_rebuild
