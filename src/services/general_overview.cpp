/*
 * Gathers the figures of a general overview into one GeneralOverview and renders texts from them.
 * read_general_overview drives the reading inside one transaction: the day counts come first, then
 * the year sums, which also supply the years on offer. The selected year is settled from that
 * list, and the totals, categories and months are then read for it, so that order matters. The
 * formatting functions need no database and work on the figures already read, while search_ring is
 * a separate lookup that answers with a sentence.
 */
#include "services/general_overview.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "core/clock.h"
#include "core/database.h"
#include "shared/validation.h"

namespace plumaris {

namespace {

// The day counts. Each date condition is written twice: a plain text range on
// the column, which lets SQLite skip most eggs (and use an index on the column
// where one exists), and the exact test on julian day numbers, so a date text
// SQLite cannot read satisfies no condition. The ranges are half-open supersets
// of the exact tests for ISO dates, with or without a time of day.
constexpr const char* COUNTS_SQL = R"sql(
SELECT
    (SELECT COUNT(*) FROM birds) AS birds,
    (SELECT COUNT(*) FROM collections) AS collections,
    (SELECT COUNT(*) FROM clutch_eggs
      WHERE expected_hatch_date >= :today AND expected_hatch_date < :in_8_days
        AND TRIM(COALESCE(hatch_date, '')) = ''
        AND julianday(expected_hatch_date) - julianday(:today) BETWEEN 0 AND 7) AS upcoming,
    (SELECT COUNT(*) FROM clutch_eggs
      WHERE expected_hatch_date < :today
        AND TRIM(COALESCE(hatch_date, '')) = ''
        AND julianday(expected_hatch_date) < julianday(:today)) AS overdue,
    (SELECT COUNT(*) FROM clutch_eggs
      WHERE ((incubation_start >= :ago_12 AND incubation_start < :ago_4
              AND julianday(:today) - julianday(incubation_start) BETWEEN 5 AND 12)
          OR (lay_date >= :ago_14 AND lay_date < :ago_6
              AND julianday(:today) - julianday(lay_date) BETWEEN 7 AND 14))
        AND TRIM(COALESCE(hatch_date, '')) = ''
        AND TRIM(COALESCE(egg_status, '')) = '') AS to_check,
    (SELECT COUNT(*) FROM clutch_eggs
      WHERE expected_hatch_date = :today
        AND TRIM(COALESCE(hatch_date, '')) = '') AS due_today,
    (SELECT COUNT(DISTINCT c.pair_id)
       FROM clutches c JOIN pairs p ON p.id = c.pair_id
      WHERE p.is_active = 1 AND c.id IN (
            SELECT clutch_id FROM clutch_eggs
             WHERE expected_hatch_date < :today
               AND TRIM(COALESCE(hatch_date, '')) = ''
               AND julianday(expected_hatch_date) < julianday(:today)
            UNION
            SELECT clutch_id FROM clutch_eggs
             WHERE incubation_start < :ago_9
               AND TRIM(COALESCE(egg_status, '')) = ''
               AND julianday(:today) - julianday(incubation_start) >= 10
            UNION
            SELECT clutch_id FROM clutch_eggs
             WHERE lay_date < :ago_11
               AND TRIM(COALESCE(egg_status, '')) = ''
               AND julianday(:today) - julianday(lay_date) >= 12)) AS at_risk
)sql";

// Sums per entry type and per first four date characters; the year list, the
// totals of a year and the carried-over sums all come from these rows.
constexpr const char* YEAR_SUMS_SQL = R"sql(
SELECT 'expense' AS entry_type, substr(expense_date, 1, 4) AS year_text,
       TRIM(COALESCE(expense_date, '')) <> '' AS dated, SUM(amount) AS total
  FROM expenses GROUP BY year_text, dated
UNION ALL
SELECT 'revenue', substr(revenue_date, 1, 4) AS year_text,
       TRIM(COALESCE(revenue_date, '')) <> '' AS dated, SUM(amount)
  FROM revenues GROUP BY year_text, dated
)sql";

