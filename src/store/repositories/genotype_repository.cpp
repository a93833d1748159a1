/*
 * Stores each bird's genotype as one row in bird_genotypes plus one row per gene state, and reads
 * the breeder's own mutations and the birds' recorded parents. The parent row alone decides
 * whether a bird has a genotype: a save writes it even when there are no states, and reads start
 * from it. Single reads go through the batched read, which splits long id lists so that each
 * statement stays within SQLite's limit on bound values. The database work runs inside the
 * manager's transaction call, whose lambda also hands back the results of the mutation queries.
 */
#include "store/repositories/genotype_repository.h"

#include <SQLiteCpp/Statement.h>

#include "store/database.h"
#include "store/repositories/row_mapping.h"
#include "store/repositories/row_reader.h"
#include "util/clock.h"

namespace plumaris {

namespace {

// SQLite takes at most 999 bound values in one statement.
constexpr std::size_t BATCH = 400;

// Reads columns 1 to 5 of a STATE_COLUMNS row; column 0 is the bird id and is left to the caller.
// A null probability leaves the member as constructed, so "not recorded" stays distinct from a
// stored 0. The column numbers follow the order of that SELECT, so change both together.
StoredGeneState read_state(const rows::RowReader& select) {
    StoredGeneState state;
    select.read_text(1, state.mutation);
    select.read_text(2, state.status);
    select.read_text(3, state.factor);
    if (!select.is_null(4)) {
        state.probability = select.real(4);
    }
    state.same_z = select.integer(5) != 0;
    return state;
}

// The left join keeps a bird whose genotype has no states: it yields one row with null state
// columns. An inner join would drop that bird and make it look as if it had no genotype.
constexpr const char* STATE_COLUMNS =
    "SELECT g.bird_id, s.mutation, s.status, s.factor, s.probability, s.same_z "
    "FROM bird_genotypes g LEFT JOIN bird_genotype_states s ON s.bird_id = g.bird_id ";

}  // namespace

// The upsert creates the parent row or only refreshes its timestamp. The old states are then
// deleted and the given ones inserted, so a state missing from the argument disappears. All of it
// shares one transaction, because a stop between the delete and the inserts would otherwise leave
// a partial genotype.
void GenotypeRepository::save(const StoredGenotype& genotype) {
    db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement upsert(
            conn,
            "INSERT INTO bird_genotypes (bird_id, updated_at) VALUES (?, ?) "
            "ON CONFLICT (bird_id) DO UPDATE SET updated_at = excluded.updated_at");
        upsert.bind(1, genotype.bird_id);
        upsert.bind(2, clock::local_iso_timestamp());
        upsert.exec();
        SQLite::Statement remove(conn, "DELETE FROM bird_genotype_states WHERE bird_id = ?");
        remove.bind(1, genotype.bird_id);
        remove.exec();
        SQLite::Statement insert(conn,
                                 "INSERT INTO bird_genotype_states (bird_id, mutation, status, "
                                 "factor, probability, same_z) VALUES (?, ?, ?, ?, ?, ?)");
        for (const StoredGeneState& state : genotype.states) {
            // One prepared statement serves every state. It must be reset before its next run, and
            // since a reset keeps the earlier bindings, all six positions are bound again.
            insert.reset();
            insert.bind(1, genotype.bird_id);
            insert.bind(2, state.mutation);
            insert.bind(3, state.status);
            insert.bind(4, state.factor);
            rows::bind_optional(insert, 5, state.probability);
            insert.bind(6, state.same_z ? 1 : 0);
            insert.exec();
        }
    });
}

void GenotypeRepository::clear(std::int64_t bird_id) {
    db_.transaction([&](SQLite::Database& conn) {
        // Reads begin at bird_genotypes, so once this row is gone get and get_many report no
        // genotype for the bird.
        SQLite::Statement remove(conn, "DELETE FROM bird_genotypes WHERE bird_id = ?");
        remove.bind(1, bird_id);
        remove.exec();
    });
}

std::optional<StoredGenotype> GenotypeRepository::get(std::int64_t bird_id) {
    auto found = get_many({bird_id});
    if (found.empty()) {
        return std::nullopt;
    }
    return std::move(found.begin()->second);
}

