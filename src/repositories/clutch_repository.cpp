/*
 * Reads and writes clutches with their eggs in SQLite, running the statements inside
 * db_.transaction. A clutch is read joined to its pair and both birds, so it carries their names,
 * rings, species and mutations. A write stores the clutch row, then replaces its whole egg list in
 * the same transaction; create and update afterwards read the result back through get_by_id, so
 * the caller receives the joined fields and the stored values. A search uses two queries under one
 * shared filter and attaches the eggs to their clutches in memory.
 */
#include "repositories/clutch_repository.h"

#include <unordered_map>

#include "core/clock.h"
#include "core/database.h"
#include "core/errors.h"
#include "repositories/row_mapping.h"
#include "shared/validation.h"

namespace plumaris {

namespace {

// Both birds come from the same table, so their columns need the male_ and female_ aliases. The
// joins are inner: a clutch whose pair or either bird is absent yields no row.
constexpr const char* SELECT_JOINED = R"sql(
    SELECT c.id, c.collection_id, c.pair_id, c.reg_number, c.viveiro_no, c.ninhada_no,
           c.lay_date, c.incubation_days, c.is_closed, c.notes, c.created_at, c.updated_at,
           m.name AS male_name, m.ring_number AS male_ring, m.species AS male_species,
           m.mutation_visual AS male_mutation,
           f.name AS female_name, f.ring_number AS female_ring, f.species AS female_species,
           f.mutation_visual AS female_mutation
      FROM clutches c
      JOIN pairs p ON p.id = c.pair_id
      JOIN birds m ON m.id = p.male_bird_id
      JOIN birds f ON f.id = p.female_bird_id
)sql";

constexpr const char* SELECT_EGGS = R"sql(
    SELECT id, clutch_id, egg_no, lay_date, incubation_start, expected_hatch_date, hatch_date,
           ring_number, sex, egg_status, bird_status, notes, created_at, updated_at
      FROM clutch_eggs
)sql";

// The filter of a search, written once so that the clutches and their eggs are
// read with the same conditions and the same bound values.
struct SearchFilter {
    std::int64_t collection_id;
    std::optional<std::int64_t> pair_id;
    std::string pattern;  // empty: no text filter

    // The query must define the aliases c, m and f. The parameters are numbered, so ?3 takes one
    // value for all five comparisons and keeps its number when the pair condition is left out.
    std::string where() const {
        std::string sql = " WHERE c.collection_id = ?1";
        if (pair_id) {
            sql += " AND c.pair_id = ?2";
        }
        if (!pattern.empty()) {
            sql +=
                " AND (coalesce(c.reg_number, '') LIKE ?3 OR coalesce(c.ninhada_no, '') LIKE ?3"
                " OR coalesce(c.viveiro_no, '') LIKE ?3 OR coalesce(m.name, '') LIKE ?3"
                " OR coalesce(f.name, '') LIKE ?3)";
        }
        return sql;
    }

    // Must test the same conditions as where(): SQLiteCpp throws on binding an index the SQL does
    // not have, and a parameter left unbound counts as NULL and matches nothing.
    void bind(SQLite::Statement& stmt) const {
        stmt.bind(1, collection_id);
        if (pair_id) {
            stmt.bind(2, *pair_id);
        }
        if (!pattern.empty()) {
            stmt.bind(3, pattern);
        }
    }
};

std::vector<ClutchEgg> read_eggs(SQLite::Database& conn, std::int64_t clutch_id) {
    SQLite::Statement query(conn,
                            std::string(SELECT_EGGS) + " WHERE clutch_id = ? ORDER BY egg_no ASC");
    query.bind(1, clutch_id);
    return rows::read_all(query, rows::egg_fields());
}

// Runs two reads, so it belongs inside a transaction, where the clutch and its eggs come from the
// same state. An unknown id gives an empty optional and skips the egg read.
std::optional<Clutch> read_by_id(SQLite::Database& conn, std::int64_t clutch_id) {
    SQLite::Statement query(conn, std::string(SELECT_JOINED) + " WHERE c.id = ?");
    query.bind(1, clutch_id);
    auto clutch = rows::read_one(query, rows::clutch_fields());
    if (clutch) {
        clutch->eggs = read_eggs(conn, clutch_id);
    }
    return clutch;
}

