#include "store/repositories/clutch_repository.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "store/database.h"
#include "store/repositories/row_mapping.h"
#include "store/repositories/row_reader.h"
#include "store/schema.h"
#include "util/clock.h"
#include "util/errors.h"
#include "util/validation.h"

namespace plumaris {

namespace {

constexpr const char* WHOLE_CLUTCH_COLUMNS = R"sql(
    c.id, c.collection_id, c.pair_id, c.reg_number, c.viveiro_no, c.ninhada_no, c.lay_date,
    c.incubation_days, c.is_closed, c.notes, c.created_at, c.updated_at,
    m.name AS male_name, m.ring_number AS male_ring, m.species AS male_species,
    m.mutation_visual AS male_mutation,
    f.name AS female_name, f.ring_number AS female_ring, f.species AS female_species,
    f.mutation_visual AS female_mutation
)sql";

// What the screens show of a clutch beside its figures (the rings name a pair
// whose birds have no name).
constexpr const char* LISTED_CLUTCH_COLUMNS = R"sql(
    c.id, c.collection_id, c.pair_id, c.reg_number, c.viveiro_no, c.ninhada_no, c.lay_date,
    c.incubation_days, c.is_closed, c.created_at, m.name AS male_name, m.ring_number AS male_ring,
    f.name AS female_name, f.ring_number AS female_ring
)sql";

// What a pair's figures read of its clutches beside their eggs (the incubation
// period dates an egg without an expected date; the day a clutch was recorded
// dates an open clutch that holds no date of its own).
constexpr const char* PAIR_FIGURE_CLUTCH_COLUMNS =
    "c.id, c.collection_id, c.pair_id, c.lay_date, c.incubation_days, c.is_closed, c.created_at";

// A clutch with its pair and both birds: a clutch whose pair or birds are gone is left out.
constexpr const char* FROM_JOINED = R"sql(
      FROM clutches c
      JOIN pairs p ON p.id = c.pair_id
      JOIN birds m ON m.id = p.male_bird_id
      JOIN birds f ON f.id = p.female_bird_id
)sql";

constexpr const char* WHOLE_EGG_COLUMNS = R"sql(
    id, clutch_id, egg_no, lay_date, incubation_start, expected_hatch_date, hatch_date,
    ring_number, sex, egg_status, bird_status, notes, created_at, updated_at
)sql";

const std::string SELECT_JOINED = std::string("SELECT ") + WHOLE_CLUTCH_COLUMNS + FROM_JOINED;
const std::string SELECT_EGGS = std::string("SELECT ") + WHOLE_EGG_COLUMNS + " FROM clutch_eggs";

// The filter of a search, written once so that the clutches and their eggs are
// read with the same conditions and the same bound values.
struct SearchFilter {
    std::int64_t collection_id;
    std::optional<std::int64_t> pair_id;
    std::string pattern;  // empty: no text filter

    std::string where() const {
        std::string sql = " WHERE c.collection_id = ?1";
        if (pair_id) {
            sql += " AND c.pair_id = ?2";
        }
        if (!pattern.empty()) {
            // Without regard to case or accents (store/search_functions.h).
            sql += " AND search_like(?3, c.reg_number, c.ninhada_no, c.viveiro_no, m.name, f.name)";
        }
        return sql;
    }

    template <class Query>  // SQLite::Statement or rows::RowReader
    void bind(Query& stmt) const {
        stmt.bind(1, collection_id);
        if (pair_id) {
            stmt.bind(2, *pair_id);
        }
        if (!pattern.empty()) {
            stmt.bind(3, pattern);
        }
    }
};

// The egg slots of a clutch, the most eggs a clutch holds.
constexpr std::size_t EGG_SLOTS = 8;

void sort_by_number(std::vector<ClutchEgg>& eggs) {
    const auto by_number = [](const ClutchEgg& a, const ClutchEgg& b) {
        return a.egg_no < b.egg_no;
    };
    if (!std::is_sorted(eggs.begin(), eggs.end(), by_number)) {
        std::sort(eggs.begin(), eggs.end(), by_number);
    }
}

