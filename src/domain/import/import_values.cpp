/*
 * Reads single cells of text into the forms the register takes. A date is first tried as three
 * numbers with marks between them, then as a spreadsheet's day number, and both ways end in one
 * ISO form. Sexes are matched against word lists after folding, and prices only lose their
 * thousands marks. The functions share no state, and the current year is handed in by the caller.
 */
#include "domain/import/import_values.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

#include "domain/import/text_key.h"
#include "util/errors.h"

namespace plumaris::bird_import {

namespace {

using namespace std::chrono;

constexpr const char* DATE_FORMS = "usa AAAA-MM-DD, DD/MM/AAAA ou DD-MM-AA";
constexpr double LAST_SERIAL = 2958465;  // 9999-12-31 in the 1900 system
// Applies to numbers found in text only; serial_date itself accepts smaller ones.
constexpr double FIRST_TEXT_SERIAL = 10000;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// A run of digits from `at`, moving past it; its length in `digits`.
int read_number(std::string_view text, std::size_t& at, std::size_t& digits) {
    int value = 0;
    digits = 0;
    // Stopping at five digits keeps the value well inside an int, while a length of 5 still tells
    // the caller that the run is too long for a year.
    while (at < text.size() && is_digit(text[at]) && digits < 5) {
        value = value * 10 + (text[at] - '0');
        ++at;
        ++digits;
    }
    return value;
}

bool is_date_mark(char c) {
    return c == '-' || c == '/' || c == '.';
}

// What may follow a date: nothing, or a blank or "T" and a time of day
// ("00:00", "12:30:00", "10:00:00.000").
bool is_time_tail(std::string_view tail) {
    if (tail.empty()) {
        return true;
    }
    if (tail.front() != ' ' && tail.front() != 'T') {
        return false;
    }
    tail.remove_prefix(1);
    std::size_t at = 0;
    std::size_t digits = 0;
    read_number(tail, at, digits);
    // An hour of one or two digits and a colon are required, so "2024-03-05 7" is no date. After
    // that only the kind of character is checked, since the time is dropped.
    if (digits == 0 || digits > 2 || at >= tail.size() || tail[at] != ':') {
        return false;
    }
    for (char c : tail.substr(at)) {
        if (!is_digit(c) && c != ':' && c != '.') {
            return false;
        }
    }
    return true;
}

struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;
    bool two_digit_year = false;
};

// Three numbers with one mark between them and maybe a time after.
std::optional<DateParts> split_date(std::string_view text) {
    std::size_t at = 0;
    std::array<int, 3> numbers{};
    std::array<std::size_t, 3> lengths{};
    char mark = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        numbers[k] = read_number(text, at, lengths[k]);
        if (lengths[k] == 0) {
            return std::nullopt;
        }
        if (k < 2) {
            // `mark` is 0 on the first pass, so any date mark will do there; the second must equal
            // it, which refuses "05/03-2024".
            if (at >= text.size() || !is_date_mark(text[at]) || (mark && text[at] != mark)) {
                return std::nullopt;
            }
            mark = text[at++];
        }
    }
    if (!is_time_tail(text.substr(at))) {
        return std::nullopt;
    }
    // The lengths, not the values, decide the order: "2024-03-05" starts with the year, and
    // everything else starts with the day, so "24-03-05" is 24 March of year 05.
    if (lengths[0] == 4 && lengths[1] <= 2 && lengths[2] <= 2) {
        return DateParts{numbers[0], numbers[1], numbers[2], false};
    }
    if (lengths[0] <= 2 && lengths[1] <= 2 && (lengths[2] == 4 || lengths[2] == 2)) {
        return DateParts{numbers[2], numbers[1], numbers[0], lengths[2] == 2};
    }
    return std::nullopt;
}

// A plain number with an optional decimal part ("45292", "45292.5", "45292,5").
std::optional<double> plain_number(std::string_view text) {
    std::string copy(text);
    // from_chars knows only the point as decimal mark, whatever the locale.
    for (char& c : copy) {
        if (c == ',') {
            c = '.';
        }
    }
    // Keeps out a leading minus, "inf" and "nan", which from_chars would accept.
    if (copy.empty() || !is_digit(copy.front())) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(copy.data(), copy.data() + copy.size(), value, std::chars_format::fixed);
    // The whole text must be used up: "1.234,5" has become "1.234.5", where reading stops at the
    // second point, so it is no number.
    if (error != std::errc() || end != copy.data() + copy.size()) {
        return std::nullopt;
    }
    return value;
}

[[noreturn]] void refuse(const std::string& what, const std::string& text,
                         const std::string& problem) {
    throw ValidationError(what + " \"" + text + "\" " + problem);
}

