/*
 * Stores contacts and counts the bird papers that name them. A contact goes out through
 * bind_fields, which insert and update share, and comes back through read_row, which depends on
 * the column order of SELECT_CONTACT. Empty optional texts become null on the way in and empty
 * strings again on the way out, so callers never meet a null. The methods run inside
 * db_.transaction, and the helpers take its connection or a statement prepared on it.
 */
#include "store/repositories/contact_repository.h"

#include <SQLiteCpp/Statement.h>

#include "store/database.h"
#include "util/clock.h"

namespace plumaris {

namespace {

// read_row takes these columns by position, 0 for id up to 12 for updated_at, so a column added or
// moved here must be changed there as well.
constexpr const char* SELECT_CONTACT =
    "SELECT id, name, nif, is_foreign, address, postal_code, town, phone, email, breeder_number, "
    "notes, created_at, updated_at FROM contacts ";

// The counterpart of bind_text: a null column reads as an empty string.
std::string text_at(SQLite::Statement& query, int column) {
    const SQLite::Column value = query.getColumn(column);
    return value.isNull() ? std::string() : value.getString();
}

Contact read_row(SQLite::Statement& query) {
    Contact contact;
    contact.id = query.getColumn(0).getInt64();
    contact.name = text_at(query, 1);
    contact.nif = text_at(query, 2);
    // A null reads as 0 here, so it counts as not foreign.
    contact.is_foreign = query.getColumn(3).getInt() != 0;
    contact.address = text_at(query, 4);
    contact.postal_code = text_at(query, 5);
    contact.town = text_at(query, 6);
    contact.phone = text_at(query, 7);
    contact.email = text_at(query, 8);
    contact.breeder_number = text_at(query, 9);
    contact.notes = text_at(query, 10);
    contact.created_at = text_at(query, 11);
    contact.updated_at = text_at(query, 12);
    return contact;
}

std::vector<Contact> read_all(SQLite::Statement& query) {
    std::vector<Contact> contacts;
    while (query.executeStep()) {
        contacts.push_back(read_row(query));
    }
    return contacts;
}

// Empty texts are stored as null, as the other records store them.
void bind_text(SQLite::Statement& statement, int index, const std::string& text) {
    if (text.empty()) {
        statement.bind(index);
    } else {
        statement.bind(index, text);
    }
}

// name ... notes and updated_at from position 1.
void bind_fields(SQLite::Statement& statement, const Contact& contact) {
    // The name is bound as it is, so an empty one is stored as an empty string and not as null.
    statement.bind(1, contact.name);
    bind_text(statement, 2, contact.nif);
    statement.bind(3, contact.is_foreign ? 1 : 0);
    bind_text(statement, 4, contact.address);
    bind_text(statement, 5, contact.postal_code);
    bind_text(statement, 6, contact.town);
    bind_text(statement, 7, contact.phone);
    bind_text(statement, 8, contact.email);
    bind_text(statement, 9, contact.breeder_number);
    bind_text(statement, 10, contact.notes);
    // Set on insert and update alike; created_at is in neither statement, so an edit leaves it as
    // it was.
    statement.bind(11, clock::local_iso_timestamp());
}

std::optional<Contact> read_by_id(SQLite::Database& conn, std::int64_t contact_id) {
    SQLite::Statement query(conn, std::string(SELECT_CONTACT) + "WHERE id = ?");
    query.bind(1, contact_id);
    if (!query.executeStep()) {
        return std::nullopt;
    }
    return read_row(query);
}

}  // namespace

std::vector<Contact> ContactRepository::list(const std::string& search) {
    return db_.transaction([&](SQLite::Database& conn) {
        std::string sql = SELECT_CONTACT;
        // The same test guards the bind below: ?1 exists in the SQL only when there is a search,
        // and binding a parameter the statement lacks would throw.
        if (!search.empty()) {
            sql += "WHERE search_like(?1, name, nif, town, phone, email, breeder_number) ";
        }
        // The id settles the order of contacts whose folded names are equal, so the list does not
        // shuffle between calls.
        SQLite::Statement query(conn, sql + "ORDER BY search_fold(name), id");
        if (!search.empty()) {
            // The percent signs let the text match anywhere in a field: "ana" is bound as "%ana%".
            query.bind(1, "%" + search + "%");
        }
        return read_all(query);
    });
}

std::optional<Contact> ContactRepository::get(std::int64_t contact_id) {
    return db_.transaction([&](SQLite::Database& conn) { return read_by_id(conn, contact_id); });
}

Contact ContactRepository::create(const Contact& contact) {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement insert(
            conn,
            "INSERT INTO contacts (name, nif, is_foreign, address, postal_code, town, phone, "
            "email, breeder_number, notes, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        bind_fields(insert, contact);
        insert.exec();
        // Reading the row back gives the caller its new id and the values the database holds.
        return *read_by_id(conn, conn.getLastInsertRowid());
    });
}

bool ContactRepository::update(const Contact& contact) {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement update(
            conn,
            "UPDATE contacts SET name = ?, nif = ?, is_foreign = ?, address = ?, postal_code = ?, "
            "town = ?, phone = ?, email = ?, breeder_number = ?, notes = ?, updated_at = ? "
            "WHERE id = ?");
        bind_fields(update, contact);
        // bind_fields fills positions 1 to 11, so the id is the twelfth. A contact without an id
        // is sent as 0, while the ids SQLite assigns by itself start at 1.
        update.bind(12, contact.id.value_or(0));
        // exec returns the number of rows matched, so saving a contact with unchanged fields still
        // gives true.
        return update.exec() > 0;
    });
}

void ContactRepository::remove(std::int64_t contact_id) {
    db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement remove(conn, "DELETE FROM contacts WHERE id = ?");
        remove.bind(1, contact_id);
        remove.exec();
    });
}

int ContactRepository::times_named(std::int64_t contact_id) {
    return db_.transaction([&](SQLite::Database& conn) {
        // A row that names the contact as both seller and buyer counts once, because the two tests
        // are joined by OR. One bind serves both uses of ?1.
        SQLite::Statement count(conn,
                                "SELECT COUNT(*) FROM bird_papers WHERE seller_contact_id = ?1 "
                                "OR buyer_contact_id = ?1");
        count.bind(1, contact_id);
        count.executeStep();
        return count.getColumn(0).getInt();
    });
}

}  // namespace plumaris
