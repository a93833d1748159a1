/*
 * Stores birds and answers the lookups, searches and counts made on them, along with the link from
 * a bird to its parents. The SQL runs inside db_.transaction, and the free functions take the open
 * connection so that several of them can work within one transaction. Inserts and updates share
 * bind_bird_values, whose order has to match their column lists. Searches and counts are built
 * from the same side and search tests, with the species as ?1 and the search pattern as ?2; a
 * query that is empty after cleaning means no filter, and then ?2 is neither written into the SQL
 * nor bound.
 */
#include "store/repositories/bird_repository.h"

#include "store/database.h"
#include "store/models/vocabulary.h"
#include "store/repositories/bird_sql.h"
#include "store/repositories/row_mapping.h"
#include "util/clock.h"
#include "util/platform.h"
#include "util/validation.h"

namespace plumaris {

namespace {

using bird_sql::BIRD_COLUMNS;

// Binds collection_id ... photo_thumb and updated_at from position `first` on.
// Empty ring, dates and cage are stored as null so that any number of birds may lack them.
int bind_bird_values(SQLite::Statement& stmt, int first, const Bird& bird) {
    // Twenty values are bound, in the order of the column lists in create, create_many and update;
    // a new column has to be added at the same place in all of them. The return value is the first
    // free position: update starts at 1 and gets back 21, where its id goes.
    int i = first;
    rows::bind_optional(stmt, i++, bird.collection_id);
    stmt.bind(i++, bird.name);
    rows::bind_text_or_null(stmt, i++, bird.ring_number);
    stmt.bind(i++, bird.species);
    stmt.bind(i++, bird.mutation_visual);
    stmt.bind(i++, bird.mutation_genetic);
    stmt.bind(i++, bird.sex);
    rows::bind_text_or_null(stmt, i++, bird.birth_date);
    stmt.bind(i++, bird.status);
    stmt.bind(i++, bird.origin);
    rows::bind_optional(stmt, i++, bird.purchase_price);
    rows::bind_text_or_null(stmt, i++, bird.purchase_date);
    rows::bind_optional(stmt, i++, bird.sale_price);
    rows::bind_text_or_null(stmt, i++, bird.sale_date);
    stmt.bind(i++, bird.notes);
    rows::bind_text_or_null(stmt, i++, bird.cage_no);
    stmt.bind(i++, bird.cites_name);
    stmt.bind(i++, bird.photo_original);
    stmt.bind(i++, bird.photo_thumb);
    stmt.bind(i++, clock::local_iso_timestamp());
    return i;
}

// Works on a connection already in use, so create and update can read a bird back in the same
// transaction that wrote it.
std::optional<Bird> read_bird(SQLite::Database& conn, std::int64_t bird_id) {
    SQLite::Statement query(conn,
                            std::string("SELECT ") + BIRD_COLUMNS + " FROM birds b WHERE b.id = ?");
    query.bind(1, bird_id);
    return rows::read_one(query, rows::bird_fields());
}

// The archive test of schema::archived_status_test, made on a status already
// read: its six fragments in the status lower-cased as the database does it.
bool in_archive(std::string_view status) {
    // Lower-cased on the stack: the list asks this of every bird it reads.
    char buffer[64];
    // Declared outside the branches because lowered may be a view into it and is still read by the
    // return below.
    std::string long_status;
    std::string_view lowered;
    // A status of up to 64 bytes is lowered in the buffer; one of 65 or more takes the branch that
    // allocates a string.
    if (status.size() <= sizeof buffer) {
        for (std::size_t i = 0; i < status.size(); ++i) {
            // Only A to Z change, as in SQLite's built-in lower: "Sold" becomes "sold", while the
            // bytes of accented letters pass through as they are. A wider folding here could put a
            // bird on another side than the SQL test does.
            const char c = status[i];
            buffer[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        lowered = std::string_view(buffer, status.size());
    } else {
        long_status = validation::ascii_lower(std::string(status));
        lowered = long_status;
    }
    return vocabulary::contains_any(lowered, vocabulary::ARCHIVED_FRAGMENTS);
}

// The wildcards let the text match anywhere in a field: "blue" becomes "%blue%". An empty query
// would give "%%", which matches any text that is not null, so callers check for an empty query
// first and leave the test out.
std::string like_pattern(const std::string& query) {
    return "%" + validation::clean_text(query) + "%";
}

// The birds of one side of a species, counted in its range of the side index.
std::size_t side_size(SQLite::Database& conn, std::int64_t collection_id, StockSide side) {
    SQLite::Statement count(conn, "SELECT COUNT(*) FROM birds b WHERE b.collection_id = ?1 AND " +
                                      bird_sql::side_test(side));
    count.bind(1, collection_id);
    return count.executeStep() ? static_cast<std::size_t>(count.getColumn(0).getInt64()) : 0;
}

}  // namespace

// The bird is taken by value, so filling in its uuid leaves the caller's copy alone. A uuid
// already given is kept. The result is the row read back after the insert, so it shows the values
// as stored, with the new id and updated_at.
Bird BirdRepository::create(Bird bird) {
    if (!bird.uuid || bird.uuid->empty()) {
        bird.uuid = platform::random_uuid();
    }
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement insert(
            conn,
            "INSERT INTO birds (uuid, collection_id, name, ring_number, species, mutation_visual, "
            "mutation_genetic, sex, birth_date, status, origin, purchase_price, purchase_date, "
            "sale_price, sale_date, notes, cage_no, cites_name, photo_original, photo_thumb, "
            "updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        insert.bind(1, *bird.uuid);
        bind_bird_values(insert, 2, bird);
        insert.exec();
        // The id is that of the connection's latest insert, so it has to be read before anything
        // else is inserted.
        bird.id = conn.getLastInsertRowid();
        // The result can be dereferenced because the row was inserted just above in the same
        // transaction.
        return *read_bird(conn, *bird.id);
    });
}

// Inserts the birds in the order given and returns their ids in that order, so the id at position
// n belongs to entry n. A parent is named either by the id of a stored bird or by its index in
// this batch, so parents have to come before their young. Both statements are prepared once and
// run again for each bird.
std::vector<std::int64_t> BirdRepository::create_many(
    const std::vector<BatchBird>& birds, const std::function<void(std::size_t)>& each) {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement insert(
            conn,
            "INSERT INTO birds (uuid, collection_id, name, ring_number, species, mutation_visual, "
            "mutation_genetic, sex, birth_date, status, origin, purchase_price, purchase_date, "
            "sale_price, sale_date, notes, cage_no, cites_name, photo_original, photo_thumb, "
            "updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        SQLite::Statement link(
            conn,
            "INSERT INTO bird_parents (bird_id, father_bird_id, mother_bird_id) VALUES (?, ?, ?)");
        std::vector<std::int64_t> ids;
        ids.reserve(birds.size());
        auto parent = [&ids](const std::optional<std::int64_t>& id,
                             const std::optional<std::size_t>& index) {
            // An index wins over an id when both are given. The ids gathered so far are all it can
            // reach: while entry 2 is being linked they number three, so index 0 or 1 gives an
            // earlier bird, and index 3 makes at() throw.
            return index ? std::optional<std::int64_t>(ids.at(*index)) : id;
        };
        for (const BatchBird& entry : birds) {
            const Bird& bird = entry.bird;
            // The entry is const, so a uuid made here goes to the database only and is not handed
            // back.
            insert.bind(1, bird.uuid && !bird.uuid->empty() ? *bird.uuid : platform::random_uuid());
            bind_bird_values(insert, 2, bird);
            insert.exec();
            // The statement has to be reset before it can run again. SQLite keeps the bound values
            // across a reset, so each bird must bind every position, empty ones included, or it
            // would inherit the value of the bird before it.
            insert.reset();
            // Taken before the parents are linked, since that insert would replace the
            // connection's last row id.
            ids.push_back(conn.getLastInsertRowid());
            const auto father = parent(entry.father_id, entry.father_index);
            const auto mother = parent(entry.mother_id, entry.mother_index);
            // A bird with neither parent gets no row in bird_parents at all; one known parent is
            // enough for a row.
            if (father || mother) {
                link.bind(1, ids.back());
                rows::bind_optional(link, 2, father);
                rows::bind_optional(link, 3, mother);
                link.exec();
                link.reset();
            }
            if (each) {
                // Called with the number of birds inserted so far, starting at 1, while the
                // transaction is still open.
                each(ids.size());
            }
        }
        return ids;
    });
}

