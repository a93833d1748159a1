/*
 * Compares the catalogue of an open database file with a reference catalogue that create_tables
 * and create_indexes produce in memory. The reference is built on first use and shared by all the
 * checks as plain strings, so later calls query only the file. The checks for foreign objects,
 * missing columns and unknown columns just read and report names, leaving the verdict to the
 * caller. drop_outdated_indexes is the one that changes the file, and the indexes it removes stay
 * absent until create_indexes runs again.
 */
#include "store/schema_check.h"

#include <SQLiteCpp/Statement.h>

#include <cctype>
#include <map>

#include "store/schema.h"

namespace plumaris::schema {

namespace {

// The program's own schema, read back from a fresh in-memory database built with
// the same statements as every file, so the checks can never drift from them.
struct ProgramSchema {
    // Sorted by table name, which is also the order in which missing_columns reports.
    std::map<std::string, std::vector<std::string>> columns;  // table -> columns
    // Definitions are stored already normalised, so the other side of a comparison must go through
    // normalised() too.
    std::map<std::string, std::string> index_sql;             // index -> definition
    std::vector<ProgramTable> tables;                         // in the order they are created
};

std::vector<std::string> column_names(SQLite::Database& conn, const std::string& table) {
    std::vector<std::string> names;
    SQLite::Statement info(conn, "SELECT name FROM pragma_table_info(?)");
    info.bind(1, table);
    while (info.executeStep()) {
        names.push_back(info.getColumn(0).getString());
    }
    return names;
}

// The definition with runs of white space as one space and letters folded, so a
// definition compares equal however it was spaced or capitalised.
std::string normalised(const std::string& sql) {
    std::string out;
    bool space = false;
    // Read as unsigned char because std::isspace and std::tolower are undefined for negative
    // values, which bytes of non-ASCII text could otherwise give.
    for (unsigned char c : sql) {
        if (std::isspace(c)) {
            // A blank is only remembered here and written before the next visible character, so
            // leading and trailing ones vanish: "  CREATE \n INDEX x " becomes "create index x".
            space = !out.empty();
            continue;
        }
        if (space) {
            out += ' ';
            space = false;
        }
        out += static_cast<char>(std::tolower(c));
    }
    return out;
}

bool sqlite_internal(const std::string& name) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. SQLite reserves that prefix for its own objects.
    return name.rfind("sqlite_", 0) == 0;
}

const ProgramSchema& program_schema() {
    // Initialised once, even with several threads calling; if building it throws, the next call
    // tries again. The in-memory database closes when the lambda returns.
    static const ProgramSchema schema = [] {
        SQLite::Database conn(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        create_tables(conn);
        create_indexes(conn);
        ProgramSchema s;
        SQLite::Statement objects(conn, "SELECT type, name, sql FROM sqlite_master ORDER BY rowid");
        while (objects.executeStep()) {
            const std::string type = objects.getColumn(0).getString();
            const std::string name = objects.getColumn(1).getString();
            if (type == "table" && !sqlite_internal(name)) {
                // Inserts the table with an empty column list, which the loop after the scan
                // fills.
                s.columns[name];
                s.tables.push_back({name, {}});
            } else if (type == "index" && !objects.getColumn(2).isNull()) {
                s.index_sql[name] = normalised(objects.getColumn(2).getString());
            }
        }
        for (auto& [table, names] : s.columns) {
            names = column_names(conn, table);
        }
        // Must follow the loop above, since it copies the lists filled there.
        for (auto& table : s.tables) {
            table.columns = s.columns[table.name];
        }
        return s;
    }();
    return schema;
}

}  // namespace

std::vector<SchemaObject> foreign_objects(SQLite::Database& conn) {
    const ProgramSchema& program = program_schema();
    std::vector<SchemaObject> found;
    SQLite::Statement objects(conn, "SELECT type, name FROM sqlite_master ORDER BY rowid");
    while (objects.executeStep()) {
        SchemaObject object{objects.getColumn(0).getString(), objects.getColumn(1).getString()};
        // Name and type must both fit: a view bearing the name of a program table is still
        // reported.
        const bool known_table = object.type == "table" && (program.columns.count(object.name) ||
                                                            sqlite_internal(object.name));
        if (object.type != "index" && !known_table) {
            found.push_back(std::move(object));
        }
    }
    return found;
}

std::vector<std::string> missing_columns(SQLite::Database& conn) {
    std::vector<std::string> missing;
    for (const auto& [table, expected] : program_schema().columns) {
        const std::vector<std::string> present = column_names(conn, table);
        // A table has at least one column, so an empty list can only mean that it is absent.
        if (present.empty()) {
            continue;  // no such table: created whole
        }
        for (const auto& column : expected) {
            bool found = false;
            for (const auto& name : present) {
                found |= name == column;
            }
            // A column that add_missing_columns supplies is no obstacle, so only those it cannot
            // add are reported.
            if (!found && !added_by_migration(table, column)) {
                missing.push_back(table + "." + column);
            }
        }
    }
    return missing;
}

std::vector<std::string> unknown_columns(SQLite::Database& conn) {
    std::vector<std::string> unknown;
    for (const auto& table : program_schema().tables) {
        // A table absent from the file yields no columns here and so adds nothing.
        for (const auto& column : column_names(conn, table.name)) {
            bool known = false;
            for (const auto& name : table.columns) {
                known |= name == column;
            }
            if (!known) {
                unknown.push_back(table.name + "." + column);
            }
        }
    }
    return unknown;
}

// The reference stays valid until the program ends, as the schema behind it is static.
const std::vector<ProgramTable>& program_tables() {
    return program_schema().tables;
}

std::vector<std::string> drop_outdated_indexes(SQLite::Database& conn) {
    const ProgramSchema& program = program_schema();
    // Names are gathered first and dropped after the block has closed its statement, because
    // SQLite refuses to drop an index while a read on the same connection is still open.
    std::vector<std::string> dropped;
    {
        // Automatic indexes (of UNIQUE and PRIMARY KEY constraints) have no SQL and
        // belong to their table.
        SQLite::Statement indexes(
            conn, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL");
        while (indexes.executeStep()) {
            const std::string name = indexes.getColumn(0).getString();
            auto own = program.index_sql.find(name);
            if (own != program.index_sql.end() &&
                own->second != normalised(indexes.getColumn(1).getString())) {
                dropped.push_back(name);
            }
        }
    }
    for (const auto& name : dropped) {
        // Names read from the file are quoted as identifiers, never spliced raw.
        std::string quoted = "\"";
        for (char c : name) {
            // A quote inside the name is doubled, so a"b is written as "a""b".
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        }
        // Each drop stands by itself: if one throws, the earlier ones remain done unless the
        // caller holds a transaction.
        conn.exec("DROP INDEX " + quoted + "\"");
    }
    return dropped;
}

}  // namespace plumaris::schema
