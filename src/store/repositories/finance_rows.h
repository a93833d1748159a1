#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The report rows of the finance queries, shared by expenses and revenues.
namespace plumaris {

// One entry of a year list with the name and ring of its bird; both are absent
// when the entry has no bird or the bird no longer exists.
template <class Record>
struct MovementRow : Record {
    std::optional<std::string> bird_name;
    std::optional<std::string> bird_ring;
};

struct CategoryTotalRow {
    std::string category;
    std::int64_t total_items = 0;
    double total_amount = 0.0;
};

// `month_key` is the first seven characters of the date ("2024-03").
struct MonthTotalRow {
    std::string month_key;
    double total_amount = 0.0;
};

// The totals of one year; each table adds the sum of its bird category.
struct YearSummary {
    std::int64_t total_items = 0;
    double total_amount = 0.0;
    std::vector<CategoryTotalRow> categories;
    std::vector<MonthTotalRow> months;
};

struct ExpenseYearSummary : YearSummary {
    double purchase_total = 0.0;  // category "Compra de ave"
};

struct RevenueYearSummary : YearSummary {
    double sales_total = 0.0;  // category "Venda de ave"
};

// The entries of one bird in a year; texts are empty where the bird has none.
struct BirdTotalRow {
    std::int64_t bird_id = 0;
    std::string bird_name;
    std::string bird_ring;
    std::string bird_status;
    std::int64_t total_items = 0;
    double total_amount = 0.0;
};

}  // namespace plumaris
