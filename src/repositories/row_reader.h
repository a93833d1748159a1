#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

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

    bool is_null(int column) const;
    std::int64_t int64(int column) const;
    int integer(int column) const;
    double real(int column) const;
    // Valid until the next step; empty for null.
    std::string_view text(int column) const;
    void read_text(int column, std::string& out) const { out.assign(text(column)); }

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace plumaris::rows
