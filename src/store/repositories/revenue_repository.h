/*
 * Describes the revenues table to the shared finance repository through a traits struct; the
 * repository class itself adds only the inherited constructors.
 */
#pragma once

#include "store/models/revenue.h"
#include "store/repositories/finance_repository.h"

namespace plumaris {

struct RevenueTable {
    using Record = Revenue;
    using Summary = RevenueYearSummary;
    static constexpr const char* TABLE = "revenues";
    // This text and the member in DATE must stay the same field, as in revenue_fields.
    static constexpr const char* DATE_COLUMN = "revenue_date";
    static constexpr auto DATE = &Revenue::revenue_date;
    static constexpr const char* SPECIAL_CATEGORY = "Venda de ave";
    static constexpr auto SPECIAL_TOTAL = &RevenueYearSummary::sales_total;
};

// The `revenues` table.
class RevenueRepository : public FinanceRepository<RevenueTable> {
  public:
    using FinanceRepository::FinanceRepository;
};

}  // namespace plumaris
