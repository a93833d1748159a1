#pragma once

#include <SQLiteCpp/Database.h>

#include <string>

// The table and index definitions and the steps that bring older files up to date.
namespace plumaris::schema {

void create_tables(SQLite::Database& conn);
// Adds the columns that databases written by older versions lack.
void add_missing_columns(SQLite::Database& conn);
void create_indexes(SQLite::Database& conn);
// Gives rows without a species the lowest collection, when one exists.
void backfill_collections(SQLite::Database& conn);
void record_versions(SQLite::Database& conn, int schema_version, const std::string& app_version);

bool has_column(SQLite::Database& conn, const std::string& table, const std::string& column);

}  // namespace plumaris::schema
