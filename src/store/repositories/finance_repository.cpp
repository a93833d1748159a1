/*
 * Implements one set of finance queries for both the expenses and revenues tables. Each method
 * writes its SQL as a pattern, and sql<Table> fills in the table and date column from the Table
 * type, which also names the record, the summary and the category totalled apart. Rows become
 * records through the field lists that entry_fields selects. Queries for one year share the
 * {in_year} filter, whose two parameters come first and are bound by bind_collection_and_year. The
 * methods do their database work inside db_.transaction, and the explicit instantiations at the
 * end make them available to other files.
 */
#include "store/repositories/finance_repository.h"

#include <type_traits>

#include "store/database.h"
#include "store/repositories/expense_repository.h"
#include "store/repositories/revenue_repository.h"
#include "store/repositories/row_mapping.h"
#include "store/schema.h"
#include "util/clock.h"
#include "util/validation.h"

namespace plumaris {

namespace {

// The argument is an empty tag that only selects the overload, so generic code can get the field
// list of a record type without building a record.
const std::vector<rows::Field<Expense>>& entry_fields(std::type_identity<Expense>) {
    return rows::expense_fields();
}

const std::vector<rows::Field<Revenue>>& entry_fields(std::type_identity<Revenue>) {
    return rows::revenue_fields();
}

// The search resumes after the inserted value, so a value that contained its own key could not
// cause an endless loop.
void replace_all(std::string& text, std::string_view key, std::string_view value) {
    for (auto at = text.find(key); at != std::string::npos;
         at = text.find(key, at + value.size())) {
        text.replace(at, key.size(), value);
    }
}

// The table's SQL from a pattern naming {table}, {date} and {in_year} (the
// filter on the collection and year, two parameters, for a table named `e`).
// All are constants of the table, never input. The year of an entry is the
// first four characters of its date, a null date counting as "".
template <class Table>
std::string sql(std::string pattern_sql) {
    // This must come before {date}, because the text it inserts holds a {date} of its own. For
    // expenses the filter ends up as "e.collection_id = ? AND substr(COALESCE(e.expense_date, ''),
    // 1, 4) = ?".
    replace_all(pattern_sql, "{in_year}",
                "e.collection_id = ? AND substr(COALESCE(e.{date}, ''), 1, 4) = ?");
    replace_all(pattern_sql, "{table}", Table::TABLE);
    replace_all(pattern_sql, "{date}", Table::DATE_COLUMN);
    return pattern_sql;
}

// Works on the caller's connection, so create and update can read a row back within the
// transaction that wrote it.
template <class Table>
std::optional<typename Table::Record> read_by_id(SQLite::Database& conn, std::int64_t entry_id) {
    using Record = typename Table::Record;
    SQLite::Statement query(conn, sql<Table>("SELECT * FROM {table} WHERE id = ?"));
    query.bind(1, entry_id);
    return rows::read_one(query, entry_fields(std::type_identity<Record>{}));
}

// Binds the ten written columns from position 1 on; updated_at is now.
template <class Table>
void bind_entry(SQLite::Statement& stmt, const typename Table::Record& entry) {
    // The order here is that of the column lists in create and update; all three have to change
    // together.
    rows::bind_optional(stmt, 1, entry.collection_id);
    // The member pointer picks the record's own date field, expense_date in the case of an
    // Expense.
    stmt.bind(2, entry.*Table::DATE);
    stmt.bind(3, entry.category);
    stmt.bind(4, entry.description);
    stmt.bind(5, entry.amount);
    rows::bind_optional(stmt, 6, entry.related_bird_id);
    rows::bind_text_or_null(stmt, 7, entry.source_type);
    rows::bind_optional(stmt, 8, entry.source_id);
    stmt.bind(9, entry.notes);
    stmt.bind(10, clock::local_iso_timestamp());
}

void bind_collection_and_year(SQLite::Statement& stmt, std::int64_t collection_id, int year) {
    stmt.bind(1, collection_id);
    // Bound as text because substr yields text, and SQLite would not find the text '2024' equal to
    // the integer 2024. An undated entry counts as "" and so belongs to no year.
    stmt.bind(2, std::to_string(year));
}

}  // namespace

template <class Table>
auto FinanceRepository<Table>::create(const Record& entry) -> Record {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement insert(
            conn, sql<Table>("INSERT INTO {table} (collection_id, {date}, category, description, "
                             "amount, related_bird_id, source_type, source_id, notes, updated_at) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        bind_entry<Table>(insert, entry);
        insert.exec();
        // The row was inserted just above in the same transaction, so the optional is dereferenced
        // without a test.
        return *read_by_id<Table>(conn, conn.getLastInsertRowid());
    });
}

template <class Table>
auto FinanceRepository<Table>::update(const Record& entry) -> std::optional<Record> {
    // Without an id there is no row to address, so the call ends before a transaction is opened.
    if (!entry.id) {
        return std::nullopt;
    }
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement update(
            conn, sql<Table>("UPDATE {table} SET collection_id = ?, {date} = ?, category = ?, "
                             "description = ?, amount = ?, related_bird_id = ?, source_type = ?, "
                             "source_id = ?, notes = ?, updated_at = ? WHERE id = ?"));
        bind_entry<Table>(update, entry);
        // Follows the ten positions that bind_entry fills.
        update.bind(11, *entry.id);
        update.exec();
        // If no row has this id the update changes nothing and the result is empty.
        return read_by_id<Table>(conn, *entry.id);
    });
}

