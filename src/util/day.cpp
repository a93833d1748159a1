/*
 * Reads date texts into Day values, counts with them and writes them back. Day::read() has a
 * direct path for the ten-character stored form and a step-by-step one for the rest, and both pass
 * the same real-date check before a Day is built. Arithmetic turns days into a count since 1970
 * and back again. leading_year_month() is looser: it does not trim, and it ignores what follows
 * the month.
 */
#include "util/day.h"

#include <cstdio>

#include "util/validation.h"

namespace plumaris {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';  // the only digits in any locale
}

// The caller must already know that both positions exist and hold digits.
int two_digits(std::string_view text, std::size_t pos) {
    return (text[pos] - '0') * 10 + (text[pos + 1] - '0');
}

// Reads a run of min_digits..max_digits digits starting at pos; advances pos.
std::optional<int> read_digits(std::string_view text, std::size_t& pos, std::size_t min_digits,
                               std::size_t max_digits) {
    int value = 0;
    std::size_t end = pos;
    // The scan runs to the end of the digits even past max_digits, so a run that is too long is
    // refused whole rather than cut: the month in "2024-005-01" fails. On refusal pos stays where
    // it was.
    while (end < text.size() && is_digit(text[end])) {
        // At most four digits are kept, so the value never overflows.
        if (end - pos < 4) {
            value = value * 10 + (text[end] - '0');
        }
        ++end;
    }
    const std::size_t count = end - pos;
    if (count < min_digits || count > max_digits) {
        return std::nullopt;
    }
    pos = end;
    return value;
}

// The stored form, "YYYY-MM-DD", read without searching for its separators: the
// figures read every date of a species' clutches.
bool is_stored_form(std::string_view value) {
    // The length is tested first, which makes the fixed positions read here and in Day::read()
    // valid.
    if (value.size() != 10 || value[4] != '-' || value[7] != '-') {
        return false;
    }
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!is_digit(value[i])) {
            return false;
        }
    }
    return true;
}

bool is_leap(int year) {
    // By this rule 2000 and 2024 are leap years and 1900 is not.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int days_in_month(int year, int month) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap(year) ? 29 : DAYS[month - 1];
}

bool is_real_date(int year, int month, int day) {
    // The month is checked before days_in_month() is called, because that function uses it as an
    // index into its table.
    return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= days_in_month(year, month);
}

}  // namespace

std::optional<Day> Day::read(std::string_view text) {
    const std::string_view value = validation::trimmed(text);
    int year = 0;
    int month = 0;
    int day = 0;
    if (is_stored_form(value)) {
        year = two_digits(value, 0) * 100 + two_digits(value, 2);
        month = two_digits(value, 5);
        day = two_digits(value, 8);
    } else {
        std::size_t pos = 0;
        const auto y = read_digits(value, pos, 4, 4);
        // The end is tested before the character is read, and pos++ then steps over the hyphen.
        // "2024" alone stops at the first test.
        if (!y || pos >= value.size() || value[pos++] != '-') {
            return std::nullopt;
        }
        const auto m = read_digits(value, pos, 1, 2);
        if (!m || pos >= value.size() || value[pos++] != '-') {
            return std::nullopt;
        }
        const auto d = read_digits(value, pos, 1, 2);
        // The day must end the text, so "2024-5-7 10:30" names no day here.
        if (!d || pos != value.size()) {
            return std::nullopt;
        }
        year = *y;
        month = *m;
        day = *d;
    }
    if (!is_real_date(year, month, day)) {
        return std::nullopt;
    }
    return Day(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

Day Day::of(std::chrono::year_month_day date) {
    return Day(static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
               static_cast<unsigned>(date.day()));
}

std::chrono::year_month_day Day::calendar() const {
    return {std::chrono::year(year_), std::chrono::month(month_), std::chrono::day(day_)};
}

std::chrono::sys_days Day::days() const {
    return std::chrono::sys_days(calendar());
}

std::optional<Day> Day::plus(int days) const {
    // Bounded by day count before any calendar conversion, which wraps round
    // far outside the years a date may have.
    static const std::chrono::sys_days first{std::chrono::year(1) / 1 / 1};
    static const std::chrono::sys_days last{std::chrono::year(9999) / 12 / 31};
    // The sum is made in long long, so even the largest int offset cannot overflow before the
    // range check.
    const long long count = static_cast<long long>(this->days().time_since_epoch().count()) + days;
    if (count < first.time_since_epoch().count() || count > last.time_since_epoch().count()) {
        return std::nullopt;
    }
    // Going through the count takes care of month ends: 2024-02-28 plus 2 gives 2024-03-01, since
    // that February has 29 days.
    return of(std::chrono::year_month_day{std::chrono::sys_days(std::chrono::days(count))});
}

std::string Day::iso() const {
    char buffer[16];
    // The zero padding means that a Day read from "2024-5-7" is written as "2024-05-07".
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", year_, static_cast<unsigned>(month_),
                  static_cast<unsigned>(day_));
    return buffer;
}

int operator-(const Day& later, const Day& earlier) {
    return static_cast<int>((later.days() - earlier.days()).count());
}

YearMonth leading_year_month(std::string_view text) {
    YearMonth out;
    if (text.size() < 4 || !is_digit(text[0]) || !is_digit(text[1]) || !is_digit(text[2]) ||
        !is_digit(text[3])) {
        return out;
    }
    out.year = two_digits(text, 0) * 100 + two_digits(text, 2);
    // Both month digits are required, so "2024-5-7" gives the year 2024 with month 0, and
    // "2024-13-01" does the same through the range check below.
    if (text.size() >= 7 && text[4] == '-' && is_digit(text[5]) && is_digit(text[6])) {
        const int month = two_digits(text, 5);
        out.month = month >= 1 && month <= 12 ? month : 0;
    }
    return out;
}

}  // namespace plumaris