// Fills parameters 1 to 10 for both the INSERT and the UPDATE, so both must list these columns in
// this order. The UPDATE adds the id as parameter 11.
void bind_clutch_columns(SQLite::Statement& stmt, const Clutch& clutch) {
    rows::bind_optional(stmt, 1, clutch.collection_id);
    rows::bind_optional(stmt, 2, clutch.pair_id);
    rows::bind_text_or_null(stmt, 3, clutch.reg_number);
    rows::bind_text_or_null(stmt, 4, clutch.viveiro_no);
    rows::bind_text_or_null(stmt, 5, clutch.ninhada_no);
    rows::bind_text_or_null(stmt, 6, clutch.lay_date);
    stmt.bind(7, clutch.incubation_days);
    stmt.bind(8, clutch.is_closed);
    stmt.bind(9, clutch.notes);
    // The update time is taken at the moment of writing; the one carried by the clutch is ignored.
    stmt.bind(10, clock::local_iso_timestamp());
}

// Deletes and re-inserts every egg of the clutch, inside the caller's transaction.
void replace_eggs(SQLite::Database& conn, std::int64_t clutch_id,
                  const std::vector<ClutchEgg>& eggs) {
    // The insert below names neither id nor created_at, so the values the passed eggs hold for
    // them are not kept. Code that remembers an egg's id must read it again after a save.
    SQLite::Statement clear(conn, "DELETE FROM clutch_eggs WHERE clutch_id = ?");
    clear.bind(1, clutch_id);
    clear.exec();

    const std::string now = clock::local_iso_timestamp();
    SQLite::Statement insert(conn, R"sql(
        INSERT INTO clutch_eggs (clutch_id, egg_no, lay_date, incubation_start,
                                 expected_hatch_date, hatch_date, ring_number, sex, egg_status,
                                 bird_status, notes, updated_at)
        VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
    )sql");
    for (const auto& egg : eggs) {
        // SQLite refuses new bindings on a statement that has run until it is reset.
        insert.reset();
        insert.bind(1, clutch_id);
        insert.bind(2, egg.egg_no);
        rows::bind_text_or_null(insert, 3, egg.lay_date);
        rows::bind_text_or_null(insert, 4, egg.incubation_start);
        rows::bind_text_or_null(insert, 5, egg.expected_hatch_date);
        rows::bind_text_or_null(insert, 6, egg.hatch_date);
        rows::bind_text_or_null(insert, 7, egg.ring_number);
        // An egg without a sex is stored as "U" rather than as empty text.
        insert.bind(8, egg.sex.empty() ? std::string("U") : egg.sex);
        rows::bind_text_or_null(insert, 9, egg.egg_status);
        rows::bind_text_or_null(insert, 10, egg.bird_status);
        rows::bind_text_or_null(insert, 11, egg.notes);
        insert.bind(12, now);
        insert.exec();
    }
}

}  // namespace

std::vector<Clutch> ClutchRepository::search(std::int64_t collection_id, const std::string& query,
                                             std::optional<std::int64_t> pair_id) {
    SearchFilter filter{collection_id, pair_id, ""};
    // A pair id of 0 means the same as none: clutches of every pair are searched.
    if (filter.pair_id && *filter.pair_id == 0) {
        filter.pair_id.reset();
    }
    const std::string text = validation::clean_text(query);
    if (!text.empty()) {
        // The text may stand anywhere in a column: "12" becomes "%12%" and finds the reg_number
        // "A123".
        filter.pattern = "%" + text + "%";
    }
    const std::string where = filter.where();

    // One transaction covers both queries, so the eggs match the clutches just listed.
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement clutch_query(conn,
                                       std::string(SELECT_JOINED) + where + " ORDER BY c.id DESC");
        filter.bind(clutch_query);
        auto clutches = rows::read_all(clutch_query, rows::clutch_fields());

        // Holds pointers into clutches, so that vector must not grow or be reordered while the map
        // is in use.
        std::unordered_map<std::int64_t, Clutch*> by_id;
        by_id.reserve(clutches.size());
        for (auto& clutch : clutches) {
            by_id.emplace(*clutch.id, &clutch);
        }

        // The eggs of every listed clutch in one read, rather than one read per clutch.
        SQLite::Statement egg_query(conn, R"sql(
            SELECT e.id, e.clutch_id, e.egg_no, e.lay_date, e.incubation_start,
                   e.expected_hatch_date, e.hatch_date, e.ring_number, e.sex, e.egg_status,
                   e.bird_status, e.notes, e.created_at, e.updated_at
              FROM clutch_eggs e
              JOIN clutches c ON c.id = e.clutch_id
              JOIN pairs p ON p.id = c.pair_id
              JOIN birds m ON m.id = p.male_bird_id
              JOIN birds f ON f.id = p.female_bird_id
        )sql" + where + " ORDER BY e.clutch_id, e.egg_no");
        filter.bind(egg_query);
        // The rows arrive by egg_no within each clutch, and push_back keeps that order, the same
        // as read_eggs gives. The clutches themselves stay newest id first, since the map serves
        // only for lookup.
        for (auto& egg : rows::read_all(egg_query, rows::egg_fields())) {
            auto owner = by_id.find(*egg.clutch_id);
            if (owner != by_id.end()) {
                owner->second->eggs.push_back(std::move(egg));
            }
        }
        return clutches;
    });
}

