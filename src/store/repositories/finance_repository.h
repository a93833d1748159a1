#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/repositories/finance_rows.h"

namespace plumaris {

class DatabaseManager;

// The SQL of one finance table. `expenses` and `revenues` have the same shape
// and queries; `Table` names what differs:
//   Record            the record type (Expense, Revenue)
//   Summary           the year summary type, with its bird-category total
//   TABLE, DATE_COLUMN the table and its date column
//   DATE              the record's date member
//   SPECIAL_CATEGORY  the category summed apart in the year summary
//   SPECIAL_TOTAL     the summary member that receives that sum
// Checks nothing and emits nothing: database errors reach the caller unchanged.
template <class Table>
class FinanceRepository {
  public:
    using Record = typename Table::Record;
    using Summary = typename Table::Summary;
    using Movement = MovementRow<Record>;

    explicit FinanceRepository(DatabaseManager& db) : db_(db) {}

    // The database, for callers that group several calls into one unit of work.
    DatabaseManager& database() { return db_; }

    // Inserts the entry (an empty source_type is stored as null) and returns the row.
    Record create(const Record& entry);
    // Overwrites the row with the entry's id; absent when no row has that id.
    std::optional<Record> update(const Record& entry);
    void remove(std::int64_t entry_id);
    std::optional<Record> get_by_id(std::int64_t entry_id);

    // An entry of the collection with the same date, category and description
    // (both without regard to case or accents, the description also without
    // surrounding spaces), the same amount to two decimals and the same bird
    // (none and zero alike); the entry `exclude_id` never matches.
    std::optional<Record> find_potential_duplicate(
        std::int64_t collection_id, const std::string& entry_date, const std::string& category,
        const std::string& description, double amount,
        std::optional<std::int64_t> related_bird_id = std::nullopt,
        std::optional<std::int64_t> exclude_id = std::nullopt);

    // The calendar years the collection's entries are dated in, ascending: the
    // first four characters of their dates, when those are a year.
    std::vector<int> dated_years(std::int64_t collection_id);
    // The year's entries, latest date first, ties by id descending.
    std::vector<Movement> list_by_year(std::int64_t collection_id, int year);
    Summary yearly_summary(std::int64_t collection_id, int year);
    // The entry generated from the given source, in any collection.
    std::optional<Record> get_by_source(const std::string& source_type, std::int64_t source_id);
    // The year's totals per existing bird, largest total first, ties by bird id descending.
    std::vector<BirdTotalRow> totals_by_bird(std::int64_t collection_id, int year);

  private:
    DatabaseManager& db_;
};

}  // namespace plumaris
