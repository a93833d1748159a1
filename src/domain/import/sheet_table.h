#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "domain/import/import_table.h"

// Reading a worksheet of an .xlsx workbook as the text its cells show: shared and
// inline strings, numbers, booleans, errors, and numbers under a date format as
// ISO dates, with the workbook's date system. Rows and cells keep their places,
// whatever rows or columns the sheet leaves out.
namespace plumaris::bird_import {

// Far beyond any breeder's sheet; a part that claims more is refused unread.
inline constexpr std::uint64_t MAX_PART_BYTES = std::uint64_t{512} * 1024 * 1024;

// The names of the workbook's worksheets in its order (chart sheets left out).
// Raises ValidationError when the file cannot be read or is no workbook.
std::vector<std::string> sheet_names(const std::filesystem::path& path);

// The table of the first worksheet, or of the one named. Raises ValidationError
// as sheet_names does, and when no worksheet has that name.
ImportTable read_sheet_table(const std::filesystem::path& path, const std::string& sheet = {});

// The text of a spreadsheet string with its "_xHHHH_" escapes (the characters
// XML cannot hold, "_x005F_" for an underscore) read back.
std::string unescape_cell_text(std::string_view text);

// A number as a spreadsheet shows it in a general cell: at most 15 significant
// digits, whole numbers without a decimal part ("45292", "12.5", "0.3").
std::string number_text(double value);

}  // namespace plumaris::bird_import
