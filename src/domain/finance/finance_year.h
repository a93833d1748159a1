#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/models/expense.h"
#include "store/models/revenue.h"
#include "store/repositories/finance_rows.h"

#include "domain/collections/current_collection.h"

namespace plumaris {
class DatabaseManager;
class ExpenseService;
class RevenueService;
}  // namespace plumaris

// The money of one species in one year as the finance screen shows it: both
// services' reports put side by side, ordered, filtered and read at a glance.
// Apart from FinanceYearService's reads, everything here is computed from
// what the services return.
namespace plumaris::finance {

inline constexpr const char* EXPENSE = "expense";
inline constexpr const char* REVENUE = "revenue";

// What the services return for one year of the current species.
struct YearReports {
    ExpenseYearSummary expense_summary;
    RevenueYearSummary revenue_summary;
    std::vector<MovementRow<Expense>> expenses;
    std::vector<MovementRow<Revenue>> revenues;
    std::vector<BirdTotalRow> expense_birds;
    std::vector<BirdTotalRow> revenue_birds;
};

// The finance screen's reads of a year, across both services.
class FinanceYearService {
  public:
    FinanceYearService(DatabaseManager& db, ExpenseService& expenses, RevenueService& revenues,
                       CollectionProvider current_collection);

    // Both services' reports of the year for the current species, read on one
    // connection; empty, without asking the services, when no species is current.
    YearReports read_year_reports(int year);
    // The calendar years both services offer, with `year` among them, ascending.
    std::vector<int> offered_years(int year);

  private:
    DatabaseManager& db_;
    ExpenseService& expenses_;
    RevenueService& revenues_;
    CollectionProvider current_collection_;
};

// One expense or revenue of the year.
struct Movement {
    std::string entry_type;  // EXPENSE or REVENUE
    std::int64_t id = 0;
    std::string entry_date;
    std::string category;
    std::string description;
    double amount = 0.0;
    std::optional<std::string> bird_name;
    std::optional<std::string> bird_ring;
};

struct CategoryLine {
    std::string entry_type;
    std::string category;
    std::int64_t total_items = 0;
    double total_amount = 0.0;
};

struct MonthLine {
    std::string month_key;  // "2025-03"
    std::string month_label;
    double expenses_total = 0.0;
    double revenues_total = 0.0;
    double balance = 0.0;  // revenues - expenses
};

struct BirdLine {
    std::int64_t bird_id = 0;
    std::string bird_label;
    std::string status;
    double expenses_total = 0.0;
    double revenues_total = 0.0;
    std::int64_t expense_items = 0;
    std::int64_t revenue_items = 0;
    double balance = 0.0;  // revenues - expenses
};

// The year at a glance, as the texts the screen shows.
struct QuickReading {
    std::string best_month = "—";
    std::string worst_month = "—";
    int negative_months = 0;
    int active_months = 0;
    std::string avg_balance = "€0.00";
    std::string current_month = "€0.00";
    bool operator==(const QuickReading&) const = default;
};

// The six cards: the whole year, whatever the filters.
struct YearCards {
    double expense_total = 0.0;
    double revenue_total = 0.0;
    double balance = 0.0;
    std::int64_t movements = 0;
    double purchase_total = 0.0;
    double sales_total = 0.0;
};

// "Mostrar": which movements the list keeps.
enum class TypeFilter { all, expenses, revenues };
// "Todos", "Despesas", "Receitas"; any other text keeps all.
TypeFilter type_filter_from_text(const std::string& text);

// A request of the general page to show one month or one category. A year of 0
// names no year; an empty entry type lets both types through.
struct FilterRequest {
    int year = 0;
    std::string month_key;
    std::string entry_type;
    std::string category;
    bool operator==(const FilterRequest&) const = default;
};

struct FinanceYear {
    int year = 0;
    YearCards cards;
    QuickReading reading;
    std::vector<Movement> movements;
    std::vector<CategoryLine> categories;
    std::vector<MonthLine> months;
    std::vector<BirdLine> birds;
};

// Latest date first, then the higher id; on a complete tie the expense first.
std::vector<Movement> ordered_movements(const std::vector<MovementRow<Expense>>& expenses,
                                        const std::vector<MovementRow<Revenue>>& revenues);
// Expenses first, then by total descending, then by category.
std::vector<CategoryLine> category_lines(const YearSummary& expenses, const YearSummary& revenues);
// The twelve months of the year in calendar order; months of other years are ignored.
std::vector<MonthLine> month_lines(int year, const YearSummary& expenses,
                                   const YearSummary& revenues);
// One line per bird of either list: the expense list's birds in their order, then
// the revenue-only ones; then by balance and revenues, both descending.
std::vector<BirdLine> bird_lines(const std::vector<BirdTotalRow>& expense_birds,
                                 const std::vector<BirdTotalRow>& revenue_birds);
// `today` is the local date ("YYYY-MM-DD"): the current month is read only for its year.
QuickReading quick_reading(const std::vector<MonthLine>& months, int year,
                           const std::string& today);

// The whole year of the reports, the movements kept by the type filter.
FinanceYear build_finance_year(const YearReports& reports, int year, TypeFilter filter,
                               const std::string& today);
// Keeps the movements, month lines and category lines the request names; the
// cards, the quick reading and the birds stay whole.
void apply_request(FinanceYear& year, const FilterRequest& request);

// The status line after a refresh: the request's wording, or the year's.
std::string status_text(const std::optional<FilterRequest>& request, std::size_t shown, int year);

// "€12.50", "€-12.50"; an amount that rounds to zero reads "€0.00", and a value
// that is not a finite number "—".
std::string money_text(double amount);
// The amount of an entry as its form shows it: two decimals, no sign of money.
std::string amount_field_text(double amount);

}  // namespace plumaris::finance
