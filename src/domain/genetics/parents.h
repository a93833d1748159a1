#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/genetics/genotype.h"
#include "domain/genetics/model.h"

// A bird's genotype turned into what its gametes are drawn from: for each locus
// the pairs of alleles it may have with their chances (more than one where it is
// a possible carrier), and for a cock the ways his two Z chromosomes may be
// arranged. Internal to the library.
namespace plumaris::genetics::detail {

struct Alternative {
    Allele a = WILD;
    Allele b = WILD;  // NONE on a hen's sex-linked locus
    double p = 1;
};

struct ParentGenes {
    Sex sex = Sex::male;  // male or female: a bird of unknown sex is read as a cock
    std::vector<std::vector<Alternative>> loci;  // by locus index
    std::vector<int> same_z;                     // mutation indexes on one Z
};

// Checks the genotype for a bird of this sex and compiles it; GenotypeError with
// the Portuguese sentence when it cannot be.
ParentGenes compile_parent(const Model& model, const Genotype& genotype, Sex sex);

// A Z haplotype: the allele of each sex-linked locus, four bits per position.
using Haplotype = std::uint64_t;
inline Allele allele_at(Haplotype h, int position) {
    return static_cast<Allele>((h >> (4 * position)) & 0x0F);
}
inline Haplotype with_allele(Haplotype h, int position, Allele a) {
    return h | static_cast<Haplotype>(a) << (4 * position);
}

struct ZChance {
    Haplotype z1 = 0;
    Haplotype z2 = 0;  // a hen's W: unused
    double p = 1;
};

// One way the cock's mutations may lie on his two Z chromosomes: the choice for
// each position whose phase the breeder did not give, and how breeders would say
// it ("canela e lutino no mesmo Z").
struct Phase {
    std::vector<std::int8_t> choice;  // by Z position: 0 puts the higher allele on Z1
    std::string label;
};

// Every phase the cock may have: one, with an empty label, unless he is split
// for two or more sex-linked loci. The loci being independent, the phase does
// not change his young; breeders are shown it all the same.
std::vector<Phase> phases_of(const Model& model, const ParentGenes& cock);

// The arrangements of the bird's Z chromosomes with their chances: a cock's in
// the given phase, a hen's single Z (the phase is not used).
std::vector<ZChance> z_arrangements(const Model& model, const ParentGenes& bird,
                                    const Phase& phase);

// The Z chromosomes a cock's gametes carry, with their chances, each locus
// passing independently of the others.
std::vector<std::pair<Haplotype, double>> z_gametes(const Model& model, const ZChance& cock);

}  // namespace plumaris::genetics::detail
