#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace plumaris::csv {

// Writes a CSV file that spreadsheet programs open with accents intact: UTF-8
// with a byte-order mark, ";" between fields, CRLF after each record, a field
// quoted only when it holds ";", a double quote, CR or LF (its quotes doubled).
// The folder is created when missing; an existing file is overwritten.
class Writer {
  public:
    explicit Writer(const std::filesystem::path& path);
    void write_record(const std::vector<std::string>& fields);
    // Raises when anything could not be written.
    void close();

  private:
    std::filesystem::path path_;
    std::ofstream out_;
};

std::string quote_field(const std::string& field);

// Money as text: empty when absent, else two decimals with a point (40 -> "40.00").
std::string money(const std::optional<double>& value);
// Notes on one line: each line feed becomes a blank, then surrounding blanks go.
std::string flatten_notes(const std::string& notes);

}  // namespace plumaris::csv
