#include "domain/general/general_overview.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <string_view>
#include <vector>

#include "domain/alerts/health_alert_rules.h"
#include "store/database.h"
#include "store/repositories/health_repository.h"
#include "store/repositories/row_reader.h"
#include "store/schema.h"
#include "util/clock.h"
#include "util/day.h"
#include "util/validation.h"

namespace plumaris {

namespace {

// The day counts. ":today_jd" is today's julian day number. Each date condition
// is written twice: a plain text range on the column, which an index of the eggs
// it concerns (unhatched eggs by expected date; eggs without a status by
// incubation start and by lay date) turns into a range of that index, and the
// exact test on julian day numbers, so a date text SQLite cannot read satisfies
// no condition. The ranges are half-open supersets of the exact tests for ISO
// dates, with or without a time of day; a range open below starts above the
// empty text, which a register kept by another program holds for "no date" in
// most egg slots and which no date test accepts, so those slots stay outside
// every range. "%NO_STATUS%" and "%NO_HATCH%" stand for the blank tests of the
// egg's status and hatch date that the partial indexes of these eggs are defined
// with (schema::blank_test), word for word.
//
// The eggs whose hatch is awaited and due before a week from today (the upcoming
// ones, those due today and the overdue ones) are read once, through the index of
// the unhatched eggs, with the pair of their clutch; the three counts and the
// pairs with an overdue egg are taken from that one short list. An egg to check
// is found through either of its dates, hence the UNION of the two ranges (by egg
// id); the indexes of the eggs without a status hold every column these tests
// read, so neither range reads the eggs themselves.
constexpr const char* COUNTS_SQL = R"sql(
WITH awaited AS MATERIALIZED (
    SELECT c.pair_id AS pair_id, c.id AS clutch_id, e.expected_hatch_date AS expected
      FROM clutch_eggs e JOIN clutches c ON c.id = e.clutch_id
     WHERE e.expected_hatch_date > '' AND e.expected_hatch_date < :in_8_days
       AND %E_AWAITED%
)
SELECT
    (SELECT COUNT(*) FROM birds) AS birds,
    (SELECT COUNT(*) FROM collections) AS collections,
    (SELECT COUNT(*) FROM awaited
      WHERE expected >= :today AND julianday(expected) - :today_jd BETWEEN 0 AND 7) AS upcoming,
    (SELECT COUNT(*) FROM awaited WHERE %OVERDUE%) AS overdue,
    (SELECT COUNT(DISTINCT clutch_id) FROM awaited WHERE %OVERDUE%) AS overdue_clutches,
    (SELECT COUNT(*) FROM (
        SELECT id FROM clutch_eggs
         WHERE %NO_STATUS%
           AND incubation_start >= :ago_12 AND incubation_start < :ago_4
           AND :today_jd - julianday(incubation_start) BETWEEN 5 AND 12
           AND %NO_HATCH%
        UNION
        SELECT id FROM clutch_eggs
         WHERE %NO_STATUS%
           AND lay_date >= :ago_14 AND lay_date < :ago_6
           AND :today_jd - julianday(lay_date) BETWEEN 7 AND 14
           AND %NO_HATCH%)) AS to_check,
    (SELECT COUNT(*) FROM awaited WHERE expected = :today) AS due_today,
    (SELECT COUNT(*) FROM pairs p WHERE p.is_active = 1 AND p.id IN (
        SELECT pair_id FROM awaited WHERE %OVERDUE%
        UNION
        SELECT pair_id FROM clutches
         WHERE is_closed IS NOT 1 AND id IN (%UNCHECKED_CLUTCHES%))) AS at_risk
)sql";

// An awaited egg of the list above that is overdue.
constexpr const char* OVERDUE_SQL = "expected < :today AND julianday(expected) < :today_jd";

// The clutches with an egg left without a status too long: few eggs, found
// through the ranges of the indexes by incubation start and by lay date, and
// each clutch once before its pair is looked up. Only an open one puts its pair
// at risk: a clutch closed with an egg left blank (the form's default for one
// that never hatched) is over, and would otherwise keep its pair at risk for ever.
constexpr const char* UNCHECKED_CLUTCHES_SQL = R"sql(
        SELECT e.clutch_id FROM clutch_eggs e
         WHERE %E_NO_STATUS%
           AND e.incubation_start > '' AND e.incubation_start < :ago_9
           AND :today_jd - julianday(e.incubation_start) >= 10
        UNION
        SELECT e.clutch_id FROM clutch_eggs e
         WHERE %E_NO_STATUS%
           AND e.lay_date > '' AND e.lay_date < :ago_11
           AND :today_jd - julianday(e.lay_date) >= 12
)sql";

