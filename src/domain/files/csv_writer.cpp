/*
 * Turns values into CSV fields and writes them as records to a temporary file that takes the
 * target's place at the end. A Writer is built, given its records through write_record and
 * finished with close(); destroyed without close(), it leaves the target as it was. write_record
 * only repairs bytes and quotes, so callers first pass values through text, date, money and the
 * other free functions, which keep no state. A failed write stays in the stream's state until the
 * next check turns it into an error.
 */
#include "domain/files/csv_writer.h"

#include <cerrno>
#include <charconv>
#include <system_error>

#include "domain/files/export_temporary.h"
#include "domain/files/file_error.h"
#include "util/errors.h"
#include "util/utf8.h"
#include "util/validation.h"

namespace plumaris::csv {

namespace fs = std::filesystem;

namespace {

// The error the last failed stream call left, or a generic one.
std::error_code last_error() {
    // A stream may fail without setting errno. The constructor and close() zero it before their
    // stream calls, so that an older failure is not reported as theirs.
    return errno != 0 ? std::error_code(errno, std::generic_category())
                      : std::make_error_code(std::errc::io_error);
}

// Every byte that is no character, and NUL, as U+FFFD.
std::string valid_text(const std::string& field) {
    std::string text = utf8::replace_invalid(field);
    // The search resumes at the replaced place; the replacement holds no NUL, so the loop moves on
    // and ends.
    for (std::size_t at = text.find('\0'); at != std::string::npos; at = text.find('\0', at)) {
        text.replace(at, 1, utf8::REPLACEMENT);
    }
    return text;
}

}  // namespace

Writer::Writer(const fs::path& path) : path_(path) {
    try {
        const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
        fs::create_directories(folder);
    } catch (const fs::filesystem_error& e) {
        throw_write_error(path_, e.code());
    }
    // Comes before the open below because it creates the file that the stream then truncates and
    // writes.
    temporary_ = std::make_unique<ExportTemporary>(path_);
    errno = 0;
    // Binary, or Windows would turn each "\r\n" into "\r\r\n".
    out_.open(temporary_->path(), std::ios::binary | std::ios::trunc);
    if (!out_) {
        fail();
    }
    // Not checked here: a failure remains in the stream and is raised by the next write_record or
    // by close().
    out_ << "\xEF\xBB\xBF";
}

void Writer::fail() const {
    throw_write_error(path_, last_error());
}

void Writer::write_record(const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out_ << ';';
        }
        // Bytes are repaired before quoting, so the quotes are placed around the final text. The
        // fields "a;b" and "c" give "a;b";c with only the first one quoted.
        out_ << quote_field(valid_text(fields[i]));
    }
    out_ << "\r\n";
    // The stream is buffered, so a full disk may show only at a later record or in close().
    if (!out_) {
        fail();
    }
}

// Closed first, so the temporary's removal meets no open file.
Writer::~Writer() {
    out_.close();
}

void Writer::close() {
    errno = 0;
    // Closing flushes what is still buffered, so it must succeed before commit(): otherwise a
    // cut-off file could replace a good one.
    out_.close();
    if (!out_) {
        fail();
    }
    temporary_->commit();
}

std::string quote_field(const std::string& field) {
    if (field.find_first_of(";\"\r\n") == std::string::npos) {
        return field;
    }
    // The field a"b;c becomes "a""b;c": enclosed in quotes, with the inner one doubled.
    std::string quoted = "\"";
    for (char c : field) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

std::string text(const std::string& value) {
    const std::string_view shown = validation::trimmed(value);
    const bool formula = !shown.empty() && (shown.front() == '=' || shown.front() == '+' ||
                                            shown.front() == '-' || shown.front() == '@');
    // Blanks are skipped only for the test; the apostrophe goes before the whole value, so " =1"
    // becomes "' =1" and "-5" becomes "'-5".
    return formula ? "'" + value : value;
}

std::string date(const std::string& value) {
    const std::string_view shown = validation::trimmed(value);
    if (shown.empty()) {
        return value;
    }
    try {
        // A false result and a ValidationError end alike, in text() below, so a date field holding
        // "=1" gets its apostrophe.
        if (validation::parse_iso_date(std::string(shown))) {
            return value;
        }
    } catch (const ValidationError&) {
        // Not a date: a text like any other.
    }
    return text(value);
}

std::string money(const std::optional<double>& value) {
    if (!value) {
        return "";
    }
    // Room for the largest double in fixed notation; to_chars ignores the
    // locale, which the interface may have changed.
    char buffer[512];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, *value, std::chars_format::fixed, 2);
    if (error != std::errc()) {
        return "";
    }
    return std::string(buffer, end);
}

// A number does not pass through text(), so -5 is written "-5.00" without an apostrophe and still
// counts as a number; only a stored text gets that guard.
std::string stored_money(const StoredValue& value) {
    if (const double* number = std::get_if<double>(&value)) {
        return money(std::optional<double>(*number));
    }
    if (const std::string* stored = std::get_if<std::string>(&value)) {
        return validation::trimmed(*stored).empty() ? std::string() : text(*stored);
    }
    return "";
}

std::string whole_days(const StoredValue& value) {
    if (const double* number = std::get_if<double>(&value)) {
        if (*number == 0.0) {
            return "";
        }
        // The shortest form that reads back as the number: 21 as "21", 2.5 as "2.5".
        char buffer[64];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *number);
        return error == std::errc() ? std::string(buffer, end) : std::string();
    }
    if (const std::string* stored = std::get_if<std::string>(&value)) {
        return validation::trimmed(*stored).empty() ? std::string() : text(*stored);
    }
    return "";
}

std::string flatten_notes(const std::string& notes) {
    std::string flat;
    flat.reserve(notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (notes[i] == '\r' || notes[i] == '\n') {
            // Steps over the LF of a CR LF: "a\r\nb" gives "a b", while "a\n\nb" keeps two blanks.
            flat += ' ';
            // CR LF is one line break, one blank.
            i += notes[i] == '\r' && i + 1 < notes.size() && notes[i + 1] == '\n' ? 1 : 0;
        } else {
            flat += notes[i];
        }
    }
    return std::string(validation::trimmed(flat));
}

}  // namespace plumaris::csv
