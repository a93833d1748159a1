#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/finance/expense_service.h"
#include "domain/finance/revenue_service.h"
#include "store/models/clutch.h"

// What the CSV files and the workbooks of the exports read alike. Internal to
// the export service.
namespace plumaris::export_rows {

// The clutch's pair as the clutches file names it: "Azul x Lua", "Macho" and
// "Fêmea" for a bird without name.
inline std::string pair_label(const Clutch& clutch) {
    return (clutch.male_name.empty() ? "Macho" : clutch.male_name) + " x " +
           (clutch.female_name.empty() ? "Fêmea" : clutch.female_name);
}

// The value kept for a record's id, or nothing.
template <class Map>
const typename Map::mapped_type& stored_or_none(const Map& stored, std::optional<std::int64_t> id) {
    static const typename Map::mapped_type none{};
    const auto found = stored.find(id.value_or(0));
    return found == stored.end() ? none : found->second;
}

// Every expense and revenue of the year, each made into one line by
// `line(entry, kind, date)`: latest date first, then the higher id; an expense
// and a revenue of the same date and id keep the expense first.
template <class Line, class MakeLine>
std::vector<Line> finance_lines(ExpenseService& expenses, RevenueService& revenues, int year,
                                MakeLine line) {
    struct Keyed {
        std::string date;
        std::int64_t id;
        Line line;
    };
    std::vector<Keyed> keyed;
    for (const auto& expense : expenses.list_expenses(year)) {
        keyed.push_back({expense.expense_date, expense.id.value_or(0),
                         line(expense, "Despesa", expense.expense_date)});
    }
    for (const auto& revenue : revenues.list_revenues(year)) {
        keyed.push_back({revenue.revenue_date, revenue.id.value_or(0),
                         line(revenue, "Receita", revenue.revenue_date)});
    }
    // Stable, so that the expense stays first on a complete tie.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.date != b.date ? a.date > b.date : a.id > b.id;
    });
    std::vector<Line> lines;
    lines.reserve(keyed.size());
    for (auto& entry : keyed) {
        lines.push_back(std::move(entry.line));
    }
    return lines;
}

}  // namespace plumaris::export_rows
