/*
 * Turns the expense and revenue reports of one year into the rows, totals and texts of the finance
 * screen. read_year_reports collects the raw reports, build_finance_year derives every part from
 * them, and apply_request may then narrow the result. That order matters: the cards and the quick
 * reading are worked out before the narrowing, so they keep describing the whole year. The
 * building functions hold no state and take today's date as an argument, so equal arguments give
 * equal results.
 */
#include "domain/finance/finance_year.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "domain/finance/expense_service.h"
#include "domain/finance/revenue_service.h"
#include "domain/general/general_overview.h"
#include "store/database.h"

namespace plumaris::finance {

namespace {

// The date is passed separately because the two record types name that field differently. The
// values are given by position and must follow the order of Movement's fields; a row without an id
// gets 0.
template <class Record>
Movement movement_of(const MovementRow<Record>& row, const char* entry_type,
                     const std::string& date) {
    return {entry_type,      row.id.value_or(0), date,          row.category,
            row.description, row.amount,         row.bird_name, row.bird_ring};
}

// Zero-padded to match the first seven characters of an ISO date: year 2025 and month 3 give
// "2025-03". Month look-ups and filters compare this text directly.
std::string month_key(int year, int month) {
    char key[16];
    std::snprintf(key, sizeof key, "%04d-%02d", year, month);
    return key;
}

// "#12 • Azul [PT 24 001]", with "Ave" and "s/anilha" for what the bird lacks.
std::string bird_label(const BirdTotalRow& row) {
    return "#" + std::to_string(row.bird_id) + " • " +
           (row.bird_name.empty() ? std::string("Ave") : row.bird_name) + " [" +
           (row.bird_ring.empty() ? std::string("s/anilha") : row.bird_ring) + "]";
}

std::string month_with_balance(const MonthLine& month) {
    return month.month_label + " • " + money_text(month.balance);
}

// A text shorter than the prefix compares as different rather than throwing, and an empty prefix
// matches everything.
bool starts_with(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

FinanceYearService::FinanceYearService(DatabaseManager& db, ExpenseService& expenses,
                                       RevenueService& revenues,
                                       CollectionProvider current_collection)
    : db_(db),
      expenses_(expenses),
      revenues_(revenues),
      current_collection_(std::move(current_collection)) {}

YearReports FinanceYearService::read_year_reports(int year) {
    YearReports reports;
    // The guard comes before the services are asked, because their shared year reads throw a
    // ValidationError when no species is current, while the screen gets empty reports here.
    if (!current_collection_ || current_collection_().value_or(0) == 0) {
        return reports;
    }
    // One unit of work spans all six reads, so the summaries and the lists are fetched together.
    db_.unit_of_work([&] {
        reports.expense_summary = expenses_.get_summary(year);
        reports.revenue_summary = revenues_.get_summary(year);
        reports.expenses = expenses_.list_expenses(year);
        reports.revenues = revenues_.list_revenues(year);
        reports.expense_birds = expenses_.list_by_bird(year);
        reports.revenue_birds = revenues_.list_by_bird(year);
    });
    return reports;
}

std::vector<int> FinanceYearService::offered_years(int year) {
    std::vector<int> years = expenses_.list_years();
    for (int other : revenues_.list_years()) {
        years.push_back(other);
    }
    // Adds the year asked for even when neither service offers it: with 2022 to 2027 from both and
    // 2015 asked for, the result starts at 2015. The sort must precede unique, which only removes
    // neighbouring repeats.
    years.push_back(year);
    std::sort(years.begin(), years.end());
    years.erase(std::unique(years.begin(), years.end()), years.end());
    return years;
}

// The match is exact, capitals included: "despesas" falls through to all.
TypeFilter type_filter_from_text(const std::string& text) {
    if (text == "Despesas") {
        return TypeFilter::expenses;
    }
    if (text == "Receitas") {
        return TypeFilter::revenues;
    }
    return TypeFilter::all;
}

std::vector<Movement> ordered_movements(const std::vector<MovementRow<Expense>>& expenses,
                                        const std::vector<MovementRow<Revenue>>& revenues) {
    std::vector<Movement> movements;
    movements.reserve(expenses.size() + revenues.size());
    for (const auto& row : expenses) {
        movements.push_back(movement_of(row, EXPENSE, row.expense_date));
    }
    for (const auto& row : revenues) {
        movements.push_back(movement_of(row, REVENUE, row.revenue_date));
    }
    // Stable: the expenses stand before the revenues, so a complete tie keeps the expense first.
    std::stable_sort(movements.begin(), movements.end(), [](const Movement& a, const Movement& b) {
        // ISO dates sort as text in calendar order, so "2025-03-09" with id 4 comes before
        // "2025-03-02" with id 9. An expense and a revenue can share both date and id, which is
        // the tie that the stable sort settles.
        return std::tie(a.entry_date, a.id) > std::tie(b.entry_date, b.id);
    });
    return movements;
}

std::vector<CategoryLine> category_lines(const YearSummary& expenses, const YearSummary& revenues) {
    std::vector<CategoryLine> lines;
    for (const auto& row : expenses.categories) {
        lines.push_back({EXPENSE, row.category, row.total_items, row.total_amount});
    }
    for (const auto& row : revenues.categories) {
        lines.push_back({REVENUE, row.category, row.total_items, row.total_amount});
    }
    std::stable_sort(lines.begin(), lines.end(), [](const CategoryLine& a, const CategoryLine& b) {
        if (a.entry_type != b.entry_type) {
            // Expenses lead only because "expense" sorts before "revenue" as text; changing those
            // constants could reverse the groups.
            return a.entry_type < b.entry_type;
        }
        if (a.total_amount != b.total_amount) {
            return a.total_amount > b.total_amount;
        }
        return a.category < b.category;
    });
    return lines;
}

std::vector<MonthLine> month_lines(int year, const YearSummary& expenses,
                                   const YearSummary& revenues) {
    std::vector<MonthLine> months;
    // All twelve months are laid down first, so a month without entries still has a line, with
    // zeros.
    for (int month = 1; month <= 12; ++month) {
        months.push_back({month_key(year, month), MONTH_NAMES[month - 1], 0.0, 0.0, 0.0});
    }
    // The member pointer chooses which total is filled, so one loop serves both summaries. Amounts
    // are added rather than assigned, so several rows for one month would sum up.
    auto add = [&](const std::vector<MonthTotalRow>& rows, double MonthLine::*total) {
        for (const auto& row : rows) {
            for (auto& month : months) {
                if (month.month_key == row.month_key) {
                    month.*total += row.total_amount;
                }
            }
        }
    };
    add(expenses.months, &MonthLine::expenses_total);
    add(revenues.months, &MonthLine::revenues_total);
    // Has to wait until both summaries are added, since each balance needs both totals.
    for (auto& month : months) {
        month.balance = month.revenues_total - month.expenses_total;
    }
    return months;
}

std::vector<BirdLine> bird_lines(const std::vector<BirdTotalRow>& expense_birds,
                                 const std::vector<BirdTotalRow>& revenue_birds) {
    std::vector<BirdLine> lines;
    // Maps a bird to its position in lines. A position stays right when the vector grows, where a
    // stored pointer would dangle.
    std::unordered_map<std::int64_t, std::size_t> line_of;
    auto line_for = [&](const BirdTotalRow& row) -> BirdLine& {
        // lines.size() is the position a new line is about to take. For a bird already known,
        // emplace changes nothing and hands back the earlier position.
        auto [found, added] = line_of.emplace(row.bird_id, lines.size());
        if (added) {
            // Label and status come from the first row seen, so for a bird in both lists the
            // expense row supplies them.
            lines.push_back({row.bird_id, bird_label(row), row.bird_status});
        }
        // The reference holds only until the next call, which may make the vector reallocate.
        return lines[found->second];
    };
    for (const auto& row : expense_birds) {
        BirdLine& line = line_for(row);
        line.expenses_total += row.total_amount;
        line.expense_items += row.total_items;
    }
    for (const auto& row : revenue_birds) {
        BirdLine& line = line_for(row);
        line.revenues_total += row.total_amount;
        line.revenue_items += row.total_items;
    }
    for (auto& line : lines) {
        line.balance = line.revenues_total - line.expenses_total;
    }
    std::stable_sort(lines.begin(), lines.end(), [](const BirdLine& a, const BirdLine& b) {
        // Between two birds with a balance of 50, the one with revenues of 200 comes before the
        // one with 80. A tie on both keeps the order in which the birds were added.
        return std::tie(a.balance, a.revenues_total) > std::tie(b.balance, b.revenues_total);
    });
    return lines;
}

QuickReading quick_reading(const std::vector<MonthLine>& months, int year,
                           const std::string& today) {
    QuickReading reading;
    const MonthLine* best = nullptr;
    const MonthLine* worst = nullptr;
    double balances = 0.0;
    for (const auto& month : months) {
        // Sums every month, quiet ones included, because the average below is over the whole year.
        balances += month.balance;
        if (month.balance < 0) {
            ++reading.negative_months;
        }
        // A month without money is left out of the best and worst. With balances of -20 and -50 in
        // the only active months, the best is -20, not the 0 of a quiet month.
        if (month.expenses_total == 0 && month.revenues_total == 0) {
            continue;
        }
        ++reading.active_months;
        // Strict comparisons: the earlier month wins a tie.
        if (!best || month.balance > best->balance) {
            best = &month;
        }
        if (!worst || month.balance < worst->balance) {
            worst = &month;
        }
    }
    // The first active month sets both pointers, so testing one covers the other. Without an
    // active month, both texts keep their dash.
    if (best) {
        reading.best_month = month_with_balance(*best);
        reading.worst_month = month_with_balance(*worst);
    }
    // Divides by twelve, not by the active months: balances of 120 and -60 with ten quiet months
    // give "€5.00".
    reading.avg_balance = money_text(balances / 12);
    reading.current_month = "—";
    // The length test ensures that a full "YYYY-MM" can be cut out. For 2025, "2025-03-09" selects
    // the line "2025-03"; a date in another year leaves the dash.
    if (today.size() >= 7 && today.compare(0, 4, std::to_string(year)) == 0) {
        const std::string key = today.substr(0, 7);
        for (const auto& month : months) {
            if (month.month_key == key) {
                reading.current_month = money_text(month.balance);
            }
        }
    }
    return reading;
}

FinanceYear build_finance_year(const YearReports& reports, int year, TypeFilter filter,
                               const std::string& today) {
    FinanceYear out;
    out.year = year;
    const auto& expenses = reports.expense_summary;
    const auto& revenues = reports.revenue_summary;
    // Filled by position, so the order must follow the fields of YearCards.
    out.cards = {expenses.total_amount,
                 revenues.total_amount,
                 revenues.total_amount - expenses.total_amount,
                 expenses.total_items + revenues.total_items,
                 expenses.purchase_total,
                 revenues.sales_total};
    out.movements = ordered_movements(reports.expenses, reports.revenues);
    // The type filter touches the movements alone; categories, months and birds still show both
    // types.
    if (filter != TypeFilter::all) {
        const std::string kept = filter == TypeFilter::expenses ? EXPENSE : REVENUE;
        std::erase_if(out.movements, [&](const Movement& m) { return m.entry_type != kept; });
    }
    out.categories = category_lines(expenses, revenues);
    out.months = month_lines(year, expenses, revenues);
    out.birds = bird_lines(reports.expense_birds, reports.revenue_birds);
    out.reading = quick_reading(out.months, year, today);
    return out;
}

// The month and category conditions add up: with both set, a movement must meet both. A month
// alone leaves the category lines whole, and a category alone leaves the month lines whole. The
// request's year is not consulted here.
void apply_request(FinanceYear& year, const FilterRequest& request) {
    if (!request.month_key.empty()) {
        std::erase_if(year.movements, [&](const Movement& m) {
            return !starts_with(m.entry_date, request.month_key);
        });
        std::erase_if(year.months,
                      [&](const MonthLine& m) { return m.month_key != request.month_key; });
    }
    if (!request.category.empty()) {
        // True for a row to be dropped. The entry type counts only when given, since an expense
        // and a revenue category may bear the same name.
        auto other = [&](const std::string& category, const std::string& entry_type) {
            return category != request.category ||
                   (!request.entry_type.empty() && entry_type != request.entry_type);
        };
        std::erase_if(year.movements,
                      [&](const Movement& m) { return other(m.category, m.entry_type); });
        std::erase_if(year.categories,
                      [&](const CategoryLine& c) { return other(c.category, c.entry_type); });
    }
}

std::string status_text(const std::optional<FilterRequest>& request, std::size_t shown, int year) {
    const std::string count = std::to_string(shown) + " movimento(s)";
    // The month is tested first, so a request naming both a month and a category is worded by its
    // month.
    if (request && !request->month_key.empty()) {
        return "Finanças filtradas para " + request->month_key + ": " + count;
    }
    if (request && !request->category.empty()) {
        return "Finanças filtradas para categoria \"" + request->category + "\": " + count;
    }
    return "Finanças: " + count + " visíveis no ano " + std::to_string(year);
}

std::string money_text(double amount) {
    if (!std::isfinite(amount)) {
        return "—";
    }
    std::string shown = amount_field_text(amount);
    // Text made only of minus, zeros and point has rounded to zero: -0.004 gives "-0.00" and is
    // shown as "€0.00", while -0.01 contains a 1 and keeps its sign.
    if (shown.find_first_not_of("-0.") == std::string::npos) {
        shown = "0.00";  // never "€-0.00"
    }
    return "€" + shown;
}

std::string amount_field_text(double amount) {
    // The largest double has 309 digits before the point; with sign, point and two decimals that
    // makes 313 characters, so the conversion cannot run out of room and its error code needs no
    // test.
    char text[512];  // room for the largest double in fixed notation
    const auto written =
        std::to_chars(text, text + sizeof text, amount, std::chars_format::fixed, 2);
    // to_chars writes no terminating zero, so the end of the text must come from the returned
    // pointer. It also ignores the locale, so the decimal mark is always a point.
    return std::string(text, written.ptr);
}

}  // namespace plumaris::finance
