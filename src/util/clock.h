#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

// The one source of "now" for the whole program. Tests freeze it; nothing else
// reads the system clock.
namespace plumaris::clock {

using TimePoint = std::chrono::system_clock::time_point;

TimePoint now();

// Replaces the time source (tests); an empty function restores the system clock.
void set_source(std::function<TimePoint()> source);

// Fixes "now" at the given local civil time, read in the process time zone.
TimePoint local_time_point(int year, int month, int day, int hour = 12, int minute = 0,
                           int second = 0);

// Local date, "%Y-%m-%d".
std::string today_iso();
// Local time, "%Y-%m-%dT%H:%M:%S" (the form of every updated_at column).
std::string local_iso_timestamp();
// Local time in an strftime pattern.
std::string format_local(const char* pattern);
std::string format_local(TimePoint when, const char* pattern);
// Freezes the clock for the lifetime of the object.
class FrozenClock {
  public:
    explicit FrozenClock(TimePoint at);
    FrozenClock(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);
    ~FrozenClock();
    void set(TimePoint at);
    FrozenClock(const FrozenClock&) = delete;
    FrozenClock& operator=(const FrozenClock&) = delete;

  private:
    std::shared_ptr<TimePoint> at_;
};

}  // namespace plumaris::clock