// Within an entry type the largest total comes first and equal totals go by category name.
// top_category_text takes the first row as the top category, so it depends on this order.
constexpr const char* CATEGORY_SQL = R"sql(
SELECT entry_type, category, row_count, total FROM (
    SELECT 'expense' AS entry_type, category, COUNT(*) AS row_count, SUM(amount) AS total
      FROM expenses WHERE substr(expense_date, 1, 4) = :year GROUP BY category
    UNION ALL
    SELECT 'revenue', category, COUNT(*), SUM(amount)
      FROM revenues WHERE substr(revenue_date, 1, 4) = :year GROUP BY category
)
ORDER BY entry_type, total DESC, category
)sql";

// The first seven characters of a date are its year and month, so "2024-03-15" falls under
// "2024-03", the same form read_months builds for its keys.
constexpr const char* MONTH_SQL = R"sql(
SELECT 'expense' AS entry_type, substr(expense_date, 1, 7) AS month_key, SUM(amount) AS total
  FROM expenses WHERE substr(expense_date, 1, 4) = :year GROUP BY month_key
UNION ALL
SELECT 'revenue', substr(revenue_date, 1, 7) AS month_key, SUM(amount)
  FROM revenues WHERE substr(revenue_date, 1, 4) = :year GROUP BY month_key
)sql";

