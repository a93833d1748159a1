/*
 * Checks the yearly finance reports against a small set of stored entries whose totals can be
 * added up by hand. The fixture's constructor fills the database before each test, and a test then
 * asks a service for one year and compares rows, order and sums. Entry ids are kept in the order
 * of adding, so a test can name an entry by its position. Entries that must stay out of the 2024
 * reports have amounts that would visibly shift a total.
 */
#include <gtest/gtest.h>

#include "finance_fixture.h"

namespace plumaris::testing {
namespace {

// One species' expenses over two years, with a bird that is later deleted, an
// entry of another species and one without a date.
class FinanceReportTest : public FinanceTest {
  protected:
    // Positions in ids_ follow the calls to add: 0 to 5 are this species' 2024 entries, 6 is from
    // 2023, 7 has no date and 8 belongs to another species. The 2024 total is 10 + 40 + 15 + 5 + 3
    // + 25 = 98; letting in 6, 7 or 8 would make it 105, 198 or 1098.
    FinanceReportTest() {
        azul_ = *stored(named("Azul", "R1", "active")).id;
        branco_ = *stored(named("Branco", "", "Vendida")).id;
        const std::int64_t gone = *stored(named("Cinza", "R3", "active")).id;

        add("2024-01-05", "Ração", 10);
        add("2024-03-10", "Compra de ave", 40, azul_);
        add("2024-03-10", "Veterinário", 15, branco_);
        add("2024-03-02", "Ração", 5, gone);
        add("2024-02-01", "compra de ave", 3);  // not the bird category: case differs
        add("2024-06-01", "Acessórios", 25, branco_);
        add("2023-12-31", "Outros", 7, azul_);
        add("", "Outros", 100, azul_);
        add("2024-03-10", "Ração", 1000, azul_,
            *ctx().collection_service().create_collection("P").id);

        // Runs after the entries exist, so entry 3 was already linked to this bird when the bird
        // goes.
        ctx().db().transaction([&](SQLite::Database& conn) {
            SQLite::Statement remove(conn, "DELETE FROM birds WHERE id = ?");
            remove.bind(1, gone);
            remove.exec();
        });
    }

    static Bird named(std::string name, std::string ring, std::string status) {
        Bird bird;
        bird.name = std::move(name);
        bird.ring_number = std::move(ring);
        bird.status = std::move(status);
        return bird;
    }

    void add(std::string date, std::string category, double amount,
             std::optional<std::int64_t> bird = std::nullopt,
             std::optional<std::int64_t> species = std::nullopt) {
        Expense expense;
        expense.collection_id = species.value_or(species_);
        expense.expense_date = std::move(date);
        expense.category = std::move(category);
        expense.amount = amount;
        expense.related_bird_id = bird;
        ids_.push_back(*expense_repo().create(expense).id);
    }