std::vector<ClutchEgg> read_eggs(SQLite::Database& conn, std::int64_t clutch_id) {
    SQLite::Statement query(conn, SELECT_EGGS + " WHERE clutch_id = ? ORDER BY egg_no ASC");
    query.bind(1, clutch_id);
    return rows::read_all(query, rows::egg_fields());
}

std::optional<Clutch> read_by_id(SQLite::Database& conn, std::int64_t clutch_id) {
    SQLite::Statement query(conn, SELECT_JOINED + " WHERE c.id = ?");
    query.bind(1, clutch_id);
    auto clutch = rows::read_one(query, rows::clutch_fields());
    if (clutch) {
        clutch->eggs = read_eggs(conn, clutch_id);
    }
    return clutch;
}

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
    stmt.bind(10, clock::local_iso_timestamp());
}

// Deletes and re-inserts every egg of the clutch, inside the caller's transaction.
void replace_eggs(SQLite::Database& conn, std::int64_t clutch_id,
                  const std::vector<ClutchEgg>& eggs) {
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
        insert.reset();
        insert.bind(1, clutch_id);
        insert.bind(2, egg.egg_no);
        rows::bind_text_or_null(insert, 3, egg.lay_date);
        rows::bind_text_or_null(insert, 4, egg.incubation_start);
        rows::bind_text_or_null(insert, 5, egg.expected_hatch_date);
        rows::bind_text_or_null(insert, 6, egg.hatch_date);
        rows::bind_text_or_null(insert, 7, egg.ring_number);
        insert.bind(8, egg.sex.empty() ? std::string("U") : egg.sex);
        rows::bind_text_or_null(insert, 9, egg.egg_status);
        rows::bind_text_or_null(insert, 10, egg.bird_status);
        rows::bind_text_or_null(insert, 11, egg.notes);
        insert.bind(12, now);
        insert.exec();
    }
}

// The clutches of a search, then the eggs of all of them in one more query.
std::vector<Clutch> read_search(SQLite::Database& conn, const SearchFilter& filter) {
    const std::string where = filter.where();
    SQLite::Statement clutch_query(conn, std::string("SELECT ") + WHOLE_CLUTCH_COLUMNS +
                                             FROM_JOINED + where + " ORDER BY c.id DESC");
    filter.bind(clutch_query);
    auto clutches = rows::read_all(clutch_query, rows::clutch_fields());

    std::unordered_map<std::int64_t, Clutch*> by_id;
    by_id.reserve(clutches.size());
    for (auto& clutch : clutches) {
        by_id.emplace(*clutch.id, &clutch);
    }
    // No ORDER BY: sorting every egg of the species costs more than putting
    // each clutch's few eggs in order afterwards.
    SQLite::Statement egg_query(conn, std::string("SELECT ") + WHOLE_EGG_COLUMNS +
                                          " FROM clutch_eggs WHERE clutch_id IN (SELECT c.id" +
                                          FROM_JOINED + where + ")");
    filter.bind(egg_query);
    for (auto& egg : rows::read_all(egg_query, rows::egg_fields())) {
        auto owner = by_id.find(*egg.clutch_id);
        if (owner != by_id.end()) {
            owner->second->eggs.push_back(std::move(egg));
        }
    }
    for (auto& clutch : clutches) {
        sort_by_number(clutch.eggs);
    }
    return clutches;
}

// An egg's figure columns, in the order schema::figure_egg_columns gives them.
void read_figure_egg(const rows::RowReader& row, ClutchEgg& egg) {
    egg.clutch_id = row.int64(0);
    egg.egg_no = row.integer(1);
    row.read_text(2, egg.lay_date);
    row.read_text(3, egg.expected_hatch_date);
    row.read_text(4, egg.hatch_date);
    row.read_text(5, egg.ring_number);
    row.read_text(6, egg.egg_status);
    row.read_text(7, egg.bird_status);
}

// Gives each egg of the query to its clutch, walking the clutches from `next` in
// the order of ids the eggs come in (`before`: whether a clutch id comes before an
// egg's clutch id in that order).
template <class It, class Before>
void walk_eggs(rows::RowReader& eggs, It next, It end, Before before) {
    while (eggs.step()) {
        const std::int64_t clutch_id = eggs.int64(0);
        while (next != end && before(*next->id, clutch_id)) {
            ++next;
        }
        if (next == end) {
            break;
        }
        if (*next->id == clutch_id) {
            auto& owned = next->eggs;
            if (owned.empty()) {
                owned.reserve(EGG_SLOTS);
            }
            read_figure_egg(eggs, owned.emplace_back());
        }
    }
}

