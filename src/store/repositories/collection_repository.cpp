/*
 * Reads and writes the collections table and deletes a species together with the rows that hang
 * from it. The methods run their SQL inside db_.transaction, on the connection it hands them.
 * Lookups by id go through read_by_id, which opens no transaction itself, so create and rename can
 * use it to return the row as the database holds it after their write. A row that is not found
 * comes back as an empty optional.
 */
#include "store/repositories/collection_repository.h"

#include "store/database.h"
#include "store/repositories/row_mapping.h"

namespace plumaris {

namespace {

// The trailing space lets a WHERE or ORDER BY clause be appended directly.
constexpr const char* SELECT_COLLECTION = "SELECT id, name, created_at FROM collections ";

std::optional<Collection> read_by_id(SQLite::Database& conn, std::int64_t collection_id) {
    SQLite::Statement query(conn, std::string(SELECT_COLLECTION) + "WHERE id = ?");
    query.bind(1, collection_id);
    return rows::read_one(query, rows::collection_fields());
}

void exec_with_id(SQLite::Database& conn, const char* sql, std::int64_t id) {
    SQLite::Statement statement(conn, sql);
    statement.bind(1, id);
    statement.exec();
}

}  // namespace

std::vector<Collection> CollectionRepository::list_all() {
    return db_.transaction([](SQLite::Database& conn) {
        SQLite::Statement query(conn, std::string(SELECT_COLLECTION) + "ORDER BY id ASC");
        return rows::read_all(query, rows::collection_fields());
    });
}

std::optional<Collection> CollectionRepository::get_by_id(std::int64_t collection_id) {
    return db_.transaction([&](SQLite::Database& conn) { return read_by_id(conn, collection_id); });
}

std::optional<Collection> CollectionRepository::get_by_name(const std::string& name) {
    return db_.transaction([&](SQLite::Database& conn) {
        // SQLite's built-in lower() folds ASCII letters only, so "Canarios" finds "CANARIOS" but
        // "É" and "é" stay different. When several names match, the lowest id wins.
        SQLite::Statement query(conn, std::string(SELECT_COLLECTION) +
                                          "WHERE lower(name) = lower(?) ORDER BY id LIMIT 1");
        query.bind(1, name);
        return rows::read_one(query, rows::collection_fields());
    });
}

Collection CollectionRepository::create(const std::string& name) {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement insert(conn, "INSERT INTO collections (name) VALUES (?)");
        insert.bind(1, name);
        insert.exec();
        // The id has to be read before any other insert on this connection replaces it.
        return *read_by_id(conn, conn.getLastInsertRowid());
    });
}

std::optional<Collection> CollectionRepository::rename(std::int64_t collection_id,
                                                       const std::string& new_name) {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement update(conn, "UPDATE collections SET name = ? WHERE id = ?");
        update.bind(1, new_name);
        update.bind(2, collection_id);
        update.exec();
        // An unknown id updates no row, and this read then gives an empty result.
        return read_by_id(conn, collection_id);
    });
}

void CollectionRepository::remove(std::int64_t collection_id) {
    // Children before parents, following the foreign keys.
    db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement count(conn, "SELECT COUNT(*) FROM birds WHERE collection_id = ?");
        count.bind(1, collection_id);
        count.executeStep();
        const bool has_birds = count.getColumn(0).getInt64() > 0;

        exec_with_id(conn, "DELETE FROM expenses WHERE collection_id = ?", collection_id);
        exec_with_id(conn, "DELETE FROM revenues WHERE collection_id = ?", collection_id);
        exec_with_id(conn, "DELETE FROM clutches WHERE collection_id = ?", collection_id);
        exec_with_id(conn, "DELETE FROM pairs WHERE collection_id = ?", collection_id);
        // Parent links are found through the birds table, so they must go before the birds do. A
        // bird of another species whose father or mother is in this one loses its link row too.
        // Without birds the three subqueries would be empty, so the statement is skipped.
        if (has_birds) {
            exec_with_id(conn,
                         "DELETE FROM bird_parents WHERE bird_id IN (SELECT id FROM birds WHERE "
                         "collection_id = ?1) OR father_bird_id IN (SELECT id FROM birds WHERE "
                         "collection_id = ?1) OR mother_bird_id IN (SELECT id FROM birds WHERE "
                         "collection_id = ?1)",
                         collection_id);
        }
        exec_with_id(conn, "DELETE FROM birds WHERE collection_id = ?", collection_id);
        exec_with_id(conn, "DELETE FROM collections WHERE id = ?", collection_id);
    });
}

}  // namespace plumaris
