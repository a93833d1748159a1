/*
 * Runs the contact service against a test database and checks what it stores, finds, announces and
 * refuses. The tests write contacts through the service, then read them back through it or count
 * the table's rows directly. An event recorder shows whether a change was announced. Birds that
 * name a contact are written with plain SQL, so these tests need neither the bird service nor its
 * rules.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <string>
#include <vector>

#include "domain/contacts/contact_service.h"
#include "store/database.h"
#include "support/message_of.h"
#include "support/test_support.h"

namespace plumaris::testing {
namespace {

class ContactServiceTest : public ContextTest {
  protected:
    ContactService& contacts() { return ctx().contact_service(); }

    // Returns the contact as the service gave it back, so callers can use its id. Town and NIF
    // default to empty, which the service accepts.
    Contact add(const std::string& name, const std::string& town = {},
                const std::string& nif = {}) {
        Contact contact;
        contact.name = name;
        contact.town = town;
        contact.nif = nif;
        return contacts().create_contact(contact);
    }
    std::vector<std::string> names(const std::string& search) {
        std::vector<std::string> found;
        for (const Contact& contact : contacts().list_contacts(search)) {
            found.push_back(contact.name);
        }
        return found;
    }
    // Makes one new bird whose papers point at the contact. The species is created on the first
    // call and kept in species_, so a test can call this repeatedly.
    void name_on_bird(const char* column, std::int64_t contact_id) {
        if (species_ == 0) {
            species_ = add_species("Canários");
        }
        ctx().db().transaction([&](SQLite::Database& conn) {
            SQLite::Statement bird(conn,
                                   "INSERT INTO birds (collection_id, name) VALUES (?, 'Ave')");
            bird.bind(1, species_);
            bird.exec();
            // A column name cannot be a bound parameter, so it is joined into the SQL; callers
            // pass literals. The bird must be inserted first, because its row id is read here for
            // the papers.
            SQLite::Statement papers(conn, std::string("INSERT INTO bird_papers (bird_id, ") +
                                               column + ") VALUES (?, ?)");
            papers.bind(1, conn.getLastInsertRowid());
            papers.bind(2, contact_id);
            papers.exec();
        });
    }
    std::int64_t species_ = 0;

    // Counts rows in the table itself, so a refused create cannot hide behind what the service
    // chooses to list.
    std::int64_t stored_contacts() {
        return query_int(ctx().db().path(), "SELECT COUNT(*) FROM contacts");
    }
};

TEST_F(ContactServiceTest, ContactsAreListedByNameAndFoundByAnyOfTheirNumbersOrTown) {
    add("Zé Pereira", "Braga", "123456789");
    add("Ana Sousa", "Évora");
    add("joão Silva", "Porto");

    // Plain byte order would put the lower-case "joão" after "Zé"; the list has to ignore case
    // when it sorts.
    EXPECT_EQ(names(""), (std::vector<std::string>{"Ana Sousa", "joão Silva", "Zé Pereira"}));
    // Folded as every search folds: no case, no accents.
    EXPECT_EQ(names("JOAO"), (std::vector<std::string>{"joão Silva"}));
    EXPECT_EQ(names("evora"), (std::vector<std::string>{"Ana Sousa"}));
    // The blanks around the search are dropped, and 456 matches in the middle of 123456789.
    EXPECT_EQ(names(" 456 "), (std::vector<std::string>{"Zé Pereira"}));
    EXPECT_TRUE(names("Lisboa").empty());
}

TEST_F(ContactServiceTest, AContactIsStoredChangedAndRemovedWithAnEventEachTime) {
    EventRecorder events(ctx().event_bus(), {events::CONTACT_CHANGED});
    Contact typed;
    typed.name = "Rui Costa";
    typed.nif = "123 456 789";
    typed.postal_code = "4700-123";
    typed.breeder_number = "STAM 12345";
    const Contact created = contacts().create_contact(typed);
    // Typed as "123 456 789", the NIF is stored without its spaces.
    EXPECT_EQ(contacts().get_contact(*created.id).nif, "123456789");

    Contact changed = created;
    changed.town = "Braga";
    changed.is_foreign = true;
    // Five digits without a hyphen pass only because is_foreign is set; the next test has "8000"
    // refused for a contact that is not foreign.
    changed.postal_code = "10115";
    EXPECT_EQ(contacts().update_contact(*created.id, changed).postal_code, "10115");
    EXPECT_TRUE(contacts().get_contact(*created.id).is_foreign);

    contacts().delete_contact(*created.id);
    EXPECT_EQ(stored_contacts(), 0);
    // One event each for the create, the update and the delete. The reads in between add none.
    EXPECT_EQ(events.names().size(), 3u);
    EXPECT_EQ(message_of<NotFoundError>([&] { contacts().get_contact(*created.id); }),
              "Contacto não encontrado.");
}

TEST_F(ContactServiceTest, BadInputStoresNothingAndChangesNothing) {
    EventRecorder events(ctx().event_bus(), {events::CONTACT_CHANGED});
    Contact bad;
    bad.name = "Rui";
    // The last digit of a NIF is a check digit. For 12345678 the weighted sum is 156, which leaves
    // 2 modulo 11, so the digit must be 11 - 2 = 9 and the 0 here is wrong.
    bad.nif = "123456780";
    EXPECT_EQ(message_of([&] { contacts().create_contact(bad); }), "NIF inválido.");
    EXPECT_EQ(stored_contacts(), 0);

    const Contact kept = add("Ana", "Évora");
    // Drops the event from adding Ana, so the empty list below speaks for the refused update
    // alone.
    events.clear();
    Contact changed = kept;
    changed.town = "Faro";
    changed.postal_code = "8000";
    EXPECT_EQ(message_of([&] { contacts().update_contact(*kept.id, changed); }),
              "Código postal inválido: usa o formato NNNN-NNN.");
    // The town was valid, yet it is not kept either: one bad field refuses the whole update.
    EXPECT_EQ(contacts().get_contact(*kept.id).town, "Évora");
    EXPECT_TRUE(events.names().empty());
    EXPECT_EQ(message_of<NotFoundError>([&] { contacts().update_contact(999, kept); }),
              "Contacto não encontrado.");
}

TEST_F(ContactServiceTest, AContactABirdNamesAsSellerOrBuyerCannotBeRemoved) {
    // Each pass makes its own contact and its own bird, so the message counts 1 both times, and
    // each of the two columns is shown to block the removal by itself.
    for (const char* column : {"seller_contact_id", "buyer_contact_id"}) {
        const Contact contact = add(std::string("Contacto de ") + column);
        name_on_bird(column, *contact.id);
        EXPECT_EQ(message_of([&] { contacts().delete_contact(*contact.id); }),
                  "O contacto \"Contacto de " + std::string(column) +
                      "\" não pode ser removido: está indicado em 1 ave ou declaração.")
            << column;
        EXPECT_NO_THROW(contacts().get_contact(*contact.id)) << column;
    }
}

}  // namespace
}  // namespace plumaris::testing
