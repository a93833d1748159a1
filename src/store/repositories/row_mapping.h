#pragma once

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/models/bird.h"
#include "store/models/clutch.h"
#include "store/models/collection.h"
#include "store/models/expense.h"
#include "store/models/pair.h"
#include "store/models/revenue.h"
#include "store/models/stored_value.h"
#include "store/repositories/row_reader.h"

// Filling records from query rows by column name: each field takes the column of
// the same name; null reads as empty text or absent; a column the query did not
// select leaves the field at its default.
namespace plumaris::rows {

inline void set_value(std::string& out, const SQLite::Column& c) {
    out = c.isNull() ? std::string() : c.getString();
}
inline void set_value(std::optional<std::string>& out, const SQLite::Column& c) {
    out = c.isNull() ? std::nullopt : std::optional<std::string>(c.getString());
}
inline void set_value(std::optional<std::int64_t>& out, const SQLite::Column& c) {
    out = c.isNull() ? std::nullopt : std::optional<std::int64_t>(c.getInt64());
}
inline void set_value(std::optional<double>& out, const SQLite::Column& c) {
    out = c.isNull() ? std::nullopt : std::optional<double>(c.getDouble());
}
inline void set_value(int& out, const SQLite::Column& c) {
    if (!c.isNull()) {
        out = c.getInt();
    }
}
inline void set_value(double& out, const SQLite::Column& c) {
    if (!c.isNull()) {
        out = c.getDouble();
    }
}

// The same, from the current row of a RowReader.
inline void set_value(std::string& out, const RowReader& row, int i) {
    row.read_text(i, out);
}
inline void set_value(std::optional<std::string>& out, const RowReader& row, int i) {
    if (row.is_null(i)) {
        out.reset();
    } else {
        row.read_text(i, out.emplace());
    }
}
inline void set_value(std::optional<std::int64_t>& out, const RowReader& row, int i) {
    out = row.is_null(i) ? std::nullopt : std::optional<std::int64_t>(row.int64(i));
}
inline void set_value(std::optional<double>& out, const RowReader& row, int i) {
    out = row.is_null(i) ? std::nullopt : std::optional<double>(row.real(i));
}
inline void set_value(int& out, const RowReader& row, int i) {
    if (!row.is_null(i)) {
        out = row.integer(i);
    }
}
inline void set_value(double& out, const RowReader& row, int i) {
    if (!row.is_null(i)) {
        out = row.real(i);
    }
}

template <class R>
using Setter = void (*)(R&, const SQLite::Column&);
template <class R>
using ReaderSetter = void (*)(R&, const RowReader&, int);

template <class R, auto Member>
void assign(R& record, const SQLite::Column& column) {
    set_value(record.*Member, column);
}

template <class R, auto Member>
void assign_from_reader(R& record, const RowReader& row, int column) {
    set_value(record.*Member, row, column);
}

template <class R>
struct Field {
    const char* column;
    Setter<R> setter;
    ReaderSetter<R> reader_setter;
};

// Maps the rows of one statement (a SQLite::Statement or a RowReader) to records;
// column positions are resolved once.
template <class R>
class Mapper {
  public:
    Mapper(const SQLite::Statement& stmt, const std::vector<Field<R>>& fields) {
        bind_columns(
            stmt.getColumnCount(), [&](int i) { return stmt.getColumnName(i); }, fields);
    }
    Mapper(const RowReader& row, const std::vector<Field<R>>& fields) {
        bind_columns(
            row.column_count(), [&](int i) { return row.column_name(i); }, fields);
    }

    R read(const SQLite::Statement& stmt) const {
        R record{};
        for (const auto& [index, field] : bound_) {
            field->setter(record, stmt.getColumn(index));
        }
        return record;
    }

    // Fills a record in place, as the rows of a long list are read.
    void read_into(R& record, const RowReader& row) const {
        for (const auto& [index, field] : bound_) {
            field->reader_setter(record, row, index);
        }
    }

  private:
    template <class NameOf>
    void bind_columns(int count, NameOf name_of, const std::vector<Field<R>>& fields) {
        for (const auto& field : fields) {
            for (int i = 0; i < count; ++i) {
                if (std::strcmp(name_of(i), field.column) == 0) {
                    bound_.emplace_back(i, &field);
                    break;
                }
            }
        }
    }

    // The fields live in the static lists below, so pointers to them stay valid.
    std::vector<std::pair<int, const Field<R>*>> bound_;
};

const std::vector<Field<Bird>>& bird_fields();
const std::vector<Field<Pair>>& pair_fields();
const std::vector<Field<Clutch>>& clutch_fields();
const std::vector<Field<ClutchEgg>>& egg_fields();
const std::vector<Field<Collection>>& collection_fields();
const std::vector<Field<Expense>>& expense_fields();
const std::vector<Field<Revenue>>& revenue_fields();

// Every row of an executed-but-not-stepped statement as records.
template <class R>
std::vector<R> read_all(SQLite::Statement& stmt, const std::vector<Field<R>>& fields) {
    Mapper<R> mapper(stmt, fields);
    std::vector<R> out;
    while (stmt.executeStep()) {
        out.push_back(mapper.read(stmt));
    }
    return out;
}

template <class R>
std::optional<R> read_one(SQLite::Statement& stmt, const std::vector<Field<R>>& fields) {
    Mapper<R> mapper(stmt, fields);
    if (!stmt.executeStep()) {
        return std::nullopt;
    }
    return mapper.read(stmt);
}

// The column's value with the type the file gives it.
inline StoredValue stored_value(const SQLite::Column& c) {
    switch (c.getType()) {
        case SQLITE_NULL:
            return std::monostate{};
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return c.getDouble();
        default:
            return c.getString();
    }
}

// Binds an optional value, null when absent.
template <class T>
void bind_optional(SQLite::Statement& stmt, int index, const std::optional<T>& value) {
    if (value) {
        stmt.bind(index, *value);
    } else {
        stmt.bind(index);
    }
}

// Binds a text, null when empty.
inline void bind_text_or_null(SQLite::Statement& stmt, int index, const std::string& value) {
    if (value.empty()) {
        stmt.bind(index);
    } else {
        stmt.bind(index, value);
    }
}

}  // namespace plumaris::rows
