/*
 * Checks the functions that turn a year's summaries and rows into what the finance view shows,
 * without a database. The first tests take the steps one by one: ordering movements, listing
 * categories, months and birds, and the short reading drawn from the month lines. The later ones
 * build the whole year from one sample, where a type filter or a request may narrow some parts and
 * must leave the others whole. Today's date is passed in as text, so no result depends on the
 * clock.
 */
#include "domain/finance/finance_year.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace plumaris::finance {
namespace {

// Builds a row with just the fields the ordering and the filters look at; the others keep their
// defaults.
template <class Record>
MovementRow<Record> row(std::int64_t id, const std::string& date, const std::string& category,
                        double amount) {
    MovementRow<Record> out;
    out.id = id;
    // The choice has to be made at compile time: expenses and revenues name their date
    // differently, and a plain if would have to compile both branches for each type.
    if constexpr (std::is_same_v<Record, Expense>) {
        out.expense_date = date;
    } else {
        out.revenue_date = date;
    }
    out.category = category;
    out.amount = amount;
    return out;
}

// Writes each movement as "expense#7@2025-05-10", so one comparison covers type, id, date and
// order.
std::vector<std::string> keys(const std::vector<Movement>& movements) {
    std::vector<std::string> out;
    for (const auto& m : movements) {
        out.push_back(m.entry_type + "#" + std::to_string(m.id) + "@" + m.entry_date);
    }
    return out;
}

TEST(FinanceYearTest, MovementsAreLatestFirstThenHigherIdWithTheExpenseFirstOnATie) {
    // Given out of order on purpose. On 2025-03-01 id 9 comes before id 4, on 2025-05-10 the
    // expense comes before the revenue with the same id, and the entry with no date goes last.
    const std::vector<MovementRow<Expense>> expenses = {
        row<Expense>(4, "2025-03-01", "Ração", 1), row<Expense>(9, "2025-03-01", "Ração", 1),
        row<Expense>(2, "", "Outros", 1), row<Expense>(7, "2025-05-10", "Ração", 1)};
    const std::vector<MovementRow<Revenue>> revenues = {row<Revenue>(7, "2025-05-10", "Outros", 1),
                                                        row<Revenue>(8, "2025-01-31", "Outros", 1)};

    EXPECT_EQ(keys(ordered_movements(expenses, revenues)),
              (std::vector<std::string>{"expense#7@2025-05-10", "revenue#7@2025-05-10",
                                        "expense#9@2025-03-01", "expense#4@2025-03-01",
                                        "revenue#8@2025-01-31", "expense#2@"}));
}

TEST(FinanceYearTest, CategoryLinesListExpensesFirstThenTheLargerTotalThenTheName) {
    YearSummary expenses;
    // Ração and Acessórios tie at 30, so the name decides. The revenue of 120 is the largest
    // total, yet it still comes after the expenses.
    expenses.categories = {{"Ração", 2, 30}, {"Acessórios", 1, 30}, {"Outros", 4, 80}};
    YearSummary revenues;
    revenues.categories = {{"Prémios", 1, 5}, {"Venda de ave", 2, 120}};

    std::vector<std::string> shown;
    for (const auto& line : category_lines(expenses, revenues)) {
        shown.push_back(line.entry_type + ":" + line.category);
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"expense:Outros", "expense:Acessórios", "expense:Ração",
                                        "revenue:Venda de ave", "revenue:Prémios"}));
}

TEST(FinanceYearTest, MonthLinesAreAlwaysTheTwelveMonthsOfTheYear) {
    YearSummary expenses;
    // The 999 belongs to February 2024 and must not reach the February of 2025, which stays at 20.
    expenses.months = {{"2025-02", 20}, {"2024-02", 999}, {"2025-12", 5}};
    YearSummary revenues;
    revenues.months = {{"2025-02", 50}};

    const auto months = month_lines(2025, expenses, revenues);
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months[0].month_key, "2025-01");
    EXPECT_EQ(months[0].month_label, "Jan");
    EXPECT_EQ(months[1].month_label, "Fev");
    EXPECT_DOUBLE_EQ(months[1].expenses_total, 20);
    EXPECT_DOUBLE_EQ(months[1].revenues_total, 50);
    EXPECT_DOUBLE_EQ(months[1].balance, 30);
    // A month found in only one summary counts as zero in the other: 0 - 5 = -5.
    EXPECT_DOUBLE_EQ(months[11].balance, -5);
    EXPECT_EQ(months[11].month_label, "Dez");
    // The indexes left out are 1 and 11, the only months with money in them.
    for (int i : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        EXPECT_DOUBLE_EQ(months[i].balance, 0) << months[i].month_key;
    }
}

