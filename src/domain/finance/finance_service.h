#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "domain/collections/current_collection.h"
#include "domain/finance/entry_input.h"
#include "store/models/bird.h"
#include "store/repositories/finance_rows.h"

namespace plumaris {

class EventBus;

// The rules for the money of the current species, shared by expenses and
// revenues. `Rules` names what differs:
//   Repository, Table            the repository and its table description
//   CATEGORIES                   the valid categories, in the order offered
//   INPUT_DATE                   the input's fall-back date field
//   DATE_LABEL, NOT_FOUND,
//   DUPLICATE                    the messages
//   EVENT                        emitted after every write
//   SOURCE_TYPE                  the source of the entries mirrored from birds
//   BIRD_FLAG, BIRD_FLAG_WORDS   the bird field that qualifies it and the
//                                fragments it must contain (lower-cased)
//   BIRD_PRICE, BIRD_DATES       the price and the dates tried in order (then today)
//   DESCRIPTION_PREFIX           the start of a mirrored entry's description
// The named services expose these operations under their own names.
template <class Rules>
class FinanceService {
  public:
    using Repository = typename Rules::Repository;
    using Record = typename Rules::Table::Record;
    using Summary = typename Rules::Table::Summary;
    using Movement = typename Repository::Movement;

    FinanceService(Repository& repository, EventBus& bus, CollectionProvider current_collection)
        : repository_(repository), bus_(bus), current_collection_(std::move(current_collection)) {}

    static std::vector<std::string> categories();
    // The calendar years from three before this year to two after it, and
    // every other year the current species' entries are dated in, ascending
    // (without a current species, the range alone): an older year's entries can
    // still be listed, changed and exported.
    std::vector<int> list_years() const;
    Summary get_summary(int year);
    std::vector<BirdTotalRow> list_by_bird(int year);

  protected:
    std::vector<Movement> list_entries(int year);
    Record create_entry(const EntryInput& input);
    Record update_entry(std::int64_t entry_id, const EntryInput& input);
    void delete_entry(std::int64_t entry_id);
    std::optional<Record> get_entry(std::int64_t entry_id);
    // Creates, rewrites or deletes the entry that mirrors the bird's purchase or sale.
    void sync_with_bird(const Bird& bird);
    // The entries that mirror birds just stored, which have none yet, in one
    // unit of work with one event when any was written: the number written.
    std::size_t mirror_new_birds(const std::vector<Bird>& birds);

  private:
    std::int64_t require_collection() const;
    Record fill_from_input(Record entry, const EntryInput& input) const;
    Record validated(Record entry);
    Record mirrored(Record entry, const Bird& bird) const;

    Repository& repository_;
    EventBus& bus_;
    CollectionProvider current_collection_;
};

}  // namespace plumaris
