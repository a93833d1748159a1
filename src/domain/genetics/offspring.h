#pragma once

#include <string>
#include <utility>
#include <vector>

#include "domain/genetics/model.h"
#include "domain/genetics/parents.h"

// The young of a cock and a hen as classes of birds that look alike and carry the
// same hidden mutations, with their chances. Internal to the library.
namespace plumaris::genetics::detail {

struct YoungClass {
    std::vector<Shown> shown;  // by mutation index
    std::vector<int> hidden;   // mutation indexes, ascending
    double p = 0;
    std::string look_key;  // what is shown, the same for young that look alike
    std::string key;       // the class's identity: what is shown and what is hidden
};

struct YoungDistribution {
    std::vector<YoungClass> classes;  // the viable young; their chances add up to 1
    double lethal = 0;                // the share of embryos that die of a double factor
};

struct Brood {
    YoungDistribution sons;
    YoungDistribution daughters;
};

// The young of the pair with the cock's Z chromosomes in the given phase, each
// locus inherited independently.
Brood brood_of(const Model& model, const ParentGenes& cock, const ParentGenes& hen,
               const Phase& phase);

// Several distributions weighted (young of unknown sex, phases averaged).
YoungDistribution mix(const std::vector<std::pair<const YoungDistribution*, double>>& parts);

}  // namespace plumaris::genetics::detail
