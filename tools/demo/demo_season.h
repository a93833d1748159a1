#pragma once

#include "demo/demo_aviary.h"

namespace plumaris {
struct AppContext;
}

// A register at the height of the breeding season, as a breeder keeps it who
// writes every egg down the day it is laid and candles in batches: two thirds of
// the pairs active, hundreds of clutches open with their eggs laid and none of
// them checked yet, a few young registered from each finished clutch, and the
// money of five years. Every record goes through the program's own services, so
// an egg slot left empty is stored as this program stores it (no value at all).
namespace plumaris::demo {

struct SeasonShape {
    int species = 10;
    int birds_per_species = 2000;
    int pairs_per_species = 300;
    int active_pairs_per_species = 200;
    int clutches_per_pair = 5;
    // Over the whole register, handed out to the species in turn.
    int open_clutches = 625;
    int money_entries_per_species = 3000;
    int money_years = 5;
};

// Fills the context's database with that register, inside the caller's unit of
// work; the current species is left at the first one.
DemoTotals generate_season_register(AppContext& context, const SeasonShape& shape,
                                    std::uint32_t seed);

}  // namespace plumaris::demo
