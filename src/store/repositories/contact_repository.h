#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/models/contact.h"

namespace plumaris {

class DatabaseManager;

// The `contacts` table, and what in the register names a contact.
class ContactRepository {
  public:
    explicit ContactRepository(DatabaseManager& db) : db_(db) {}

    // By name (folded as the searches fold), then id. A non-empty search keeps
    // the contacts whose name, NIF, town, telephone, e-mail or breeder number
    // holds it.
    std::vector<Contact> list(const std::string& search = {});
    std::optional<Contact> get(std::int64_t contact_id);
    Contact create(const Contact& contact);
    // False when there is no such contact.
    bool update(const Contact& contact);
    void remove(std::int64_t contact_id);
    // How many birds and declarations name the contact.
    int times_named(std::int64_t contact_id);

  private:
    DatabaseManager& db_;
};

}  // namespace plumaris