std::unordered_map<std::int64_t, StoredGenotype> GenotypeRepository::get_many(
    const std::vector<std::int64_t>& bird_ids) {
    std::unordered_map<std::int64_t, StoredGenotype> out;
    if (bird_ids.empty()) {
        return out;
    }
    db_.transaction([&](SQLite::Database& conn) {
        // With 900 ids the batches cover positions 0-399, 400-799 and 800-899. The SQL is rebuilt
        // for each batch because the number of placeholders can differ.
        for (std::size_t first = 0; first < bird_ids.size(); first += BATCH) {
            const std::size_t last = std::min(bird_ids.size(), first + BATCH);
            std::string sql = std::string(STATE_COLUMNS) + "WHERE g.bird_id IN (";
            for (std::size_t i = first; i < last; ++i) {
                sql += i > first ? ", ?" : "?";
            }
            sql += ") ORDER BY g.bird_id, s.id";
            rows::RowReader select(conn, sql);
            for (std::size_t i = first; i < last; ++i) {
                // SQLite numbers parameters from 1 within each statement, so id 400, the first of
                // the second batch, binds at position 1.
                select.bind(static_cast<int>(i - first) + 1, bird_ids[i]);
            }
            while (select.step()) {
                // The first row of a bird creates its entry and later rows find it again: three
                // states arrive as three rows but fill one genotype. Ids without a genotype get no
                // entry.
                StoredGenotype& genotype = out[select.int64(0)];
                genotype.bird_id = select.int64(0);
                if (!select.is_null(1)) {
                    genotype.states.push_back(read_state(select));
                }
            }
        }
    });
    return out;
}

std::unordered_map<std::int64_t,
                   std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>>>
GenotypeRepository::parents_of(const std::vector<std::int64_t>& bird_ids) {
    std::unordered_map<std::int64_t,
                       std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>>>
        out;
    db_.transaction([&](SQLite::Database& conn) {
        for (std::size_t first = 0; first < bird_ids.size(); first += BATCH) {
            const std::size_t last = std::min(bird_ids.size(), first + BATCH);
            std::string sql =
                "SELECT bird_id, father_bird_id, mother_bird_id FROM bird_parents WHERE bird_id IN "
                "(";
            for (std::size_t i = first; i < last; ++i) {
                sql += i > first ? ", ?" : "?";
            }
            rows::RowReader select(conn, sql + ")");
            for (std::size_t i = first; i < last; ++i) {
                select.bind(static_cast<int>(i - first) + 1, bird_ids[i]);
            }
            while (select.step()) {
                // The entry is made before the null checks, so a bird with a bird_parents row but
                // neither parent recorded appears with two absent ids, while a bird without a row
                // is missing from the map.
                auto& parents = out[select.int64(0)];
                if (!select.is_null(1)) {
                    parents.first = select.int64(1);
                }
                if (!select.is_null(2)) {
                    parents.second = select.int64(2);
                }
            }
        }
    });
    return out;
}

std::vector<BreederMutationRow> GenotypeRepository::breeder_mutations(const std::string& species) {
    return db_.transaction([&](SQLite::Database& conn) {
        rows::RowReader select(conn,
                               "SELECT id, species, name, other_names, locus, mode FROM "
                               "breeder_mutations WHERE species = ? ORDER BY id");
        select.bind(1, species);
        std::vector<BreederMutationRow> out;
        while (select.step()) {
            BreederMutationRow row;
            row.id = select.int64(0);
            select.read_text(1, row.species);
            select.read_text(2, row.name);
            select.read_text(3, row.other_names);
            select.read_text(4, row.locus);
            select.read_text(5, row.mode);
            out.push_back(std::move(row));
        }
        return out;
    });
}

BreederMutationRow GenotypeRepository::add_breeder_mutation(const BreederMutationRow& row) {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement insert(conn,
                                 "INSERT INTO breeder_mutations (species, name, other_names, "
                                 "locus, mode) VALUES (?, ?, ?, ?, ?)");
        insert.bind(1, row.species);
        insert.bind(2, row.name);
        insert.bind(3, row.other_names);
        insert.bind(4, row.locus);
        insert.bind(5, row.mode);
        insert.exec();
        BreederMutationRow stored = row;
        // The id in the argument is ignored; the returned copy carries the one SQLite assigned to
        // this insert.
        stored.id = conn.getLastInsertRowid();
        return stored;
    });
}

}  // namespace plumaris