// An egg whose hatch is still awaited: none yet, neither its statuses nor its
// clutch's closing say there will be none. An egg that died, an infertile or
// empty one, or one left in a clutch of the history would stay overdue for ever.
// In the terms of the index of the unhatched eggs, so the list reads only them.
std::string awaited_egg_sql() {
    return schema::blank_test("e.hatch_date") + " AND " + schema::egg_may_hatch("e.") +
           " AND c.is_closed IS NOT 1";
}

std::string counts_sql() {
    std::string sql = COUNTS_SQL;
    const auto put = [&sql](const std::string& mark, const std::string& text) {
        for (auto at = sql.find(mark); at != std::string::npos; at = sql.find(mark, at)) {
            sql.replace(at, mark.size(), text);
            at += text.size();
        }
    };
    put("%UNCHECKED_CLUTCHES%", UNCHECKED_CLUTCHES_SQL);
    put("%OVERDUE%", OVERDUE_SQL);
    put("%E_AWAITED%", awaited_egg_sql());
    put("%NO_STATUS%", schema::blank_test("egg_status"));
    put("%E_NO_STATUS%", schema::blank_test("e.egg_status"));
    put("%NO_HATCH%", schema::blank_test("hatch_date"));
    return sql;
}

// Every money row of every species, read once; the year list and the sums of
// the chosen year are all taken from these rows as they come, none is kept.
constexpr const char* MONEY_SQL = R"sql(
SELECT 1 AS is_expense, expense_date AS entry_date, category, amount FROM expenses
UNION ALL
SELECT 0, revenue_date, category, amount FROM revenues
)sql";

// The money rows' columns, in the order of MONEY_SQL.
enum MoneyColumn { IS_EXPENSE, ENTRY_DATE, CATEGORY, AMOUNT };

// One money row as the sums read it; the category stays in SQLite's row.
struct MoneyRow {
    bool expense = true;
    std::optional<int> year;  // the first four characters, when they are four digits
    int month = 0;            // 1 to 12 when the date goes on "YYYY-MM", else 0
    std::string_view category;
    double amount = 0.0;
};

MoneyRow read_money_row(const rows::RowReader& query) {
    MoneyRow row;
    row.expense = query.integer(IS_EXPENSE) != 0;
    const YearMonth dated = leading_year_month(query.text(ENTRY_DATE));
    row.year = dated.year;
    row.month = dated.month;
    row.category = query.text(CATEGORY);
    row.amount = query.real(AMOUNT);
    return row;
}

// The money figures of one year, summed in the order the rows come, as a sum over
// the kept rows would add them.
class YearMoney {
  public:
    explicit YearMoney(int year) : year_(year) {
        for (int month = 1; month <= 12; ++month) {
            char key[16];
            std::snprintf(key, sizeof key, "%04d-%02d", year, month);
            months_.push_back({key, MONTH_NAMES[month - 1], 0.0, 0.0});
        }
    }

    int year() const { return year_; }

    void add(const MoneyRow& row) {
        if (*row.year < year_) {
            (row.expense ? carried_expenses_ : carried_revenues_) += row.amount;
        }
        if (*row.year == year_ - 1) {
            (row.expense ? previous_expenses_ : previous_revenues_) += row.amount;
        }
        if (*row.year != year_) {
            return;
        }
        (row.expense ? expenses_ : revenues_) += row.amount;
        CategoryRow& category =
            category_of(row.expense ? expense_categories_ : revenue_categories_, row.category);
        category.row_count += 1;
        category.total_amount += row.amount;
        if (row.month) {
            MonthRow& month = months_[row.month - 1];
            (row.expense ? month.expenses_total : month.revenues_total) += row.amount;
        }
    }

    void write_to(GeneralOverview& out) && {
        out.expenses = expenses_;
        out.revenues = revenues_;
        out.previous_expenses = previous_expenses_;
        out.previous_revenues = previous_revenues_;
        out.carried_expenses = carried_expenses_;
        out.carried_revenues = carried_revenues_;
        out.months = std::move(months_);
        out.expense_categories = sorted_categories("expense", expense_categories_);
        out.revenue_categories = sorted_categories("revenue", revenue_categories_);
    }

  private:
    // By name; looked up by the row's text, so a name is copied only the first time.
    using Categories = std::map<std::string, CategoryRow, std::less<>>;

    static CategoryRow& category_of(Categories& categories, std::string_view name) {
        auto found = categories.find(name);
        if (found == categories.end()) {
            found = categories.emplace(std::string(name), CategoryRow{}).first;
        }
        return found->second;
    }

