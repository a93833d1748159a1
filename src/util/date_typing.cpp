/*
 * Turns short typed forms of a date into ISO text. expand() trims and lowercases the text, and
 * shortcut() tries the fixed words, then a signed day count, then bare digits, then parts split on
 * separators. The last two meet in calendar_date(), which settles the year and refuses a day that
 * does not exist. A refusal comes back as nullopt, and expand() then returns the text it was
 * given, not the trimmed copy.
 */
#include "util/date_typing.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "util/clock.h"
#include "util/day.h"
#include "util/validation.h"

namespace plumaris::date_typing {

namespace {

using validation::Date;

// More days than a form would ever move by; beyond it the text is no shortcut.
constexpr int MAX_DAY_OFFSET = 36600;
// A two-digit year further ahead than this is of the last century.
constexpr int TWO_DIGIT_YEAR_AHEAD = 20;

Day today() {
    // The dereference relies on today_iso() writing a date that Day::read() accepts.
    return *Day::read(clock::today_iso());
}

bool all_digits(std::string_view text) {
    // An empty text must fail here, or a missing part such as the month in "1//5" would be read as
    // 0.
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// Callers check the digits and the length first, at most five, so the value fits an int and the
// conversion cannot stop half way.
int number(std::string_view digits) {
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

std::optional<int> full_year(std::string_view digits) {
    if (digits.size() == 4) {
        return number(digits);
    }
    if (digits.size() != 2) {
        return std::nullopt;
    }
    const int this_year = static_cast<int>(today().year());
    // In 2024 the century is 2000: "44" gives 2044, just within the twenty years ahead, and stays;
    // "45" gives 2045 and becomes 1945.
    const int century = this_year / 100 * 100;
    const int year = century + number(digits);
    return year > this_year + TWO_DIGIT_YEAR_AHEAD ? year - 100 : year;
}

std::optional<Date> valid_date(int year, int month, int day) {
    if (year < 1 || year > 9999) {
        return std::nullopt;
    }
    const Date date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                    std::chrono::day(static_cast<unsigned>(day))};
    return date.ok() ? std::optional<Date>(date) : std::nullopt;
}

// A day and month without a year: the nearest such date to today, in this year,
// the last or the next, so that "15/12" typed on 4 January is the December just
// gone and "3/1" typed on 30 December the coming January. Equally near, the
// past one: what a breeder writes down has mostly happened.
std::optional<Date> nearest_date(int month, int day) {
    const Date now = today().calendar();
    const auto now_days = std::chrono::sys_days(now);
    const int this_year = static_cast<int>(now.year());
    std::optional<Date> nearest;
    // Last year is tried first and a later year must be strictly nearer to replace it, which is
    // what gives a tie to the past. On 4 January 2024, "15/12" is 20 days from 2023-12-15 and 346
    // from 2024-12-15, so 2023 wins.
    for (int year : {this_year - 1, this_year, this_year + 1}) {
        const auto candidate = valid_date(year, month, day);
        if (!candidate) {
            // 29 February exists in some years only. When none of the three is a leap year, as in
            // 2026, nothing is found and the text stays as typed.
            continue;
        }
        const auto distance = std::chrono::abs(std::chrono::sys_days(*candidate) - now_days);
        if (!nearest || distance < std::chrono::abs(std::chrono::sys_days(*nearest) - now_days)) {
            nearest = candidate;
        }
    }
    return nearest;
}

// Day, month and an optional year, each as typed digits.
std::optional<std::string> calendar_date(std::string_view day, std::string_view month,
                                         std::string_view year) {
    // An empty year means that none was given, so "1/5/", whose third part is empty, is read like
    // "1/5".
    if (day.empty() || day.size() > 2 || month.empty() || month.size() > 2 || !all_digits(day) ||
        !all_digits(month) || (!year.empty() && !all_digits(year))) {
        return std::nullopt;
    }
    std::optional<Date> date;
    if (year.empty()) {
        date = nearest_date(number(month), number(day));
    } else if (const std::optional<int> y = full_year(year)) {
        date = valid_date(*y, number(month), number(day));
    }
    if (!date) {
        return std::nullopt;
    }
    return validation::format_iso(*date);
}

std::vector<std::string_view> split_on_separators(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The loop goes one step past the last character so that the final part is stored too:
    // "1/5/24" gives "1", "5" and "24".
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '/' || text[i] == '.' || text[i] == '-') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::optional<std::string> day_offset(std::string_view text) {
    const std::string_view digits = text.substr(1);
    // The length is checked before the conversion, which keeps the number small enough for an int;
    // the real limit is compared after it.
    if (digits.size() > 5 || !all_digits(digits)) {
        return std::nullopt;
    }
    const int days = number(digits);
    if (days > MAX_DAY_OFFSET) {
        return std::nullopt;
    }
    const auto day = today().plus(text[0] == '-' ? -days : days);
    if (!day) {
        return std::nullopt;
    }
    return day->iso();
}

std::optional<std::string> shortcut(const std::string& lowered) {
    if (lowered == "h" || lowered == "hoje") {
        return today().iso();
    }
    if (lowered == "o" || lowered == "ontem") {
        return today().plus(-1)->iso();
    }
    // This comes before the split because "-" is also a separator: "-5" would otherwise become an
    // empty part and "5". A lone "-" has no digits, goes on to the split and is refused there.
    if (lowered.size() > 1 && (lowered[0] == '-' || lowered[0] == '+')) {
        return day_offset(lowered);
    }
    if (all_digits(lowered)) {
        const std::string_view digits = lowered;
        // Four digits are day and month, eight add the full year. Other lengths are refused, so
        // "010524" is left as typed.
        if (digits.size() == 4) {
            return calendar_date(digits.substr(0, 2), digits.substr(2, 2), {});
        }
        if (digits.size() == 8) {
            return calendar_date(digits.substr(0, 2), digits.substr(2, 2), digits.substr(4));
        }
        return std::nullopt;
    }
    const auto parts = split_on_separators(lowered);
    if (parts.size() == 2) {
        return calendar_date(parts[0], parts[1], {});
    }
    if (parts.size() == 3) {
        return calendar_date(parts[0], parts[1], parts[2]);
    }
    return std::nullopt;
}

}  // namespace

std::string expand(const std::string& typed) {
    const std::string lowered = validation::ascii_lower(std::string(validation::trimmed(typed)));
    if (lowered.empty()) {
        return typed;
    }
    return shortcut(lowered).value_or(typed);
}

}  // namespace plumaris::date_typing