// Overwrites every column but id and uuid, so the caller has to pass the whole bird: a field left
// empty replaces what was stored. The result is the row read back, or no value when the id is
// absent or matches no bird.
std::optional<Bird> BirdRepository::update(const Bird& bird) {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement update(
            conn,
            "UPDATE birds SET collection_id = ?, name = ?, ring_number = ?, species = ?, "
            "mutation_visual = ?, mutation_genetic = ?, sex = ?, birth_date = ?, status = ?, "
            "origin = ?, purchase_price = ?, purchase_date = ?, sale_price = ?, sale_date = ?, "
            "notes = ?, cage_no = ?, cites_name = ?, photo_original = ?, photo_thumb = ?, "
            "updated_at = ? WHERE id = ?");
        int next = bind_bird_values(update, 1, bird);
        // Continues at the position after the bird's values. With no id, the comparison is with
        // null, which is never true, so no row is changed.
        rows::bind_optional(update, next, bird.id);
        update.exec();
        return bird.id ? read_bird(conn, *bird.id) : std::nullopt;
    });
}

// An id that matches no bird deletes nothing and raises no error.
void BirdRepository::remove(std::int64_t bird_id) {
    db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement remove(conn, "DELETE FROM birds WHERE id = ?");
        remove.bind(1, bird_id);
        remove.exec();
    });
}

