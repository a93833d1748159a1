/*
 * Turns the bytes of a CSV file into a table: decode to UTF-8, detect the separator on a sample,
 * split into records, build the table. The same splitter serves the detection and the real
 * reading, so both see quotes and line ends alike. Detection forgives a broken record, as its
 * sample may be cut anywhere, while the real reading refuses it with the record's number.
 */
#include "domain/import/csv_table.h"

#include <array>
#include <optional>
#include <utility>

#include "domain/import/source_file.h"
#include "util/errors.h"

namespace plumaris::bird_import {

namespace {

constexpr std::size_t SAMPLE_BYTES = std::size_t{64} * 1024;
constexpr std::size_t SAMPLE_RECORDS = 50;
constexpr std::array<char, 3> SEPARATORS = {';', '\t', ','};

// Cuts text into records one character at a time. Within a quoted field two
// quotes are one; after its closing quote, what comes before the next separator
// is kept as it stands, as spreadsheet programs read it.
class RecordSplitter {
  public:
    // Only a view of the text is held, so the text must outlive the splitter.
    RecordSplitter(std::string_view text, char separator) : text_(text), separator_(separator) {}

    // The next record, or nothing at the end of the text; `complete` is false
    // when the text ended inside a quoted field.
    std::optional<std::vector<std::string>> next(bool& complete) {
        complete = true;
        if (at_ >= text_.size()) {
            return std::nullopt;
        }
        // A record starts with one empty field, so a blank line gives one empty field and still
        // takes a number.
        std::vector<std::string> fields(1);
        while (at_ < text_.size()) {
            const char c = text_[at_];
            // A quote opens a quoted field only as the field's first character; later it is plain
            // text. In 5"x the quote is kept, and after "ab" a following c joins on, giving abc.
            if (c == '"' && fields.back().empty() && !field_started_) {
                // Set before reading, so that an empty quoted field ("") also counts as started
                // and a later quote does not open it again.
                field_started_ = true;
                if (!read_quoted(fields.back())) {
                    complete = false;
                    return fields;
                }
                continue;
            }
            ++at_;
            if (c == separator_) {
                fields.emplace_back();
                field_started_ = false;
                check_width(fields.size());
            } else if (c == '\n' || c == '\r') {
                // CR LF is one record end; without this step the LF would give an extra blank
                // record.
                if (c == '\r' && at_ < text_.size() && text_[at_] == '\n') {
                    ++at_;
                }
                break;
            } else {
                fields.back() += c;
                field_started_ = true;
            }
        }
        field_started_ = false;
        return fields;
    }

    void set_record_number(std::size_t number) { record_ = number; }

  private:
    // Reads from the opening quote to the closing one; false when the text ends first.
    bool read_quoted(std::string& field) {
        ++at_;
        while (at_ < text_.size()) {
            const std::size_t quote = text_.find('"', at_);
            if (quote == std::string_view::npos) {
                break;
            }
            field.append(text_.substr(at_, quote - at_));
            at_ = quote + 1;
            // Two quotes in a row stand for one and the field goes on: "a""b" gives a"b. A single
            // quote closes it.
            if (at_ < text_.size() && text_[at_] == '"') {
                field += '"';
                ++at_;
            } else {
                return true;
            }
        }
        field.append(text_.substr(at_));
        at_ = text_.size();
        return false;
    }

    // Called as each field is added, so a wrong separator stops at the first field too many
    // instead of filling memory with the whole record.
    void check_width(std::size_t fields) const {
        if (fields > MAX_COLUMNS) {
            throw ValidationError("A linha " + std::to_string(record_) +
                                  " do ficheiro tem mais de " + std::to_string(MAX_COLUMNS) +
                                  " colunas: o separador dos campos não parece ser o certo.");
        }
    }

    std::string_view text_;
    char separator_;
    std::size_t at_ = 0;
    std::size_t record_ = 1;
    bool field_started_ = false;
};

// How well a separator fits the sample: the width of its first record that is not blank, and how
// many records share that width, that one included.
struct SeparatorScore {
    std::size_t header_fields = 0;
    std::size_t consistent = 0;
};

SeparatorScore score(std::string_view sample, char separator) {
    RecordSplitter splitter(sample, separator);
    SeparatorScore result;
    bool complete = true;
    std::size_t records = 0;
    try {
        while (records < SAMPLE_RECORDS) {
            auto fields = splitter.next(complete);
            if (!fields) {
                break;
            }
            // Blank records are left out of the count, or empty lines would speak against the
            // right separator.
            if (is_blank(*fields)) {
                continue;
            }
            if (result.header_fields == 0) {
                result.header_fields = fields->size();
            }
            if (fields->size() == result.header_fields) {
                ++result.consistent;
            }
            ++records;
        }
    } catch (const ValidationError&) {
        // Too many fields with this separator: it is not the one.
        return {};
    }
    return result;
}

}  // namespace

char detect_separator(std::string_view text) {
    // The cut may fall inside a record or a quoted field, which is why score does not look at
    // `complete`.
    const std::string_view sample = text.substr(0, SAMPLE_BYTES);
    char best = ';';
    SeparatorScore best_score;
    for (char separator : SEPARATORS) {
        const SeparatorScore s = score(sample, separator);
        // One field means that the separator does not occur in the header, however consistent the
        // records are.
        if (s.header_fields < 2) {
            continue;
        }
        // Strict comparisons leave a full tie with the earlier separator: "a;b,c" over "1;2,3"
        // scores two fields and two records for both ";" and ",", and ";" stays.
        if (s.consistent > best_score.consistent ||
            (s.consistent == best_score.consistent && s.header_fields > best_score.header_fields)) {
            best = separator;
            best_score = s;
        }
    }
    return best;
}

std::vector<TableRow> split_records(std::string_view text, char separator) {
    RecordSplitter splitter(text, separator);
    std::vector<TableRow> rows;
    bool complete = true;
    std::size_t cells = 0;
    // The number counts records, blank ones too. A quoted field with a line break inside is still
    // one record, so later numbers fall behind the lines a text editor shows.
    for (std::size_t number = 1;; ++number) {
        splitter.set_record_number(number);
        auto fields = splitter.next(complete);
        if (!fields) {
            break;
        }
        if (!complete) {
            throw ValidationError(
                "O ficheiro termina dentro de um campo entre aspas aberto na linha " +
                std::to_string(number) + ": falta fechar essas aspas.");
        }
        cells += fields->size();
        // Checked on the running sum after each record, so a huge file is refused before all of
        // its cells are held.
        check_cell_count(cells);
        rows.push_back({number, std::move(*fields)});
    }
    return rows;
}

CsvTable read_csv_bytes(std::string bytes) {
    DecodedText decoded = decode_text(std::move(bytes));
    CsvTable csv;
    csv.encoding = decoded.encoding;
    csv.separator = detect_separator(decoded.text);
    csv.table = make_table(split_records(decoded.text, csv.separator));
    return csv;
}

CsvTable read_csv_file(const std::filesystem::path& path) {
    return read_csv_bytes(read_source_file(path));
}

std::string separator_name(char separator) {
    switch (separator) {
        case '\t':
            return "Tabulação";
        case ',':
            return "Vírgula (,)";
        default:
            return "Ponto e vírgula (;)";
    }
}

}  // namespace plumaris::bird_import
