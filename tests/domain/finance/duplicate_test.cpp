/*
 * Checks how the expense repository finds a likely duplicate and what its inserts and updates
 * refuse or leave alone. The fixture stores one bird and one expense through the repository
 * itself, so the entry service's own checks play no part. Each test then looks that row up with
 * slightly changed values, or copies it, changes the copy and writes it back. The row count and
 * the stored id show whether the right row was touched.
 */
#include <gtest/gtest.h>

#include "finance_fixture.h"
#include "util/errors.h"

namespace plumaris::testing {

namespace {

class FinanceDuplicateTest : public FinanceTest {
  protected:
    FinanceDuplicateTest() {
        // The base constructor has already added the species, so the bird can be stored in it
        // here.
        bird_ = *stored(Bird{}).id;
        Expense expense;
        expense.collection_id = species_;
        expense.expense_date = "2024-03-10";
        expense.category = "Ração";
        // Stored with blanks around it on purpose: the probes pass the text without them and must
        // still find the row.
        expense.description = "  Ração Especial ";
        expense.amount = 10.0;
        expense.related_bird_id = bird_;
        stored_ = *expense_repo().create(expense).id;
    }

    std::int64_t bird_ = 0;
    std::int64_t stored_ = 0;
};

// The defaults describe the stored expense, so a case names only what it changes. Designated
// initialisers must follow the order of these fields.
struct Probe {
    const char* what;
    std::string date = "2024-03-10";
    std::string category = "Ração";
    std::string description = "Ração Especial";
    double amount = 10.0;
    bool same_bird = true;
    bool other_species = false;
    bool exclude_stored = false;
    bool found = true;
};

TEST_F(FinanceDuplicateTest, MatchesWithoutRegardToCaseOrAccentsAndToTwoDecimals) {
    // Amounts are compared in cents: 10.004 rounds to 10.00 and matches, while 10.01 is one cent
    // away and does not.
    const Probe probes[] = {
        {.what = "identical"},
        {.what = "date with surrounding blanks", .date = " 2024-03-10 "},
        {.what = "other date", .date = "2024-03-11", .found = false},
        {.what = "ASCII case of the category", .category = "RAção"},
        {.what = "accented capital in the category", .category = "RAÇÃO"},
        {.what = "category without its accents", .category = "racao"},
        {.what = "other category", .category = "Rações", .found = false},
        {.what = "ASCII case and spaces of the description", .description = " RAção ESPECIAL  "},
        {.what = "Unicode white space around the description",
         .description = "\u00a0\tRação Especial\u3000\u202f"},
        {.what = "white space inside the description",
         .description = "Ração\u00a0Especial",
         .found = false},
        {.what = "accented case in the description", .description = "RAÇÃO ESPECIAL"},
        {.what = "description without its accents", .description = "racao especial"},
        {.what = "other description", .description = "Ração Especiais", .found = false},
        {.what = "same cents", .amount = 10.004},
        {.what = "other cents", .amount = 10.01, .found = false},
        {.what = "no bird against a bird", .same_bird = false, .found = false},
        {.what = "other species", .other_species = true, .found = false},
        {.what = "own id excluded", .exclude_stored = true, .found = false},
    };
    const auto other = ctx().collection_service().create_collection("Periquitos");
    for (const auto& p : probes) {
        auto hit = expense_repo().find_potential_duplicate(
            p.other_species ? *other.id : species_, p.date, p.category, p.description, p.amount,
            p.same_bird ? std::optional(bird_) : std::nullopt,
            p.exclude_stored ? std::optional(stored_) : std::nullopt);
        EXPECT_EQ(hit.has_value(), p.found) << p.what;
        if (hit) {
            // A match must be the fixture's own row, not just some row.
            EXPECT_EQ(hit->id, stored_) << p.what;
        }
    }
}

// Once the bird is cleared from the stored row, a lookup with bird 0 and one with no bird must
// both find it.
TEST_F(FinanceDuplicateTest, NoBirdAndBirdZeroAreTheSameAndExcludingZeroExcludesNothing) {
    Expense loose = *expense_repo().get_by_id(stored_);
    loose.related_bird_id.reset();
    expense_repo().update(loose);

    EXPECT_TRUE(expense_repo().find_potential_duplicate(species_, "2024-03-10", "Ração",
                                                        "Ração Especial", 10.0, 0, 0));
    EXPECT_TRUE(expense_repo().find_potential_duplicate(species_, "2024-03-10", "Ração",
                                                        "Ração Especial", 10.0));
}

TEST_F(FinanceDuplicateTest, TheSourceIndexAllowsOneGeneratedEntryPerBird) {
    // The copy loses its id so that it goes in as a new row.
    Expense generated = *expense_repo().get_by_id(stored_);
    generated.id.reset();
    EXPECT_NO_THROW(expense_repo().create(generated));  // hand-made twins are the service's call

    generated.source_type = "bird_purchase";
    generated.source_id = bird_;
    expense_repo().create(generated);
    EXPECT_THROW(expense_repo().create(generated), IntegrityError);
    // The fixture's row, its twin without a source and the first generated entry; the refused
    // insert added nothing.
    EXPECT_EQ(count("expenses"), 3);
}

TEST_F(FinanceDuplicateTest, UpdateOfAMissingRowChangesNothing) {
    Expense ghost = *expense_repo().get_by_id(stored_);
    // The table holds a single row, so this id matches none. The count and the old amount then
    // show that the update neither inserted a row nor reached the existing one.
    ghost.id = stored_ + 100;
    ghost.amount = 1.0;
    EXPECT_FALSE(expense_repo().update(ghost));
    EXPECT_EQ(count("expenses"), 1);
    EXPECT_DOUBLE_EQ(expense_repo().get_by_id(stored_)->amount, 10.0);
}

}  // namespace
}  // namespace plumaris::testing
