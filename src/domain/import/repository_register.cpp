/*
 * Answers the import check from the bird repository, bound to one collection; nothing is cached,
 * so each call asks the repository again.
 */
#include "domain/import/repository_register.h"

#include <utility>

#include "store/repositories/bird_repository.h"

namespace plumaris::bird_import {

std::vector<RegisteredBird> RepositoryRegister::species_birds() {
    std::vector<BirdIdentity> ringed = birds_.ringed_birds(collection_id_);
    std::vector<RegisteredBird> birds;
    birds.reserve(ringed.size());
    for (BirdIdentity& bird : ringed) {
        // The values follow the field order of RegisteredBird: id, ring, sex.
        birds.push_back({bird.id, std::move(bird.ring_number), std::move(bird.sex)});
    }
    return birds;
}

std::vector<std::string> RepositoryRegister::other_species_rings() {
    return birds_.rings_of_other_species(collection_id_);
}

}  // namespace plumaris::bird_import
