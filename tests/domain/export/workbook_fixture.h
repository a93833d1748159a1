#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Small spreadsheet packages written part by part, so a test controls exactly
// what the template holds, and readers for what the filler produced.
namespace plumaris::testing {

using Parts = std::vector<std::pair<std::string, std::string>>;

inline std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A workbook with the sheets "DECLARAÇÃO" (text with a bold style at B5, a
// formula at D6 listed in the calculation chain, an extended data validation)
// and "Notas" (active), shared strings and styles.
Parts sample_workbook();
// The same package as a macro-enabled workbook with a macro project.
Parts sample_macro_workbook();
// The same package as a template (.xltx).
Parts sample_template_workbook();

std::string part_of(const Parts& parts, const std::string& name);
void set_part(Parts& parts, const std::string& name, const std::string& data);
void remove_part(Parts& parts, const std::string& name);

void write_package(const std::filesystem::path& path, const Parts& parts);
std::map<std::string, std::string> read_package(const std::filesystem::path& path);

// Runs Debian's openpyxl on the workbook and returns its report as JSON text:
// {"sheets": [...], "active": name, "cells": {sheet: {ref: {"value", "bold"}}},
//  "validations": {sheet: count}}.
std::string openpyxl_report(const std::filesystem::path& workbook);

// The active sheet of a workbook as openpyxl reads it, as JSON text:
// {"sheets", "title", "frozen", "filter", "header_bold", "rows": [[cell...]]},
// a cell being a number, a text, null or {"date": "YYYY-MM-DD"}.
std::string openpyxl_table(const std::filesystem::path& workbook);

// The rows of a CSV export as Python's csv module reads them, as JSON text.
std::string python_csv_rows(const std::filesystem::path& csv_file);

}  // namespace plumaris::testing
