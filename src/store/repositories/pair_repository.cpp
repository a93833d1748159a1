/*
 * Stores breeding pairs and answers the questions asked before a pair is saved: whether the same
 * pair already exists and whether a bird is already in an active one. Most reads join both birds
 * so that the pair comes back with their names and rings, and writes return the row as read back
 * through that join. Insert and update share one binding helper, which also stamps the time of the
 * change. The duplicate checks can leave out one pair by id, so that an edited pair does not match
 * itself.
 */
#include "store/repositories/pair_repository.h"

#include "store/database.h"
#include "store/repositories/row_mapping.h"
#include "store/repositories/row_reader.h"
#include "util/clock.h"
#include "util/validation.h"

namespace plumaris {

namespace {

// The columns carry the alias p, so a query using this list must name the pairs table p. The list
// is shared by the joined SELECT and the plain one in find_exact_duplicate.
constexpr const char* PAIR_COLUMNS =
    "p.id, p.collection_id, p.male_bird_id, p.female_bird_id, p.start_date, p.end_date, "
    "p.is_active, p.cage_no, p.notes, p.created_at, p.updated_at";

// Every column of the pair with both birds' names and rings; inner joins, so a
// pair whose bird row is gone is never returned.
const std::string& joined_select() {
    // Built on the first call and kept. The trailing space lets callers append their WHERE
    // directly.
    static const std::string sql =
        std::string("SELECT ") + PAIR_COLUMNS +
        ", m.name AS male_name, m.ring_number AS male_ring, f.name AS female_name, "
        "f.ring_number AS female_ring FROM pairs p JOIN birds m ON m.id = p.male_bird_id "
        "JOIN birds f ON f.id = p.female_bird_id ";
    return sql;
}

// Absent when the id is unknown, and also when either bird's row is missing, because of the inner
// joins.
std::optional<Pair> read_joined(SQLite::Database& conn, std::int64_t pair_id) {
    SQLite::Statement query(conn, joined_select() + "WHERE p.id = ?");
    query.bind(1, pair_id);
    return rows::read_one(query, rows::pair_fields());
}

// Binds collection_id ... notes and updated_at from position 1; empty dates and cage are null.
int bind_pair_values(SQLite::Statement& stmt, const Pair& pair) {
    // The order of these nine binds must match the column order in both the INSERT and the UPDATE.
    // The return value is the next free position, 10, which the UPDATE uses for its id and the
    // INSERT ignores.
    int i = 1;
    rows::bind_optional(stmt, i++, pair.collection_id);
    rows::bind_optional(stmt, i++, pair.male_bird_id);
    rows::bind_optional(stmt, i++, pair.female_bird_id);
    rows::bind_text_or_null(stmt, i++, pair.start_date);
    rows::bind_text_or_null(stmt, i++, pair.end_date);
    stmt.bind(i++, pair.is_active);
    rows::bind_text_or_null(stmt, i++, pair.cage_no);
    stmt.bind(i++, pair.notes);
    stmt.bind(i++, clock::local_iso_timestamp());
    return i;
}

}  // namespace

Pair PairRepository::create(Pair pair) {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement insert(
            conn,
            "INSERT INTO pairs (collection_id, male_bird_id, female_bird_id, start_date, "
            "end_date, is_active, cage_no, notes, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        bind_pair_values(insert, pair);
        insert.exec();
        pair.id = conn.getLastInsertRowid();
        // Reading the row back adds the birds' names and rings, which the argument need not hold,
        // and the timestamp set while binding.
        return *read_joined(conn, *pair.id);
    });
}

std::optional<Pair> PairRepository::update(const Pair& pair) {
    return db_.transaction([&](SQLite::Database& conn) -> std::optional<Pair> {
        SQLite::Statement update(
            conn,
            "UPDATE pairs SET collection_id = ?, male_bird_id = ?, female_bird_id = ?, "
            "start_date = ?, end_date = ?, is_active = ?, cage_no = ?, notes = ?, "
            "updated_at = ? WHERE id = ?");
        int next = bind_pair_values(update, pair);
        // Without an id this compares the column with null, which is never true in SQL, so no row
        // changes and the result is absent. An id that matches no row also ends as absent, through
        // the read that follows.
        rows::bind_optional(update, next, pair.id);
        update.exec();
        return pair.id ? read_joined(conn, *pair.id) : std::nullopt;
    });
}

void PairRepository::remove(std::int64_t pair_id) {
    db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement remove(conn, "DELETE FROM pairs WHERE id = ?");
        remove.bind(1, pair_id);
        remove.exec();
    });
}

std::optional<Pair> PairRepository::get_by_id(std::int64_t pair_id) {
    return db_.transaction([&](SQLite::Database& conn) { return read_joined(conn, pair_id); });
}

