#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "util/day.h"
#include "util/utf8.h"

// The field rules shared by forms and services: cleaning typed text, reading and
// normalising ISO dates, checking the order of two dates, reading whole numbers.
// Every rule reports a bad value as a ValidationError with a Portuguese sentence
// built from the caller's label, inserted exactly as given.
namespace plumaris::validation {

inline constexpr const char* DATE_FMT = "%Y-%m-%d";

using Date = std::chrono::year_month_day;

// The text without white space at either end, as a view into it: the ASCII
// blanks and every other Unicode white space (a no-break space pasted from a web
// page is no part of a name). Inline: the figures test every field of every egg.
inline std::string_view trimmed(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end) {
        const std::size_t space = utf8::white_space_at(text, begin);
        if (space == 0) {
            break;
        }
        begin += space;
    }
    while (end > begin) {
        const std::size_t space = utf8::white_space_before(text, end);
        if (space == 0) {
            break;
        }
        end -= space;
    }
    return text.substr(begin, end - begin);
}

// The text with A to Z lower-cased and every other byte kept, as SQLite's lower()
// folds it; a UTF-8 letter is never touched, whatever the process locale.
std::string ascii_lower(std::string text);

// Trimmed text; an absent value, an empty text and the number zero give "".
std::string clean_text(const std::string& value);
std::string clean_text(const char* value);
std::string clean_text(const std::optional<std::string>& value);
std::string clean_text(std::int64_t value);
std::string clean_text(double value);

// The day a date field names (Day::read); nothing for a blank field; raises
// "Data inválida. Usa o formato AAAA-MM-DD." for any other text.
std::optional<Day> parse_iso_date(const std::string& value);
std::string normalize_iso_date(const std::string& value);
std::string require_iso_date(const std::string& value, const std::string& field_label);
void ensure_date_order(const std::string& start_value, const std::string& end_value,
                       const std::string& start_label, const std::string& end_label);
std::string require_text(const std::string& value, const std::string& field_label,
                         std::optional<std::size_t> max_length = std::nullopt);
std::int64_t parse_positive_int(const std::string& value, const std::string& field_label,
                                std::optional<std::int64_t> default_value = std::nullopt);

// Generous limits, in characters, of the texts the services store: far beyond what
// a breeder types, short of what a pasted document would make of the register and
// of every file exported from it.
inline constexpr std::size_t SHORT_TEXT_MAX = 200;   // names, numbers, categories, breeder data
inline constexpr std::size_t LONG_TEXT_MAX = 10000;  // notes and descriptions
inline constexpr std::size_t PATH_TEXT_MAX = 4096;   // file paths

// Refuses, once trimmed, a text the register cannot keep faithfully: a NUL byte or
// ill-formed UTF-8 raise "{field_label} contém caracteres que não podem ser
// guardados."; more than max_length characters "{field_label} é demasiado longo.".
void check_text(std::string_view value, const std::string& field_label, std::size_t max_length);

// A valid calendar date in the stored form, "YYYY-MM-DD".
std::string format_iso(const Date& date);
// Number of characters of a UTF-8 text.
std::size_t utf8_length(std::string_view text);

}  // namespace plumaris::validation
