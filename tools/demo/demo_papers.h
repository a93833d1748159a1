#pragma once

#include <cstdint>
#include <vector>

namespace plumaris {
struct AppContext;
}

// The papers of the demo aviary: the breeder's contacts (buyers, sellers and
// fellow breeders, one of them abroad).
namespace plumaris::demo {

// Writes the contacts through the contact service; returns their ids.
std::vector<std::int64_t> add_demo_contacts(AppContext& context);

// The current species' legal data: its annex, and for its sold and bought
// birds their buyer or seller among the contacts, origin code and document.
void add_demo_bird_papers(AppContext& context, const std::vector<std::int64_t>& contacts);

}  // namespace plumaris::demo