// Whether the clutches' eggs are best read as one run of the eggs index, from the
// oldest clutch's id to the newest's, rather than by one index search per clutch:
// so when no filter but the species applies and the species' clutches fill at
// least half of that run, as they do where clutches are mostly entered species by
// species. Eggs of another species' clutches in the run find no clutch on the walk.
bool read_as_id_run(const SearchFilter& filter, const std::vector<Clutch>& clutches) {
    const std::int64_t span = *clutches.front().id - *clutches.back().id + 1;
    return filter.pattern.empty() && !filter.pair_id &&
           span <= 2 * static_cast<std::int64_t>(clutches.size());
}

// The figures' eggs of the clutches of a search (newest first), read from the index
// that holds them; each goes to its clutch in one walk down both lists, so an egg
// whose clutch is not listed finds none. Without a text filter the eggs need no
// pair or birds.
void read_figure_eggs(SQLite::Database& conn, const SearchFilter& filter,
                      std::vector<Clutch>& clutches) {
    const std::string columns = "SELECT " + schema::figure_egg_columns("e.");
    const std::string holds = " AND " + schema::egg_holds_figures("e.");
    if (read_as_id_run(filter, clutches)) {
        // In the index's own order, so each clutch's eggs come by number.
        rows::RowReader eggs(conn, columns +
                                       " FROM clutch_eggs e WHERE e.clutch_id BETWEEN ?1 AND ?2" +
                                       holds + " ORDER BY e.clutch_id");
        eggs.bind(1, *clutches.back().id);
        eggs.bind(2, *clutches.front().id);
        walk_eggs(eggs, clutches.rbegin(), clutches.rend(), std::less<>());
    } else {
        rows::RowReader eggs(
            conn, columns +
                      (filter.pattern.empty() ? std::string(" FROM clutches c") : FROM_JOINED) +
                      " JOIN clutch_eggs e ON e.clutch_id = c.id" + filter.where() + holds +
                      " ORDER BY c.id DESC");
        filter.bind(eggs);
        walk_eggs(eggs, clutches.begin(), clutches.end(), std::greater<>());
    }
    for (auto& clutch : clutches) {
        sort_by_number(clutch.eggs);
    }
}

// The clutches of a search with the given columns, from the given tables, and
// their figures' eggs.
std::vector<Clutch> read_for_figures(SQLite::Database& conn, const SearchFilter& filter,
                                     const char* clutch_columns, const char* from) {
    rows::RowReader query(conn, std::string("SELECT ") + clutch_columns + from + filter.where() +
                                    " ORDER BY c.id DESC");
    filter.bind(query);
    const rows::Mapper<Clutch> mapper(query, rows::clutch_fields());
    std::vector<Clutch> clutches;
    while (query.step()) {
        mapper.read_into(clutches.emplace_back(), query);
    }
    if (!clutches.empty()) {
        read_figure_eggs(conn, filter, clutches);
    }
    return clutches;
}

SearchFilter make_filter(std::int64_t collection_id, const std::string& query,
                         std::optional<std::int64_t> pair_id) {
    SearchFilter filter{collection_id, pair_id, ""};
    if (filter.pair_id && *filter.pair_id == 0) {
        filter.pair_id.reset();
    }
    const std::string text = validation::clean_text(query);
    if (!text.empty()) {
        filter.pattern = "%" + text + "%";
    }
    return filter;
}

}  // namespace

std::vector<Clutch> ClutchRepository::search(std::int64_t collection_id, const std::string& query,
                                             std::optional<std::int64_t> pair_id) {
    const SearchFilter filter = make_filter(collection_id, query, pair_id);
    return db_.transaction([&](SQLite::Database& conn) { return read_search(conn, filter); });
}

std::unordered_map<std::int64_t, StoredValue> ClutchRepository::stored_incubation_days(
    std::int64_t collection_id) {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement query(conn,
                                "SELECT id, incubation_days FROM clutches WHERE collection_id = ?");
        query.bind(1, collection_id);
        std::unordered_map<std::int64_t, StoredValue> days;
        while (query.executeStep()) {
            days[query.getColumn(0).getInt64()] = rows::stored_value(query.getColumn(1));
        }
        return days;
    });
}

