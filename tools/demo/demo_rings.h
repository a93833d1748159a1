#pragma once

namespace plumaris {
struct AppContext;
}

namespace plumaris::demo {

// The season's calendar of every species, proposed from its birds' scientific
// name and stored, a batch of closed rings of the current year per species with
// a stock minimum, and, in the first species, a new pair whose chicks stand in
// and past their ringing window today, one already ringed from the batch. The
// current species is left as it was.
void add_demo_breeding_calendars(AppContext& context);

}  // namespace plumaris::demo
