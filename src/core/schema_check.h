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
// indexes are not listed, see drop_foreign_indexes.
std::vector<SchemaObject> foreign_objects(SQLite::Database& conn);

// "table.column" for every column that a table of the program holds in the
// program's schema, that this file's table lacks, and that the migration does
// not add. Tables the file lacks altogether are not listed (the migration
// creates them whole).
std::vector<std::string> missing_columns(SQLite::Database& conn);

// Drops every index whose definition is not the program's own: an index holds
// no data, and the migration creates the program's indexes anew, so a file with
// another definition under a known name (a unique index that would refuse every
// save) or an index the program never made ends up with exactly the program's.
// Returns the names dropped.
std::vector<std::string> drop_foreign_indexes(SQLite::Database& conn);

// Only the program's own indexes whose definition an earlier version wrote
// otherwise: the live file's migration, which leaves any other index alone.
std::vector<std::string> drop_outdated_indexes(SQLite::Database& conn);

}  // namespace plumaris::schema