TEST(FinanceYearTest, BirdLinesJoinBothListsAndPutTheBestBalanceFirst) {
    const std::vector<BirdTotalRow> expense_birds = {
        {3, "Azul", "PT 1", "Ativa", 2, 30.0},
        {5, "", "", "Vendida", 1, 10.0},
        {6, "Verde", "PT 6", "Ativa", 1, 10.0},
    };
    const std::vector<BirdTotalRow> revenue_birds = {
        {3, "Azul (renomeada)", "PT 1", "Vendida", 1, 50.0},
        {8, "Rosa", "", "Reservada", 1, 10.0},
        {5, "", "", "Vendida", 1, 20.0},
    };

    const auto lines = bird_lines(expense_birds, revenue_birds);
    ASSERT_EQ(lines.size(), 4u);
    // 30 of expenses and 50 of revenues (balance 20) before 0 and 10 (balance 10);
    // bird 5 also balances 10 with the same revenues: the expense list's order holds.
    EXPECT_EQ(lines[0].bird_label, "#3 • Azul [PT 1]");
    EXPECT_EQ(lines[0].status, "Ativa");  // from the first list the bird is in
    EXPECT_DOUBLE_EQ(lines[0].balance, 20);
    EXPECT_EQ(lines[0].expense_items, 2);
    EXPECT_EQ(lines[0].revenue_items, 1);
    // A bird without a name is shown as "Ave", and an empty ring number as "s/anilha".
    EXPECT_EQ(lines[1].bird_label, "#5 • Ave [s/anilha]");
    EXPECT_DOUBLE_EQ(lines[1].balance, 10);
    // This bird is only in the revenue list, so its expenses are zero; bird 6 below is the reverse
    // and ends with 0 - 10 = -10.
    EXPECT_EQ(lines[2].bird_label, "#8 • Rosa [s/anilha]");
    EXPECT_DOUBLE_EQ(lines[2].expenses_total, 0);
    EXPECT_EQ(lines[3].bird_label, "#6 • Verde [PT 6]");
    EXPECT_DOUBLE_EQ(lines[3].balance, -10);
}

// The months start with January and may stop early: those not given have no movement. The expected
// reading holds the best month, the worst month, the number of negative and of active months, the
// monthly average and the current month.
struct ReadingCase {
    const char* name;
    std::vector<std::pair<double, double>> months;  // expenses, revenues by month index
    int year;
    const char* today;
    QuickReading expected;
};

class QuickReadingTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(QuickReadingTest, ReadsTheTwelveMonths) {
    const ReadingCase& c = GetParam();
    YearSummary expenses;
    YearSummary revenues;
    // Index 0 becomes month 01, so the keys have the "2025-01" form that the month lines are
    // matched by.
    for (std::size_t i = 0; i < c.months.size(); ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "%04d-%02d", c.year, static_cast<int>(i) + 1);
        expenses.months.push_back({key, c.months[i].first});
        revenues.months.push_back({key, c.months[i].second});
    }
    EXPECT_EQ(quick_reading(month_lines(c.year, expenses, revenues), c.year, c.today), c.expected);
}

