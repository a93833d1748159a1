/*
 * Keeps treatments and quarantines in SQLite and returns them with a readable label for the bird
 * concerned. The SELECT text for each table is built in one helper and decoded by a matching
 * reader, so single reads after an insert and the lists share the same columns and differ only in
 * their condition and order. The label is computed by a join to the birds table at read time and
 * is not written by the inserts or updates. A separate query counts the unarchived birds in each
 * cage.
 */
#include "store/repositories/health_repository.h"

#include <SQLiteCpp/Statement.h>

#include "store/database.h"
#include "store/repositories/row_mapping.h"
#include "store/schema.h"

namespace plumaris {

namespace {

// Turns a null column into an empty string, so the records need no separate case for missing text.
std::string text(SQLite::Statement& query, int column) {
    const SQLite::Column value = query.getColumn(column);
    return value.isNull() ? std::string() : value.getString();
}

// The first text that is not blank wins: ring number, then name, then the id. A bird with id 12, a
// ring of spaces and the name "Kiko" is labelled "Kiko"; without a name it becomes "#12". The
// expression needs the birds table under the alias b.
constexpr const char* BIRD_LABEL =
    "COALESCE(NULLIF(TRIM(b.ring_number), ''), NULLIF(TRIM(b.name), ''), '#' || b.id)";

// Decodes a row of treatment_query by position, so a column added or moved there must be matched
// here. The bird id stays absent when null, which marks a treatment not tied to a single bird.
Treatment read_treatment(SQLite::Statement& query) {
    Treatment treatment;
    treatment.id = query.getColumn(0).getInt64();
    treatment.collection_id = query.getColumn(1).getInt64();
    treatment.product = text(query, 2);
    treatment.dose = text(query, 3);
    treatment.route = text(query, 4);
    treatment.start_date = text(query, 5);
    treatment.days = query.getColumn(6).getInt();
    treatment.interval_hours = query.getColumn(7).getInt();
    treatment.target = text(query, 8);
    if (!query.getColumn(9).isNull()) {
        treatment.bird_id = query.getColumn(9).getInt64();
    }
    treatment.cage_no = text(query, 10);
    treatment.notes = text(query, 11);
    treatment.bird_label = text(query, 12);
    return treatment;
}

// Decodes a row of quarantine_query by position; the two must keep the same column order. Unlike
// in a treatment, the bird id is read without a null check, since the inner join there only yields
// rows that have a bird.
Quarantine read_quarantine(SQLite::Statement& query) {
    Quarantine quarantine;
    quarantine.id = query.getColumn(0).getInt64();
    quarantine.collection_id = query.getColumn(1).getInt64();
    quarantine.bird_id = query.getColumn(2).getInt64();
    quarantine.start_date = text(query, 3);
    quarantine.end_date = text(query, 4);
    quarantine.reason = text(query, 5);
    quarantine.notes = text(query, 6);
    quarantine.bird_label = text(query, 7);
    return quarantine;
}

// The left join keeps treatments without a bird. For those b.id is null, and joining '#' to null
// gives null, so the label reaches the record as an empty string. The condition is pasted into the
// SQL as it stands and may carry an ORDER BY; values belong in its placeholders.
std::string treatment_query(const char* where) {
    return std::string(
               "SELECT t.id, t.collection_id, t.product, t.dose, t.route, t.start_date, t.days, "
               "t.interval_hours, t.target, t.bird_id, t.cage_no, t.notes, ") +
           BIRD_LABEL + " FROM treatments t LEFT JOIN birds b ON b.id = t.bird_id WHERE " + where;
}

// The inner join leaves out a quarantine whose bird has no row in birds, so the lists below do not
// show it either.
std::string quarantine_query(const char* where) {
    return std::string(
               "SELECT q.id, q.collection_id, q.bird_id, q.start_date, q.end_date, q.reason, "
               "q.notes, ") +
           BIRD_LABEL + " FROM quarantines q JOIN birds b ON b.id = q.bird_id WHERE " + where;
}

}  // namespace

Treatment HealthRepository::create_treatment(Treatment treatment) {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement insert(
            conn,
            "INSERT INTO treatments (collection_id, product, dose, route, start_date, days, "
            "interval_hours, target, bird_id, cage_no, notes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?)");
        insert.bind(1, treatment.collection_id);
        insert.bind(2, treatment.product);
        insert.bind(3, treatment.dose);
        insert.bind(4, treatment.route);
        insert.bind(5, treatment.start_date);
        insert.bind(6, treatment.days);
        insert.bind(7, treatment.interval_hours);
        insert.bind(8, treatment.target);
        rows::bind_optional(insert, 9, treatment.bird_id);
        insert.bind(10, treatment.cage_no);
        insert.bind(11, treatment.notes);
        insert.exec();
        // The new row is read back instead of returning the argument, because the id and the
        // bird's label exist only after the insert and the join. The row id must be taken before
        // another insert runs on this connection.
        SQLite::Statement query(conn, treatment_query("t.id = ?"));
        query.bind(1, conn.getLastInsertRowid());
        query.executeStep();
        return read_treatment(query);
    });
}

