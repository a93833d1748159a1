/*
 * Answers the current time through one replaceable function and writes times as local text. The
 * formatting calls that take no time ask now() first, so a replaced source shows in them too.
 * FrozenClock installs a source that reads a shared time point, which set() moves while the source
 * stays in place.
 */
#include "util/clock.h"

#include <ctime>
#include <memory>

namespace plumaris::clock {

namespace {

std::function<TimePoint()>& source() {
    static std::function<TimePoint()> fn;
    return fn;
}

std::tm to_local(TimePoint when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

std::string format_tm(const std::tm& tm, const char* pattern) {
    char buffer[128];
    // strftime returns 0 when the text does not fit the 128 bytes, and the result is then empty.
    std::size_t n = std::strftime(buffer, sizeof buffer, pattern, &tm);
    return std::string(buffer, n);
}

}  // namespace

TimePoint now() {
    const auto& fn = source();
    return fn ? fn() : std::chrono::system_clock::now();
}

void set_source(std::function<TimePoint()> fn) {
    source() = std::move(fn);
}

TimePoint local_time_point(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // -1 lets mktime work out whether summer time applies on that date; 0 would read a summer time
    // an hour off.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

std::string today_iso() {
    return format_local("%Y-%m-%d");
}

std::string local_iso_timestamp() {
    return format_local("%Y-%m-%dT%H:%M:%S");
}

std::string format_local(const char* pattern) {
    return format_local(now(), pattern);
}

std::string format_local(TimePoint when, const char* pattern) {
    return format_tm(to_local(when), pattern);
}

FrozenClock::FrozenClock(TimePoint at) : at_(std::make_shared<TimePoint>(at)) {
    // The source holds its own share of the time point rather than a pointer to this object.
    auto shared = at_;
    set_source([shared] { return *shared; });
}

FrozenClock::FrozenClock(int year, int month, int day, int hour, int minute, int second)
    : FrozenClock(local_time_point(year, month, day, hour, minute, second)) {}

FrozenClock::~FrozenClock() {
    set_source({});
}

void FrozenClock::set(TimePoint at) {
    *at_ = at;
}

}  // namespace plumaris::clock
