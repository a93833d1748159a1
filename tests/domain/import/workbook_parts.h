#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Small workbooks written part by part, so a test says exactly what the reader
// meets: which cells, of which kinds, with which styles.
namespace plumaris::testing {

using Parts = std::vector<std::pair<std::string, std::string>>;

struct SheetPart {
    std::string name;
    std::string sheet_data;  // the content of <sheetData>
};

// A workbook of worksheets with these contents, the shared strings (<si>
// contents) and the cell formats (<xf> numFmtId values, with custom <numFmt>
// pairs) given; `workbook_pr` goes inside the workbook's <workbookPr/>.
Parts workbook_parts(const std::vector<SheetPart>& sheets,
                     const std::vector<std::string>& shared_strings = {},
                     const std::vector<int>& cell_formats = {},
                     const std::vector<std::pair<int, std::string>>& custom_formats = {},
                     const std::string& workbook_pr = {});

void write_package(const std::filesystem::path& path, const Parts& parts);

}  // namespace plumaris::testing