std::vector<Pair> PairRepository::search(std::int64_t collection_id, const std::string& query) {
    const std::string text = validation::clean_text(query);
    // The cleaned text may occur anywhere in the name or ring of either bird: "gold" is bound as
    // "%gold%". With an empty text the filter is left out and the whole collection is returned,
    // newest id first.
    return db_.transaction([&](SQLite::Database& conn) {
        // Without regard to case or accents (store/search_functions.h).
        rows::RowReader select(conn, joined_select() + "WHERE p.collection_id = ?1" +
                                         (text.empty() ? ""
                                                       : " AND search_like(?2, m.name, f.name, "
                                                         "m.ring_number, f.ring_number)") +
                                         " ORDER BY p.id DESC");
        select.bind(1, collection_id);
        // The second parameter exists in the SQL only when there is a text, and binding a position
        // the statement lacks is an error, so this test must agree with the one that builds the
        // query.
        if (!text.empty()) {
            select.bind(2, "%" + text + "%");
        }
        // Built once before the loop and reused for each row, which is read straight into the new
        // last element of the vector.
        const rows::Mapper<Pair> mapper(select, rows::pair_fields());
        std::vector<Pair> pairs;
        while (select.step()) {
            mapper.read_into(pairs.emplace_back(), select);
        }
        return pairs;
    });
}

std::optional<Pair> PairRepository::find_exact_duplicate(std::int64_t collection_id,
                                                         std::int64_t male_bird_id,
                                                         std::int64_t female_bird_id,
                                                         const std::string& start_date,
                                                         std::optional<std::int64_t> exclude_id) {
    // An exclude_id of 0 counts as none, as an unsaved pair may pass it. The flag steers both the
    // SQL text and the bind of position 5, which must stay in step.
    const bool excluding = exclude_id && *exclude_id != 0;
    return db_.transaction([&](SQLite::Database& conn) {
        // Inactive pairs match too. The coalesce makes a null start date equal to an empty one, so
        // two undated pairs of the same birds are duplicates. The query reads pairs alone, so it
        // selects no names or rings and also finds a pair whose bird row is gone.
        SQLite::Statement query(
            conn, std::string("SELECT ") + PAIR_COLUMNS +
                      " FROM pairs p WHERE p.collection_id = ? AND p.male_bird_id = ? AND "
                      "p.female_bird_id = ? AND coalesce(p.start_date, '') = ?" +
                      (excluding ? " AND p.id <> ?" : "") + " LIMIT 1");
        query.bind(1, collection_id);
        query.bind(2, male_bird_id);
        query.bind(3, female_bird_id);
        query.bind(4, validation::clean_text(start_date));
        if (excluding) {
            query.bind(5, *exclude_id);
        }
        return rows::read_one(query, rows::pair_fields());
    });
}

std::optional<Pair> PairRepository::find_active_duplicate(std::int64_t collection_id,
                                                          std::int64_t male_bird_id,
                                                          std::int64_t female_bird_id,
                                                          std::optional<std::int64_t> exclude_id) {
    // Ignores the start date: any active pair of the same male and female in the collection
    // matches. The first query finds only the id, and the joined read then supplies the full pair
    // with both birds.
    return db_.transaction([&](SQLite::Database& conn) -> std::optional<Pair> {
        SQLite::Statement query(
            conn, std::string("SELECT id FROM pairs WHERE collection_id = ? AND male_bird_id = ? "
                              "AND female_bird_id = ? AND is_active = 1") +
                      (exclude_id ? " AND id <> ?" : "") + " LIMIT 1");
        query.bind(1, collection_id);
        query.bind(2, male_bird_id);
        query.bind(3, female_bird_id);
        if (exclude_id) {
            query.bind(4, *exclude_id);
        }
        if (!query.executeStep()) {
            return std::nullopt;
        }
        return read_joined(conn, query.getColumn(0).getInt64());
    });
}

bool PairRepository::bird_has_active_pair(std::int64_t bird_id,
                                          std::optional<std::int64_t> exclude_id) {
    return db_.transaction([&](SQLite::Database& conn) {
        // The bird is looked for on either side of the pair, and ?1 is bound once for both places.
        // There is no collection condition, so an active pair in any collection counts. The
        // existence of one row is the answer.
        SQLite::Statement query(conn, std::string("SELECT 1 FROM pairs WHERE is_active = 1 AND "
                                                  "(male_bird_id = ?1 OR female_bird_id = ?1)") +
                                          (exclude_id ? " AND id <> ?2" : "") + " LIMIT 1");
        query.bind(1, bird_id);
        if (exclude_id) {
            query.bind(2, *exclude_id);
        }
        return query.executeStep();
    });
}

std::vector<Pair> PairRepository::find_active_pairs_by_bird(
    std::int64_t collection_id, std::int64_t bird_id, std::optional<std::int64_t> exclude_id) {
    const bool excluding = exclude_id && *exclude_id != 0;
    return db_.transaction([&](SQLite::Database& conn) {
        // Unlike bird_has_active_pair, this stays within one collection and returns the pairs
        // themselves. The latest changed comes first; a pair without updated_at is placed by
        // created_at, one with neither goes last, and ties go to the higher id.
        SQLite::Statement query(
            conn, joined_select() +
                      "WHERE p.collection_id = ?1 AND p.is_active = 1 AND "
                      "(p.male_bird_id = ?2 OR p.female_bird_id = ?2)" +
                      (excluding ? " AND p.id <> ?3" : "") +
                      " ORDER BY coalesce(p.updated_at, p.created_at, '') DESC, p.id DESC");
        query.bind(1, collection_id);
        query.bind(2, bird_id);
        if (excluding) {
            query.bind(3, *exclude_id);
        }
        return rows::read_all(query, rows::pair_fields());
    });
}

}  // namespace plumaris
