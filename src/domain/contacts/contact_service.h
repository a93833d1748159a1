#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/models/contact.h"

namespace plumaris {

class ContactRepository;
class EventBus;

// The breeder's contacts (buyers, sellers, other breeders), across species.
// Every write emits "contact_changed".
class ContactService {
  public:
    ContactService(ContactRepository& contacts, EventBus& bus);

    std::vector<Contact> list_contacts(const std::string& search = {});
    // "Contacto não encontrado." when there is none.
    Contact get_contact(std::int64_t contact_id);
    // The contact's rules (contacts::checked_contact) before anything is stored.
    Contact create_contact(const Contact& typed);
    Contact update_contact(std::int64_t contact_id, const Contact& typed);
    // Refused while a bird or a declaration names the contact: their papers
    // would lose the buyer or the seller they were made for.
    void delete_contact(std::int64_t contact_id);

  private:
    ContactRepository& contacts_;
    EventBus& bus_;
};

}  // namespace plumaris
