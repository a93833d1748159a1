#pragma once

#include <optional>
#include <string>
#include <vector>

#include "domain/genetics/catalogue.h"
#include "domain/genetics/genotype.h"
#include "store/models/genotype_rows.h"

// A genotype as the register stores it and as the calculator takes it, and the
// breeder's own mutations as rows and as catalogue entries.
namespace plumaris::genotypes {

StoredGenotype to_stored(std::int64_t bird_id, const genetics::Genotype& genotype);
// A stored value the program did not write (a status or factor unknown) is
// refused with a Portuguese sentence (genetics::GenotypeError).
genetics::Genotype from_stored(const StoredGenotype& stored);

// Adds the rows to the catalogue in their order; a row the catalogue refuses
// (a shipped mutation of the same name added since) is left out.
void add_breeder_mutations(genetics::Catalogue& catalogue,
                           const std::vector<BreederMutationRow>& rows);

// The catalogue of a bird's species text: the scientific name, whatever the
// letter case, or it followed by a form or subspecies ("Serinus canaria
// domestica"). None for a species without a catalogue.
std::optional<std::size_t> catalogue_index(const std::vector<genetics::Catalogue>& catalogues,
                                           const std::string& species);

// "pearl, opalino" as the list of names, blanks trimmed and empty ones left out.
std::vector<std::string> split_names(const std::string& text);

}  // namespace plumaris::genotypes