std::optional<Clutch> ClutchRepository::get_by_id(std::int64_t clutch_id) {
    return db_.transaction([&](SQLite::Database& conn) { return read_by_id(conn, clutch_id); });
}

// Clutch and eggs are written in one transaction, so they are stored together. The parameter is a
// copy, and the id set on it does not reach the caller's object; the returned clutch has it.
Clutch ClutchRepository::create(Clutch clutch) {
    const std::int64_t id = db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement insert(conn, R"sql(
            INSERT INTO clutches (collection_id, pair_id, reg_number, viveiro_no, ninhada_no,
                                  lay_date, incubation_days, is_closed, notes, updated_at)
            VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
        )sql");
        bind_clutch_columns(insert, clutch);
        insert.exec();
        // Must be read before replace_eggs, because every egg inserted changes the last row id.
        clutch.id = conn.getLastInsertRowid();
        replace_eggs(conn, *clutch.id, clutch.eggs);
        return *clutch.id;
    });
    auto stored = get_by_id(id);
    if (!stored) {
        // The pair's birds are guarded by foreign keys, so the joined read cannot miss.
        throw DatabaseError("A postura gravada não foi encontrada.");
    }
    return *stored;
}

// An empty result means that the clutch has no id or that no row has it. The eggs passed are the
// complete new list: one left out is deleted, and an empty list removes them all.
std::optional<Clutch> ClutchRepository::update(const Clutch& clutch) {
    if (!clutch.id) {
        return std::nullopt;
    }
    const bool found = db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement update(conn, R"sql(
            UPDATE clutches
               SET collection_id = ?, pair_id = ?, reg_number = ?, viveiro_no = ?,
                   ninhada_no = ?, lay_date = ?, incubation_days = ?, is_closed = ?, notes = ?,
                   updated_at = ?
             WHERE id = ?
        )sql");
        bind_clutch_columns(update, clutch);
        rows::bind_optional(update, 11, clutch.id);
        // exec returns the number of rows matched, even when their values stay the same, so 0
        // means the id does not exist. Returning here avoids inserting eggs for a missing clutch.
        if (update.exec() == 0) {
            return false;
        }
        replace_eggs(conn, *clutch.id, clutch.eggs);
        return true;
    });
    if (!found) {
        return std::nullopt;
    }
    return get_by_id(*clutch.id);
}

// An id that does not exist deletes nothing and raises no error.
void ClutchRepository::remove(std::int64_t clutch_id) {
    db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement remove(conn, "DELETE FROM clutches WHERE id = ?");
        remove.bind(1, clutch_id);
        remove.exec();
    });
}

// An unknown clutch and one without eggs both give an empty list.
std::vector<ClutchEgg> ClutchRepository::list_eggs(std::int64_t clutch_id) {
    return db_.transaction([&](SQLite::Database& conn) { return read_eggs(conn, clutch_id); });
}

// Keys are in lower case, so a ring must be lowered before it is looked up: "AB-12" is held as
// "ab-12". SQLite's built-in lower() changes ASCII letters only. Rings that differ only in case
// become one key.
std::unordered_set<std::string> ClutchRepository::bird_ring_keys(std::int64_t collection_id) {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement query(conn,
                                "SELECT lower(ring_number) FROM birds "
                                "WHERE collection_id = ? AND ring_number IS NOT NULL");
        query.bind(1, collection_id);
        std::unordered_set<std::string> keys;
        while (query.executeStep()) {
            keys.insert(query.getColumn(0).getString());
        }
        return keys;
    });
}

}  // namespace plumaris
