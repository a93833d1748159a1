/*
 * Inserts one bird or one pair per call, each in its own transaction, and returns the new row's
 * id, which is how the birds' ids reach a later call to pair.
 */
#include "sql_aviary.h"

#include "store/repositories/row_mapping.h"

namespace plumaris::testing {

std::int64_t SqlAviary::bird(std::int64_t collection_id, const std::string& name,
                             const std::string& ring, const std::string& sex) {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement insert(
            conn, "INSERT INTO birds (collection_id, name, ring_number, sex) VALUES (?, ?, ?, ?)");
        insert.bind(1, collection_id);
        insert.bind(2, name);
        rows::bind_text_or_null(insert, 3, ring);
        insert.bind(4, sex);
        insert.exec();
        // SQLite keeps the last row id per connection, so it is read on the connection that ran
        // the insert, before any other insert.
        return conn.getLastInsertRowid();
    });
}

std::int64_t SqlAviary::pair(std::int64_t collection_id, std::int64_t male_id,
                             std::int64_t female_id) {
    return db_.transaction([&](SQLite::Database& conn) {
        // Neither the sex nor the collection of the two birds is compared here.
        SQLite::Statement insert(
            conn,
            "INSERT INTO pairs (collection_id, male_bird_id, female_bird_id) VALUES (?, ?, ?)");
        insert.bind(1, collection_id);
        insert.bind(2, male_id);
        insert.bind(3, female_id);
        insert.exec();
        return conn.getLastInsertRowid();
    });
}

}  // namespace plumaris::testing
