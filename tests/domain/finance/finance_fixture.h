#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <string>

#include "domain/collections/collection_service.h"
#include "domain/finance/expense_service.h"
#include "domain/finance/revenue_service.h"
#include "store/database.h"
#include "store/models/bird.h"
#include "store/repositories/expense_repository.h"
#include "store/repositories/revenue_repository.h"
#include "support/records.h"
#include "support/test_support.h"

namespace plumaris::testing {

// A production context with one current species, and birds written straight
// into the table (the finance code only reads them).
class FinanceTest : public ContextTest {
  protected:
    FinanceTest() : species_(add_species("Canários")) {}

    ExpenseService& expenses() { return ctx().expense_service(); }
    RevenueService& revenues() { return ctx().revenue_service(); }
    // Repositories of the test's own over the context's database.
    ExpenseRepository& expense_repo() { return expense_repo_; }
    RevenueRepository& revenue_repo() { return revenue_repo_; }

    // Stores the bird (in the current species unless it names another) and
    // returns it with its id, as the bird service hands it over.
    Bird stored(Bird bird) {
        if (!bird.collection_id) {
            bird.collection_id = species_;
        }
        auto conn = ctx().db().connect();
        SQLite::Statement insert(*conn,
                                 "INSERT INTO birds (collection_id, name, ring_number, status) "
                                 "VALUES (?, ?, ?, ?)");
        insert.bind(1, *bird.collection_id);
        insert.bind(2, bird.name);
        if (bird.ring_number.empty()) {
            insert.bind(3);
        } else {
            insert.bind(3, bird.ring_number);
        }
        insert.bind(4, bird.status);
        insert.exec();
        bird.id = conn->getLastInsertRowid();
        return bird;
    }

    std::int64_t count(const std::string& table_sql) {
        return query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM " + table_sql);
    }

    ExpenseRepository expense_repo_{ctx().db()};
    RevenueRepository revenue_repo_{ctx().db()};
    std::int64_t species_;
};

}  // namespace plumaris::testing