    // Largest sum first; equal sums by name.
    static std::vector<CategoryRow> sorted_categories(const char* entry_type,
                                                      const Categories& by_name) {
        std::vector<CategoryRow> rows;
        rows.reserve(by_name.size());
        for (const auto& [name, row] : by_name) {
            rows.push_back(row);
            rows.back().entry_type = entry_type;
            rows.back().category = name;
        }
        std::stable_sort(rows.begin(), rows.end(), [](const CategoryRow& a, const CategoryRow& b) {
            return a.total_amount > b.total_amount;
        });
        return rows;
    }

    int year_;
    double expenses_ = 0.0;
    double revenues_ = 0.0;
    double previous_expenses_ = 0.0;
    double previous_revenues_ = 0.0;
    double carried_expenses_ = 0.0;
    double carried_revenues_ = 0.0;
    Categories expense_categories_;
    Categories revenue_categories_;
    std::vector<MonthRow> months_;
};

// The years a money row is dated in; four digits, so a flag per possible year.
using DatedYears = std::vector<bool>;
constexpr int YEAR_COUNT = 10000;

std::vector<int> offered_years(const DatedYears& dated, int this_year) {
    std::vector<int> years;
    for (int year = 0; year < YEAR_COUNT; ++year) {
        if (dated[year] || (year >= this_year - 3 && year <= LAST_OFFERED_YEAR)) {
            years.push_back(year);
        }
    }
    return years;
}

// Reads the money once and sums it for the requested year and for the current one,
// side by side: which of the two the page shows depends on the years the rows
// hold, known only after the last row.
void add_money(SQLite::Database& conn, std::optional<int> requested_year, int this_year,
               GeneralOverview& out) {
    std::vector<YearMoney> candidates;
    candidates.emplace_back(this_year);
    if (requested_year && *requested_year != this_year) {
        candidates.emplace_back(*requested_year);
    }
    DatedYears dated(YEAR_COUNT, false);
    rows::RowReader query(conn, MONEY_SQL);
    while (query.step()) {
        const MoneyRow row = read_money_row(query);
        if (!row.year) {
            continue;
        }
        dated[*row.year] = true;
        for (auto& candidate : candidates) {
            candidate.add(row);
        }
    }
    out.years = offered_years(dated, this_year);
    YearMoney* chosen = &candidates.front();
    if (candidates.size() > 1 &&
        std::binary_search(out.years.begin(), out.years.end(), candidates.back().year())) {
        chosen = &candidates.back();
    }
    out.selected_year = chosen->year();
    std::move(*chosen).write_to(out);
}

void read_counts(SQLite::Database& conn, GeneralOverview& out) {
    SQLite::Statement query(conn, counts_sql());
    const Day today = *Day::read(out.today);
    auto bind_day = [&](const char* name, int offset) {
        query.bind(name, today.plus(offset)->iso());
    };
    query.bind(":today", out.today);
    // Today's julian day number, as SQLite's julianday() gives it for the date.
    query.bind(":today_jd",
               2440587.5 + static_cast<double>(today.days().time_since_epoch().count()));
    bind_day(":in_8_days", 8);
    bind_day(":ago_4", -4);
    bind_day(":ago_6", -6);
    bind_day(":ago_9", -9);
    bind_day(":ago_11", -11);
    bind_day(":ago_12", -12);
    bind_day(":ago_14", -14);
    query.executeStep();
    out.birds = query.getColumn("birds").getInt64();
    out.collections = query.getColumn("collections").getInt64();
    out.upcoming_hatches = query.getColumn("upcoming").getInt64();
    out.overdue_eggs = query.getColumn("overdue").getInt64();
    out.overdue_clutches = query.getColumn("overdue_clutches").getInt64();
    out.eggs_to_check = query.getColumn("to_check").getInt64();
    out.hatches_today = query.getColumn("due_today").getInt64();
    out.pairs_at_risk = query.getColumn("at_risk").getInt64();
}

}  // namespace

namespace {

// The health book's two daily lines, with the rules of the species' own page.
void add_health(DatabaseManager& db, GeneralOverview& out) {
    HealthRepository health(db);
    const std::vector<Treatment> treatments = health.list_all_treatments();
    const std::vector<Quarantine> quarantines = health.list_all_quarantines();
    if (treatments.empty() && quarantines.empty()) {
        return;
    }
    const Day today = *Day::read(out.today);
    out.treatments_today =
        std::count_if(treatments.begin(), treatments.end(),
                      [&](const Treatment& t) { return alerts::has_dose_on(t, today); });
    out.quarantines_ending =
        std::count_if(quarantines.begin(), quarantines.end(),
                      [&](const Quarantine& q) { return alerts::quarantine_ending(q, today); });
}

}  // namespace

