#pragma once

#include <pugixml.hpp>

#include <string>
#include <utility>
#include <vector>

// Writing text into the cells of a worksheet part.
namespace plumaris::xlsx {

// (reference, text) pairs such as {"B5", "Maria"}.
using CellValues = std::vector<std::pair<std::string, std::string>>;

struct CellRef {
    int row = 0;
    int column = 0;  // 1 for A
};

// "B5" -> {5, 2}; raises std::invalid_argument for anything else.
CellRef parse_cell_ref(const std::string& reference);
std::string format_cell_ref(CellRef ref);

// The text as a spreadsheet string: characters XML cannot hold (control
// characters but tab and line feed, U+FFFE, U+FFFF) and carriage returns are
// written in the "_xHHHH_" form, text that already looks like that form is
// protected, and bytes that are no UTF-8 become U+FFFD.
std::string escape_cell_text(const std::string& text);

// The references among `references` that lie inside merged cells of the sheet
// without being their first cell: a value written there never shows. Merges
// whose range cannot be read are passed over.
std::vector<std::string> cells_hidden_by_merges(const pugi::xml_document& sheet,
                                                const std::vector<std::string>& references);

// Writes each value as an inline string, keeping the cell's style; creates the
// row and the cell in their sorted places when missing. Raises TemplateFault
// when the part is no worksheet. Returns the references
// of the cells that held formulas, which no longer do.
std::vector<std::string> write_text_cells(pugi::xml_document& sheet, const CellValues& cells);

}  // namespace plumaris::xlsx
