/*
 * Checks that a bird's purchase and sale data are mirrored into one generated expense and one
 * generated revenue. A test stores a bird, often changes the object in memory, calls the sync and
 * then looks the entry up by its source link, the source name plus the bird's id. The sync works
 * from the Bird it is handed, so changes that were not saved still show in the entry. An event
 * recorder, where used, shows which changes were announced.
 */
#include <gtest/gtest.h>

#include "finance_fixture.h"
#include "store/event_bus.h"
#include "util/clock.h"

namespace plumaris::testing {
namespace {

constexpr const char* GENERATED_NOTES = "Gerada automaticamente a partir da ficha da ave.";

class FinanceSyncTest : public FinanceTest {
  protected:
    // Holds today at 2024-07-15 for the whole test, so the dates that fall back to today can be
    // compared with a fixed string.
    clock::FrozenClock frozen_{2024, 7, 15};

    Bird bought(double price, std::string ring = "") {
        Bird bird;
        bird.name = "Kiwi";
        bird.ring_number = std::move(ring);
        bird.origin = "Comprada";
        bird.birth_date = "2023-04-02";
        bird.purchase_date = "2024-02-10";
        bird.purchase_price = price;
        return stored(bird);
    }

    Bird sold(double price) {
        Bird bird;
        bird.name = "Limão";
        bird.status = "Vendida";
        bird.birth_date = "2023-04-02";
        bird.sale_date = "2024-05-20";
        bird.sale_price = price;
        return stored(bird);
    }

