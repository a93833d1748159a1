/*
 * Normalises and checks labelled text values, raising ValidationError with a Portuguese message
 * when one is refused. Blank input counts as missing, and each function decides whether that means
 * an error, an empty result or a default. The date functions build on parse_iso_date, where an
 * absent result means blank and an exception means unreadable, so callers must keep the two apart.
 */
#include "util/validation.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <limits>

#include "util/errors.h"
#include "util/utf8.h"

namespace plumaris::validation {

namespace {

constexpr const char* INVALID_DATE = "Data inválida. Usa o formato AAAA-MM-DD.";

std::string trim(std::string_view value) {
    return std::string(trimmed(value));
}

bool all_digits(const std::string& text, std::size_t from, std::size_t to) {
    // An empty range is not a number, which is how a lone "+" or "-" gets refused.
    if (from >= to) {
        return false;
    }
    for (std::size_t i = from; i < to; ++i) {
        // The cast matters: isdigit has undefined behaviour for the negative values a plain char
        // can hold.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Touches only the bytes A to Z, so multi-byte UTF-8 characters pass through intact whatever the
// locale.
std::string ascii_lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

std::string clean_text(const std::string& value) {
    return trim(value);
}

std::string clean_text(const char* value) {
    return value ? trim(value) : std::string();
}

std::string clean_text(const std::optional<std::string>& value) {
    return value ? trim(*value) : std::string();
}

// Zero reads as a blank field, so "0" is never returned.
std::string clean_text(std::int64_t value) {
    return value == 0 ? "" : std::to_string(value);
}

std::string clean_text(double value) {
    if (value == 0.0) {
        return "";
    }
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);  // locale-independent
    std::string text(buffer, written.ptr);
    // 3.0 is written as "3" and becomes "3.0"; "1e+30", "inf" and "nan" contain one of these
    // characters and stay as they are.
    if (text.find_first_of(".eEn") == std::string::npos) {
        text += ".0";  // a real number keeps its decimal point when written out
    }
    return text;
}

std::optional<Day> parse_iso_date(const std::string& value) {
    if (clean_text(value).empty()) {
        return std::nullopt;
    }
    if (auto day = Day::read(value)) {
        return day;
    }
    throw ValidationError(INVALID_DATE);
}

// The zero padding keeps text order equal to date order for years 0 to 9999: 5 March 2024 gives
// "2024-03-05".
std::string format_iso(const Date& date) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return buffer;
}

std::string normalize_iso_date(const std::string& value) {
    const auto day = parse_iso_date(value);
    return day ? day->iso() : std::string();
}

std::string require_iso_date(const std::string& value, const std::string& field_label) {
    if (clean_text(value).empty()) {
        throw ValidationError(field_label + " é obrigatória.");
    }
    try {
        // The blank test above has ruled out the absent result, so there is a day to dereference;
        // the catch only replaces the general message with one naming the field.
        return parse_iso_date(value)->iso();
    } catch (const ValidationError&) {
        throw ValidationError(field_label + " inválida. Usa o formato AAAA-MM-DD.");
    }
}

void ensure_date_order(const std::string& start_value, const std::string& end_value,
                       const std::string& start_label, const std::string& end_label) {
    // Both dates are parsed before the comparison, so an unreadable one raises even when the other
    // is blank. A blank side leaves the order unchecked, and equal dates pass.
    auto start = parse_iso_date(start_value);
    auto end = parse_iso_date(end_value);
    if (start && end && *end < *start) {
        throw ValidationError(end_label + " não pode ser anterior a " + start_label + ".");
    }
}

std::size_t utf8_length(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        // Counts every byte that does not continue a character: "ção" is five bytes but counts 3.
        if ((c & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

std::string require_text(const std::string& value, const std::string& field_label,
                         std::optional<std::size_t> max_length) {
    std::string text = clean_text(value);
    if (text.empty()) {
        throw ValidationError(field_label + " é obrigatório.");
    }
    if (max_length && utf8_length(text) > *max_length) {
        throw ValidationError(field_label + " é demasiado longo.");
    }
    return text;
}

// Blank text passes here, unlike in require_text, and outer white space does not count towards the
// limit.
void check_text(std::string_view value, const std::string& field_label, std::size_t max_length) {
    const std::string_view text = trimmed(value);
    // NUL needs its own test because it is valid UTF-8. Validity comes before the length, whose
    // count is only meaningful for well-formed text.
    if (text.find('\0') != std::string_view::npos || !utf8::is_valid(text)) {
        throw ValidationError(field_label + " contém caracteres que não podem ser guardados.");
    }
    if (utf8_length(text) > max_length) {
        throw ValidationError(field_label + " é demasiado longo.");
    }
}

std::int64_t parse_positive_int(const std::string& value, const std::string& field_label,
                                std::optional<std::int64_t> default_value) {
    std::string text = clean_text(value);
    if (text.empty()) {
        if (default_value) {
            // The default is returned as given, without the check for being above zero.
            return *default_value;
        }
        throw ValidationError(field_label + " é obrigatório.");
    }
    std::size_t digits_from = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (!all_digits(text, digits_from, text.size())) {
        throw ValidationError(field_label + " deve ser um número inteiro.");
    }
    bool negative = text[0] == '-';
    // Beyond the range of an integer the value is still a whole number: clamp it.
    std::int64_t number = 0;
    for (std::size_t i = digits_from; i < text.size(); ++i) {
        int digit = text[i] - '0';
        // Tests whether number * 10 + digit would overflow without computing it: after
        // 922337203685477580 a 7 still fits, while an 8 clamps to the maximum.
        if (number > (std::numeric_limits<std::int64_t>::max() - digit) / 10) {
            number = std::numeric_limits<std::int64_t>::max();
            break;
        }
        number = number * 10 + digit;
    }
    // The sign was left out of the accumulation, so "-5" arrives as 5 with the flag set; "0" and
    // "+0" are caught by the second test.
    if (negative || number <= 0) {
        throw ValidationError(field_label + " deve ser superior a zero.");
    }
    return number;
}

}  // namespace plumaris::validation
