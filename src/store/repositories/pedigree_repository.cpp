/*
 * Reads parent links and birds for pedigrees, leaving the climb through the generations to SQL. A
 * statement's text gets numbered placeholders, the ids are bound to the same numbers, and its rows
 * become a map from bird to parents or a list of birds. Long id lists are cut into batches with a
 * statement for each, run inside one transaction.
 */
#include "store/repositories/pedigree_repository.h"

#include <algorithm>

#include "store/database.h"
#include "store/repositories/bird_sql.h"
#include "store/repositories/row_mapping.h"
#include "store/repositories/row_reader.h"

namespace plumaris {

namespace {

// "?1, ?2, …": one placeholder per id; the ids themselves are bound.
std::string placeholders(std::size_t count, const char* around_open, const char* around_close) {
    // Numbering starts at 1 to match bind_ids. A count of 3 with parentheses gives "(?1), (?2),
    // (?3)", rows for VALUES; with empty strings it gives "?1, ?2, ?3", a list for IN.
    std::string text;
    for (std::size_t i = 1; i <= count; ++i) {
        text +=
            (i > 1 ? ", " : "") + std::string(around_open) + "?" + std::to_string(i) + around_close;
    }
    return text;
}

void bind_ids(rows::RowReader& select, const std::vector<std::int64_t>& ids) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
        select.bind(static_cast<int>(i) + 1, ids[i]);
    }
}

// Expects the columns in the order bird, father, mother. A null parent leaves that side unset, and
// a row with two nulls still gives the bird an entry.
inbreeding::ParentMap read_links(rows::RowReader& select) {
    inbreeding::ParentMap links;
    while (select.step()) {
        inbreeding::Parents& parents = links[select.int64(0)];
        if (!select.is_null(1)) {
            parents.father = select.int64(1);
        }
        if (!select.is_null(2)) {
            parents.mother = select.int64(2);
        }
    }
    return links;
}

}  // namespace

inbreeding::ParentMap PedigreeRepository::all_parent_links() {
    return db_.transaction([&](SQLite::Database& conn) {
        rows::RowReader select(conn,
                               "SELECT bird_id, father_bird_id, mother_bird_id FROM bird_parents "
                               "WHERE father_bird_id IS NOT NULL OR mother_bird_id IS NOT NULL");
        return read_links(select);
    });
}

// Starts from the given birds and adds parents until no new id appears. The two-row table side
// turns one bird_parents row into two candidates: for a bird with father 4 and mother 5, n = 0
// yields 4 and n = 1 yields 5. Null parents are dropped, and the final join leaves out birds
// without a bird_parents row.
inbreeding::ParentMap PedigreeRepository::ancestor_links(
    const std::vector<std::int64_t>& bird_ids) {
    // VALUES needs at least one row, so an empty list must not reach the SQL.
    if (bird_ids.empty()) {
        return {};
    }
    // SQLite takes at most 500 rows in one VALUES list: the birds are read in
    // batches, in one transaction, and their lineages merged.
    constexpr std::size_t BATCH = 400;
    return db_.transaction([&](SQLite::Database& conn) {
        inbreeding::ParentMap links;
        for (std::size_t first = 0; first < bird_ids.size(); first += BATCH) {
            // The end is clamped to the list: 900 ids give batches of 400, 400 and 100.
            const std::vector<std::int64_t> batch(
                bird_ids.begin() + static_cast<std::ptrdiff_t>(first),
                bird_ids.begin() +
                    static_cast<std::ptrdiff_t>(std::min(bird_ids.size(), first + BATCH)));
            // UNION, not UNION ALL: a bird already in the lineage is not read again,
            // so a pedigree that loops back on itself (bad data) still ends.
            const std::string sql =
                "WITH RECURSIVE lineage(id) AS (VALUES " + placeholders(batch.size(), "(", ")") +
                " UNION SELECT CASE side.n WHEN 0 THEN bp.father_bird_id ELSE bp.mother_bird_id "
                "END FROM lineage JOIN bird_parents bp ON bp.bird_id = lineage.id "
                "JOIN (SELECT 0 AS n UNION ALL SELECT 1) side "
                "WHERE CASE side.n WHEN 0 THEN bp.father_bird_id ELSE bp.mother_bird_id END IS NOT "
                "NULL) SELECT bp.bird_id, bp.father_bird_id, bp.mother_bird_id FROM lineage "
                "JOIN bird_parents bp ON bp.bird_id = lineage.id";
            rows::RowReader select(conn, sql);
            bind_ids(select, batch);
            // Lineages of two batches can share ancestors; both copies come from the same rows, so
            // it does not matter which one is kept.
            links.merge(read_links(select));
        }
        return links;
    });
}

std::vector<std::int64_t> PedigreeRepository::species_bird_ids(std::int64_t collection_id) {
    return db_.transaction([&](SQLite::Database& conn) {
        rows::RowReader select(conn, "SELECT id FROM birds WHERE collection_id = ?1");
        select.bind(1, collection_id);
        std::vector<std::int64_t> ids;
        while (select.step()) {
            ids.push_back(select.int64(0));
        }
        return ids;
    });
}

// An empty list skips the loop and returns no birds. IN matches a bird once per statement, so an
// id repeated within a slice gives one bird, but repeated across two slices it gives two.
std::vector<Bird> PedigreeRepository::birds_by_ids(const std::vector<std::int64_t>& bird_ids) {
    return db_.transaction([&](SQLite::Database& conn) {
        std::vector<Bird> birds;
        // In slices, well within the number of parameters any SQLite allows.
        constexpr std::size_t SLICE = 500;
        for (std::size_t from = 0; from < bird_ids.size(); from += SLICE) {
            const std::vector<std::int64_t> slice(
                bird_ids.begin() + static_cast<std::ptrdiff_t>(from),
                bird_ids.begin() +
                    static_cast<std::ptrdiff_t>(std::min(bird_ids.size(), from + SLICE)));
            rows::RowReader select(conn, std::string("SELECT ") + bird_sql::BIRD_COLUMNS +
                                             " FROM birds b WHERE b.id IN (" +
                                             placeholders(slice.size(), "", "") + ")");
            bind_ids(select, slice);
            // Column names are known once the statement is prepared, so positions are resolved
            // here, before the first step, and reused for the slice's rows.
            const rows::Mapper<Bird> mapper(select, rows::bird_fields());
            while (select.step()) {
                mapper.read_into(birds.emplace_back(), select);
            }
        }
        return birds;
    });
}

}  // namespace plumaris