// A text read as a whole number the way a person would: surrounding blanks
// allowed, an optional sign, digits only.
std::optional<int> read_whole_number(std::string text) {
    auto first = text.find_first_not_of(" \t\r\n");
    // A text of nothing but blanks is no number. Leaving here also guarantees that
    // find_last_not_of below finds something and that the trimmed text has a first character to
    // look at.
    if (first == std::string::npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // std::from_chars accepts a minus sign but not a plus, so a leading plus is stepped over by
    // hand.
    if (*begin == '+') {
        ++begin;
    }
    int value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // Stopping before the end means other characters followed the digits, as in "202a". A number
    // too large for an int comes back as an error code and is refused too, and a lone "+" leaves
    // nothing to read.
    if (ec != std::errc() || ptr != end || begin == end) {
        return std::nullopt;
    }
    return value;
}

// Takes the year from the application's clock, so it follows the same source as the date stored in
// the overview. The first four characters must be digits, or std::stoi throws.
int current_year() {
    return std::stoi(clock::today_iso().substr(0, 4));
}

std::string year_text(int year) {
    return std::to_string(year);
}

// Needs out.today to hold a valid ISO date already: the parsed date is dereferenced without a
// check, and the same text is bound as :today.
void read_counts(SQLite::Database& conn, GeneralOverview& out) {
    SQLite::Statement query(conn, COUNTS_SQL);
    const auto today = *validation::parse_iso_date(out.today);
    auto bind_day = [&](const char* name, int offset) {
        query.bind(name, validation::format_iso(validation::add_days(today, offset)));
    };
    // The bounds marked exclusive in the query lie one day outside the exact tests, so a date with
    // a time of day still passes the text range. With today 2024-05-20, :in_8_days is 2024-05-28
    // and lets in any time on the 27th, the seventh day; :ago_4 is 2024-05-16 and lets in the
    // 15th, five days back.
    query.bind(":today", out.today);
    bind_day(":in_8_days", 8);
    bind_day(":ago_4", -4);
    bind_day(":ago_6", -6);
    bind_day(":ago_9", -9);
    bind_day(":ago_11", -11);
    bind_day(":ago_12", -12);
    bind_day(":ago_14", -14);
    // The query is a SELECT of scalar subqueries without a FROM, so it yields exactly one row and
    // a single step is enough.
    query.executeStep();
    out.birds = query.getColumn("birds").getInt64();
    out.collections = query.getColumn("collections").getInt64();
    out.upcoming_hatches = query.getColumn("upcoming").getInt64();
    out.overdue_eggs = query.getColumn("overdue").getInt64();
    out.eggs_to_check = query.getColumn("to_check").getInt64();
    out.hatches_today = query.getColumn("due_today").getInt64();
    out.pairs_at_risk = query.getColumn("at_risk").getInt64();
}

// One row of YEAR_SUMS_SQL: the sum of one entry type over the dates that share their first four
// characters.
struct YearSum {
    std::string entry_type;
    std::optional<int> year;  // absent when the first four characters are no number
    // False when the date is missing or blank; offered_years skips such rows.
    bool dated = false;
    double total = 0.0;
};

std::vector<YearSum> read_year_sums(SQLite::Database& conn) {
    std::vector<YearSum> sums;
    SQLite::Statement query(conn, YEAR_SUMS_SQL);
    while (query.executeStep()) {
        // substr of a NULL date is NULL, so entries without a date arrive here as a NULL text and
        // get no year.
        auto text = query.getColumn("year_text");
        sums.push_back({query.getColumn("entry_type").getString(),
                        text.isNull() ? std::nullopt : read_whole_number(text.getString()),
                        query.getColumn("dated").getInt() != 0,
                        query.getColumn("total").getDouble()});
    }
    return sums;
}

// Returns the years in ascending order without duplicates, which the binary search in
// read_general_overview requires. The range starts three years back, so 2025 starts at 2022, and
// years found in the register are added even when they lie outside it.
std::vector<int> offered_years(const std::vector<YearSum>& sums, int this_year) {
    std::set<int> years;
    for (int year = this_year - 3; year <= LAST_OFFERED_YEAR; ++year) {
        years.insert(year);
    }
    for (const auto& sum : sums) {
        if (sum.dated && sum.year) {
            years.insert(*sum.year);
        }
    }
    return {years.begin(), years.end()};
}

// Adds onto the totals already in out, so they must start at zero, and selected_year must be
// settled first.
void add_year_totals(const std::vector<YearSum>& sums, GeneralOverview& out) {
    const int year = out.selected_year;
    for (const auto& sum : sums) {
        // A sum whose year could not be read belongs to no period, so it enters none of the
        // totals.
        if (!sum.year) {
            continue;
        }
        const bool expense = sum.entry_type == "expense";
        if (*sum.year == year) {
            (expense ? out.expenses : out.revenues) += sum.total;
        }
        // The tests are independent because the previous year counts twice: with 2024 selected,
        // sums of 2023 go to both the previous and the carried totals, those of 2022 to the
        // carried ones alone, and those of 2025 to none.
        if (*sum.year == year - 1) {
            (expense ? out.previous_expenses : out.previous_revenues) += sum.total;
        }
        if (*sum.year < year) {
            (expense ? out.carried_expenses : out.carried_revenues) += sum.total;
        }
    }
}

void read_categories(SQLite::Database& conn, GeneralOverview& out) {
    SQLite::Statement query(conn, CATEGORY_SQL);
    // Bound as text because substr yields text: SQLite would not find an integer equal to it, and
    // no row would match.
    query.bind(":year", year_text(out.selected_year));
    while (query.executeStep()) {
        CategoryRow row{
            query.getColumn("entry_type").getString(), query.getColumn("category").getString(),
            query.getColumn("row_count").getInt64(), query.getColumn("total").getDouble()};
        (row.entry_type == "expense" ? out.expense_categories : out.revenue_categories)
            .push_back(std::move(row));
    }
}

// Lays out the twelve months of the selected year with zero totals first, then fills in what the
// query returns, so a month without entries still has its row.
void read_months(SQLite::Database& conn, GeneralOverview& out) {
    std::map<std::string, MonthRow*> by_key;
    out.months.clear();
    out.months.reserve(12);
    for (int month = 1; month <= 12; ++month) {
        char key[16];
        // The month is padded to two digits to match the ISO form: March 2024 gives "2024-03".
        // Without the padding January to September would find no row.
        std::snprintf(key, sizeof key, "%d-%02d", out.selected_year, month);
        out.months.push_back({key, MONTH_NAMES[month - 1], 0.0, 0.0});
    }
    // The map keeps pointers into out.months, so they are taken once the vector is complete;
    // adding or removing rows afterwards could leave them dangling.
    for (auto& row : out.months) {
        by_key[row.month_key] = &row;
    }
    SQLite::Statement query(conn, MONTH_SQL);
    query.bind(":year", year_text(out.selected_year));
    while (query.executeStep()) {
        auto found = by_key.find(query.getColumn("month_key").getString());
        // A date in the right year may still carry no valid month, such as "2024-13". Its amount
        // is left out of the months although the year totals include it.
        if (found == by_key.end()) {
            continue;
        }
        double total = query.getColumn("total").getDouble();
        if (query.getColumn("entry_type").getString() == "expense") {
            found->second->expenses_total += total;
        } else {
            found->second->revenues_total += total;
        }
    }
}

}  // namespace

