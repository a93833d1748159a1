/*
 * Turns raw rows of text cells into one header and the rows under it. make_table cuts each row
 * after its last filled cell, so rows differ in length, and cell() hides that by answering with an
 * empty text past a row's end.
 */
#include "domain/import/import_table.h"

#include <algorithm>
#include <utility>

#include "util/errors.h"
#include "util/validation.h"

namespace plumaris::bird_import {

namespace {

// Outlives every call, which lets cell() return a reference to it for a short row.
const std::string NO_CELL;

// The number of cells up to the last one that holds anything.
std::size_t used_width(const std::vector<std::string>& cells) {
    std::size_t width = cells.size();
    while (width > 0 && validation::trimmed(cells[width - 1]).empty()) {
        --width;
    }
    return width;
}

}  // namespace

void check_cell_count(std::size_t cells) {
    if (cells > MAX_CELLS) {
        throw ValidationError(
            "O ficheiro tem mais de 5 000 000 células: é demasiado grande para importar.");
    }
}

const std::string& ImportTable::cell(const TableRow& row, std::size_t column) const {
    return column < row.cells.size() ? row.cells[column] : NO_CELL;
}

std::vector<TableRow> ImportTable::head(std::size_t count) const {
    return {rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(std::min(count, rows.size()))};
}

bool is_blank(const std::vector<std::string>& cells) {
    return used_width(cells) == 0;
}

ImportTable make_table(std::vector<TableRow> rows) {
    ImportTable table;
    std::size_t width = 0;
    bool header_found = false;
    for (TableRow& row : rows) {
        const std::size_t used = used_width(row.cells);
        if (used == 0) {
            continue;
        }
        // Blank cells between filled ones stay, so a cell's position still matches its header's.
        row.cells.resize(used);
        width = std::max(width, used);
        if (!header_found) {
            header_found = true;
            table.header = std::move(row.cells);
            table.header_line = row.line;
        } else {
            table.rows.push_back(std::move(row));
        }
    }
    // Waits until every row is seen, as a later one may be wider: a header of 3 cells over a row
    // of 5 gets two empty names.
    table.header.resize(width);
    return table;
}

}  // namespace plumaris::bird_import
