#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The rows of a breeder's file of birds, as text cells, whatever the file was
// (a CSV file or a workbook's sheet): what the preview shows, the mapping reads
// and the check goes through.
namespace plumaris::bird_import {

// Far beyond any breeder's file, and what keeps a file of separators alone, or
// a sheet with one value far to the right on every row, from becoming millions
// of cells.
inline constexpr std::size_t MAX_COLUMNS = 1024;
inline constexpr std::size_t MAX_CELLS = 5'000'000;

// Raises ValidationError once a file's cells pass MAX_CELLS.
void check_cell_count(std::size_t cells);

struct TableRow {
    // The row's number as a spreadsheet program shows it: a sheet's own row
    // number, a CSV file's record counted from 1 (its header included, a line
    // break inside quotes not counted), so "linha 7" is the row the breeder sees.
    std::size_t line = 0;
    // Up to the row's last cell; a cell past them is empty.
    std::vector<std::string> cells;
};

struct ImportTable {
    // The first row that holds anything, widened with empty names to the widest row.
    std::vector<std::string> header;
    std::size_t header_line = 0;
    // The rows after the header, blank ones left out.
    std::vector<TableRow> rows;

    std::size_t column_count() const { return header.size(); }
    // The cell, or an empty text past the row's end.
    const std::string& cell(const TableRow& row, std::size_t column) const;
    // The first rows, for a preview.
    std::vector<TableRow> head(std::size_t count) const;
};

// Whether every cell is empty or white space.
bool is_blank(const std::vector<std::string>& cells);

// The table the rows make: the first non-blank one is the header, the blank ones
// go, and columns empty in every row (a trailing separator on each line, a sheet
// formatted far to the right) are dropped from the end.
ImportTable make_table(std::vector<TableRow> rows);

}  // namespace plumaris::bird_import
