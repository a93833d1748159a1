#pragma once

#include <SQLiteCpp/Database.h>

#include <string>
#include <vector>

// How a database file's schema compares with the one the program creates: what
// a file from elsewhere (a backup chosen by the user) must pass before the
// program takes it as its own.
namespace plumaris::schema {

// An object of sqlite_master: its type ("table", "index", "trigger", "view") and name.
struct SchemaObject {
    std::string type;
    std::string name;
    bool operator==(const SchemaObject&) const = default;
};

// Tables, triggers and views the program never creates, in the order of the
// catalogue. SQLite's own tables (sqlite_sequence, the statistics tables) belong;
// indexes are not listed (an archive's are never kept: see archive_rebuild).
std::vector<SchemaObject> foreign_objects(SQLite::Database& conn);

// "table.column" for every column that a table of the program holds in the
// program's schema, that this file's table lacks, and that the migration does
// not add. Tables the file lacks altogether are not listed (the migration
// creates them whole).
std::vector<std::string> missing_columns(SQLite::Database& conn);

// "table.column" for every column that a table of the program holds in this file
// and that the program's schema does not define: data the program would not keep.
std::vector<std::string> unknown_columns(SQLite::Database& conn);

// A table of the program's schema with its columns, in the order it defines them.
struct ProgramTable {
    std::string name;
    std::vector<std::string> columns;
};
// Every table of the program's schema, in the order the program creates them.
const std::vector<ProgramTable>& program_tables();

// Drops the program's own indexes whose definition an earlier version wrote
// otherwise (indexes hold no data; the migration creates them anew), leaving any
// other index alone. Returns the names dropped.
std::vector<std::string> drop_outdated_indexes(SQLite::Database& conn);

}  // namespace plumaris::schema