GeneralOverview GeneralService::read_general_overview(std::optional<int> requested_year) {
    GeneralOverview out;
    out.today = clock::today_iso();
    const int this_year = std::stoi(out.today.substr(0, 4));
    db_.transaction([&](SQLite::Database& conn) {
        read_counts(conn, out);
        add_money(conn, requested_year, this_year, out);
        add_health(db_, out);
    });
    return out;
}

std::string general_counts_sql() {
    return counts_sql();
}

std::string GeneralService::search_ring(const std::string& typed_ring) {
    const std::string ring = validation::clean_text(typed_ring);
    if (ring.empty()) {
        return "Escreve uma anilha.";
    }
    return db_.transaction([&](SQLite::Database& conn) -> std::string {
        // As every search compares: without regard to case or accents.
        SQLite::Statement query(conn,
                                "SELECT ring_number, name, cage_no, status FROM birds "
                                "WHERE search_fold(COALESCE(ring_number, '')) = search_fold(?) "
                                "ORDER BY id LIMIT 1");
        query.bind(1, ring);
        if (!query.executeStep()) {
            return "Anilha " + ring + ": ave não encontrada.";
        }
        auto text_or = [&](const char* column, const char* fallback) {
            auto value = query.getColumn(column);
            std::string text = value.isNull() ? std::string() : value.getString();
            return text.empty() ? std::string(fallback) : text;
        };
        const std::string cage = text_or("cage_no", "");
        return "Anilha " + text_or("ring_number", "") + ": " + text_or("name", "Sem nome") +
               (cage.empty() ? " • Sem gaiola definida" : " • Gaiola " + cage) +
               " • Estado: " + text_or("status", "—");
    });
}

namespace {

// Shown in place of a sum that is no number (an overflow of amounts stored before
// they were bounded): any figure there would be a wrong one.
constexpr const char* NOT_A_SUM = "—";

// The amount with the given decimals, whatever the process locale; an amount that
// rounds to zero from below reads as zero, never "-0.00".
std::string fixed_amount(double amount, int decimals) {
    char text[512];  // room for the largest double in fixed notation
    const auto written =
        std::to_chars(text, text + sizeof text, amount, std::chars_format::fixed, decimals);
    std::string shown(text, written.ptr);
    if (shown.front() == '-' && shown.find_first_not_of("-0.") == std::string::npos) {
        shown.erase(0, 1);
    }
    return shown;
}

}  // namespace

std::string format_money(double amount) {
    return std::isfinite(amount) ? fixed_amount(amount, 2) + " €" : NOT_A_SUM;
}

std::string format_whole_euros(double amount) {
    return std::isfinite(amount) ? "€" + fixed_amount(amount, 0) : NOT_A_SUM;
}

std::string daily_summary_text(const GeneralOverview& overview) {
    std::string text = "HOJE:\n- " + std::to_string(overview.eggs_to_check) +
                       " ovos para verificar\n- " + std::to_string(overview.hatches_today) +
                       " nascimento(s) previsto(s) hoje\n- " +
                       std::to_string(overview.pairs_at_risk) + " casal(is) com risco";
    if (overview.young_to_ring) {
        text += "\n- " + std::to_string(*overview.young_to_ring) +
                " cria(s) para anilhar agora\n- " + std::to_string(overview.young_ring_overdue) +
                " cria(s) com anilhagem em atraso";
    }
    if (overview.treatments_today) {
        text += "\n- Tratamentos hoje: " + std::to_string(*overview.treatments_today) +
                "\n- Quarentenas a terminar: " + std::to_string(overview.quarantines_ending);
    }
    return text;
}

std::string carried_explanation(const GeneralOverview& overview) {
    return "Saldo transitado = total acumulado até " + std::to_string(overview.selected_year - 1) +
           ": " + format_money(overview.carried_balance()) +
           " • Saldo do ano anterior isolado: " + format_money(overview.previous_balance());
}

std::string top_category_text(const std::vector<CategoryRow>& rows, const std::string& prefix) {
    std::string category = "—";
    double total = 0.0;
    if (!rows.empty()) {
        total = rows.front().total_amount;
        if (!rows.front().category.empty()) {
            category = rows.front().category;
        }
    }
    return prefix + ": " + category + " • " + format_money(total);
}

}  // namespace plumaris
