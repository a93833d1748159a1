#pragma once

#include <cstdint>
#include <filesystem>

namespace plumaris {
struct AppContext;
}

// A realistic aviary written through the program's own services: several
// species, birds over three generations with their parents, purchases and
// sales, active and ended pairs, open and closed clutches with eggs in every
// state, and money over several years. Dates are relative to today, so hatches
// always fall due today, tomorrow, in a week or are overdue.
namespace plumaris::demo {

struct DemoOptions {
    // 1: a plausible breeder, a few hundred birds. 10: ten species of two
    // thousand birds or more, three hundred pairs and fifteen hundred clutches each.
    int scale = 1;
    std::uint32_t seed = 20240517;
    // Kept as another program keeps the same register (demo_legacy.h).
    bool legacy_register = false;
    // In place of the scaled aviary, the register at the height of the breeding
    // season (demo_season.h); the scale plays no part in it.
    bool season_register = false;
};

struct DemoTotals {
    int species = 0;
    int birds = 0;
    int pairs = 0;
    int clutches = 0;
    int expenses = 0;
    int revenues = 0;
};

// Fills the context's database in one unit of work: all of it or nothing.
DemoTotals generate_demo_aviary(AppContext& context, const DemoOptions& options);

// Creates a new database file and fills it; refuses a file that already exists,
// so an aviary with real records is never touched.
DemoTotals write_demo_database(const std::filesystem::path& db_path, const DemoOptions& options);

}  // namespace plumaris::demo