bool in_words(const std::string& key, std::initializer_list<std::string_view> words) {
    for (std::string_view word : words) {
        if (key == word) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<validation::Date> serial_date(double serial, bool date1904) {
    // NaN would pass the range checks below, as each comparison with it is false, and casting it
    // to int is undefined.
    if (!std::isfinite(serial)) {
        return std::nullopt;
    }
    const double whole = std::floor(serial);
    sys_days day;
    if (date1904) {
        // Day 0 here is day 1462 of the 1900 system, so taking 1462 off the limit gives both
        // systems the same last day.
        if (whole < 0 || whole > LAST_SERIAL - 1462) {
            return std::nullopt;
        }
        day = sys_days(1904y / January / 1) + days(static_cast<int>(whole));
    } else {
        // Refusing 60 is what lets the two bases below meet without a gap: 59 gives 1900-02-28 and
        // 61 gives 1900-03-01.
        if (whole < 1 || whole > LAST_SERIAL || whole == 60) {
            return std::nullopt;
        }
        // Before the day that never was, day 1 is 1900-01-01; after it the count
        // runs one ahead.
        day = whole < 60 ? sys_days(1899y / December / 31) + days(static_cast<int>(whole))
                         : sys_days(1899y / December / 30) + days(static_cast<int>(whole));
    }
    return validation::Date(day);
}

std::string read_date(const std::string& text, const std::string& what, int this_year) {
    const std::string value(validation::trimmed(text));
    if (value.empty()) {
        return {};
    }
    if (const auto parts = split_date(value)) {
        int year = parts->year;
        if (parts->two_digit_year) {
            const int century = this_year / 100 * 100;
            // With this_year 2025, "25" gives 2025 and "26" gives 1926.
            year = century + year > this_year ? century - 100 + year : century + year;
        }
        const validation::Date date{std::chrono::year(year),
                                    std::chrono::month(static_cast<unsigned>(parts->month)),
                                    std::chrono::day(static_cast<unsigned>(parts->day))};
        // The calendar type accepts a year 0, so that is tested apart; ok() catches the likes of
        // 31/02/2024.
        if (year < 1 || !date.ok()) {
            refuse(what, value, "não existe no calendário.");
        }
        return validation::format_iso(date);
    }
    if (const auto number = plain_number(value)) {
        // A year alone gets its own sentence; "1987.5" has the same size as a number but is not
        // four characters long, and falls to the general refusal.
        if (*number >= 1000 && *number < FIRST_TEXT_SERIAL && value.size() == 4) {
            refuse(what, value, "tem só o ano: indica o dia, o mês e o ano.");
        }
        // Counted in the 1900 system, so "45292" gives 2024-01-01. A number past the last serial
        // yields no date and reaches the refusal below.
        if (*number >= FIRST_TEXT_SERIAL) {
            if (const auto date = serial_date(*number)) {
                return validation::format_iso(*date);
            }
        }
    }
    refuse(what, value, std::string("não é uma data: ") + DATE_FORMS + ".");
}

std::string read_sex(const std::string& text) {
    // The word lists are in lower case and without accents, so a new word must be added in its
    // folded form to match.
    const std::string key = folded(validation::trimmed(text));
    if (in_words(key, {"", "u", "?", "0.0.1", "0,0,1", "indeterminado", "indeterminada",
                       "desconhecido", "desconhecida", "unknown"})) {
        return "U";
    }
    if (in_words(key, {"m", "macho", "male", "1.0", "1,0", "1", "\u2642"})) {
        return "M";
    }
    if (in_words(key, {"f", "femea", "female", "0.1", "0,1", ".1", ",1", "\u2640"})) {
        return "F";
    }
    throw ValidationError("O sexo \"" + std::string(validation::trimmed(text)) +
                          "\" não se lê: usa M ou F, Macho ou Fêmea, 1.0 ou 0.1, ou deixa em "
                          "branco se não for conhecido.");
}

std::string price_text(const std::string& text) {
    std::string value(validation::trimmed(text));
    const std::size_t last_point = value.rfind('.');
    const std::size_t last_comma = value.rfind(',');
    const bool points = last_point != std::string::npos;
    const bool commas = last_comma != std::string::npos;
    char thousands = 0;
    // With both marks present the last one is the decimal mark: "1.200,50" becomes "1200,50". One
    // kind used more than once can only mark thousands: "1.200.000" becomes "1200000". A single
    // mark is kept as it stands, so "1.200" is left with its point.
    if (points && commas) {
        thousands = last_point > last_comma ? ',' : '.';
    } else if (points && value.find('.') != last_point) {
        thousands = '.';
    } else if (commas && value.find(',') != last_comma) {
        thousands = ',';
    }
    if (thousands != 0) {
        std::erase(value, thousands);
    }
    return value;
}

std::string unprotected(const std::string& text) {
    if (text.empty() || text.front() != '\'') {
        return text;
    }
    // Blanks are skipped for the test only: "' =A1" gives " =A1" with its blank, while "'Azul"
    // keeps its apostrophe.
    const std::string_view rest = validation::trimmed(std::string_view(text).substr(1));
    const bool formula_like = !rest.empty() && (rest.front() == '=' || rest.front() == '+' ||
                                                rest.front() == '-' || rest.front() == '@');
    return formula_like ? text.substr(1) : text;
}

}  // namespace plumaris::bird_import