    // Empty when the bird has no generated entry, which is how the tests see that one was deleted
    // or never made.
    std::optional<Expense> purchase_of(const Bird& bird) {
        return expense_repo().get_by_source("bird_purchase", *bird.id);
    }
    std::optional<Revenue> sale_of(const Bird& bird) {
        return revenue_repo().get_by_source("bird_sale", *bird.id);
    }
};

TEST_F(FinanceSyncTest, BoughtBirdGetsOneGeneratedExpense) {
    Bird bird = bought(40, "PT-7");
    // Set up after the bird is stored, so the list holds what the sync announces and not the
    // bird's own creation.
    EventRecorder recorder(ctx().event_bus(), data_event_names());

    expenses().sync_purchase_expense(bird);

    auto expense = purchase_of(bird);
    ASSERT_TRUE(expense);
    EXPECT_EQ(expense->collection_id, species_);
    EXPECT_EQ(expense->expense_date, "2024-02-10");
    EXPECT_EQ(expense->category, "Compra de ave");
    EXPECT_EQ(expense->description, "Compra da ave: Kiwi [PT-7]");
    EXPECT_DOUBLE_EQ(expense->amount, 40.0);
    EXPECT_EQ(expense->related_bird_id, bird.id);
    EXPECT_EQ(expense->source_id, bird.id);
    EXPECT_EQ(expense->notes, GENERATED_NOTES);
    EXPECT_EQ(count("expenses"), 1);
    EXPECT_EQ(recorder.names(), std::vector<std::string>{events::EXPENSE_CHANGED});
}

TEST_F(FinanceSyncTest, SoldBirdGetsOneGeneratedRevenue) {
    Bird bird = sold(25);
    EventRecorder recorder(ctx().event_bus(), data_event_names());

    revenues().sync_sale_revenue(bird);

    auto revenue = sale_of(bird);
    ASSERT_TRUE(revenue);
    EXPECT_EQ(revenue->revenue_date, "2024-05-20");
    EXPECT_EQ(revenue->category, "Venda de ave");
    EXPECT_EQ(revenue->description, "Venda da ave: Limão");
    EXPECT_DOUBLE_EQ(revenue->amount, 25.0);
    EXPECT_EQ(revenue->related_bird_id, bird.id);
    EXPECT_EQ(revenue->notes, GENERATED_NOTES);
    EXPECT_EQ(recorder.names(), std::vector<std::string>{events::REVENUE_CHANGED});
}

TEST_F(FinanceSyncTest, DatesFallBackInOrderThenToToday) {
    struct Case {
        std::string purchase_or_sale, birth, expense_date, revenue_date;
    };
    // The first column is used as both purchase and sale date. In the second row the purchase
    // falls back to the birth date, but the sale goes straight to today. In the third, a date of
    // two spaces counts as empty and there is no birth date, so both end at today.
    const Case cases[] = {
        {"2024-02-10", "2023-04-02", "2024-02-10", "2024-02-10"},
        {"", "2023-04-02", "2023-04-02", "2024-07-15"},  // a sale never takes the birth date
        {"  ", "", "2024-07-15", "2024-07-15"},
    };
    for (const auto& c : cases) {
        Bird bird = bought(10);
        // Makes the bought bird count as sold too, so one bird yields both entries.
        bird.status = "Vendida";
        bird.sale_price = 10;
        bird.purchase_date = bird.sale_date = c.purchase_or_sale;
        bird.birth_date = c.birth;
        expenses().sync_purchase_expense(bird);
        revenues().sync_sale_revenue(bird);
        EXPECT_EQ(purchase_of(bird)->expense_date, c.expense_date) << c.purchase_or_sale;
        EXPECT_EQ(sale_of(bird)->revenue_date, c.revenue_date) << c.purchase_or_sale;
    }
}

TEST_F(FinanceSyncTest, DescriptionCarriesTheRingOnlyWhenThereIsOne) {
    // A ring of spaces alone counts as no ring, while spaces inside a ring are kept.
    const std::pair<std::string, std::string> cases[] = {
        {"", "Compra da ave: Kiwi"},
        {"   ", "Compra da ave: Kiwi"},
        {"PT 2024 15", "Compra da ave: Kiwi [PT 2024 15]"},
    };
    for (const auto& [ring, description] : cases) {
        Bird bird = bought(10);
        bird.ring_number = ring;
        expenses().sync_purchase_expense(bird);
        EXPECT_EQ(purchase_of(bird)->description, description);
    }
}

TEST_F(FinanceSyncTest, QualifyingWordsAreFoundInAnyCaseAndPlace) {
    // The price is positive in every row, so the word alone decides. It may stand among other
    // words and spaces, as in "  COMPRADO em feira ". A new bird per row keeps an earlier entry
    // from being found by mistake.
    const std::pair<std::string, bool> origins[] = {
        {"Comprada", true},  {"  COMPRADO em feira ", true},
        {"Adquirida", true}, {"purchase", true},
        {"Criada", false},   {"", false},
    };
    for (const auto& [origin, expected] : origins) {
        Bird bird = bought(10);
        bird.origin = origin;
        expenses().sync_purchase_expense(bird);
        EXPECT_EQ(purchase_of(bird).has_value(), expected) << origin;
    }
    const std::pair<std::string, bool> statuses[] = {
        {"Vendida", true}, {"VENDIDO", true}, {"sold", true}, {"active", false}, {"Morta", false},
    };
    for (const auto& [status, expected] : statuses) {
        Bird bird = sold(10);
        bird.status = status;
        revenues().sync_sale_revenue(bird);
        EXPECT_EQ(sale_of(bird).has_value(), expected) << status;
    }
}

TEST_F(FinanceSyncTest, EverySaveRewritesTheGeneratedEntry) {
    Bird bird = bought(40, "PT-7");
    expenses().sync_purchase_expense(bird);
    const auto first = *purchase_of(bird);

    // A hand edit in the finance module keeps the source link...
    Expense edited = first;
    edited.amount = 99;
    edited.description = "mudada à mão";
    edited.category = "Outros";
    expense_repo().update(edited);

    // ...and is overwritten by the bird's next save, which may also change it.
    bird.name = "Kiwi II";
    bird.purchase_price = 45.5;
    expenses().sync_purchase_expense(bird);

    const auto again = *purchase_of(bird);
    // The same id and creation time show that the entry was updated in place, not deleted and
    // created again.
    EXPECT_EQ(again.id, first.id);
    EXPECT_EQ(again.created_at, first.created_at);
    EXPECT_EQ(again.category, "Compra de ave");
    EXPECT_EQ(again.description, "Compra da ave: Kiwi II [PT-7]");
    EXPECT_DOUBLE_EQ(again.amount, 45.5);
    EXPECT_EQ(count("expenses"), 1);
}

TEST_F(FinanceSyncTest, EntryIsDeletedOnceTheBirdNoLongerQualifies) {
    struct Case {
        const char* what;
        void (*change)(Bird&);
    };
    // Each change takes away the grounds for both entries at once, so purchase and sale are
    // checked in the same round. A price of zero counts the same as no price.
    const Case cases[] = {
        {"price zero", [](Bird& b) { b.purchase_price = b.sale_price = 0.0; }},
        {"price cleared", [](Bird& b) { b.purchase_price = b.sale_price = std::nullopt; }},
        {"origin/status changed",
         [](Bird& b) {
             b.origin = "Criada";
             b.status = "active";
         }},
    };
    for (const auto& c : cases) {
        Bird bird = bought(40);
        bird.status = "Vendida";
        bird.sale_price = 30;
        expenses().sync_purchase_expense(bird);
        revenues().sync_sale_revenue(bird);
        c.change(bird);

        // Starts after the first two syncs, so it sees the deletions and not the creations. The
        // expected order of events is the order of the two calls below.
        EventRecorder recorder(ctx().event_bus(), data_event_names());
        expenses().sync_purchase_expense(bird);
        revenues().sync_sale_revenue(bird);
        EXPECT_FALSE(purchase_of(bird)) << c.what;
        EXPECT_FALSE(sale_of(bird)) << c.what;
        EXPECT_EQ(recorder.names(),
                  (std::vector<std::string>{events::EXPENSE_CHANGED, events::REVENUE_CHANGED}))
            << c.what;

        // Nothing to delete: nothing happens and nothing is announced.
        recorder.clear();
        expenses().sync_purchase_expense(bird);
        revenues().sync_sale_revenue(bird);
        EXPECT_TRUE(recorder.names().empty()) << c.what;
    }
    // Counts the rows left by all three rounds together, so an entry that lost its source link
    // would show up here too.
    EXPECT_EQ(count("expenses") + count("revenues"), 0);
}

TEST_F(FinanceSyncTest, UsesTheBirdsSpeciesWhateverIsCurrent) {
    const auto other = ctx().collection_service().create_collection("Periquitos");
    Bird bird = bought(40);
    bird.collection_id = other.id;
    // With no current species to fall back on, the entry can get the right one from the bird
    // alone.
    ctx().set_current_collection(std::nullopt);

    expenses().sync_purchase_expense(bird);

    EXPECT_EQ(purchase_of(bird)->collection_id, other.id);
}

TEST_F(FinanceSyncTest, InsideAFailedUnitOfWorkNothingIsKeptOrAnnounced) {
    Bird bird = bought(40);
    EventRecorder recorder(ctx().event_bus(), data_event_names());

    // The exception must undo the expense and drop its waiting event, and still reach the caller.
    // The bird was stored before the unit of work began, so its id remains valid for the lookup
    // afterwards.
    EXPECT_THROW(ctx().db().unit_of_work([&] {
        expenses().sync_purchase_expense(bird);
        EXPECT_TRUE(recorder.names().empty());  // held back until the commit
        throw std::runtime_error("bird update failed");
    }),
                 std::runtime_error);

    EXPECT_FALSE(purchase_of(bird));
    EXPECT_TRUE(recorder.names().empty());
}

}  // namespace
}  // namespace plumaris::testing
