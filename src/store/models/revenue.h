#pragma once

#include "store/models/finance_entry.h"

namespace plumaris {

// One row of `revenues`.
struct Revenue : FinanceEntryFields {
    std::string revenue_date;
};

}  // namespace plumaris