std::optional<Bird> BirdRepository::get_by_id(std::int64_t bird_id) {
    return db_.transaction([&](SQLite::Database& conn) { return read_bird(conn, bird_id); });
}

// Covers active and archived birds alike, as no side test is applied, and reads three columns in
// place of full records. A species without birds gives an empty map.
std::unordered_map<std::int64_t, StoredPrices> BirdRepository::stored_prices(
    std::int64_t collection_id) {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement query(
            conn, "SELECT id, purchase_price, sale_price FROM birds WHERE collection_id = ?");
        query.bind(1, collection_id);
        std::unordered_map<std::int64_t, StoredPrices> prices;
        while (query.executeStep()) {
            prices[query.getColumn(0).getInt64()] = {rows::stored_value(query.getColumn(1)),
                                                     rows::stored_value(query.getColumn(2))};
        }
        return prices;
    });
}

// Both rings are lowered by the database, so "ab 12" finds a bird ringed "AB 12" in the species,
// on either side of the stock. The bird named by exclude_id is passed over, which lets a ring be
// checked against all the other birds.
std::optional<Bird> BirdRepository::find_by_ring_exact(std::int64_t collection_id,
                                                       const std::string& ring_number,
                                                       std::optional<std::int64_t> exclude_id) {
    const std::string ring = validation::clean_text(ring_number);
    if (ring.empty()) {
        return std::nullopt;
    }
    // An id of 0 means no exclusion, the same as none given. The flag decides both whether ?3 is
    // written into the SQL and whether it is bound; the two must agree, as binding a parameter the
    // statement lacks is an error.
    const bool excluding = exclude_id && *exclude_id != 0;
    // The ring is not empty, so a bird without one cannot match: the lower-cased
    // ring alone is the key of the index the lookup seeks in.
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement query(conn, std::string("SELECT ") + BIRD_COLUMNS +
                                          " FROM birds b WHERE b.collection_id = ?1 AND "
                                          "lower(b.ring_number) = lower(?2)" +
                                          (excluding ? " AND b.id <> ?3" : "") + " LIMIT 1");
        query.bind(1, collection_id);
        query.bind(2, ring);
        if (excluding) {
            query.bind(3, *exclude_id);
        }
        return rows::read_one(query, rows::bird_fields());
    });
}

