#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plumaris {

class DatabaseManager;

// The last year the general page always offers in its year list.
inline constexpr int LAST_OFFERED_YEAR = 2040;

// Short Portuguese month labels, January first.
inline constexpr std::array<const char*, 12> MONTH_NAMES = {
    "Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};

// One month of the selected year (month chart input).
struct MonthRow {
    std::string month_key;  // "2025-03"
    std::string month_label;
    double expenses_total = 0.0;
    double revenues_total = 0.0;
};

// One category of one entry type in the selected year (category chart input).
struct CategoryRow {
    std::string entry_type;  // "expense" or "revenue"
    std::string category;
    std::int64_t row_count = 0;
    double total_amount = 0.0;
};

// Every figure of the general page, across all species.
struct GeneralOverview {
    std::string today;  // the local date the day counts were taken on

    std::int64_t birds = 0;
    std::int64_t collections = 0;
    std::int64_t upcoming_hatches = 0;
    std::int64_t overdue_eggs = 0;
    std::int64_t overdue_clutches = 0;  // the clutches that hold the overdue eggs
    std::int64_t eggs_to_check = 0;
    std::int64_t hatches_today = 0;
    std::int64_t pairs_at_risk = 0;
    // The young of every species with a breeding calendar to ring today, and
    // those whose ringing window has passed; absent when no species keeps one.
    std::optional<std::int64_t> young_to_ring;
    std::int64_t young_ring_overdue = 0;
    // Over every species: the courses with a dose today and the quarantines
    // about to end (alerts/health_alert_rules.h); absent while the health book
    // holds nothing.
    std::optional<std::int64_t> treatments_today;
    std::int64_t quarantines_ending = 0;

    std::vector<int> years;  // ascending
    int selected_year = 0;

    double revenues = 0.0;
    double expenses = 0.0;
    double previous_revenues = 0.0;
    double previous_expenses = 0.0;
    double carried_revenues = 0.0;
    double carried_expenses = 0.0;

    std::vector<CategoryRow> expense_categories;  // largest sum first
    std::vector<CategoryRow> revenue_categories;
    std::vector<MonthRow> months;  // the twelve months of the selected year

    double year_balance() const { return revenues - expenses; }
    double carried_balance() const { return carried_revenues - carried_expenses; }
    double accumulated_balance() const { return carried_balance() + year_balance(); }
    double previous_balance() const { return previous_revenues - previous_expenses; }
};

// The general page's reads across every species, straight from the register.
class GeneralService {
  public:
    explicit GeneralService(DatabaseManager& db) : db_(db) {}

    // Reads the whole page on one connection in a fixed number of queries. "Today" is
    // the local date of the program's clock, bound into the queries, so the day counts
    // agree with every other page (the database's own date is UTC). The requested year
    // is the year list's current value; absent, or not offered, it becomes the current
    // calendar year.
    GeneralOverview read_general_overview(std::optional<int> requested_year = std::nullopt);

    // The result line of the ring search: the first bird of any species whose ring
    // equals the typed text, letters A to Z compared without regard to case.
    std::string search_ring(const std::string& typed_ring);

  private:
    DatabaseManager& db_;
};

// The query of the page's day counts as read_general_overview runs it, its named
// parameters unbound: what reads its plan checks that it goes through the indexes
// of the eggs it counts.
std::string general_counts_sql();

// Texts of the page.
// "12.50 €" and "€13"; "—" for a sum that is no number (an infinity, NaN).
std::string format_money(double amount);        // "12.50 €"
std::string format_whole_euros(double amount);  // "€13"
std::string daily_summary_text(const GeneralOverview& overview);
std::string carried_explanation(const GeneralOverview& overview);
std::string top_category_text(const std::vector<CategoryRow>& rows, const std::string& prefix);

}  // namespace plumaris