// Reads the whole overview for the requested year, or for the current one when no year is given or
// the requested one is not on offer.
GeneralOverview read_general_overview(DatabaseManager& db, std::optional<int> requested_year) {
    GeneralOverview out;
    out.today = clock::today_iso();
    const int this_year = current_year();
    // One transaction covers all the reads, so the counts, totals and breakdowns describe the same
    // state of the data.
    db.transaction([&](SQLite::Database& conn) {
        read_counts(conn, out);
        auto sums = read_year_sums(conn);
        out.years = offered_years(sums, this_year);
        out.selected_year = requested_year.value_or(this_year);
        // A year outside the list falls back to the current one. This must come before the three
        // calls below, which take the year from out.selected_year.
        if (!std::binary_search(out.years.begin(), out.years.end(), out.selected_year)) {
            out.selected_year = this_year;
        }
        add_year_totals(sums, out);
        read_categories(conn, out);
        read_months(conn, out);
    });
    return out;
}

// Answers with a sentence in each case: a prompt for blank input, a not-found message, or the
// bird's details. When several birds share the ring, the one with the lowest id is shown.
std::string search_ring(DatabaseManager& db, const std::string& typed_ring) {
    auto first = typed_ring.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return "Escreve uma anilha.";
    }
    const std::string ring =
        typed_ring.substr(first, typed_ring.find_last_not_of(" \t\r\n") - first + 1);
    return db.transaction([&](SQLite::Database& conn) -> std::string {
        // SQLite's lower() folds only A to Z, which is the comparison wanted here.
        SQLite::Statement query(conn,
                                "SELECT ring_number, name, cage_no, status FROM birds "
                                "WHERE lower(COALESCE(ring_number, '')) = lower(?) "
                                "ORDER BY id LIMIT 1");
        query.bind(1, ring);
        if (!query.executeStep()) {
            return "Anilha " + ring + ": ave não encontrada.";
        }
        // Replaces both NULL and empty text with the fallback, so the sentence has no gaps for a
        // missing name, cage or status.
        auto text_or = [&](const char* column, const char* fallback) {
            auto value = query.getColumn(column);
            std::string text = value.isNull() ? std::string() : value.getString();
            return text.empty() ? std::string(fallback) : text;
        };
        // The ring is shown as stored, not as typed: typing "ab12" for a stored "AB12" shows
        // "AB12".
        return "Anilha " + text_or("ring_number", "") + ": " + text_or("name", "Sem nome") +
               " • Gaiola " + text_or("cage_no", "sem gaiola definida") +
               " • Estado: " + text_or("status", "—");
    });
}

std::string format_money(double amount) {
    // Infinities and NaN would print as words, so they are shown as zero.
    if (!std::isfinite(amount)) {
        amount = 0.0;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", amount);
    std::string shown = text;
    // A sum that rounds to zero from below would read "-0.00".
    if (shown == "-0.00") {
        shown = "0.00";
    }
    return shown + " €";
}

// Unlike format_money, puts the sign in front and drops the decimals: 1234.6 becomes "€1235".
std::string format_whole_euros(double amount) {
    if (!std::isfinite(amount)) {
        amount = 0.0;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", amount);
    std::string shown = text;
    // Amounts such as -0.4 round to zero but keep their minus sign when printed.
    if (shown == "-0") {
        shown = "0";
    }
    return "€" + shown;
}

std::string daily_summary_text(const GeneralOverview& overview) {
    return "HOJE:\n- " + std::to_string(overview.eggs_to_check) + " ovos para verificar\n- " +
           std::to_string(overview.hatches_today) + " nascimento(s) previsto(s) hoje\n- " +
           std::to_string(overview.pairs_at_risk) + " casal(is) com risco";
}

// The carried balance reaches back over all earlier years, so it already contains the previous
// year; the text gives that year's balance separately. With 2025 selected it reads "até 2024".
std::string carried_explanation(const GeneralOverview& overview) {
    return "Saldo transitado = total acumulado até " + std::to_string(overview.selected_year - 1) +
           ": " + format_money(overview.carried_balance()) +
           " • Saldo do ano anterior isolado: " + format_money(overview.previous_balance());
}

// Expects rows ordered by total, largest first, and looks at the first one alone. Without rows it
// shows a dash and "0.00 €"; a first row with an empty category shows the dash with its real
// total.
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
