#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/models/genotype_rows.h"

namespace plumaris {

class DatabaseManager;

// The colour genes of the birds (bird_genotypes and its states) and the
// breeder's own mutations (breeder_mutations).
class GenotypeRepository {
  public:
    explicit GenotypeRepository(DatabaseManager& db) : db_(db) {}
    DatabaseManager& database() { return db_; }

    // Replaces what is stored for the bird; joins the caller's unit of work.
    void save(const StoredGenotype& genotype);
    // Forgets the bird's genotype: it is read from its parents again.
    void clear(std::int64_t bird_id);
    std::optional<StoredGenotype> get(std::int64_t bird_id);
    // The genotypes of these birds that have one, in one query.
    std::unordered_map<std::int64_t, StoredGenotype> get_many(
        const std::vector<std::int64_t>& bird_ids);

    // The recorded parents of these birds (bird_parents, which the bird repository
    // writes), in one query: father and mother ids, either absent.
    std::unordered_map<std::int64_t,
                       std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>>>
    parents_of(const std::vector<std::int64_t>& bird_ids);

    // The species compared as stored (the catalogue's scientific name).
    std::vector<BreederMutationRow> breeder_mutations(const std::string& species);
    BreederMutationRow add_breeder_mutation(const BreederMutationRow& row);

  private:
    DatabaseManager& db_;
};

}  // namespace plumaris
