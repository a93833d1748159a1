/*
 * Checks that nested units of work act as one transaction whose inner levels can be undone
 * separately, and that events emitted inside wait for the outermost commit. Rows are counted over
 * a separate connection, so a count shows only what is committed. The tests never hand the bus to
 * the database manager or the reverse, yet emissions are held back while a unit is open.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>

#include "store/database.h"
#include "store/event_bus.h"
#include "store/unit_of_work.h"
#include "support/test_support.h"
#include "util/errors.h"

namespace plumaris {
namespace {

using testing::query_int;

class UnitOfWorkTest : public testing::ProgramDirTest {
  protected:
    // The base fixture has already created the program directory by the time db_ opens its file
    // there, and removes it only after db_ is destroyed.
    UnitOfWorkTest() : db_(paths_.DB_PATH) { db_.initialize(); }

    // Inside a unit of work the insert joins it and waits for its end; outside one it commits by
    // itself. A name already present raises IntegrityError.
    void add_collection(const std::string& name) {
        db_.transaction([&](SQLite::Database& conn) {
            SQLite::Statement insert(conn, "INSERT INTO collections (name) VALUES (?)");
            insert.bind(1, name);
            insert.exec();
        });
    }
    // Opens its own read-only connection instead of asking db_, which would also see its own
    // uncommitted rows.
    std::int64_t collections() {
        return query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM collections");
    }

    DatabaseManager db_;
    EventBus bus_;
};

TEST_F(UnitOfWorkTest, NestedWritesCommitOnlyAtTheOutermostEnd) {
    db_.unit_of_work([&] {
        add_collection("A");
        db_.unit_of_work([&] { add_collection("B"); });
        EXPECT_EQ(collections(), 0);  // nothing visible to other connections yet
    });
    EXPECT_EQ(collections(), 2);
}

// Nothing catches the error between the two levels, so the failed second "B" takes the first "B"
// and the outer "A" with it.
TEST_F(UnitOfWorkTest, ErrorAnywhereRollsEverythingBack) {
    EXPECT_THROW(db_.unit_of_work([&] {
        add_collection("A");
        db_.unit_of_work([&] {
            add_collection("B");
            add_collection("B");  // UNIQUE violation
        });
    }),
                 IntegrityError);
    EXPECT_EQ(collections(), 0);
    EXPECT_FALSE(db_.in_transaction());
    add_collection("C");  // the manager is usable again
    EXPECT_EQ(collections(), 1);
}

// The catch sits between the levels: the inner one ends by exception and loses "B", while the
// outer one ends normally and commits "A", leaving 1 row.
TEST_F(UnitOfWorkTest, HandledInnerFailureUndoesOnlyTheInnerWrites) {
    db_.unit_of_work([&] {
        add_collection("A");
        try {
            db_.unit_of_work([&] {
                add_collection("B");
                throw ValidationError("recusado");
            });
        } catch (const ValidationError&) {
        }
    });
    EXPECT_EQ(collections(), 1);
}

TEST_F(UnitOfWorkTest, EventsWaitForTheCommitAndKeepTheirOrder) {
    std::vector<std::string> seen;
    std::vector<std::int64_t> rows_seen;
    for (const char* name : {events::PAIR_CHANGED, events::EXPENSE_CHANGED, events::BIRD_CHANGED}) {
        // The name is captured by value because the loop variable changes with each pass, while
        // the handlers run long after the loop.
        bus_.subscribe(name, [&, name](const EventPayload&) {
            seen.push_back(name);
            rows_seen.push_back(collections());  // subscribers read committed data
        });
    }
    db_.unit_of_work([&] {
        add_collection("A");
        bus_.emit(events::PAIR_CHANGED);
        // The end of the inner unit delivers nothing; its event keeps its place between the two
        // outer ones.
        db_.unit_of_work([&] { bus_.emit(events::EXPENSE_CHANGED); });
        bus_.emit(events::BIRD_CHANGED);
        EXPECT_TRUE(seen.empty());
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"pair_changed", "expense_changed", "bird_changed"}));
    // One row seen by each of the three subscribers shows that the commit came before the first
    // delivery.
    EXPECT_EQ(rows_seen, (std::vector<std::int64_t>{1, 1, 1}));
}

// Covers both ways of losing an event: the whole work fails, or only an inner level fails and the
// outer one still commits.
TEST_F(UnitOfWorkTest, RolledBackWorkDeliversNoEvents) {
    int delivered = 0;
    bus_.subscribe(events::BIRD_CHANGED, [&](const EventPayload&) { ++delivered; });
    EXPECT_THROW(db_.unit_of_work([&] {
        bus_.emit(events::BIRD_CHANGED);
        throw ValidationError("recusado");
    }),
                 ValidationError);
    db_.unit_of_work([&] {
        try {
            db_.unit_of_work([&] {
                bus_.emit(events::BIRD_CHANGED);  // dropped with its level
                throw ValidationError("recusado");
            });
        } catch (const ValidationError&) {
        }
    });
    EXPECT_EQ(delivered, 0);
    bus_.emit(events::BIRD_CHANGED);  // outside a unit of work: at once
    EXPECT_EQ(delivered, 1);
}

// The queued events arrive once the work is committed and closed: a subscriber
// writes in a unit of work of its own, and failing subscribers neither undo the
// work nor fail its caller; their round is reported once.
TEST_F(UnitOfWorkTest, SubscribersRunAfterTheWorkHasClosedAndTheirErrorsStayTheirs) {
    int reports = 0;
    set_subscriber_error_reporter([&](const std::exception_ptr&) { ++reports; });
    // Starts as true so that the test fails if the subscriber is never called.
    bool inside_work = true;
    bus_.subscribe(events::BIRD_CHANGED,
                   [](const EventPayload&) { throw std::runtime_error("ecrã partido"); });
    bus_.subscribe(events::PAIR_CHANGED, [&](const EventPayload&) {
        inside_work = db_.in_transaction() || unit_of_work::is_open();
        // Commits before the throw on the next line, so "B" stays and the final count is 2.
        add_collection("B");
        throw std::runtime_error("outro ecrã partido");
    });
    EXPECT_NO_THROW(db_.unit_of_work([&] {
        add_collection("A");
        bus_.emit(events::BIRD_CHANGED);
        bus_.emit(events::PAIR_CHANGED);
    }));
    set_subscriber_error_reporter({});
    EXPECT_FALSE(inside_work);
    EXPECT_EQ(collections(), 2);
    // Two subscribers of two different events fail, but everything delivered after one commit
    // forms a single round, hence one report.
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(db_.in_transaction());
}

}  // namespace
}  // namespace plumaris
