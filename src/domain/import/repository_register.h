#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/import/import_register.h"

namespace plumaris {
class BirdRepository;
}

namespace plumaris::bird_import {

// The register as the program keeps it: one query for the ringed birds of the
// species the file goes into, one for the rings of the others.
class RepositoryRegister : public ImportRegister {
  public:
    RepositoryRegister(BirdRepository& birds, std::int64_t collection_id)
        : birds_(birds), collection_id_(collection_id) {}

    std::vector<RegisteredBird> species_birds() override;
    std::vector<std::string> other_species_rings() override;

  private:
    BirdRepository& birds_;
    std::int64_t collection_id_;
};

}  // namespace plumaris::bird_import
