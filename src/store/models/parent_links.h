#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

// The recorded parents of the birds, as the pedigree repository reads them from
// `bird_parents` and the inbreeding calculator walks them.
namespace plumaris::inbreeding {

struct Parents {
    std::optional<std::int64_t> father;
    std::optional<std::int64_t> mother;
};

// The recorded parents by bird id; a bird missing from the map has none.
using ParentMap = std::unordered_map<std::int64_t, Parents>;

}  // namespace plumaris::inbreeding
