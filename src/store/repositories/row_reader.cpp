/*
 * Wraps one prepared SQLite statement from preparation to release. Parameters are bound first,
 * then step moves through the rows while the inline getters read the current one. SQLite error
 * codes from preparing, binding and stepping become SQLiteCpp exceptions.
 */
#include "store/repositories/row_reader.h"

#include <sqlite3.h>

#include <SQLiteCpp/Exception.h>

#include <cstring>

namespace plumaris::rows {

RowReader::RowReader(SQLite::Database& conn, const std::string& sql) : db_(conn.getHandle()) {
    const int rc =
        sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so the statement is released
        // here; finalizing a null pointer does nothing.
        sqlite3_finalize(stmt_);
        throw SQLite::Exception(db_, rc);
    }
}

RowReader::~RowReader() {
    sqlite3_finalize(stmt_);
}

void RowReader::bind(int index, std::int64_t value) {
    if (const int rc = sqlite3_bind_int64(stmt_, index, value); rc != SQLITE_OK) {
        throw SQLite::Exception(db_, rc);
    }
}

void RowReader::bind(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before the
    // first step.
    const int rc = sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                                     SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) {
        throw SQLite::Exception(db_, rc);
    }
}

bool RowReader::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    // Any other result, a busy database included, is raised, so false means only that the rows
    // ended.
    throw SQLite::Exception(db_, rc);
}

int RowReader::column_count() const {
    return sqlite3_column_count(stmt_);
}

const char* RowReader::column_name(int column) const {
    return sqlite3_column_name(stmt_, column);
}

int RowReader::column_index(const char* name) const {
    for (int i = 0; i < column_count(); ++i) {
        if (std::strcmp(column_name(i), name) == 0) {
            return i;
        }
    }
    return -1;
}

}  // namespace plumaris::rows
