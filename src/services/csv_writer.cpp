/*
 * Writes semicolon-separated records with CRLF line ends to a temporary file beside the target,
 * which takes the final name only in close(). A caller constructs the Writer, writes its records
 * and then calls close(); without a successful close() the destructor discards the temporary.
 * write_record quotes the fields itself, so callers pass plain text, which money and flatten_notes
 * help to prepare.
 */
#include "services/csv_writer.h"

#include <charconv>
#include <system_error>

namespace plumaris::csv {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const fs::path& path) {
    throw fs::filesystem_error("Não foi possível escrever o ficheiro", path,
                               std::make_error_code(std::errc::io_error));
}

}  // namespace

Writer::Writer(const fs::path& path) : path_(path), temp_path_(path.string() + ".tmp") {
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path());
    }
    out_.open(temp_path_, std::ios::binary | std::ios::trunc);
    if (!out_) {
        throw fs::filesystem_error("Não foi possível criar o ficheiro", path,
                                   std::make_error_code(std::errc::permission_denied));
    }
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding.
    out_ << "\xEF\xBB\xBF";
}

void Writer::write_record(const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out_ << ';';
        }
        out_ << quote_field(fields[i]);
    }
    out_ << "\r\n";
    if (!out_) {
        fail(path_);
    }
}

Writer::~Writer() {
    if (!closed_) {
        out_.close();
        std::error_code ignored;
        fs::remove(temp_path_, ignored);
    }
}

// Closing flushes the buffer, so a late write error, such as a full disk, shows here and must be
// tested before the rename replaces an existing target. closed_ is set last, leaving the
// destructor to remove the temporary after a failure.
void Writer::close() {
    out_.close();
    if (!out_) {
        fail(path_);
    }
    std::error_code error;
    fs::rename(temp_path_, path_, error);
    if (error) {
        throw fs::filesystem_error("Não foi possível escrever o ficheiro", path_, error);
    }
    closed_ = true;
}

// Inner quotes are doubled: a"b becomes "a""b", while a field without special characters stays as
// it is.
std::string quote_field(const std::string& field) {
    if (field.find_first_of(";\"\r\n") == std::string::npos) {
        return field;
    }
    std::string quoted = "\"";
    for (char c : field) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

std::string money(const std::optional<double>& value) {
    if (!value) {
        return "";
    }
    // Room for the largest double in fixed notation; to_chars ignores the
    // locale, which the interface may have changed.
    char buffer[512];
    // Two decimals with a point: 12.5 gives "12.50".
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, *value, std::chars_format::fixed, 2);
    if (error != std::errc()) {
        return "";
    }
    return std::string(buffer, end);
}

std::string flatten_notes(const std::string& notes) {
    std::string flat = notes;
    for (char& c : flat) {
        if (c == '\n') {
            c = ' ';
        }
    }
    const char* blanks = " \t\r\n\v\f";
    std::size_t first = flat.find_first_not_of(blanks);
    // A text of blanks alone has no first position to cut from.
    if (first == std::string::npos) {
        return "";
    }
    std::size_t last = flat.find_last_not_of(blanks);
    return flat.substr(first, last - first + 1);
}

}  // namespace plumaris::csv
