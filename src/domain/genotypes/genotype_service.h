#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "domain/birds/bird_data.h"
#include "domain/genetics/calculator.h"
#include "domain/genetics/catalogue.h"
#include "domain/genetics/genotype.h"
#include "store/models/bird.h"

namespace plumaris {

class BirdService;
class EventBus;
class GenotypeRepository;

// A bird's colour genes as the register knows them.
struct BirdGenotype {
    // The catalogue of the bird's species; absent for a species without one.
    std::optional<genetics::Catalogue> catalogue;
    // What the breeder set; absent when nobody did.
    std::optional<genetics::Genotype> own;
    // Without one of its own, what a young may have from its parents' genes:
    // "50% portador de pérola"; empty when they are not both known.
    std::string from_parents;
    // The line of the bird's record: its own genotype as breeders write it
    // ("canela / portador de lutino"), else what it may have from its parents
    // ("Pelos pais: 50% portador de pérola"); empty when nothing is known.
    std::string text;
    // As the calculator takes the bird: its own genotype, else what it may
    // carry from its parents (a chance it shows a mutation is left out); absent
    // when nothing is known.
    std::optional<genetics::Genotype> for_cross;
};

// A bird the calculator may take as a parent.
struct CrossCandidate {
    std::int64_t bird_id = 0;
    std::string label;    // "Kiwi (PT-1)"
    std::string sex;      // "M", "F" or "U"
    std::string species;  // as the bird holds it
    // As BirdGenotype::for_cross and BirdGenotype::text: its own, else what its
    // parents' give it.
    std::optional<genetics::Genotype> genotype;
    std::string genotype_text;
};

// The colour genetics of the register: the shipped catalogues with the
// breeder's own mutations, each bird's genotype (set by the breeder, or read
// from its parents' for a young nobody set yet), and a bird saved with its
// genotype in one unit of work.
class GenotypeService {
  public:
    GenotypeService(GenotypeRepository& repository, BirdService& birds, EventBus& bus,
                    std::filesystem::path catalogue_folder);

    // Every catalogue, each with the breeder's mutations, read now.
    std::vector<genetics::Catalogue> catalogues();
    // The catalogue of a species text (see catalogue_index); none without one.
    std::optional<genetics::Catalogue> catalogue_for(const std::string& species);

    // Adds the breeder's mutation to the catalogue of the species (the
    // catalogue's scientific name). Refused with the catalogue's sentence (a name
    // in use, a locus it cannot join...) as a ValidationError.
    void add_mutation(const std::string& species, const std::string& name,
                      const std::string& other_names, const std::string& locus,
                      genetics::Mode mode);

    BirdGenotype genotype_of(std::int64_t bird_id);
    // The birds of the current species as the calculator lists them, with their
    // genotypes (a young nobody set read from its parents'): a bounded number of
    // queries whatever their number.
    std::vector<CrossCandidate> cross_candidates();

    // As BirdService::create_bird / update_bird, with the genotype the breeder
    // set when given (none: the stored one stays), checked against the bird's
    // species and sex first; one unit of work.
    Bird create_bird(const BirdData& data, const std::optional<genetics::Genotype>& genotype);
    Bird update_bird(std::int64_t bird_id, const BirdData& data,
                     const std::optional<genetics::Genotype>& genotype,
                     std::vector<std::int64_t>* ended_pairs = nullptr);

    // Sets the genotype of a stored bird, checked against its species and sex.
    void set_genotype(std::int64_t bird_id, const genetics::Genotype& genotype);

  private:
    void check(const BirdData& data, const std::optional<genetics::Genotype>& genotype);
    void store(std::int64_t bird_id, const std::optional<genetics::Genotype>& genotype);
    std::optional<genetics::Genotype> own_genotype(std::int64_t bird_id);

    GenotypeRepository& repository_;
    BirdService& birds_;
    EventBus& bus_;
    std::filesystem::path folder_;
};

}  // namespace plumaris
