#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "domain/genetics/catalogue.h"
#include "domain/genetics/genotype.h"

// The catalogue compiled for calculating: loci with numbered alleles, and what
// each pair of alleles looks like. Internal to the library.
namespace plumaris::genetics::detail {

// An allele of one locus: 0 is the wild one, the mutations follow in catalogue
// order. NONE stands for the missing second allele of a hen's sex-linked locus.
using Allele = std::uint8_t;
inline constexpr Allele WILD = 0;
inline constexpr Allele NONE = 15;
inline constexpr std::size_t MAX_ALLELES = 14;  // mutations on one locus
inline constexpr std::size_t MAX_Z_LOCI = 16;   // a Z haplotype is 16 alleles of 4 bits

// Two alleles of a locus as one byte, the lower first: a hemizygous hen's locus is
// (allele, NONE).
using PairCode = std::uint8_t;
inline PairCode pair_code(Allele a, Allele b) {
    return a < b ? static_cast<PairCode>(a << 4 | b) : static_cast<PairCode>(b << 4 | a);
}
inline Allele low_of(PairCode code) {
    return static_cast<Allele>(code >> 4);
}
inline Allele high_of(PairCode code) {
    return static_cast<Allele>(code & 0x0F);
}

// A mutation the bird shows, with its factor (single for a recessive one).
struct Shown {
    int mutation = -1;
    Factor factor = Factor::single;
    bool operator==(const Shown&) const = default;
};

// What a pair of alleles of a locus gives: at most two mutations shown (two only
// for codominant alleles), at most one carried hidden.
struct LocusLook {
    std::array<Shown, 2> shown{};
    int shown_count = 0;
    int hidden = -1;  // a mutation's index
    bool lethal = false;
};

struct Locus {
    std::string name;
    bool sex_linked = false;
    std::vector<int> mutation;           // by allele; -1 for the wild one
    std::vector<int> rank;               // by allele; lower is more dominant, equal codominant
    std::array<LocusLook, 256> looks{};  // by pair code
};

class Model {
  public:
    // Checks the catalogue first (CatalogueError).
    explicit Model(Catalogue catalogue);

    const Catalogue& catalogue() const { return catalogue_; }
    const std::vector<Locus>& loci() const { return loci_; }
    const Locus& locus(int index) const { return loci_[static_cast<std::size_t>(index)]; }
    // The locus and allele of a mutation.
    std::pair<int, Allele> where(int mutation) const {
        return where_[static_cast<std::size_t>(mutation)];
    }
    const LocusLook& look(int locus, PairCode code) const {
        return loci_[static_cast<std::size_t>(locus)].looks[code];
    }
    // The sex-linked loci in haplotype order, and each locus's position (or -1).
    const std::vector<int>& z_loci() const { return z_loci_; }
    int z_position(int locus) const { return z_position_[static_cast<std::size_t>(locus)]; }
    // A mutation's index from any of its names; GenotypeError when unknown.
    int mutation_index(std::string_view name) const;
    const Mutation& mutation(int index) const {
        return catalogue_.mutations[static_cast<std::size_t>(index)];
    }
    // The two mutations of each compound, by compound index.
    const std::vector<std::pair<int, int>>& compound_members() const { return compounds_; }
    // Each combination's index with its members, the largest combinations first (so
    // "lacewing" is not taken apart for a smaller one), then in catalogue order.
    const std::vector<std::pair<int, std::vector<int>>>& combinations_by_size() const {
        return combinations_;
    }

  private:
    void build_loci();
    void build_looks(Locus& locus) const;
    void build_z_loci();
    void build_names();

    Catalogue catalogue_;
    std::vector<Locus> loci_;
    std::vector<std::pair<int, Allele>> where_;
    std::vector<int> z_loci_;
    std::vector<int> z_position_;
    std::vector<std::pair<int, int>> compounds_;
    std::vector<std::pair<int, std::vector<int>>> combinations_;
};

}  // namespace plumaris::genetics::detail