template <class Table>
void FinanceRepository<Table>::remove(std::int64_t entry_id) {
    db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement remove(conn, sql<Table>("DELETE FROM {table} WHERE id = ?"));
        remove.bind(1, entry_id);
        remove.exec();
    });
}

template <class Table>
auto FinanceRepository<Table>::get_by_id(std::int64_t entry_id) -> std::optional<Record> {
    return db_.transaction(
        [&](SQLite::Database& conn) { return read_by_id<Table>(conn, entry_id); });
}

template <class Table>
auto FinanceRepository<Table>::find_potential_duplicate(
    std::int64_t collection_id, const std::string& entry_date, const std::string& category,
    const std::string& description, double amount, std::optional<std::int64_t> related_bird_id,
    std::optional<std::int64_t> exclude_id) -> std::optional<Record> {
    return db_.transaction([&](SQLite::Database& conn) {
        // Category and description compare as the searches do, without regard
        // to case or accents ("TESTE RAÇÃO" is "Teste ração"); the descriptions
        // are trimmed of every white space, as the program trims what it stores.
        const std::string same_description = "search_fold(" +
                                             schema::trimmed("COALESCE(description, '')") +
                                             ") = search_fold(" + schema::trimmed("?") + ")";
        SQLite::Statement query(
            conn, sql<Table>("SELECT * FROM {table} WHERE collection_id = ? "
                             "AND COALESCE({date}, '') = ? "
                             "AND search_fold(COALESCE(category, '')) = search_fold(?) AND " +
                             same_description +
                             " AND round(COALESCE(amount, 0), 2) = round(?, 2) "
                             "AND COALESCE(related_bird_id, 0) = ? "
                             "AND (? = 0 OR id <> ?) LIMIT 1"));
        // Zero stands for "exclude nothing": (? = 0 OR id <> ?) is then true for every row. With
        // 7, the entry whose id is 7 is passed over, so an entry being edited is not reported as
        // its own duplicate. The value is bound twice, once for each placeholder.
        const std::int64_t excluded = exclude_id.value_or(0);
        query.bind(1, collection_id);
        query.bind(2, validation::clean_text(entry_date));
        query.bind(3, category);
        query.bind(4, description);
        query.bind(5, amount);
        query.bind(6, related_bird_id.value_or(0));
        query.bind(7, excluded);
        query.bind(8, excluded);
        return rows::read_one(query, entry_fields(std::type_identity<Record>{}));
    });
}

template <class Table>
std::vector<int> FinanceRepository<Table>::dated_years(std::int64_t collection_id) {
    return db_.transaction([&](SQLite::Database& conn) {
        // The GLOB keeps only years of four digits, which also means std::stoi below cannot throw.
        // Null, empty and malformed dates drop out: "2024-03-01" gives 2024, while "01/03/2024"
        // starts with "01/0" and is ignored.
        SQLite::Statement query(
            conn, sql<Table>("SELECT DISTINCT substr({date}, 1, 4) AS year FROM {table} "
                             "WHERE collection_id = ? "
                             "AND substr({date}, 1, 4) GLOB '[0-9][0-9][0-9][0-9]' ORDER BY year"));
        query.bind(1, collection_id);
        std::vector<int> years;
        while (query.executeStep()) {
            years.push_back(std::stoi(query.getColumn(0).getString()));
        }
        return years;
    });
}

template <class Table>
auto FinanceRepository<Table>::list_by_year(std::int64_t collection_id, int year)
    -> std::vector<Movement> {
    return db_.transaction([&](SQLite::Database& conn) {
        // The left join keeps entries that have no bird. The aliases give the bird's columns names
        // that can be looked up apart from those of e.*. Entries of the same date come with the
        // highest id first.
        SQLite::Statement query(
            conn, sql<Table>("SELECT e.*, b.name AS bird_name, b.ring_number AS bird_ring "
                             "FROM {table} e LEFT JOIN birds b ON b.id = e.related_bird_id "
                             "WHERE {in_year} ORDER BY COALESCE(e.{date}, '') DESC, e.id DESC"));
        bind_collection_and_year(query, collection_id, year);
        rows::Mapper<Record> mapper(query, entry_fields(std::type_identity<Record>{}));
        // Column positions are the same for every row, so they are looked up once before the loop.
        const int name_column = query.getColumnIndex("bird_name");
        const int ring_column = query.getColumnIndex("bird_ring");
        std::vector<Movement> out;
        while (query.executeStep()) {
            // The name and ring start out empty and are then set from the joined columns, which
            // are null for an entry without a bird.
            Movement row{mapper.read(query), {}, {}};
            rows::set_value(row.bird_name, query.getColumn(name_column));
            rows::set_value(row.bird_ring, query.getColumn(ring_column));
            out.push_back(std::move(row));
        }
        return out;
    });
}

