#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/clutches/clutch_metrics.h"
#include "domain/collections/current_collection.h"
#include "domain/pairs/pair_input.h"
#include "store/models/pair.h"

namespace plumaris {

class BirdRepository;
class EventBus;
class PairRepository;

// The state text of a pair: a short label, a sentence and a tone word.
struct ReproductiveState {
    std::string label;
    std::string note;
    std::string tone;
    bool operator==(const ReproductiveState&) const = default;
};

// The rules of breeding pairs: which two birds may pair, duplicates, exchanging
// a bird, ending and reactivating, and the cage number that follows the pair.
// Every operation that writes several rows does so in one unit of work; its
// events follow the commit.
class PairService {
  public:
    PairService(PairRepository& pairs, BirdRepository& birds, EventBus& bus,
                CollectionProvider context_getter);

    std::vector<Pair> list_pairs(const std::string& query = "");
    std::optional<Pair> get_pair(std::int64_t pair_id);
    Pair create_pair(const PairInput& input);
    // A new pair when the male or the female was exchanged; the old one ends.
    Pair update_pair(std::int64_t pair_id, const PairInput& input);
    Pair terminate_pair(std::int64_t pair_id, const std::string& end_date = "",
                        const std::string& male_cage_no = "",
                        const std::string& female_cage_no = "");
    void delete_pair(std::int64_t pair_id);
    // The other active pairs of the pair's birds: the male's first, each pair once.
    std::vector<Pair> get_active_conflicts_for_pair(std::int64_t pair_id);
    Pair reactivate_pair(std::int64_t pair_id, bool terminate_conflicts = false);
    // The bird's most recently written active pair in the current species.
    std::optional<Pair> get_active_pair_by_bird(std::int64_t bird_id);

    // What a pair's breeding overview amounts to; an absent is_active counts as 0.
    static ReproductiveState describe_reproductive_state(const PairActivity& activity,
                                                         std::optional<int> is_active = 1);

  private:
    struct Validated {
        std::int64_t male_id = 0;
        std::int64_t female_id = 0;
        std::string start_date;
        std::string end_date;
        std::int64_t collection_id = 0;
    };

    std::int64_t current_species() const;
    // The checks in their fixed order; `pair_id` is the pair being edited (never its own conflict).
    Validated validate(const PairInput& input, std::optional<std::int64_t> pair_id);
    static void check_end_date_ends(const PairInput& input, const Validated& checked);
    Pair insert_pair(const Pair& pair);
    Pair exchange_birds(const Pair& stored, const PairInput& input, const Validated& checked);
    Pair end_pair(Pair pair, const std::string& end_date, const std::string& male_cage_no,
                  const std::string& female_cage_no);
    void write_cage(std::optional<std::int64_t> bird_id, const std::string& cage_no);
    void copy_cage_to_birds(const Pair& pair);
    Pair load(std::int64_t pair_id);
    void check_birds_in_stock(const Pair& pair);

    PairRepository& pairs_;
    BirdRepository& birds_;
    EventBus& bus_;
    CollectionProvider context_getter_;
};

}  // namespace plumaris
