#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/files/export_temporary.h"
#include "store/models/stored_value.h"

namespace plumaris::csv {

// Writes a CSV file that spreadsheet programs open with accents intact: UTF-8
// with a byte-order mark, ";" between fields, CRLF after each record, a field
// quoted only when it holds ";", a double quote, CR or LF (its quotes doubled).
// Bytes that are no UTF-8, and NUL, are written as U+FFFD. The folder is created
// when missing. The records go to an ExportTemporary beside the target, which
// close() renames into place: a failed export never leaves half a file, and an
// existing file is replaced only by a complete one. Failures raise FileError.
class Writer {
  public:
    explicit Writer(const std::filesystem::path& path);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    void write_record(const std::vector<std::string>& fields);
    // Raises when anything could not be written.
    void close();

  private:
    [[noreturn]] void fail() const;

    std::filesystem::path path_;
    std::unique_ptr<ExportTemporary> temporary_;
    std::ofstream out_;
};

std::string quote_field(const std::string& field);

// A text field as a spreadsheet must take it: one whose first character past
// any blanks (tabs and carriage returns too) would start a formula ("=", "+",
// "-", "@") gets a leading apostrophe, which spreadsheets read as "this is text".
std::string text(const std::string& value);
// A date field: an ISO date, or nothing, as it is; anything else as text().
std::string date(const std::string& value);
// Money as text: empty when absent, else two decimals with a point (40 -> "40.00").
std::string money(const std::optional<double>& value);
// Money as the file stores it: a number as above, nothing or an empty text as
// nothing, any other text (another program's "12,5") as that text.
std::string stored_money(const StoredValue& value);
// A whole number of days as stored: nothing for null or 0, the number itself,
// any other text as that text.
std::string whole_days(const StoredValue& value);
// Notes on one line: each line break (LF, CR or CR LF) becomes one blank, then
// surrounding white space goes.
std::string flatten_notes(const std::string& notes);

}  // namespace plumaris::csv
