/*
 * Stands between callers and the contact repository: creating and updating run the contact rules
 * first, and deleting first asks whether the contact is named elsewhere. Each write emits the
 * contact's id after the repository call, so a refusal on the way sends no event.
 */
#include "domain/contacts/contact_service.h"

#include "domain/contacts/contact_rules.h"
#include "store/event_bus.h"
#include "store/events.h"
#include "store/repositories/contact_repository.h"
#include "util/errors.h"
#include "util/validation.h"

namespace plumaris {

namespace {

constexpr const char* NOT_FOUND = "Contacto não encontrado.";

}  // namespace

ContactService::ContactService(ContactRepository& contacts, EventBus& bus)
    : contacts_(contacts), bus_(bus) {}

std::vector<Contact> ContactService::list_contacts(const std::string& search) {
    return contacts_.list(validation::clean_text(search));
}

Contact ContactService::get_contact(std::int64_t contact_id) {
    auto contact = contacts_.get(contact_id);
    if (!contact) {
        throw NotFoundError(NOT_FOUND);
    }
    return *contact;
}

Contact ContactService::create_contact(const Contact& typed) {
    Contact contact = contacts::checked_contact(typed);
    // An id that came with the typed contact is dropped; the one emitted below is read from what
    // the repository returns.
    contact.id.reset();
    Contact created = contacts_.create(contact);
    bus_.emit(events::CONTACT_CHANGED, *created.id);
    return created;
}

Contact ContactService::update_contact(std::int64_t contact_id, const Contact& typed) {
    Contact contact = contacts::checked_contact(typed);
    // The argument decides which row is written, whatever id the typed contact carries.
    contact.id = contact_id;
    if (!contacts_.update(contact)) {
        throw NotFoundError(NOT_FOUND);
    }
    bus_.emit(events::CONTACT_CHANGED, contact_id);
    return get_contact(contact_id);
}

void ContactService::delete_contact(std::int64_t contact_id) {
    // Throws for an unknown id before the count is asked, and supplies the name for the refusal.
    const Contact contact = get_contact(contact_id);
    if (const int named = contacts_.times_named(contact_id); named > 0) {
        throw ValidationError(
            "O contacto \"" + contact.name + "\" não pode ser removido: está indicado em " +
            std::to_string(named) + (named == 1 ? " ave ou declaração." : " aves ou declarações."));
    }
    contacts_.remove(contact_id);
    bus_.emit(events::CONTACT_CHANGED, contact_id);
}

}  // namespace plumaris