// Unlike find_by_ring_exact, this compares the stored ring directly, without lowering either side,
// and puts no condition on species or side.
std::optional<Bird> BirdRepository::find_by_ring_in_any_species(const std::string& ring_number) {
    const std::string ring = validation::clean_text(ring_number);
    if (ring.empty()) {
        return std::nullopt;
    }
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement query(conn, std::string("SELECT ") + BIRD_COLUMNS +
                                          " FROM birds b WHERE b.ring_number = ? LIMIT 1");
        query.bind(1, ring);
        return rows::read_one(query, rows::bird_fields());
    });
}

// The test against '' drops both empty and null rings, since a comparison with null is not true.
// Active and archived birds are both listed, in ascending id order.
std::vector<BirdIdentity> BirdRepository::ringed_birds(std::int64_t collection_id) {
    return db_.transaction([&](SQLite::Database& conn) {
        rows::RowReader select(conn,
                               "SELECT b.id, b.name, b.ring_number, b.sex FROM birds b "
                               "WHERE b.collection_id = ?1 AND b.ring_number > '' ORDER BY b.id");
        select.bind(1, collection_id);
        std::vector<BirdIdentity> birds;
        while (select.step()) {
            // Each row is read straight into the element just added, which avoids building a
            // record and then moving it.
            BirdIdentity& bird = birds.emplace_back();
            bird.id = select.int64(0);
            select.read_text(1, bird.name);
            select.read_text(2, bird.ring_number);
            select.read_text(3, bird.sex);
        }
        return birds;
    });
}

// IS NOT also holds for a bird whose collection_id is null, so its ring is included; with <> the
// comparison would give null and the bird would drop out. The rings come in no set order, and a
// ring carried by two birds appears twice.
std::vector<std::string> BirdRepository::rings_of_other_species(std::int64_t collection_id) {
    return db_.transaction([&](SQLite::Database& conn) {
        rows::RowReader select(conn,
                               "SELECT ring_number FROM birds "
                               "WHERE collection_id IS NOT ?1 AND ring_number > ''");
        select.bind(1, collection_id);
        std::vector<std::string> rings;
        while (select.step()) {
            select.read_text(0, rings.emplace_back());
        }
        return rings;
    });
}

std::vector<Bird> BirdRepository::search_active(std::int64_t collection_id,
                                                const std::string& query) {
    return search(collection_id, StockSide::active, query);
}

std::vector<Bird> BirdRepository::search_archived(std::int64_t collection_id,
                                                  const std::string& query) {
    return search(collection_id, StockSide::archived, query);
}

// Lists full records of one side, highest id first. The search text reaches the database as a
// bound value, not as part of the SQL.
std::vector<Bird> BirdRepository::search(std::int64_t collection_id, StockSide side,
                                         const std::string& query) {
    const bool filtered = !validation::clean_text(query).empty();
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement select(
            conn, std::string("SELECT ") + BIRD_COLUMNS +
                      " FROM birds b WHERE b.collection_id = ?1 AND " + bird_sql::side_test(side) +
                      (filtered ? std::string(" AND ") + bird_sql::SEARCH_TEST : "") +
                      " ORDER BY b.id DESC");
        select.bind(1, collection_id);
        // Must follow the same flag that put SEARCH_TEST into the SQL, since without that test
        // there is no ?2 to bind.
        if (filtered) {
            select.bind(2, like_pattern(query));
        }
        return rows::read_all(select, rows::bird_fields());
    });
}

