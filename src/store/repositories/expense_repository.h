/*
 * Describes the expenses table as constants and member pointers, from which the shared finance
 * code builds its SQL and reaches the record's fields.
 */
#pragma once

#include "store/models/expense.h"
#include "store/repositories/finance_repository.h"

namespace plumaris {

struct ExpenseTable {
    using Record = Expense;
    using Summary = ExpenseYearSummary;
    static constexpr const char* TABLE = "expenses";
    static constexpr const char* DATE_COLUMN = "expense_date";
    static constexpr auto DATE = &Expense::expense_date;
    // Compared exactly with the stored category; matching amounts add up into purchase_total.
    static constexpr const char* SPECIAL_CATEGORY = "Compra de ave";
    static constexpr auto SPECIAL_TOTAL = &ExpenseYearSummary::purchase_total;
};

// The `expenses` table.
class ExpenseRepository : public FinanceRepository<ExpenseTable> {
  public:
    using FinanceRepository::FinanceRepository;
};

}  // namespace plumaris
