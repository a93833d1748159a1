#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace plumaris {

// One movement as the finance form returns it. The date is `entry_date`, or the
// date field named after the record when that is empty; `amount` is the text
// the user typed.
struct EntryInput {
    std::string entry_date;
    std::string expense_date;
    std::string revenue_date;
    std::string category;
    std::string description;
    std::string amount;
    std::optional<std::int64_t> related_bird_id;
    std::string notes;
};

}  // namespace plumaris
