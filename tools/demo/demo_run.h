#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "core/app_context.h"
#include "demo/demo_aviary.h"
#include "demo/demo_random.h"
#include "shared/validation.h"

namespace plumaris::demo {

using Day = std::chrono::sys_days;
using std::chrono::days;

// What every part of one generation shares: the services, the random draws,
// today, the ring counter and the running totals.
struct DemoRun {
    DemoRun(AppContext& context, std::uint32_t seed, Day today, int scale)
        : context(context), rng(seed), today(today), scale(scale) {}

    AppContext& context;
    Random rng;
    Day today;
    int scale;
    int ring_serial = 0;
    std::int64_t last_bird_id = 0;  // the newest bird written
    DemoTotals totals;

    static std::string iso(Day day) {
        return validation::format_iso(std::chrono::year_month_day{day});
    }
    static int year_of(Day day) {
        return static_cast<int>(std::chrono::year_month_day{day}.year());
    }
    static std::string money(double amount) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.2f", amount);
        return buffer;
    }

    // Rings are unique over the whole database: one running serial for all of them.
    std::string next_ring(const std::string& breeder_code, Day hatched) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%s %02d %05d", breeder_code.c_str(),
                      year_of(hatched) % 100, ++ring_serial);
        return buffer;
    }
};

// The code on the rings of the young bred in the demo aviary.
inline constexpr const char* OWN_BREEDER_CODE = "FOP 4R27";

}  // namespace plumaris::demo
