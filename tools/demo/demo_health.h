#pragma once

namespace plumaris {
struct AppContext;
}

// The health book and the papers of a bird in the demo aviary, for the current
// species: courses of medicine for a bird, a cage and the species (one with
// doses today), two quarantines (one about to end), and a bird's photos and
// documents.
namespace plumaris::demo {

void add_demo_health(AppContext& context);

// Two photos and two documents for the species' first bird, copied into the
// register's photos and documents folders; only when those folders belong to
// the register written (its data folder), never into another program's.
void add_demo_bird_files(AppContext& context);

}  // namespace plumaris::demo
