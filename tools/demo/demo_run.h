#pragma once

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "app/app_context.h"
#include "demo/demo_aviary.h"
#include "demo/demo_random.h"
#include "util/validation.h"

namespace plumaris::demo {

using Day = std::chrono::sys_days;
using std::chrono::days;

// The code on the rings of the young bred in the demo aviary.
inline constexpr std::string_view OWN_BREEDER_CODE = "FOP 4R27";

// What every part of one generation shares: the services, the random draws,
// today, the ring numbers used and the running totals.
struct DemoRun {
    DemoRun(AppContext& run_context, std::uint32_t seed, Day run_today, int run_scale)
        : context(run_context), rng(seed), today(run_today), scale(run_scale) {}

    AppContext& context;
    Random rng;
    Day today;
    int scale;
    std::map<std::pair<std::string, int>, int> ring_serials;  // per breeder code and year
    std::int64_t last_bird_id = 0;                            // the newest bird written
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

    // A breeder numbers the rings of each year from 1: code, year, number. Ours
    // follow one another; of the rings of other breeders we see only a few, here
    // and there in their series. Every code and year has its own numbers over all
    // species, so a ring is unique in the whole database.
    std::string next_ring(std::string_view breeder_code, Day hatched) {
        const std::string code(breeder_code);
        const int year = year_of(hatched);
        int& number = ring_serials[{code, year}];
        number += breeder_code == OWN_BREEDER_CODE ? 1 : rng.between(1, 40);
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%s %02d %03d", code.c_str(), year % 100, number);
        return buffer;
    }
};

}  // namespace plumaris::demo