// The average divides by twelve even when the year is not over: -15 / 12 gives -1.25 and 30.5 / 12
// gives 2.54. Only active months compete for best and worst, which is why a lone January at -15 is
// both, although the empty months stand at zero. In the tie case the balances are 10, -5, 10, -5
// and 0: five active months, two of them negative, and 10 / 12 = 0.83. The current month is a dash
// unless the year is today's.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuickReadingTest,
    ::testing::Values(
        ReadingCase{"NoMovementInTheCurrentYear",
                    {},
                    2025,
                    "2025-03-15",
                    {"—", "—", 0, 0, "€0.00", "€0.00"}},
        ReadingCase{
            "NoMovementInAPastYear", {}, 2023, "2025-03-15", {"—", "—", 0, 0, "€0.00", "—"}},
        ReadingCase{"AMonthWithOnlyExpensesIsNegative",
                    {{15, 0}, {0, 0}, {0, 0}},
                    2025,
                    "2025-03-15",
                    {"Jan • €-15.00", "Jan • €-15.00", 1, 1, "€-1.25", "€0.00"}},
        ReadingCase{"TheEarlierMonthWinsATie",
                    {{0, 10}, {5, 0}, {0, 10}, {5, 0}, {2, 2}},
                    2024,
                    "2025-03-15",
                    {"Jan • €10.00", "Fev • €-5.00", 2, 5, "€0.83", "—"}},
        ReadingCase{"ACurrentMonthWithMoney",
                    {{0, 0}, {0, 0}, {10, 40.5}},
                    2025,
                    "2025-03-15",
                    {"Mar • €30.50", "Mar • €30.50", 0, 1, "€2.54", "€30.50"}},
        ReadingCase{"ABalancedMonthIsActiveButNotNegative",
                    {{20, 20}},
                    2025,
                    "2025-01-02",
                    {"Jan • €0.00", "Jan • €0.00", 0, 1, "€0.00", "€0.00"}}),
    [](const ::testing::TestParamInfo<ReadingCase>& param) { return param.param.name; });

// The summaries and the rows are filled in separately and have to agree by hand: 40 + 30 = 70 of
// expenses, all in March, and 10 in March + 90 in April = 100 of revenues. Change one side
// together with the other. "Outros" is in both lists so that a category alone can match both
// types.
YearReports sample_reports() {
    YearReports reports;
    reports.expense_summary.total_items = 2;
    reports.expense_summary.total_amount = 70;
    reports.expense_summary.purchase_total = 40;
    reports.expense_summary.categories = {{"Compra de ave", 1, 40}, {"Outros", 1, 30}};
    reports.expense_summary.months = {{"2025-03", 70}};
    reports.revenue_summary.total_items = 2;
    reports.revenue_summary.total_amount = 100;
    reports.revenue_summary.sales_total = 90;
    reports.revenue_summary.categories = {{"Venda de ave", 1, 90}, {"Outros", 1, 10}};
    reports.revenue_summary.months = {{"2025-03", 10}, {"2025-04", 90}};
    reports.expenses = {row<Expense>(1, "2025-03-02", "Compra de ave", 40),
                        row<Expense>(2, "2025-03-20", "Outros", 30)};
    reports.revenues = {row<Revenue>(1, "2025-03-05", "Outros", 10),
                        row<Revenue>(2, "2025-04-01", "Venda de ave", 90)};
    return reports;
}

TEST(FinanceYearTest, TheTypeFilterKeepsOnlyItsMovements) {
    const auto all = build_finance_year(sample_reports(), 2025, TypeFilter::all, "2025-04-10");
    EXPECT_EQ(all.movements.size(), 4u);
    EXPECT_DOUBLE_EQ(all.cards.expense_total, 70);
    EXPECT_DOUBLE_EQ(all.cards.revenue_total, 100);
    EXPECT_DOUBLE_EQ(all.cards.balance, 30);
    EXPECT_EQ(all.cards.movements, 4);
    EXPECT_DOUBLE_EQ(all.cards.purchase_total, 40);
    EXPECT_DOUBLE_EQ(all.cards.sales_total, 90);
    // April has the sale of 90 and no expense, and the date passed in falls in April.
    EXPECT_EQ(all.reading.current_month, "€90.00");

    const auto revenues =
        build_finance_year(sample_reports(), 2025, TypeFilter::revenues, "2025-04-10");
    EXPECT_EQ(keys(revenues.movements),
              (std::vector<std::string>{"revenue#2@2025-04-01", "revenue#1@2025-03-05"}));
    // The cards and the categories still cover both types.
    EXPECT_EQ(revenues.cards.movements, 4);
    EXPECT_EQ(revenues.categories.size(), 4u);
    EXPECT_EQ(type_filter_from_text("Receitas"), TypeFilter::revenues);
    EXPECT_EQ(type_filter_from_text("Despesas"), TypeFilter::expenses);
    EXPECT_EQ(type_filter_from_text("Todos"), TypeFilter::all);
}

