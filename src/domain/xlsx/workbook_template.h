#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "domain/xlsx/sheet_cells.h"
#include "domain/xlsx/template_package.h"

namespace pugi {
class xml_document;
}

namespace plumaris::xlsx {

// A spreadsheet template (.xlsx, .xlsm, .xltx or .xltm) opened to fill cells of
// its sheets with text and save the result as a plain .xlsx workbook. Only the
// parts that must change are rewritten: every other part of the package (styles,
// drawings, data validations, other sheets…) is copied as it is.
class WorkbookTemplate {
  public:
    // Reads the package; raises TemplateError when it is no workbook, or one too
    // large or ambiguous to read (TemplatePackage).
    explicit WorkbookTemplate(const std::filesystem::path& path);
    ~WorkbookTemplate();
    WorkbookTemplate(const WorkbookTemplate&) = delete;
    WorkbookTemplate& operator=(const WorkbookTemplate&) = delete;

    std::vector<std::string> sheet_names() const;
    bool has_sheet(const std::string& name) const;
    // The sheet selected when the template was saved.
    std::string active_sheet() const;

    void fill(const std::string& sheet_name, const CellValues& cells);
    // The cells among `references` that merged cells of the sheet hide (none on
    // a sheet that holds no cells, such as a chart sheet: fill refuses that one).
    std::vector<std::string> hidden_cells(const std::string& sheet_name,
                                          const std::vector<std::string>& references);

    // Writes the workbook to a temporary file beside the target and reads the
    // rewritten parts back as a strict reader would; only then moves it into
    // place, so a failure never leaves half a workbook, nor an unreadable one,
    // over an earlier good file. Raises FileError when the file system refuses,
    // TemplateError when the written package would not read.
    void save_as(const std::filesystem::path& target);

  private:
    struct Sheet {
        std::string name;
        std::string sheet_id;
        std::string part;  // empty when the sheet is no worksheet (a chart sheet)
    };

    [[noreturn]] void invalid(const std::string& reason) const;
    pugi::xml_document& load(const std::string& part);
    const Sheet& sheet_named(const std::string& name) const;
    void read_structure();
    void forget_calc_entries(const Sheet& sheet, const std::vector<std::string>& references);
    void drop_part(const std::string& part);
    void make_plain_workbook();
    void write_package(const std::filesystem::path& temporary, const std::filesystem::path& target);
    void check_written(const std::filesystem::path& temporary, const std::filesystem::path& target);

    std::filesystem::path path_;
    TemplatePackage package_;
    std::map<std::string, std::unique_ptr<pugi::xml_document>> parts_;
    std::set<std::string> changed_;
    std::set<std::string> dropped_;
    std::string workbook_part_;
    std::string calc_chain_part_;
    std::vector<Sheet> sheets_;
    std::size_t active_ = 0;
};

}  // namespace plumaris::xlsx