std::vector<Clutch> ClutchRepository::search_for_figures(std::int64_t collection_id,
                                                         const std::string& query,
                                                         std::optional<std::int64_t> pair_id) {
    const SearchFilter filter = make_filter(collection_id, query, pair_id);
    return db_.transaction([&](SQLite::Database& conn) {
        return read_for_figures(conn, filter, LISTED_CLUTCH_COLUMNS, FROM_JOINED);
    });
}

std::vector<Clutch> ClutchRepository::pair_clutches_for_figures(std::int64_t collection_id) {
    const SearchFilter filter = make_filter(collection_id, "", std::nullopt);
    // No pair or birds are read, so none is joined: foreign keys (enforced on every
    // connection, checked at start-up) keep every clutch's pair and birds in place,
    // and joining them would cost more than the clutches themselves.
    return db_.transaction([&](SQLite::Database& conn) {
        return read_for_figures(conn, filter, PAIR_FIGURE_CLUTCH_COLUMNS, " FROM clutches c");
    });
}

std::optional<std::int64_t> ClutchRepository::find_open_clutch_id(std::int64_t collection_id,
                                                                  std::int64_t pair_id) {
    return db_.transaction([&](SQLite::Database& conn) -> std::optional<std::int64_t> {
        // "is_closed IS NOT 1" is the condition of the partial index, word for word,
        // so SQLite reads the index. The pair and its birds exist (foreign keys), as
        // the joined reads require.
        SQLite::Statement query(conn,
                                "SELECT id FROM clutches WHERE pair_id = ? AND collection_id = ?"
                                " AND is_closed IS NOT 1 ORDER BY id DESC LIMIT 1");
        query.bind(1, pair_id);
        query.bind(2, collection_id);
        if (!query.executeStep()) {
            return std::nullopt;
        }
        return query.getColumn(0).getInt64();
    });
}

std::optional<Clutch> ClutchRepository::get_by_id(std::int64_t clutch_id) {
    return db_.transaction([&](SQLite::Database& conn) { return read_by_id(conn, clutch_id); });
}

Clutch ClutchRepository::create(Clutch clutch) {
    const std::int64_t id = db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement insert(conn, R"sql(
            INSERT INTO clutches (collection_id, pair_id, reg_number, viveiro_no, ninhada_no,
                                  lay_date, incubation_days, is_closed, notes, updated_at)
            VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
        )sql");
        bind_clutch_columns(insert, clutch);
        insert.exec();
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

void ClutchRepository::remove(std::int64_t clutch_id) {
    db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement remove(conn, "DELETE FROM clutches WHERE id = ?");
        remove.bind(1, clutch_id);
        remove.exec();
    });
}

std::vector<ClutchEgg> ClutchRepository::list_eggs(std::int64_t clutch_id) {
    return db_.transaction([&](SQLite::Database& conn) { return read_eggs(conn, clutch_id); });
}

EggSlots ClutchRepository::young_egg_slots(std::int64_t collection_id,
                                           std::optional<std::int64_t> pair_id) {
    // From each bird of the species with both parents to the eggs of its ring, as
    // a bird's birth record finds them, in the indexes alone; of one pair, from
    // the birds whose parents are its male and female.
    const std::string sql =
        "SELECT ye.clutch_id, ye.egg_no FROM birds b JOIN bird_parents bp ON bp.bird_id = b.id, " +
        schema::young_eggs_of(schema::trimmed("b.ring_number"), "bp.father_bird_id",
                              "bp.mother_bird_id") +
        " AND b.collection_id = ?1" + (pair_id ? " AND yp.id = ?2" : "");
    return db_.transaction([&](SQLite::Database& conn) {
        rows::RowReader query(conn, sql);
        query.bind(1, collection_id);
        if (pair_id) {
            query.bind(2, *pair_id);
        }
        EggSlots slots;
        while (query.step()) {
            slots.insert({query.int64(0), query.integer(1)});
        }
        return slots;
    });
}

}  // namespace plumaris
