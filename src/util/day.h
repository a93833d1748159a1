#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace plumaris {

// A calendar day of the register. Dates are stored as the text the breeder typed
// or another program left ("2024-05-17", "2024-5-7", " 2024-05-17 ", "", "17/05"):
// the text is kept as it is and read into a Day once, where a rule compares or
// counts days, so every rule agrees on which texts name a day.
class Day {
  public:
    // The day a text names: trimmed, a four-digit year from 1, a one- or two-digit
    // month and day of a real date ("YYYY-M[M]-D[D]"), nothing before or after.
    // Anything else names no day. Never raises.
    static std::optional<Day> read(std::string_view text);
    // A valid calendar date.
    static Day of(std::chrono::year_month_day date);

    int year() const { return year_; }
    unsigned month() const { return month_; }
    unsigned day() const { return day_; }
    std::chrono::year_month_day calendar() const;
    std::chrono::sys_days days() const;

    // The day so many days later (earlier when negative); nothing outside the
    // years 1 to 9999, which no stored date may leave.
    std::optional<Day> plus(int days) const;
    // The stored form, "YYYY-MM-DD".
    std::string iso() const;

    // Days from `earlier` to this day: negative when `earlier` is later.
    friend int operator-(const Day& later, const Day& earlier);
    // Calendar order: year, month, day.
    friend auto operator<=>(const Day&, const Day&) = default;

  private:
    Day(int year, unsigned month, unsigned day)
        : year_(year),
          month_(static_cast<unsigned char>(month)),
          day_(static_cast<unsigned char>(day)) {}

    int year_ = 1;
    unsigned char month_ = 1;
    unsigned char day_ = 1;
};

// The year and month a stored date begins with, however it goes on ("2024-05-17",
// "2024-05-17 10:30", "2024-05", "2024-13-01"): the finance sums file a movement
// under them. The year is its first four characters when they are digits; the
// month the two digits after the hyphen that follows, when they give 1 to 12, else 0.
struct YearMonth {
    std::optional<int> year;
    int month = 0;
};
YearMonth leading_year_month(std::string_view text);

}  // namespace plumaris
