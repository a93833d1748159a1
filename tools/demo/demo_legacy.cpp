#include "demo/demo_legacy.h"

#include <SQLiteCpp/Statement.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace plumaris::demo {

namespace {

// Every null of these text columns becomes the empty text. The birds' rings
// stay null: they are unique, and an empty ring would be one ring many times.
void blank_nulls(SQLite::Database& connection, const std::string& table_sql,
                 std::initializer_list<const char*> columns_sql) {
    std::string sets;
    for (const char* column : columns_sql) {
        sets +=
            (sets.empty() ? "" : ", ") + std::string(column) + " = COALESCE(" + column + ", '')";
    }
    connection.exec("UPDATE " + table_sql + " SET " + sets);
}

// Moves each dated entry of the table to the year its id gives; the 29th of
// February becomes the 28th, which every year has.
void spread_money(SQLite::Database& connection, const std::string& table_sql,
                  const std::string& date_sql, int this_year) {
    std::string sql =
        "UPDATE {table} SET {date} = printf('%04d', ?1 - id % 20) || CASE WHEN substr({date}, 5) "
        "= '-02-29' THEN '-02-28' ELSE substr({date}, 5) END WHERE length({date}) >= 10";
    for (const auto& [key, value] :
         {std::pair{"{table}", table_sql}, std::pair{"{date}", date_sql}}) {
        for (auto at = sql.find(key); at != std::string::npos; at = sql.find(key)) {
            sql.replace(at, std::string(key).size(), value);
        }
    }
    SQLite::Statement update(connection, sql);
    update.bind(1, this_year);
    update.exec();
}

}  // namespace

void rewrite_as_legacy_register(SQLite::Database& connection, int this_year) {
    blank_unset_texts(connection);
    use_legacy_statuses(connection);
    spread_money_over_years(connection, this_year);
}

void blank_unset_texts(SQLite::Database& connection) {
    blank_nulls(connection, "clutch_eggs",
                {"lay_date", "incubation_start", "expected_hatch_date", "hatch_date", "ring_number",
                 "egg_status", "bird_status", "notes"});
    blank_nulls(connection, "clutches", {"reg_number", "viveiro_no", "ninhada_no", "notes"});
    blank_nulls(connection, "pairs", {"end_date", "cage_no", "notes"});
    blank_nulls(connection, "birds",
                {"species", "mutation_visual", "mutation_genetic", "birth_date", "origin",
                 "purchase_date", "sale_date", "notes", "cage_no", "cites_name"});
    blank_nulls(connection, "expenses", {"description", "notes"});
    blank_nulls(connection, "revenues", {"description", "notes"});
}

void use_legacy_statuses(SQLite::Database& connection) {
    connection.exec(
        "UPDATE birds SET status = CASE status WHEN 'Ativa' THEN 'active' "
        "WHEN 'Vendida' THEN 'sold' ELSE status END");
    connection.exec("UPDATE clutch_eggs SET egg_status = lower(egg_status)");
}

void spread_money_over_years(SQLite::Database& connection, int this_year) {
    spread_money(connection, "expenses", "expense_date", this_year);
    spread_money(connection, "revenues", "revenue_date", this_year);
}

}  // namespace plumaris::demo
