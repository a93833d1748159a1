#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// Writing a list as a new .xlsx workbook of one sheet, for the exports that a
// spreadsheet must read as figures: amounts as numbers, dates as dates.
namespace plumaris::xlsx {

// What a column holds, which gives its cells their type and number format.
enum class ColumnKind {
    text,
    whole,  // counts and ids: "0"
    money,  // two decimals: "#,##0.00"
    date,   // an ISO date text, shown "dd/mm/yyyy"
};

struct Column {
    std::string heading;
    ColumnKind kind = ColumnKind::text;
    double width = 12;  // in characters
};

// A cell: nothing, a number, or a text. A date column takes the ISO text of
// the date; there, and in a column of numbers, any other text (what another
// program stored, "12,5") is written as the text it is.
using Cell = std::variant<std::monostate, double, std::string>;

struct Table {
    std::string sheet_name;  // at most 31 characters, none of []:*?/\.
    std::vector<Column> columns;
    std::vector<std::vector<Cell>> rows;  // each as long as the columns, or shorter
};

// Writes the table as a workbook: a bold header row that stays in sight while
// the rows scroll, with a filter on every column, then one row per record.
// Written to a temporary file beside the target, then read back through the
// program's own package reader (the parts well formed, every cell holding what
// was written), and only then moved into place, so a failure never leaves half
// a workbook nor replaces an earlier file; its folder is made when missing. Raises
// FileError when the file system refuses, TemplateError when the written
// workbook does not read back as written.
void write_table(const std::filesystem::path& target, const Table& table);
// The same with one sheet per table, in their order, the first one active;
// the sheets' names differ.
void write_tables(const std::filesystem::path& target, const std::vector<Table>& tables);

// The days since 30 December 1899 that spreadsheets count dates by, for an
// ISO date from 1 March 1900 on (before it they count a 29 February 1900 that
// never was); nothing for any other text.
std::optional<double> date_serial(const std::string& iso_date);

}  // namespace plumaris::xlsx