    std::int64_t azul_ = 0;
    std::int64_t branco_ = 0;
    std::vector<std::int64_t> ids_;
};

TEST_F(FinanceReportTest, YearListIsLatestFirstWithTheBirdOfEachEntry) {
    const auto rows = expenses().list_expenses(2024);

    std::vector<std::int64_t> ids;
    for (const auto& row : rows) {
        ids.push_back(*row.id);
    }
    // Same date: higher id first. The deleted bird's entry stays, without a bird.
    EXPECT_EQ(ids, (std::vector{ids_[5], ids_[2], ids_[1], ids_[3], ids_[4], ids_[0]}));
    EXPECT_EQ(rows[1].bird_name, "Branco");
    EXPECT_EQ(rows[1].bird_ring, std::nullopt);
    EXPECT_EQ(rows[2].bird_name, "Azul");
    EXPECT_EQ(rows[2].bird_ring, "R1");
    EXPECT_EQ(rows[3].bird_name, std::nullopt);
    EXPECT_EQ(rows[3].related_bird_id, std::nullopt);
    EXPECT_EQ(rows[5].bird_name, std::nullopt);
    EXPECT_EQ(rows[0].category, "Acessórios");
}

TEST_F(FinanceReportTest, YearSummaryGroupsByCategoryAndMonth) {
    const auto summary = expenses().get_summary(2024);

    EXPECT_EQ(summary.total_items, 6);
    EXPECT_DOUBLE_EQ(summary.total_amount, 98.0);
    EXPECT_DOUBLE_EQ(summary.purchase_total, 40.0);

    // Flattens each group to name, count and whole amount, so one comparison checks content and
    // order. The largest sum comes first. The lower-case category stays a group of its own and is
    // not part of purchase_total.
    std::vector<std::string> categories;
    for (const auto& c : summary.categories) {
        categories.push_back(c.category + " " + std::to_string(c.total_items) + " " +
                             std::to_string(static_cast<int>(c.total_amount)));
    }
    // Equal sums (Ração, Veterinário) by name.
    EXPECT_EQ(categories,
              (std::vector<std::string>{"Compra de ave 1 40", "Acessórios 1 25", "Ração 2 15",
                                        "Veterinário 1 15", "compra de ave 1 3"}));
    // Months come oldest first, and a month without entries is left out, as April and May are
    // here. March is 40 + 15 + 5 = 60.
    std::vector<std::pair<std::string, double>> months;
    for (const auto& m : summary.months) {
        months.emplace_back(m.month_key, m.total_amount);
    }
    EXPECT_EQ(months,
              (std::vector<std::pair<std::string, double>>{
                  {"2024-01", 10.0}, {"2024-02", 3.0}, {"2024-03", 60.0}, {"2024-06", 25.0}}));
}

TEST_F(FinanceReportTest, AYearWithoutEntriesIsAllZero) {
    const auto summary = expenses().get_summary(2030);
    EXPECT_EQ(summary.total_items, 0);
    EXPECT_EQ(summary.total_amount, 0.0);
    EXPECT_EQ(summary.purchase_total, 0.0);
    EXPECT_TRUE(summary.categories.empty());
    EXPECT_TRUE(summary.months.empty());
    EXPECT_TRUE(expenses().list_expenses(2030).empty());
    EXPECT_TRUE(expenses().list_by_bird(2030).empty());
}

TEST_F(FinanceReportTest, BirdTotalsLeaveOutEntriesWithoutALivingBird) {
    const auto rows = expenses().list_by_bird(2024);

    ASSERT_EQ(rows.size(), 2u);
    // Both total 40: the higher bird id first.
    EXPECT_EQ(rows[0].bird_id, branco_);
    EXPECT_EQ(rows[0].bird_name, "Branco");
    // For the same bird without a ring, the entry list gives no value while these totals give an
    // empty string.
    EXPECT_EQ(rows[0].bird_ring, "");
    EXPECT_EQ(rows[0].bird_status, "Vendida");
    // 15 + 25 = 40 from two entries. Azul reaches 40 with one, as its entries from 2023, without a
    // date and in another species do not count.
    EXPECT_EQ(rows[0].total_items, 2);
    EXPECT_DOUBLE_EQ(rows[0].total_amount, 40.0);
    EXPECT_EQ(rows[1].bird_id, azul_);
    EXPECT_EQ(rows[1].bird_ring, "R1");
    EXPECT_EQ(rows[1].total_items, 1);
}

TEST_F(FinanceReportTest, RevenueSummaryTotalsItsOwnBirdCategory) {
    Revenue revenue;
    revenue.collection_id = species_;
    revenue.revenue_date = "2024-05-20";
    for (auto [category, amount] :
         {std::pair{"Venda de ave", 30.0}, {"Compra de ave", 2.0}, {"Outros", 5.0}}) {
        revenue.category = category;
        revenue.amount = amount;
        revenue_repo().create(revenue);
    }

    const auto summary = revenues().get_summary(2024);
    // The category that marks a bird purchase among expenses does not count as a sale here; its
    // 2.0 goes into the total alone: 30 + 2 + 5 = 37.
    EXPECT_DOUBLE_EQ(summary.sales_total, 30.0);
    EXPECT_DOUBLE_EQ(summary.total_amount, 37.0);
    EXPECT_EQ(revenues().list_revenues(2024).size(), 3u);
}

}  // namespace
}  // namespace plumaris::testing