namespace {

// The birds list's read of the species' birds, of one side or of both: the
// columns the list shows and each bird's links. Each bird with both parents
// recorded looks up its trimmed ring in the index of the eggs' rings, as
// get_birth_record finds it: a bird matches an egg whose ring, case-folded,
// equals its own, of a clutch of its parents' pair. A null or blank ring trims to
// null or empty and matches no egg, since the index holds only non-empty rings.
std::string list_sql(std::optional<StockSide> side, bool filtered) {
    // Leaving out side reads both sides in one query. The left join keeps birds that have no row
    // in bird_parents; their two parent columns are null, so has_parents comes out as 0. The
    // aliases matter, because read_list looks its columns up by name.
    return "SELECT b.id, b.ring_number, b.species, b.mutation_visual, b.sex, b.birth_date, "
           "b.cage_no, b.origin, b.status, b.purchase_price, b.sale_price, " +
           bird_sql::has_birth_egg() +
           " AS has_birth_record, "
           "(bp.father_bird_id IS NOT NULL OR bp.mother_bird_id IS NOT NULL) AS has_parents "
           "FROM birds b LEFT JOIN bird_parents bp ON bp.bird_id = b.id "
           "WHERE b.collection_id = ?1" +
           (side ? " AND " + bird_sql::side_test(*side) : std::string()) +
           (filtered ? std::string(" AND ") + bird_sql::SEARCH_TEST : "") + " ORDER BY b.id DESC";
}

// Runs list_sql, each row read into the entry list_of(status) gives.
template <typename ListOf>
void read_list(SQLite::Database& conn, const std::string& sql, std::int64_t collection_id,
               const std::string& query, ListOf list_of) {
    // The SQL has to come from list_sql with filtered worked out from this same query, because the
    // query is tested again below to decide whether ?2 is there to bind.
    rows::RowReader select(conn, sql);
    select.bind(1, collection_id);
    if (!validation::clean_text(query).empty()) {
        select.bind(2, like_pattern(query));
    }
    const rows::Mapper<Bird> mapper(select, rows::bird_fields());
    const int status_column = select.column_index("status");
    const int birth_column = select.column_index("has_birth_record");
    const int parents_column = select.column_index("has_parents");
    while (select.step()) {
        // The status is read first because it decides which list the row joins; the entry is then
        // added there and filled in place. So list_of has to return a reference to a vector that
        // outlives the call.
        BirdListEntry& entry = list_of(select.text(status_column)).emplace_back();
        mapper.read_into(entry.bird, select);
        entry.has_birth_record = select.integer(birth_column) != 0;
        entry.has_parents = select.integer(parents_column) != 0;
    }
}

}  // namespace

// Splits the rows in code with in_archive, where search_list_side leaves the choice to SQL, so the
// two tests have to agree on every status. Rows are appended as they are read, so both lists keep
// the descending id order of the single pass.
BirdListSides BirdRepository::search_list_sides(std::int64_t collection_id,
                                                const std::string& query) {
    // Each bird's side follows from its status, so one pass over the species
    // fills both lists.
    const std::string sql = list_sql(std::nullopt, !validation::clean_text(query).empty());
    return db_.transaction([&](SQLite::Database& conn) {
        // A bird record is large: room for each side of the species up front
        // spares moving every record each time a list would grow.
        BirdListSides sides;
        // These counts take no account of the query, so with a filter they are upper bounds, and
        // the lists may end up shorter than the room reserved.
        sides.active.reserve(side_size(conn, collection_id, StockSide::active));
        sides.archived.reserve(side_size(conn, collection_id, StockSide::archived));
        // The lambda has to return a reference: by value it would hand back a copy of the list,
        // and the entries would be added to that copy instead of to sides.
        read_list(
            conn, sql, collection_id, query, [&](std::string_view status) -> auto& {
                return in_archive(status) ? sides.archived : sides.active;
            });
        return sides;
    });
}