// Four queries with the same year filter fill the summary: the overall count and sum, the totals
// by category, the totals by month and the total of the special category. They run in one
// transaction, so the parts describe the same state of the table.
template <class Table>
auto FinanceRepository<Table>::yearly_summary(std::int64_t collection_id, int year) -> Summary {
    return db_.transaction([&](SQLite::Database& conn) {
        Summary summary;
        SQLite::Statement totals(
            conn,
            sql<Table>("SELECT COUNT(*), COALESCE(SUM(amount), 0) FROM {table} e WHERE {in_year}"));
        bind_collection_and_year(totals, collection_id, year);
        // An aggregate without GROUP BY gives one row even when nothing matches, so the result of
        // the step needs no test. SUM over no rows is null, which COALESCE turns into 0.
        totals.executeStep();
        summary.total_items = totals.getColumn(0).getInt64();
        summary.total_amount = totals.getColumn(1).getDouble();

        // Largest total first, with equal totals in order of category name.
        SQLite::Statement categories(
            conn, sql<Table>("SELECT category, COUNT(*), COALESCE(SUM(amount), 0) AS total "
                             "FROM {table} e WHERE {in_year} "
                             "GROUP BY category ORDER BY total DESC, category ASC"));
        bind_collection_and_year(categories, collection_id, year);
        while (categories.executeStep()) {
            summary.categories.push_back({categories.getColumn(0).getString(),
                                          categories.getColumn(1).getInt64(),
                                          categories.getColumn(2).getDouble()});
        }

        // The first seven characters of a date are its month: "2024-05-17" and "2024-05-30" are
        // added up under "2024-05". Months without entries get no row, so the list can hold fewer
        // than twelve.
        SQLite::Statement months(
            conn, sql<Table>("SELECT substr({date}, 1, 7) AS month_key, COALESCE(SUM(amount), 0) "
                             "FROM {table} e WHERE {in_year} "
                             "GROUP BY month_key ORDER BY month_key ASC"));
        bind_collection_and_year(months, collection_id, year);
        while (months.executeStep()) {
            summary.months.push_back(
                {months.getColumn(0).getString(), months.getColumn(1).getDouble()});
        }

        SQLite::Statement special(conn, sql<Table>("SELECT COALESCE(SUM(amount), 0) FROM {table} e "
                                                   "WHERE {in_year} AND category = ?"));
        bind_collection_and_year(special, collection_id, year);
        // Position 3, after the two parameters of the year filter.
        special.bind(3, Table::SPECIAL_CATEGORY);
        special.executeStep();
        // The member pointer says which field of the summary takes the total, so this code need
        // not know the field's name in each summary type.
        summary.*Table::SPECIAL_TOTAL = special.getColumn(0).getDouble();
        return summary;
    });
}

template <class Table>
auto FinanceRepository<Table>::get_by_source(const std::string& source_type, std::int64_t source_id)
    -> std::optional<Record> {
    return db_.transaction([&](SQLite::Database& conn) {
        // Finds the entry recorded for a given source; if several share it, the one with the
        // lowest id is returned.
        SQLite::Statement query(conn, sql<Table>("SELECT * FROM {table} WHERE source_type = ? "
                                                 "AND source_id = ? ORDER BY id LIMIT 1"));
        query.bind(1, source_type);
        query.bind(2, source_id);
        return rows::read_one(query, entry_fields(std::type_identity<Record>{}));
    });
}

template <class Table>
std::vector<BirdTotalRow> FinanceRepository<Table>::totals_by_bird(std::int64_t collection_id,
                                                                   int year) {
    return db_.transaction([&](SQLite::Database& conn) {
        // The inner join leaves out entries without a bird, so these totals can add up to less
        // than the year's total. Grouping is by bird id, which keeps birds of the same name apart.
        // Entries of 30 and 20 for one bird give a count of 2 and a total of 50.
        SQLite::Statement query(
            conn, sql<Table>("SELECT b.id, COALESCE(b.name, ''), COALESCE(b.ring_number, ''), "
                             "COALESCE(b.status, ''), COUNT(*), COALESCE(SUM(e.amount), 0) AS "
                             "total FROM {table} e JOIN birds b ON b.id = e.related_bird_id "
                             "WHERE {in_year} GROUP BY b.id ORDER BY total DESC, b.id DESC"));
        bind_collection_and_year(query, collection_id, year);
        std::vector<BirdTotalRow> out;
        while (query.executeStep()) {
            out.push_back({query.getColumn(0).getInt64(), query.getColumn(1).getString(),
                           query.getColumn(2).getString(), query.getColumn(3).getString(),
                           query.getColumn(4).getInt64(), query.getColumn(5).getDouble()});
        }
        return out;
    });
}

// The method templates are defined in this source file, so other files can link only against the
// instantiations made here. Another table needs its own line here and, for a new record type, an
// entry_fields overload.
template class FinanceRepository<ExpenseTable>;
template class FinanceRepository<RevenueTable>;

}  // namespace plumaris
