#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <cmath>

#include "domain/birds/bird_service.h"
#include "domain/general/chart_layout.h"
#include "domain/general/general_overview.h"
#include "domain/health/health_service.h"
#include "store/database.h"
#include "support/test_support.h"
#include "util/clock.h"

namespace plumaris {
namespace {

// Rows written straight into the tables the general page reads, on a frozen
// 15 March 2025.
class GeneralOverviewTest : public testing::ContextTest {
  protected:
    clock::FrozenClock clock_{2025, 3, 15};

    std::int64_t exec_insert(const std::string& sql, const std::vector<std::string>& values) {
        return ctx().db().transaction([&](SQLite::Database& conn) {
            SQLite::Statement insert(conn, sql);
            for (std::size_t i = 0; i < values.size(); ++i) {
                if (values[i] == "NULL") {
                    insert.bind(static_cast<int>(i + 1));
                } else {
                    insert.bind(static_cast<int>(i + 1), values[i]);
                }
            }
            insert.exec();
            return conn.getLastInsertRowid();
        });
    }

    std::int64_t add_bird(std::int64_t collection, const std::string& ring,
                          const std::string& name = "Ave", const std::string& cage = "NULL",
                          const std::string& status = "active") {
        return exec_insert(
            "INSERT INTO birds (collection_id, ring_number, name, cage_no, status) "
            "VALUES (?, ?, ?, ?, ?)",
            {std::to_string(collection), ring, name, cage, status});
    }

    // A pair with its one clutch; returns the clutch id.
    std::int64_t add_clutch(std::int64_t collection, bool active) {
        static int ring = 0;
        auto male = add_bird(collection, "M" + std::to_string(++ring));
        auto female = add_bird(collection, "F" + std::to_string(ring));
        auto pair = exec_insert(
            "INSERT INTO pairs (collection_id, male_bird_id, female_bird_id, is_active) "
            "VALUES (?, ?, ?, ?)",
            {std::to_string(collection), std::to_string(male), std::to_string(female),
             active ? "1" : "0"});
        return exec_insert("INSERT INTO clutches (collection_id, pair_id) VALUES (?, ?)",
                           {std::to_string(collection), std::to_string(pair)});
    }

    struct Egg {
        std::string expected = "NULL";
        std::string hatch = "NULL";
        std::string incubation = "NULL";
        std::string lay = "NULL";
        std::string status = "NULL";
        std::string young = "NULL";  // the young's status
    };

    void add_egg(std::int64_t clutch, const Egg& egg) {
        static int egg_no = 0;
        exec_insert(
            "INSERT INTO clutch_eggs (clutch_id, egg_no, expected_hatch_date, hatch_date, "
            "incubation_start, lay_date, egg_status, bird_status) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {std::to_string(clutch), std::to_string(++egg_no), egg.expected, egg.hatch,
             egg.incubation, egg.lay, egg.status, egg.young});
    }

    void add_money(const std::string& table_sql, std::int64_t collection, const std::string& date,
                   const std::string& category, double amount) {
        const std::string date_column = table_sql == "expenses" ? "expense_date" : "revenue_date";
        exec_insert("INSERT INTO " + table_sql + " (collection_id, " + date_column +
                        ", category, amount) VALUES (?, ?, ?, ?)",
                    {std::to_string(collection), date, category, std::to_string(amount)});
    }