std::vector<BirdListEntry> BirdRepository::search_list_side(std::int64_t collection_id,
                                                            StockSide side,
                                                            const std::string& query) {
    // Only the side's range of the index of the sides is read.
    const std::string sql = list_sql(side, !validation::clean_text(query).empty());
    return db_.transaction([&](SQLite::Database& conn) {
        std::vector<BirdListEntry> entries;
        entries.reserve(side_size(conn, collection_id, side));  // the most a search lists
        // The SQL has already chosen the side, so the status is ignored and every row goes into
        // the one list.
        read_list(
            conn, sql, collection_id, query, [&](std::string_view) -> auto& { return entries; });
        return entries;
    });
}

// Uses the same conditions as search and search_list_side, so for the same arguments and unchanged
// data the count equals the length of their lists. A change to the conditions in one place has to
// be made in the others too.
std::size_t BirdRepository::count_side(std::int64_t collection_id, StockSide side,
                                       const std::string& query) {
    // Without a search text the plain count of the side is the answer, and the search test is not
    // run on any bird.
    if (validation::clean_text(query).empty()) {
        return db_.transaction(
            [&](SQLite::Database& conn) { return side_size(conn, collection_id, side); });
    }
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement count(conn,
                                "SELECT COUNT(*) FROM birds b WHERE b.collection_id = ?1 AND " +
                                    bird_sql::side_test(side) + " AND " + bird_sql::SEARCH_TEST);
        count.bind(1, collection_id);
        count.bind(2, like_pattern(query));
        return count.executeStep() ? static_cast<std::size_t>(count.getColumn(0).getInt64())
                                   : std::size_t{0};
    });
}

// Takes no search text and lists all active birds of the species, highest id first. Birds without
// a ring are included, which ringed_birds leaves out.
std::vector<BirdIdentity> BirdRepository::search_active_identities(std::int64_t collection_id) {
    return db_.transaction([&](SQLite::Database& conn) {
        rows::RowReader select(conn,
                               "SELECT b.id, b.name, b.ring_number, b.sex FROM birds b "
                               "WHERE b.collection_id = ?1 AND " +
                                   bird_sql::side_test(StockSide::active) + " ORDER BY b.id DESC");
        select.bind(1, collection_id);
        std::vector<BirdIdentity> birds;
        while (select.step()) {
            BirdIdentity& bird = birds.emplace_back();
            bird.id = select.int64(0);
            select.read_text(1, bird.name);
            select.read_text(2, bird.ring_number);
            select.read_text(3, bird.sex);
        }
        return birds;
    });
}

// Finds the same birds in the same order as search, but reads only seven columns into a smaller
// record. The column numbers below follow the SELECT list, so the two have to change together.
std::vector<BirdSearchRow> BirdRepository::search_rows(std::int64_t collection_id, StockSide side,
                                                       const std::string& query) {
    const bool filtered = !validation::clean_text(query).empty();
    return db_.transaction([&](SQLite::Database& conn) {
        rows::RowReader select(
            conn,
            "SELECT b.id, b.name, b.ring_number, b.species, b.mutation_visual, "
            "b.cites_name, b.status FROM birds b WHERE b.collection_id = ?1 AND " +
                bird_sql::side_test(side) +
                (filtered ? std::string(" AND ") + bird_sql::SEARCH_TEST : "") +
                " ORDER BY b.id DESC");
        select.bind(1, collection_id);
        if (filtered) {
            select.bind(2, like_pattern(query));
        }
        std::vector<BirdSearchRow> birds;
        while (select.step()) {
            BirdSearchRow& bird = birds.emplace_back();
            bird.id = select.int64(0);
            select.read_text(1, bird.name);
            select.read_text(2, bird.ring_number);
            select.read_text(3, bird.species);
            select.read_text(4, bird.mutation_visual);
            select.read_text(5, bird.cites_name);
            select.read_text(6, bird.status);
        }
        return birds;
    });
}

