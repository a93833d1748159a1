#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace plumaris {

// The columns that `expenses` and `revenues` share; each record adds its own
// date column (`expense_date`, `revenue_date`).
struct FinanceEntryFields {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> collection_id;
    std::string category;
    std::string description;
    double amount = 0.0;
    std::optional<std::int64_t> related_bird_id;
    std::string source_type;  // stored as null when empty
    std::optional<std::int64_t> source_id;
    std::string notes;
    std::string created_at;
    std::string updated_at;
};

}  // namespace plumaris