TEST(FinanceYearTest, ARequestKeepsItsMonthOrItsCategoryAndLeavesTheRestWhole) {
    auto month = build_finance_year(sample_reports(), 2025, TypeFilter::all, "2025-04-10");
    // The request lists year, month, entry type and category, where an empty text sets no limit.
    // It changes the year in place, so each case below builds a new one.
    apply_request(month, {2025, "2025-03", "", ""});
    // The two expenses and the one revenue of March; the sale of April drops out.
    EXPECT_EQ(month.movements.size(), 3u);
    ASSERT_EQ(month.months.size(), 1u);
    EXPECT_EQ(month.months[0].month_key, "2025-03");
    EXPECT_EQ(month.categories.size(), 4u);
    EXPECT_DOUBLE_EQ(month.cards.revenue_total, 100);
    // The reading was made from all the months before the request, so March and April both still
    // count.
    EXPECT_EQ(month.reading.active_months, 2);

    auto revenue_other = build_finance_year(sample_reports(), 2025, TypeFilter::all, "2025-04-10");
    // Both types have an "Outros", so the entry type is what leaves only the revenue.
    apply_request(revenue_other, {2025, "", "revenue", "Outros"});
    EXPECT_EQ(keys(revenue_other.movements), (std::vector<std::string>{"revenue#1@2025-03-05"}));
    ASSERT_EQ(revenue_other.categories.size(), 1u);
    EXPECT_EQ(revenue_other.categories[0].entry_type, "revenue");
    EXPECT_EQ(revenue_other.months.size(), 12u);

    auto any_other = build_finance_year(sample_reports(), 2025, TypeFilter::all, "2025-04-10");
    // Without an entry type the category keeps the matching expense and the matching revenue.
    apply_request(any_other, {2025, "", "", "Outros"});
    EXPECT_EQ(any_other.movements.size(), 2u);
    EXPECT_EQ(any_other.categories.size(), 2u);
}

TEST(FinanceYearTest, StatusTextNamesTheRequestOrTheYear) {
    // With no request the text names the year; a request is named by its month if it has one, as
    // in the next check, and otherwise by its category.
    EXPECT_EQ(status_text(std::nullopt, 3, 2025), "Finanças: 3 movimento(s) visíveis no ano 2025");
    EXPECT_EQ(status_text(FilterRequest{2025, "2025-03", "", ""}, 1, 2025),
              "Finanças filtradas para 2025-03: 1 movimento(s)");
    EXPECT_EQ(status_text(FilterRequest{2025, "", "revenue", "Outros"}, 0, 2025),
              "Finanças filtradas para categoria \"Outros\": 0 movimento(s)");
}

TEST(FinanceYearTest, MoneyIsTheEuroSignThenTwoDecimals) {
    EXPECT_EQ(money_text(12.5), "€12.50");
    EXPECT_EQ(money_text(-12.5), "€-12.50");
    EXPECT_EQ(money_text(0), "€0.00");
    // Rounding gives a negative zero here, which must be shown without its sign.
    EXPECT_EQ(money_text(-0.004), "€0.00");
    EXPECT_EQ(money_text(-0.0), "€0.00");
    EXPECT_EQ(money_text(1234567.891), "€1234567.89");
    // Infinity and NaN have no amount to show and become a dash.
    EXPECT_EQ(money_text(std::numeric_limits<double>::infinity()), "—");
    EXPECT_EQ(money_text(std::nan("")), "—");
    EXPECT_EQ(amount_field_text(12.5), "12.50");
    // The sum is slightly more than 0.3 as a double; the text for the field is rounded to two
    // decimals and has no euro sign.
    EXPECT_EQ(amount_field_text(0.1 + 0.2), "0.30");
}

}  // namespace
}  // namespace plumaris::finance
