#pragma once

#include <memory>
#include <string>
#include <vector>

#include "domain/genetics/catalogue.h"
#include "domain/genetics/genotype.h"

// The colour genetics of one species: the young a cock and a hen can give, what
// a young of known parents may carry, and a bird's genotype written as breeders
// write it. Built once from the species' catalogue (shipped or with the breeder's
// own mutations) and used for as many birds as needed.
//
// Loci are taken as inherited independently of one another, the sex-linked ones
// too: the usual reckoning of breeders, which leaves out how often two loci of
// the Z chromosome pass together. Sons and daughters are equally likely.
namespace plumaris::genetics {

namespace detail {
class Model;
}

// The chance of carrying a mutation hidden.
struct CarrierChance {
    std::string mutation;
    double probability = 0;
};

// Young of one genotype class.
struct Outcome {
    double probability = 0;            // among the viable young of its sex
    std::string text;                  // "canela / portador de lutino"
    std::string short_text;            // "canela/lutino"
    std::vector<std::string> carried;  // the mutations it carries hidden
};

// Young that look alike, and what they may carry.
struct LookGroup {
    double probability = 0;
    std::string look;                // "canela", "normal"
    std::vector<std::string> shown;  // what they show, as named ("isabel", "spangle factor duplo")
    std::string text;        // "normal / portador de azul / possível portador de opalino (50%)"
    std::string short_text;  // "normal/azul//opalino"
    std::vector<CarrierChance> carriers;  // given this look; certain ones have 1
    std::vector<Outcome> outcomes;        // most likely first
};

struct YoungOfSex {
    std::vector<LookGroup> groups;  // most likely first, then by text
    // The share of embryos that die of a lethal double factor; the groups' chances
    // are among the others.
    double lethal = 0;
};

struct CrossResult {
    // How the mutations of a cock split for two or more sex-linked loci may lie on
    // his two Z chromosomes ("canela e lutino no mesmo Z", "canela num Z, lutino no
    // outro"): every phase where the breeder did not give it, else the one he gave;
    // empty for any other cock. With the loci independent, the young are the same
    // in every phase.
    std::vector<std::string> phases;
    YoungOfSex sons;
    YoungOfSex daughters;
};

// A young's chances for one mutation.
struct MutationChance {
    std::string mutation;
    double visual = 0;         // shows it (with one or two factors)
    double single_factor = 0;  // a dominant's share of `visual`
    double double_factor = 0;
    double carrier = 0;              // carries it hidden
    std::vector<std::string> texts;  // "25% azul", "50% portador de azul"
};

struct YoungOutlook {
    std::vector<MutationChance> chances;  // in catalogue order, only the mutations it may have
    std::string text;                     // the chances' texts joined: "50% portador de pérola"
    YoungOfSex young;                     // every look it may have
};

struct SeenYoung {
    // What the breeder saw, with what the young then carries or may carry.
    Genotype genotype;
    // False when the parents' genotypes cannot give that look; the genotype is then
    // only what was seen.
    bool fits_parents = true;
};

struct GenotypeText {
    std::string text;        // "canela / portador de lutino / possível portador de pérola (50%)"
    std::string short_text;  // "canela/lutino//pérola"
};

class Calculator {
  public:
    // Refuses an inconsistent catalogue (CatalogueError).
    explicit Calculator(Catalogue catalogue);
    ~Calculator();
    Calculator(Calculator&&) noexcept;
    Calculator& operator=(Calculator&&) noexcept;

    const Catalogue& catalogue() const;

    // Refuses a genotype a bird of this sex cannot have (GenotypeError): a hen
    // carrying a sex-linked mutation (HEN_CANNOT_CARRY_SEX_LINKED), a carrier of a
    // dominant, more alleles than a locus holds, an unknown mutation...
    void check(const Genotype& genotype, Sex sex) const;

    // The young of a cock and a hen, by sex, with the cock's possible phases.
    CrossResult cross(const Genotype& cock, const Genotype& hen) const;

    // What a young of this pair and sex (or of unknown sex) may show and carry,
    // before its colour is seen.
    YoungOutlook young(const Genotype& cock, const Genotype& hen, Sex sex) const;

    // Once the breeder has seen the young's colour (the visual states of `seen`):
    // what it then carries or may carry given its parents; for example a normal
    // young of two carriers of blue may carry it with 2/3. States of `seen` other
    // than visual are kept as given.
    SeenYoung young_seen(const Genotype& cock, const Genotype& hen, Sex sex,
                         const Genotype& seen) const;

    // The genotype as breeders write it; checked first.
    GenotypeText describe(const Genotype& genotype, Sex sex) const;

    // One line for the calculator's window on how loci are taken.
    std::string independence_note() const;

  private:
    std::unique_ptr<detail::Model> model_;
};

}  // namespace plumaris::genetics
