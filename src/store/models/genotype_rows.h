#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plumaris {

// One mutation of a bird's colour genes as stored: `status` is "visual",
// "carrier" or "possible_carrier", `factor` "single" or "double".
struct StoredGeneState {
    std::string mutation;
    std::string status;
    std::string factor = "single";
    std::optional<double> probability;
    // On the same Z chromosome as the cock's other states so marked.
    bool same_z = false;
};

// A bird's colour genes as the breeder set them (no states: a normal bird).
struct StoredGenotype {
    std::int64_t bird_id = 0;
    std::vector<StoredGeneState> states;
};

// A mutation a breeder added to a species' catalogue; `mode` is the catalogue
// files' text ("recessiva autossómica"...), `other_names` joined with ", ".
struct BreederMutationRow {
    std::optional<std::int64_t> id;
    std::string species;
    std::string name;
    std::string other_names;
    std::string locus;
    std::string mode;
};

}  // namespace plumaris
