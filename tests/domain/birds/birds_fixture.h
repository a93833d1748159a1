/*
 * Lays out birds, pairs, clutches and eggs for tests that work on a real database. Birds and pairs
 * go through the services, while clutches and eggs are inserted with plain SQL. The adding helpers
 * return the id of the new row, which the next step takes: two birds make a pair, the pair gets a
 * clutch, the clutch gets eggs.
 */
#pragma once

#include <SQLiteCpp/Database.h>

#include <string>

#include "domain/birds/bird_service.h"
#include "domain/pairs/pair_service.h"
#include "store/database.h"
#include "store/event_bus.h"
#include "store/repositories/bird_repository.h"
#include "store/repositories/pair_repository.h"
#include "store/repositories/row_mapping.h"
#include "support/message_of.h"
#include "support/records.h"
#include "support/test_support.h"

namespace plumaris::testing {

// A production context with one current species and helpers to lay out a small
// aviary: birds through the service, pairs, and clutch rows written directly.
class BirdsTest : public ContextTest {
  protected:
    BirdsTest() : species_(add_species("Canários")) {}

    BirdService& birds() { return ctx().bird_service(); }
    PairService& pairs() { return ctx().pair_service(); }
    // Repositories of the test's own over the context's database, for the rows
    // the services do not show.
    BirdRepository& bird_repo() { return bird_repo_; }
    PairRepository& pair_repo() { return pair_repo_; }

    std::int64_t add_bird(const std::string& name, const std::string& sex = "U",
                          const std::string& ring = "") {
        return *birds().create_bird(bird_data(name, sex, ring)).id;
    }

    std::int64_t add_pair(std::int64_t male, std::int64_t female,
                          const std::string& start = "2024-01-01", const std::string& cage = "") {
        return *pairs().create_pair(pair_input(male, female, start, cage)).id;
    }

    // Runs SQL straight on the database file (fixture rows, failure triggers).
    void exec(const std::string& sql) { ctx().db().connect()->exec(sql); }

    // The row is tied to species_, whichever species is current at the time of the call.
    std::int64_t add_clutch(std::int64_t pair_id, const std::string& lay_date = "2024-02-01") {
        auto conn = ctx().db().connect();
        SQLite::Statement insert(
            *conn, "INSERT INTO clutches (collection_id, pair_id, lay_date) VALUES (?, ?, ?)");
        insert.bind(1, species_);
        insert.bind(2, pair_id);
        insert.bind(3, lay_date);
        insert.exec();
        // SQLite keeps the last row id per connection, so it has to be asked of the one that ran
        // the insert; that is why conn is held.
        return conn->getLastInsertRowid();
    }

    std::int64_t add_egg(std::int64_t clutch_id, int egg_no, const std::string& ring = "",
                         const std::string& hatch_date = "", const std::string& bird_status = "") {
        auto conn = ctx().db().connect();
        SQLite::Statement insert(*conn,
                                 "INSERT INTO clutch_eggs (clutch_id, egg_no, ring_number, "
                                 "hatch_date, bird_status) VALUES (?, ?, ?, ?, ?)");
        insert.bind(1, clutch_id);
        insert.bind(2, egg_no);
        rows::bind_text_or_null(insert, 3, ring);
        rows::bind_text_or_null(insert, 4, hatch_date);
        rows::bind_text_or_null(insert, 5, bird_status);
        insert.exec();
        return conn->getLastInsertRowid();
    }

    // Looks at the stored rows themselves, so a test can tell a NULL from the empty string that a
    // Pair shows for it.
    std::int64_t count(const std::string& sql) { return query_int(paths_.DB_PATH, sql); }

    // Only for ids that exist, as the result is dereferenced unchecked. To test for absence, call
    // get_by_id on the repository.
    Bird bird(std::int64_t id) { return *bird_repo().get_by_id(id); }
    Pair pair(std::int64_t id) { return *pair_repo().get_by_id(id); }

    // The base class is built before these members, so ctx() can already be used here.
    BirdRepository bird_repo_{ctx().db()};
    PairRepository pair_repo_{ctx().db()};
    std::int64_t species_;
};

}  // namespace plumaris::testing
