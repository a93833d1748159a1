#pragma once

#include <sqlite3.h>

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace plumaris::rows {

// A SELECT read through SQLite's own interface, for the screens' bulk reads: each
// value comes straight from the current row, with no wrapper object per value,
// which over thousands of rows costs more than the values themselves. Errors are
// raised as SQLiteCpp's, so units of work translate them as any other.
class RowReader {
  public:
    RowReader(SQLite::Database& conn, const std::string& sql);
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    void bind(int index, std::int64_t value);
    void bind(int index, const std::string& value);

    // Moves to the next row; false after the last one.
    bool step();

    int column_count() const;
    const char* column_name(int column) const;
    // The column's position, or -1 when the query does not select it.
    int column_index(const char* name) const;

    // Inline: a list's read calls these once per value.
    bool is_null(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::int64_t int64(int column) const { return sqlite3_column_int64(stmt_, column); }
    int integer(int column) const { return sqlite3_column_int(stmt_, column); }
    double real(int column) const { return sqlite3_column_double(stmt_, column); }
    // Valid until the next step; empty for null.
    std::string_view text(int column) const {
        // The blob before its size, as SQLite advises; a null value gives no pointer.
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        if (data == nullptr) {
            return {};
        }
        return {data, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
    }
    void read_text(int column, std::string& out) const { out.assign(text(column)); }

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace plumaris::rows