// Only active birds are listed. The binary collation orders names by their bytes, so capitals come
// before small letters: "Zoe" precedes "ana". Birds with the same name follow in id order, which
// keeps the result stable between calls.
std::vector<Bird> BirdRepository::list_by_sex(std::int64_t collection_id, const std::string& sex) {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement select(conn,
                                 std::string("SELECT ") + BIRD_COLUMNS +
                                     " FROM birds b WHERE b.collection_id = ? AND b.sex = ? AND " +
                                     bird_sql::side_test(StockSide::active) +
                                     " ORDER BY b.name COLLATE BINARY ASC, b.id ASC");
        select.bind(1, collection_id);
        select.bind(2, sex);
        return rows::read_all(select, rows::bird_fields());
    });
}

// Replaces both parents at once: passing only a father clears a mother stored before. Passing
// neither leaves a row with two nulls, where create_many would write no row.
void BirdRepository::set_parents(std::int64_t bird_id, std::optional<std::int64_t> father_bird_id,
                                 std::optional<std::int64_t> mother_bird_id) {
    db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement update(
            conn,
            "UPDATE bird_parents SET father_bird_id = ?, mother_bird_id = ? WHERE bird_id = ?");
        rows::bind_optional(update, 1, father_bird_id);
        rows::bind_optional(update, 2, mother_bird_id);
        update.bind(3, bird_id);
        // SQLite counts the rows an update matches, even when the new values equal the old ones.
        // Setting the same parents again therefore still returns here and does not go on to insert
        // a second row for the bird.
        if (update.exec() > 0) {
            return;
        }
        SQLite::Statement insert(
            conn,
            "INSERT INTO bird_parents (bird_id, father_bird_id, mother_bird_id) VALUES (?, ?, ?)");
        insert.bind(1, bird_id);
        rows::bind_optional(insert, 2, father_bird_id);
        rows::bind_optional(insert, 3, mother_bird_id);
        insert.exec();
    });
}

// The left joins keep the row when a parent is null or its bird cannot be found; the name and ring
// of that parent are then null. A bird without a row in bird_parents gives no value, which differs
// from a row with both parents null.
std::optional<ParentsRow> BirdRepository::get_parents(std::int64_t bird_id) {
    return db_.transaction([&](SQLite::Database& conn) -> std::optional<ParentsRow> {
        SQLite::Statement query(
            conn,
            "SELECT bp.id, bp.bird_id, bp.father_bird_id, bp.mother_bird_id, bp.created_at, "
            "fa.name AS father_name, fa.ring_number AS father_ring, mo.name AS mother_name, "
            "mo.ring_number AS mother_ring FROM bird_parents bp "
            "LEFT JOIN birds fa ON fa.id = bp.father_bird_id "
            "LEFT JOIN birds mo ON mo.id = bp.mother_bird_id WHERE bp.bird_id = ?");
        query.bind(1, bird_id);
        if (!query.executeStep()) {
            return std::nullopt;
        }
        ParentsRow row;
        row.id = query.getColumn("id").getInt64();
        row.bird_id = query.getColumn("bird_id").getInt64();
        rows::set_value(row.father_bird_id, query.getColumn("father_bird_id"));
        rows::set_value(row.mother_bird_id, query.getColumn("mother_bird_id"));
        rows::set_value(row.created_at, query.getColumn("created_at"));
        rows::set_value(row.father_name, query.getColumn("father_name"));
        rows::set_value(row.father_ring, query.getColumn("father_ring"));
        rows::set_value(row.mother_name, query.getColumn("mother_name"));
        rows::set_value(row.mother_ring, query.getColumn("mother_ring"));
        return row;
    });
}

}  // namespace plumaris
