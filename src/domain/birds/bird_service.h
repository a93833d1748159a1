#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/birds/bird_data.h"
#include "domain/birds/bird_rules.h"
#include "domain/collections/current_collection.h"
#include "store/models/bird.h"
#include "store/repositories/bird_rows.h"

namespace plumaris {

class BirdRepository;
class EventBus;
class ExpenseService;
class PairRepository;
class RevenueService;

// The rules of the bird register: validation and normalisation of a bird's data,
// its parents, the end of the pairs of a bird that is sold or dies, the automatic
// purchase expense and sale revenue, and the events of every change. Lists and
// relations are those of the current species.
class BirdService {
  public:
    // The pairs are those it ends when a bird is sold or dies; the finance
    // services keep the bird's purchase expense and sale revenue.
    BirdService(BirdRepository& repository, PairRepository& pairs, EventBus& bus,
                CollectionProvider context_getter, ExpenseService& expense_service,
                RevenueService& revenue_service);

    std::vector<Bird> list_birds(const std::string& query = "");
    std::vector<Bird> list_archived_birds(const std::string& query = "");
    std::vector<Bird> list_birds_by_sex(const std::string& sex);
    // The birds of list_birds(), in its order, as a summary of the stock reads them.
    std::vector<BirdIdentity> list_bird_identities();
    // Both lists, in their order, with the columns the birds list shows and each
    // bird's birth-record and parent flags: one query, whatever the number of birds.
    BirdListSides list_bird_sides(const std::string& query = "");
    // One of those lists, as list_bird_sides gives it, and how many birds it
    // holds, counted without reading them: one query each, over that side alone.
    std::vector<BirdListEntry> list_bird_side(StockSide side, const std::string& query = "");
    std::size_t count_bird_side(StockSide side, const std::string& query = "");

    // The birds of list_birds() and list_archived_birds(), in their order, with the
    // fields the global search shows: one narrow query each.
    std::vector<BirdSearchRow> list_bird_search_rows(const std::string& query = "");
    std::vector<BirdSearchRow> list_archived_bird_search_rows(const std::string& query = "");
    Bird create_bird(const BirdData& data);
    // As create_bird, for a young bird a clutch registers: one sold in the nest
    // needs no sale value or date, and a young bird gets no purchase expense or
    // sale revenue; every other rule applies.
    Bird create_young_bird(const BirdData& data);
    // A bird sold or dead ends its active pairs: `ended_pairs`, when given,
    // receives their ids.
    Bird update_bird(std::int64_t bird_id, const BirdData& data,
                     std::vector<std::int64_t>* ended_pairs = nullptr);
    void delete_bird(std::int64_t bird_id);

    std::optional<Bird> get_bird(std::int64_t bird_id);
    // The bird that holds the ring, which no other bird may take: one of the
    // current species whatever the letter case, else one of any species with the
    // ring character for character. Nothing for an empty ring.
    std::optional<Bird> find_ring_holder(const std::string& ring_number);
    std::optional<ParentsRow> get_parents(std::int64_t bird_id);
    std::optional<BirthRecord> get_birth_record(std::int64_t bird_id);
    std::vector<RelativeRow> get_children(std::int64_t bird_id);
    std::vector<RelativeRow> get_siblings(std::int64_t bird_id);
    std::vector<PartnerRow> get_partners(std::int64_t bird_id);
    std::optional<PartnerRow> get_current_partner(std::int64_t bird_id);
    std::vector<ReproductionHistoryRow> get_reproduction_history(std::int64_t bird_id);

  private:
    std::int64_t current_species() const;
    // Checks the data in the fixed order and returns the bird it describes, in
    // the current species; `bird_id` is the bird being updated.
    Bird validate(const BirdData& data, std::optional<std::int64_t> bird_id,
                  bird_rules::SaleData sale_data = bird_rules::SaleData::required);
    enum class FinanceEntries { synced, none };
    Bird create(const BirdData& data, bird_rules::SaleData sale_data, FinanceEntries finance);
    void store_parents(std::int64_t bird_id, const BirdData& data);
    static std::string pairs_end_date(const Bird& bird);
    // The ids of the pairs it ended.
    std::vector<std::int64_t> end_active_pairs(std::int64_t bird_id, std::int64_t collection_id,
                                               const std::string& end_date);
    void sync_finance(const Bird& bird);

    BirdRepository& repository_;
    PairRepository& pairs_;
    EventBus& bus_;
    CollectionProvider context_getter_;
    ExpenseService& expense_service_;
    RevenueService& revenue_service_;
};

}  // namespace plumaris
