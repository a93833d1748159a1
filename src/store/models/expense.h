#pragma once

#include "store/models/finance_entry.h"

namespace plumaris {

// One row of `expenses`.
struct Expense : FinanceEntryFields {
    std::string expense_date;
};

}  // namespace plumaris