void HealthRepository::update_treatment(const Treatment& treatment) {
    db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement update(
            conn,
            "UPDATE treatments SET product = ?, dose = ?, route = ?, start_date = ?, days = ?, "
            "interval_hours = ?, target = ?, bird_id = ?, cage_no = ?, notes = ? WHERE id = ?");
        update.bind(1, treatment.product);
        update.bind(2, treatment.dose);
        update.bind(3, treatment.route);
        update.bind(4, treatment.start_date);
        update.bind(5, treatment.days);
        update.bind(6, treatment.interval_hours);
        update.bind(7, treatment.target);
        rows::bind_optional(update, 8, treatment.bird_id);
        update.bind(9, treatment.cage_no);
        update.bind(10, treatment.notes);
        // A treatment without an id binds 0. SQLite numbers the rows of an empty table from 1, so
        // such a call normally changes nothing, and no error is raised when no row matches.
        update.bind(11, treatment.id.value_or(0));
        update.exec();
    });
}

void HealthRepository::remove_treatment(std::int64_t treatment_id) {
    db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement remove(conn, "DELETE FROM treatments WHERE id = ?");
        remove.bind(1, treatment_id);
        remove.exec();
    });
}

std::vector<Treatment> HealthRepository::list_treatments(std::int64_t collection_id) {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement query(
            conn, treatment_query("t.collection_id = ? ORDER BY t.start_date DESC, t.id DESC"));
        query.bind(1, collection_id);
        std::vector<Treatment> treatments;
        while (query.executeStep()) {
            treatments.push_back(read_treatment(query));
        }
        return treatments;
    });
}

Quarantine HealthRepository::create_quarantine(Quarantine quarantine) {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement insert(
            conn,
            "INSERT INTO quarantines (collection_id, bird_id, start_date, end_date, reason, notes) "
            "VALUES (?, ?, ?, ?, ?, ?)");
        insert.bind(1, quarantine.collection_id);
        insert.bind(2, quarantine.bird_id);
        insert.bind(3, quarantine.start_date);
        insert.bind(4, quarantine.end_date);
        insert.bind(5, quarantine.reason);
        insert.bind(6, quarantine.notes);
        insert.exec();
        SQLite::Statement query(conn, quarantine_query("q.id = ?"));
        query.bind(1, conn.getLastInsertRowid());
        query.executeStep();
        return read_quarantine(query);
    });
}

// The collection is not among the updated columns, so a different collection_id in the argument
// has no effect. The bird can be changed. An absent id is handled as in update_treatment.
void HealthRepository::update_quarantine(const Quarantine& quarantine) {
    db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement update(
            conn,
            "UPDATE quarantines SET bird_id = ?, start_date = ?, end_date = ?, "
            "reason = ?, notes = ? WHERE id = ?");
        update.bind(1, quarantine.bird_id);
        update.bind(2, quarantine.start_date);
        update.bind(3, quarantine.end_date);
        update.bind(4, quarantine.reason);
        update.bind(5, quarantine.notes);
        update.bind(6, quarantine.id.value_or(0));
        update.exec();
    });
}

void HealthRepository::remove_quarantine(std::int64_t quarantine_id) {
    db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement remove(conn, "DELETE FROM quarantines WHERE id = ?");
        remove.bind(1, quarantine_id);
        remove.exec();
    });
}

std::vector<Quarantine> HealthRepository::list_quarantines(std::int64_t collection_id) {
    return db_.transaction([&](SQLite::Database& conn) {
        // Sorted by end date, not start date as the treatments are. An end date stored as empty
        // text sorts below every real date and so comes last in this descending order.
        SQLite::Statement query(
            conn, quarantine_query("q.collection_id = ? ORDER BY q.end_date DESC, q.id DESC"));
        query.bind(1, collection_id);
        std::vector<Quarantine> quarantines;
        while (query.executeStep()) {
            quarantines.push_back(read_quarantine(query));
        }
        return quarantines;
    });
}

std::vector<Treatment> HealthRepository::list_all_treatments() {
    return db_.transaction([&](SQLite::Database& conn) {
        // The condition 1 is true for every row, so the shared query text can be reused without a
        // collection filter or a bound value.
        SQLite::Statement query(conn, treatment_query("1 ORDER BY t.id"));
        std::vector<Treatment> treatments;
        while (query.executeStep()) {
            treatments.push_back(read_treatment(query));
        }
        return treatments;
    });
}

std::vector<Quarantine> HealthRepository::list_all_quarantines() {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement query(conn, quarantine_query("1 ORDER BY q.id"));
        std::vector<Quarantine> quarantines;
        while (query.executeStep()) {
            quarantines.push_back(read_quarantine(query));
        }
        return quarantines;
    });
}

// Cage numbers are trimmed before grouping, so "A1" and " A1 " count as one cage, and null, empty
// and blank ones all fall under "". The status test is SQL text from the schema helper; comparing
// it with 0 keeps the birds that are not archived. Cages without such a bird are missing from the
// map rather than present with a count of 0.
std::map<std::string, int> HealthRepository::active_birds_by_cage(std::int64_t collection_id) {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement query(conn,
                                "SELECT COALESCE(TRIM(b.cage_no), ''), COUNT(*) FROM birds b WHERE "
                                "b.collection_id = ?1 AND " +
                                    schema::archived_status_test("b.status") + " = 0 GROUP BY 1");
        query.bind(1, collection_id);
        std::map<std::string, int> cages;
        while (query.executeStep()) {
            // Grouping yields each cage once, so this assignment never overwrites an earlier
            // count.
            cages[query.getColumn(0).getString()] = query.getColumn(1).getInt();
        }
        return cages;
    });
}

}  // namespace plumaris
