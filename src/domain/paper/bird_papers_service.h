#pragma once

#include <cstdint>
#include <string>

#include "domain/collections/current_collection.h"
#include "store/models/bird_papers.h"

namespace plumaris {

class BirdPapersRepository;
class BirdRepository;
class ContactRepository;
class EventBus;

// A bird's legal data, and the CITES/EU annex of the current species. A write
// emits "bird_changed": the bird's record and the movement book read them.
class BirdPapersService {
  public:
    BirdPapersService(BirdPapersRepository& papers, BirdRepository& birds,
                      ContactRepository& contacts, EventBus& bus, CollectionProvider species);

    // Empty papers for a bird that has none yet; "Ave não encontrada." for no bird.
    BirdPapers get_papers(std::int64_t bird_id);
    // Checks every field, then writes them together; a refusal stores nothing:
    // an unknown origin code, a microchip that is not fifteen digits or that
    // another bird carries, a date that is not AAAA-MM-DD, a contact that is gone.
    void save_papers(const BirdPapers& typed);

    std::string species_annex();
    // "A", "B", "C", "D" or empty (not listed).
    void set_species_annex(const std::string& annex);

  private:
    BirdPapers checked(const BirdPapers& typed);

    BirdPapersRepository& papers_;
    BirdRepository& birds_;
    ContactRepository& contacts_;
    EventBus& bus_;
    CollectionProvider species_;
};

}  // namespace plumaris
