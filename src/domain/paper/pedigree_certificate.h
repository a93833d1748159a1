#pragma once

#include <string>

#include "domain/paper/paper_page.h"
#include "domain/pedigree/pedigree_service.h"

namespace plumaris::paper {

// The roles of the fourteen ancestors, by slot of FourGenerations ("Pai", "Mãe",
// "Avô paterno", …, "Bisavó").
std::string ancestor_role(std::size_t slot);

// A bird's pedigree certificate on one A4 page: the breeder's name and numbers at
// the top, the bird's ring, species, mutation, sex, birth date and inbreeding
// coefficient, then its 2 + 4 + 8 ancestors in three columns joined by lines,
// each with its ring and mutation, "Desconhecido" where none is recorded.
Document layout_pedigree_certificate(const FourGenerations& pedigree, const BreederInfo& breeder,
                                     const std::string& issued_on);

}  // namespace plumaris::paper
