#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the check of an import needs to know of the register, read once for the
// whole file (never once per row): the program implements it over the bird
// repository, tests over a list.
namespace plumaris::bird_import {

struct RegisteredBird {
    std::int64_t id = 0;
    std::string ring_number;  // as stored
    std::string sex;          // "M", "F" or "U"
};

class ImportRegister {
  public:
    virtual ~ImportRegister() = default;

    // The birds with a ring of the species the file goes into: a ring of the file
    // that one of them holds, whatever the letter case, is taken; a parent ring
    // of the file may name one of them.
    virtual std::vector<RegisteredBird> species_birds() = 0;
    // The rings of the birds of every other species, as stored: the register
    // keeps each ring once over all species, compared character for character.
    virtual std::vector<std::string> other_species_rings() = 0;
};

}  // namespace plumaris::bird_import