    GeneralOverview read(std::optional<int> year = std::nullopt) {
        return ctx().general_service().read_general_overview(year);
    }
};

TEST_F(GeneralOverviewTest, EmptyDatabaseShowsZerosAndTheYearsUpTo2040) {
    auto overview = read();
    EXPECT_EQ(overview.birds, 0);
    EXPECT_EQ(overview.collections, 0);
    EXPECT_EQ(overview.selected_year, 2025);
    ASSERT_FALSE(overview.years.empty());
    EXPECT_EQ(overview.years.front(), 2022);
    EXPECT_EQ(overview.years.back(), LAST_OFFERED_YEAR);
    EXPECT_EQ(overview.years.size(), static_cast<std::size_t>(LAST_OFFERED_YEAR - 2022 + 1));
    EXPECT_EQ(format_money(overview.accumulated_balance()), "0.00 €");
    EXPECT_EQ(top_category_text(overview.expense_categories, "Categoria top despesa"),
              "Categoria top despesa: — • 0.00 €");
    ASSERT_EQ(overview.months.size(), 12u);
    EXPECT_EQ(overview.months[2].month_key, "2025-03");
    EXPECT_EQ(overview.months[2].month_label, "Mar");
    EXPECT_EQ(charts::layout_month_chart(overview.months, 620, 150).texts.at(0).text,
              "Sem dados anuais.");
    EXPECT_EQ(charts::layout_category_chart({}, 340, 150).texts.at(0).text, "Sem categorias.");
}

// Today is 15 March 2025 by the program's local clock, whatever SQLite's own
// (UTC, real) date is.
TEST_F(GeneralOverviewTest, DayCountsFollowTheLocalDate) {
    auto caturras = add_species("Caturras");
    auto agapornis = add_species("Agapornis");

    auto a = add_clutch(caturras, true);
    add_egg(a, {.expected = "2025-03-15"});  // today
    add_egg(a, {.expected = "2025-03-23"});  // 8 days ahead: neither upcoming nor today
    add_egg(a, {.expected = "2025-03-14"});  // yesterday: overdue, pair at risk
    add_egg(a, {.expected = "2025-03-22"});  // 7 days ahead: upcoming
    add_egg(a, {.expected = "2025-03-13"});  // overdue too, in the same clutch

    auto b = add_clutch(agapornis, true);
    add_egg(b, {.incubation = "2025-03-04"});  // 11 days: to check and at risk

    auto c = add_clutch(caturras, true);
    add_egg(c, {.incubation = "2025-03-02"});  // 13 days: at risk only

    auto inactive = add_clutch(caturras, false);
    add_egg(inactive, {.expected = "2025-03-14"});    // overdue, but the pair is not active
    add_egg(inactive, {.incubation = "2025-03-04"});  // to check
    add_egg(inactive, {.lay = "2025-03-08"});         // laid 7 days ago: to check
    add_egg(inactive, {.lay = "2025-02-28"});         // 15 days: not any more

    auto laid = add_clutch(agapornis, true);
    add_egg(laid, {.lay = "2025-03-03"});  // laid 12 days ago: to check and at risk
    // To check by both of its dates, and so counted once.
    add_egg(laid, {.incubation = "2025-03-04", .lay = "2025-03-03"});

    auto quiet = add_clutch(agapornis, true);
    add_egg(quiet, {.expected = "2025-03-14", .hatch = "2025-03-14"});    // hatched
    add_egg(quiet, {.incubation = "2025-03-04", .status = "infertile"});  // has a status
    add_egg(quiet, {.expected = "2025-99-99"});                           // unreadable date
    add_egg(quiet, {.expected = "   "});                                  // blank

    auto overview = read();
    EXPECT_EQ(overview.today, "2025-03-15");
    EXPECT_EQ(overview.collections, 2);
    EXPECT_EQ(overview.birds, 12);
    EXPECT_EQ(overview.upcoming_hatches, 2);
    EXPECT_EQ(overview.hatches_today, 1);
    EXPECT_EQ(overview.overdue_eggs, 3);
    // Two clutches hold them: the card named for clutches counts two.
    EXPECT_EQ(overview.overdue_clutches, 2);
    EXPECT_EQ(overview.eggs_to_check, 5);
    EXPECT_EQ(overview.pairs_at_risk, 4);
    EXPECT_EQ(daily_summary_text(overview),
              "HOJE:\n- 5 ovos para verificar\n- 1 nascimento(s) previsto(s) hoje\n"
              "- 4 casal(is) com risco");
}

// An egg whose hatch nobody awaits any more never counts as due or overdue, nor
// puts its pair at risk: its young died, it was infertile or empty, or its
// clutch went to the history.
TEST_F(GeneralOverviewTest, OnlyEggsStillAwaitedAreDueOrOverdue) {
    const auto caturras = add_species("Caturras");
    const auto open = add_clutch(caturras, true);
    add_egg(open, {.expected = "2025-03-14", .young = "Morreu"});
    add_egg(open, {.expected = "2025-03-10", .status = "Não fecundado"});
    add_egg(open, {.expected = "2025-03-15", .status = " vazio "});
    add_egg(open, {.expected = "2025-03-16", .status = "Fecundado"});  // awaited: upcoming
    const auto closed = add_clutch(caturras, true);
    add_egg(closed, {.expected = "2025-03-01"});
    add_egg(closed, {.expected = "2025-03-15"});
    // Closed with an egg that never hatched and was given no status (the form's
    // default): the clutch is over, its pair is not at risk for ever after.
    add_egg(closed, {.incubation = "2025-02-20", .lay = "2025-02-20"});
    ctx().db().connect()->exec("UPDATE clutches SET is_closed = 1 WHERE id = " +
                               std::to_string(closed));

    const auto overview = read();
    EXPECT_EQ(overview.overdue_eggs, 0);
    EXPECT_EQ(overview.overdue_clutches, 0);
    EXPECT_EQ(overview.hatches_today, 0);
    EXPECT_EQ(overview.upcoming_hatches, 1);
    EXPECT_EQ(overview.pairs_at_risk, 0);
}

// A register written by another program can hold white space other than the
// ASCII blanks around a value, or in place of one: an egg whose hatch date or
// status holds only that is not hatched and has no status, and a young's status
// padded with it still reads as the word. Each blank on its own, stored as it is.
TEST_F(GeneralOverviewTest, UnicodeBlanksStoredByAnotherProgramAreNoData) {
    const auto caturras = add_species("Caturras");
    const auto clutch = add_clutch(caturras, true);
    const char* const blanks[] = {"\u00a0", "\u202f",   "\u3000",         "\t",
                                  "\u2028", "\u0085",   "\u2003",         "\u1680",
                                  "\u205f", "\r\n\v\f", "\u00a0 \t\u3000"};
    for (const std::string blank : blanks) {
        SCOPED_TRACE(::testing::PrintToString(blank));
        ctx().db().connect()->exec("DELETE FROM clutch_eggs");
        add_egg(clutch, {.expected = "2025-03-15", .hatch = blank, .status = blank});  // due today
        add_egg(clutch, {.expected = "2025-03-14", .hatch = blank});     // overdue, pair at risk
        add_egg(clutch, {.incubation = "2025-03-04", .status = blank});  // to check
        add_egg(clutch, {.hatch = blank, .lay = "2025-03-07", .status = blank});  // to check
        // Not awaited: the young died, the egg was empty.
        add_egg(clutch, {.expected = "2025-03-13", .young = blank + "Morreu" + blank});
        add_egg(clutch, {.expected = "2025-03-12", .status = blank + "vazio" + blank});

        const auto overview = read();
        EXPECT_EQ(overview.hatches_today, 1);
        EXPECT_EQ(overview.upcoming_hatches, 1);
        EXPECT_EQ(overview.overdue_eggs, 1);
        EXPECT_EQ(overview.eggs_to_check, 2);
        EXPECT_EQ(overview.pairs_at_risk, 1);
    }
}

// The counts read the partial indexes of the eggs they count, also in a file
// whose indexes an earlier version wrote with SQLite's plain trim(): the start
// rebuilds them as the counts now test their eggs, or SQLite would scan every egg.
TEST_F(GeneralOverviewTest, TheCountsReadTheirIndexesAlsoAfterAnEarlierVersion) {
    {
        SQLite::Database conn(paths_.DB_PATH.string(), SQLite::OPEN_READWRITE);
        conn.exec(R"sql(
            DROP INDEX idx_clutch_eggs_unhatched;
            DROP INDEX idx_clutch_eggs_unchecked_incubation;
            DROP INDEX idx_clutch_eggs_unchecked_lay;
            CREATE INDEX idx_clutch_eggs_unhatched ON clutch_eggs (expected_hatch_date,
                hatch_date, clutch_id) WHERE (hatch_date IS NULL OR TRIM(hatch_date) = '')
                AND (lower(trim(coalesce(bird_status, ''))) <> 'morreu'
                AND lower(trim(coalesce(egg_status, ''))) NOT IN ('não fecundado', 'nao fecundado',
                'vazio'));
            CREATE INDEX idx_clutch_eggs_unchecked_incubation ON clutch_eggs (incubation_start)
                WHERE egg_status IS NULL OR TRIM(egg_status) = '';
            CREATE INDEX idx_clutch_eggs_unchecked_lay ON clutch_eggs (lay_date)
                WHERE egg_status IS NULL OR TRIM(egg_status) = '';
        )sql");
    }
    DatabaseManager(paths_.DB_PATH).initialize();

    SQLite::Database conn(paths_.DB_PATH.string(), SQLite::OPEN_READONLY);
    for (const char* index : {"idx_clutch_eggs_unhatched", "idx_clutch_eggs_unchecked_incubation",
                              "idx_clutch_eggs_unchecked_lay"}) {
        SQLite::Statement definition(conn, "SELECT sql FROM sqlite_master WHERE name = ?");
        definition.bind(1, index);
        ASSERT_TRUE(definition.executeStep()) << index;
        EXPECT_NE(definition.getColumn(0).getString().find("\u00a0"), std::string::npos) << index;
    }
    SQLite::Statement plan(conn, "EXPLAIN QUERY PLAN " + general_counts_sql());
    std::string details;
    while (plan.executeStep()) {
        details += plan.getColumn(3).getString() + "\n";
    }
    const auto uses = [&](const std::string& index) {
        std::size_t times = 0;
        for (auto at = details.find(index + " "); at != std::string::npos;
             at = details.find(index + " ", at + 1)) {
            ++times;
        }
        return times;
    };
    // The awaited eggs, once, by the unhatched eggs' expected date; the eggs to
    // check and the pairs with one, each by both of its dates, from those two
    // indexes alone (they hold every column the tests read: no egg is read).
    EXPECT_EQ(uses("idx_clutch_eggs_unhatched"), 1u) << details;
    EXPECT_EQ(uses("idx_clutch_eggs_unchecked_incubation"), 2u) << details;
    EXPECT_EQ(uses("idx_clutch_eggs_unchecked_lay"), 2u) << details;
    EXPECT_EQ(uses("COVERING INDEX idx_clutch_eggs_unchecked_incubation"), 2u) << details;
    EXPECT_EQ(uses("COVERING INDEX idx_clutch_eggs_unchecked_lay"), 2u) << details;
    // No walk through all the eggs, as with a test the indexes do not answer.
    for (const char* scan : {"\nSCAN clutch_eggs", "\nSCAN e\n", "\nSCAN e "}) {
        EXPECT_EQ(details.find(scan), std::string::npos) << scan << "\n" << details;
    }
}

TEST_F(GeneralOverviewTest, CarriedOverAndYearBalancesSumEverySpecies) {
    auto caturras = add_species("Caturras");
    auto agapornis = add_species("Agapornis");
    add_money("expenses", caturras, "2023-05-01", "Ração", 100);
    add_money("revenues", agapornis, "2024-06-01", "Venda", 30);
    add_money("revenues", caturras, "2025-02-10", "Venda", 20);
    add_money("revenues", agapornis, "2025-02-20", "Venda", 30);
    add_money("expenses", agapornis, "2026-01-01", "Ração", 999);  // later years never count
    add_money("expenses", caturras, "2015-01-01", "Gaiolas", 5);

    auto overview = read();
    EXPECT_EQ(format_money(overview.revenues), "50.00 €");
    EXPECT_EQ(format_money(overview.expenses), "0.00 €");
    EXPECT_EQ(format_money(overview.carried_balance()), "-75.00 €");
    EXPECT_EQ(format_money(overview.accumulated_balance()), "-25.00 €");
    EXPECT_EQ(carried_explanation(overview),
              "Saldo transitado = total acumulado até 2024: -75.00 € • Saldo do ano anterior "
              "isolado: 30.00 €");
    EXPECT_EQ(overview.years.front(), 2015);

    EXPECT_EQ(overview.months[1].revenues_total, 50.0);
    EXPECT_EQ(top_category_text(overview.revenue_categories, "Categoria top receita"),
              "Categoria top receita: Venda • 50.00 €");
    ASSERT_EQ(overview.revenue_categories.size(), 1u);
    EXPECT_EQ(overview.revenue_categories[0].row_count, 2);
}

// Amounts stored before they were bounded can overflow a sum: no figure is shown
// for it, while the sums that stay finite are shown as ever.
TEST_F(GeneralOverviewTest, AnOverflowingSumIsShownAsNoNumber) {
    auto caturras = add_species("Caturras");
    add_money("expenses", caturras, "2025-02-01", "Ração", 1.5e308);
    add_money("expenses", caturras, "2025-03-01", "Ração", 1.5e308);
    add_money("revenues", caturras, "2025-03-01", "Venda", 20);

    auto overview = read(2025);
    EXPECT_EQ(format_money(overview.revenues), "20.00 €");
    EXPECT_EQ(format_money(overview.expenses), "—");
    EXPECT_EQ(format_money(overview.year_balance()), "—");
    EXPECT_EQ(format_money(overview.accumulated_balance()), "—");
    EXPECT_EQ(top_category_text(overview.expense_categories, "Categoria top despesa"),
              "Categoria top despesa: Ração • —");
}

TEST_F(GeneralOverviewTest, CarriedOverExampleWithoutOlderData) {
    auto caturras = add_species("Caturras");
    add_money("expenses", caturras, "2023-05-01", "Ração", 100);
    add_money("revenues", caturras, "2024-06-01", "Venda", 30);
    add_money("revenues", caturras, "2025-01-15", "Venda", 50);

    auto overview = read(2025);
    EXPECT_EQ(format_money(overview.carried_balance()), "-70.00 €");
    EXPECT_EQ(format_money(overview.accumulated_balance()), "-20.00 €");
    EXPECT_EQ(format_money(overview.previous_balance()), "30.00 €");
}

TEST_F(GeneralOverviewTest, ChosenYearAndItsCategoriesAndMonths) {
    auto caturras = add_species("Caturras");
    add_money("expenses", caturras, "2015-01-10", "Ração", 10);
    add_money("expenses", caturras, "2015-01-20", "Ração", 15);
    add_money("expenses", caturras, "2015-11-02", "Veterinário", 40);
    add_money("revenues", caturras, "2015-11-03", "", 12.5);
    add_money("expenses", caturras, "2014-12-31", "Ração", 7);

    auto overview = read(2015);
    EXPECT_EQ(overview.selected_year, 2015);
    EXPECT_EQ(format_money(overview.expenses), "65.00 €");
    EXPECT_EQ(format_money(overview.previous_expenses), "7.00 €");
    ASSERT_EQ(overview.expense_categories.size(), 2u);
    EXPECT_EQ(overview.expense_categories[0].category, "Veterinário");
    EXPECT_EQ(overview.expense_categories[1].row_count, 2);
    EXPECT_EQ(top_category_text(overview.revenue_categories, "Categoria top receita"),
              "Categoria top receita: — • 12.50 €");
    EXPECT_EQ(overview.months[0].expenses_total, 25.0);
    EXPECT_EQ(overview.months[10].month_key, "2015-11");
    EXPECT_EQ(overview.months[10].expenses_total, 40.0);
    EXPECT_EQ(overview.months[10].revenues_total, 12.5);

    // A year the list does not offer falls back to the current one, with its sums.
    add_money("expenses", caturras, "2025-02-01", "Anilhas", 3);
    const auto fallback = read(1999);
    EXPECT_EQ(fallback.selected_year, 2025);
    EXPECT_EQ(fallback.expenses, 3.0);
    EXPECT_EQ(fallback.carried_expenses, 72.0);
    ASSERT_EQ(fallback.expense_categories.size(), 1u);
    EXPECT_EQ(fallback.expense_categories[0].category, "Anilhas");
    EXPECT_EQ(fallback.months[1].month_key, "2025-02");
    EXPECT_EQ(fallback.months[1].expenses_total, 3.0);
}

TEST_F(GeneralOverviewTest, RingSearchAcrossSpecies) {
    auto caturras = add_species("Caturras");
    auto agapornis = add_species("Agapornis");
    add_bird(caturras, "PT-AB-12", "Kiwi", "G7", "active");
    add_bird(agapornis, "PT-CD-34", "", "NULL", "");

    EXPECT_EQ(ctx().general_service().search_ring("  pt-ab-12 "),
              "Anilha PT-AB-12: Kiwi • Gaiola G7 • Estado: active");
    EXPECT_EQ(ctx().general_service().search_ring("pt-cd-34"),
              "Anilha PT-CD-34: Sem nome • Sem gaiola definida • Estado: —");
    EXPECT_EQ(ctx().general_service().search_ring("pt-ab-1"),
              "Anilha pt-ab-1: ave não encontrada.");
    EXPECT_EQ(ctx().general_service().search_ring("   "), "Escreve uma anilha.");
}

// The health book's lines count over every species with the rules of each
// species' own page, and only once the book holds anything.
TEST_F(GeneralOverviewTest, TodaysTreatmentsAndEndingQuarantinesOfEverySpecies) {
    EXPECT_EQ(daily_summary_text(read()).find("Tratamentos hoje"), std::string::npos);
    for (const char* name : {"Caturras", "Agapornis"}) {
        add_species(name);
        BirdData data;
        data.ring_number = std::string("R-") + name;
        const auto bird = *ctx().bird_service().create_bird(data).id;
        HealthService& health = ctx().health_service();
        health.add_treatment({"Vitaminas", "", "", "2025-03-14", "3", "24", "species", {}, "", ""});
        health.add_treatment({"Antes", "", "", "2025-03-01", "3", "24", "species", {}, "", ""});
        health.add_quarantine({bird, "2025-03-01", "2025-03-17", "", ""});
    }
    const GeneralOverview overview = read();
    EXPECT_EQ(overview.treatments_today, 2);
    EXPECT_EQ(overview.quarantines_ending, 2);
    const std::string text = daily_summary_text(overview);
    EXPECT_NE(text.find("\n- Tratamentos hoje: 2\n- Quarentenas a terminar: 2"), std::string::npos)
        << text;
}

TEST(MoneyFormat, TwoDecimalsOrWholeEuros) {
    struct Case {
        double amount;
        const char* money;
        const char* whole;
    };
    const Case cases[] = {
        {12.5, "12.50 €", "€12"}, {-12.5, "-12.50 €", "€-12"}, {13.4, "13.40 €", "€13"},
        {0.0, "0.00 €", "€0"},    {-0.001, "0.00 €", "€0"},    {1234.567, "1234.57 €", "€1235"},
        {std::nan(""), "—", "—"}, {HUGE_VAL, "—", "—"},        {-HUGE_VAL, "—", "—"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_money(c.amount), c.money) << c.amount;
        EXPECT_EQ(format_whole_euros(c.amount), c.whole) << c.amount;
    }
}

}  // namespace
}  // namespace plumaris
