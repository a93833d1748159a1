/*
 * Drives the expense and revenue services through the rules for typed entries: the order of the
 * checks, the cleaned values stored, the events announced and the refusal of duplicates. One
 * EntryInput serves both services, each reading its own date from it. The current species of the
 * context is shared state: it decides where an entry is written and which entries are read, so
 * tests set it before they act. An event recorder sees only what happens after it is made, so it
 * is created once the setup is done.
 */
#include <gtest/gtest.h>

#include <functional>

#include "domain/birds/bird_service.h"
#include "finance_fixture.h"
#include "store/event_bus.h"
#include "support/message_of.h"
#include "util/clock.h"
#include "util/errors.h"

namespace plumaris::testing {
namespace {

// Holds the clock at 15 July 2024, which fixes the updated_at the tests compare with. As a member
// of the derived class it is set only after the base constructor has added the species.
class FinanceEntryTest : public FinanceTest {
  protected:
    clock::FrozenClock frozen_{2024, 7, 15};
};

// One input given to both services with the message each must answer. An empty message means that
// the entry is accepted.
struct OrderCase {
    const char* what;
    bool has_species;
    EntryInput input;
    std::string expense_message;
    std::string revenue_message;
};

// Each case breaks the rules from its own step on, so only the first failure
// may be reported.
std::vector<OrderCase> order_cases() {
    // Most inputs carry an amount of zero, which is the last thing refused, so a case shows that
    // its own rule is reached first. "Ração" with 10 is the exception: it is a valid expense, but
    // its category is not one for revenues.
    return {
        {"species first", false, entry("", "", "abc"), "Nenhuma espécie ativa selecionada.",
         "Nenhuma espécie ativa selecionada."},
        {"amount is read before the date is checked", true, entry("", "", "1.000,5"),
         "Valor inválido.", "Valor inválido."},
        {"empty amount", true, entry("", "", ""), "Valor inválido.", "Valor inválido."},
        {"date required", true, entry("  ", "", "0"), "A data da despesa é obrigatória.",
         "A data da receita é obrigatória."},
        {"date of a 30-day month", true, entry("2024-04-31", "", "0"),
         "A data da despesa inválida. Usa o formato AAAA-MM-DD.",
         "A data da receita inválida. Usa o formato AAAA-MM-DD."},
        {"category required", true, entry("2024-04-30", " ", "0"), "A categoria é obrigatória.",
         "A categoria é obrigatória."},
        {"category of the exact list", true, entry("2024-04-30", "outros", "0"),
         "Categoria inválida.", "Categoria inválida."},
        {"category of the other list", true, entry("2024-04-30", "Ração", "10"), "",
         "Categoria inválida."},
        {"zero", true, entry("2024-04-30", "Outros", "0"), "O valor deve ser superior a zero.",
         "O valor deve ser superior a zero."},
        {"negative", true, entry("2024-04-30", "Outros", "-2,5"),
         "O valor deve ser superior a zero.", "O valor deve ser superior a zero."},
        {"rounds to zero", true, entry("2024-04-30", "Outros", "0,004"),
         "O valor deve ser superior a zero.", "O valor deve ser superior a zero."},
    };
}

TEST_F(FinanceEntryTest, RulesAreCheckedInOrderAndNothingIsWritten) {
    EventRecorder recorder(ctx().event_bus(), data_event_names());
    for (auto& c : order_cases()) {
        // The species is set again for each case, since the first one clears it.
        if (c.has_species) {
            ctx().set_current_collection(species_);
        } else {
            ctx().set_current_collection(std::nullopt);
        }
        EXPECT_EQ(message_of([&] { expenses().create_expense(c.input); }), c.expense_message)
            << c.what;
        EXPECT_EQ(message_of([&] { revenues().create_revenue(c.input); }), c.revenue_message)
            << c.what;
        // Empties the table after each case, so the accepted expense cannot influence a later one.
        // Revenues need no such step, as each case refuses them.
        expense_repo().database().transaction([](SQLite::Database& conn) {
            conn.exec("DELETE FROM expenses");  // the one case that passes
        });
    }
    EXPECT_EQ(count("revenues"), 0);
    for (const auto& name : recorder.names()) {
        // Choosing the species of each case is announced; of the writes, only the
        // case that passed is.
        if (name != events::COLLECTION_CHANGED) {
            EXPECT_EQ(name, events::EXPENSE_CHANGED);
        }
    }
}

TEST_F(FinanceEntryTest, ReadsWithoutASpeciesAreRefusedToo) {
    ctx().set_current_collection(0);  // zero means none as well
    const std::string none = "Nenhuma espécie ativa selecionada.";
    EXPECT_EQ(message_of([&] { expenses().list_expenses(2024); }), none);
    EXPECT_EQ(message_of([&] { revenues().get_summary(2024); }), none);
    EXPECT_EQ(message_of([&] { expenses().list_by_bird(2024); }), none);
    // The list of years is the exception: without a species it does not throw but gives the usual
    // range alone.
    EXPECT_EQ(expenses().list_years(), (std::vector<int>{2021, 2022, 2023, 2024, 2025, 2026}));
}

// The years offered are the usual range and every year the species' own
// entries are dated in, whatever other species hold or a stored date that is
// no date.
TEST_F(FinanceEntryTest, TheYearsOfferedAreTheRangeAndEveryYearWithEntries) {
    // 2019 and 2031 lie outside the usual range and must be added in order, while 2023 lies inside
    // it and must not be listed twice.
    expenses().create_expense(entry("2019-12-31", "Ração", "4"));
    expenses().create_expense(entry("2031-01-01", "Ração", "4"));
    expenses().create_expense(entry("2023-05-01", "Ração", "4"));
    revenues().create_revenue(entry("2017-06-01", "Outros", "4"));
    // Written with plain SQL because the service would refuse both dates. Neither may add a year,
    // so 2015 must not show up below.
    ctx().db().connect()->exec(
        "INSERT INTO expenses (collection_id, expense_date, category, amount) "
        "VALUES (" +
        std::to_string(species_) + ", '12/2015', 'Ração', 1), (" + std::to_string(species_) +
        ", '', 'Ração', 1)");
    // The new species becomes the current one, so the next expense belongs to it and its 2011 must
    // stay out of the first species' list. The line after that switches back.
    const std::int64_t other = add_species("Periquitos");
    expenses().create_expense(entry("2011-02-02", "Ração", "4"));
    ctx().set_current_collection(species_);

    EXPECT_EQ(expenses().list_years(),
              (std::vector<int>{2019, 2021, 2022, 2023, 2024, 2025, 2026, 2031}));
    // Each service looks at its own table: 2017 comes from the revenue and appears only here.
    EXPECT_EQ(revenues().list_years(),
              (std::vector<int>{2017, 2021, 2022, 2023, 2024, 2025, 2026}));
    ctx().set_current_collection(other);
    EXPECT_EQ(expenses().list_years(),
              (std::vector<int>{2011, 2021, 2022, 2023, 2024, 2025, 2026}));
}

TEST_F(FinanceEntryTest, CreateStoresTheCleanedEntryAndAnnouncesIt) {
    Bird bird = stored(Bird{});
    EntryInput input = entry("", "  Ração ", " 12,5 € ", "  Saco de 20 kg ");
    // The two dates differ by a day, so the checks below show that each service takes its own
    // field. Single-digit months and days are padded on the way in: 2024-3-5 is stored as
    // 2024-03-05.
    input.expense_date = "2024-3-5";
    input.revenue_date = "2024-3-6";
    input.related_bird_id = bird.id;
    input.notes = " loja da vila ";
    EventRecorder recorder(ctx().event_bus(), data_event_names());
    // No count can give -1, so the check below also fails if the subscriber never runs.
    std::int64_t rows_seen_by_subscriber = -1;
    ctx().event_bus().subscribe(events::EXPENSE_CHANGED, [&](const EventPayload&) {
        rows_seen_by_subscriber = count("expenses");
    });

    Expense expense = expenses().create_expense(input);

    EXPECT_EQ(recorder.names(), std::vector<std::string>{events::EXPENSE_CHANGED});
    EXPECT_EQ(rows_seen_by_subscriber, 1);  // announced once committed
    EXPECT_EQ(expense.collection_id, species_);
    EXPECT_EQ(expense.expense_date, "2024-03-05");
    EXPECT_EQ(expense.category, "Ração");
    EXPECT_EQ(expense.description, "Saco de 20 kg");
    EXPECT_DOUBLE_EQ(expense.amount, 12.5);
    EXPECT_EQ(expense.related_bird_id, bird.id);
    EXPECT_EQ(expense.notes, "loja da vila");
    EXPECT_EQ(expense.source_type, "");
    // An entry without a source is read back with an empty text but stored as NULL.
    EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM expenses WHERE source_type IS NULL"),
              1);
    EXPECT_FALSE(expense.created_at.empty());
    EXPECT_EQ(expense.updated_at, "2024-07-15T12:00:00");

    // The input is used again for a revenue, so its category has to come from the revenue list.
    input.category = "Prémios";
    input.related_bird_id = 0;  // zero is no bird
    recorder.clear();
    Revenue revenue = revenues().create_revenue(input);
    EXPECT_EQ(recorder.names(), std::vector<std::string>{events::REVENUE_CHANGED});
    EXPECT_EQ(revenue.revenue_date, "2024-03-06");
    EXPECT_FALSE(revenue.related_bird_id);
}

TEST_F(FinanceEntryTest, UpdateReplacesTheInputFieldsAndKeepsTheSource) {
    Bird bird = stored(Bird{});
    // These fields are set only on the object in memory. The sync builds the expense from the bird
    // it is handed, so the row in the table needs no purchase data.
    bird.origin = "Comprada";
    bird.purchase_price = 40;
    bird.purchase_date = "2024-02-10";
    expenses().sync_purchase_expense(bird);
    const Expense generated = *expense_repo().get_by_source("bird_purchase", *bird.id);
    const auto other = ctx().collection_service().create_collection("Periquitos");
    // Switched before the recorder is made, so the change of species is not among the recorded
    // events.
    ctx().set_current_collection(other.id);
    EventRecorder recorder(ctx().event_bus(), data_event_names());

    // The input names no bird and no notes, and the update clears both instead of keeping the old
    // ones. The id, the creation time and the source are not part of the input and survive.
    Expense updated =
        expenses().update_expense(*generated.id, entry("2024-02-11", "Outros", "41", "Corrigida"));

    EXPECT_EQ(recorder.names(), std::vector<std::string>{events::EXPENSE_CHANGED});
    EXPECT_EQ(updated.id, generated.id);
    EXPECT_EQ(updated.created_at, generated.created_at);
    EXPECT_EQ(updated.source_type, "bird_purchase");
    EXPECT_EQ(updated.source_id, bird.id);
    EXPECT_EQ(updated.collection_id, other.id);  // moves to the current species
    EXPECT_EQ(updated.expense_date, "2024-02-11");
    EXPECT_EQ(updated.category, "Outros");
    EXPECT_DOUBLE_EQ(updated.amount, 41.0);
    EXPECT_FALSE(updated.related_bird_id);
    EXPECT_EQ(updated.notes, "");
}

TEST_F(FinanceEntryTest, UpdateOfAMissingEntryIsRefusedBeforeAnythingElse) {
    // No species, no date, no category and an unreadable amount: each would be refused on its own,
    // so the answer shows that the missing entry is looked for first.
    ctx().set_current_collection(std::nullopt);
    EXPECT_EQ(
        message_of<NotFoundError>([&] { expenses().update_expense(999, entry("", "", "x")); }),
        "Despesa não encontrada.");
    EXPECT_EQ(
        message_of<NotFoundError>([&] { revenues().update_revenue(999, entry("", "", "x")); }),
        "Receita não encontrada.");
}

TEST_F(FinanceEntryTest, DuplicatesAreRefusedButAnEntryMaySaveItselfUnchanged) {
    const EntryInput feed = entry("2024-03-10", "Ração", "10", "Saco de 20 kg");
    const Expense first = expenses().create_expense(feed);
    EventRecorder recorder(ctx().event_bus(), data_event_names());

    EXPECT_EQ(
        message_of([&] {
            // 10,004 rounds to 10.00, and case and outer blanks of the description are ignored, so
            // this equals the first entry.
            expenses().create_expense(entry("2024-03-10", "Ração", "10,004", " SACO de 20 KG"));
        }),
        "Parece existir já uma despesa igual. Evitei gravar um duplicado.");
    EXPECT_EQ(count("expenses"), 1);
    EXPECT_TRUE(recorder.names().empty());

    // Saving the same entry again from the edit form excludes the entry itself...
    EXPECT_EQ(message_of([&] { expenses().update_expense(*first.id, feed); }), "");
    // ...but not another entry that is the same.
    const Expense second = expenses().create_expense(entry("2024-03-11", "Ração", "10"));
    // The lookup leaves out only the second entry, so the first one still counts as its duplicate.
    EXPECT_EQ(message_of([&] { expenses().update_expense(*second.id, feed); }),
              "Parece existir já uma despesa igual. Evitei gravar um duplicado.");

    // With no description and no bird on either side, the entries are equal too.
    revenues().create_revenue(entry("2024-03-10", "Outros", "5"));
    EXPECT_EQ(message_of([&] { revenues().create_revenue(entry("2024-03-10", "Outros", "5")); }),
              "Parece existir já uma receita igual. Evitei gravar um duplicado.");

    // Case and accents aside, the same description is the same expense.
    expenses().create_expense(entry("2024-04-02", "Ração", "12.50", "Teste ração"));
    EXPECT_EQ(message_of([&] {
                  expenses().create_expense(entry("2024-04-02", "Ração", "12,5", "TESTE RAÇÃO"));
              }),
              "Parece existir já uma despesa igual. Evitei gravar um duplicado.");
    EXPECT_EQ(message_of([&] {
                  expenses().create_expense(entry("2024-04-02", "Ração", "12.50", "teste racao"));
              }),
              "Parece existir já uma despesa igual. Evitei gravar um duplicado.");
    // The first entry, the one of 11 March and the one of 2 April; the refused writes left no row
    // behind.
    EXPECT_EQ(count("expenses"), 3);
}

TEST_F(FinanceEntryTest, AHandMadeEntryEqualToAGeneratedOneIsADuplicate) {
    // Only the bird in memory is marked as sold; the sync generates the revenue from it.
    Bird bird = stored(Bird{});
    bird.status = "Vendida";
    bird.sale_price = 30;
    bird.sale_date = "2024-05-20";
    revenues().sync_sale_revenue(bird);

    // The text differs from the generated one in case and by a trailing blank, neither of which
    // matters. The bird has to be given, since an entry without a bird does not match one that has
    // it.
    EntryInput same = entry("2024-05-20", "Venda de ave", "30", "venda da ave: ");
    same.related_bird_id = bird.id;
    EXPECT_EQ(message_of([&] { revenues().create_revenue(same); }),
              "Parece existir já uma receita igual. Evitei gravar um duplicado.");
}

// A price typed in the bird form and the same amount typed in the finance form
// are one amount, so the generated entry and a hand-typed copy still collide.
TEST_F(FinanceEntryTest, AnAmountTypedForABirdAndForAnEntryRoundsAlike) {
    // Creating the sold bird through the service is enough to generate its revenue: there is no
    // call to the sync here.
    BirdData sold;
    sold.name = "Kiwi";
    sold.status = "Vendida";
    sold.sale_price = "2,675";
    sold.sale_date = "2024-05-20";
    const Bird bird = ctx().bird_service().create_bird(sold);
    // As a double, 2.675 lies just below the tie, so rounding the double would give 2.67. Both
    // forms must round the typed digits up to 2.68, or the copy below would differ by a cent and
    // be accepted.
    EXPECT_EQ(bird.sale_price, 2.68);

    EntryInput same = entry("2024-05-20", "Venda de ave", "2,675", "Venda da ave: Kiwi");
    same.related_bird_id = bird.id;
    EXPECT_EQ(message_of([&] { revenues().create_revenue(same); }),
              "Parece existir já uma receita igual. Evitei gravar um duplicado.");
}

TEST_F(FinanceEntryTest, DeleteAnnouncesEvenWhenNothingWasThere) {
    const Expense expense = expenses().create_expense(entry("2024-03-10", "Outros", "3"));
    EventRecorder recorder(ctx().event_bus(), data_event_names());

    expenses().delete_expense(*expense.id);
    // The second call finds no row and neither does the one for revenue 12345; both still announce
    // a change, which makes three events in all.
    expenses().delete_expense(*expense.id);
    revenues().delete_revenue(12345);

    EXPECT_FALSE(expenses().get_expense(*expense.id));
    EXPECT_EQ(recorder.names(),
              (std::vector<std::string>{events::EXPENSE_CHANGED, events::EXPENSE_CHANGED,
                                        events::REVENUE_CHANGED}));
}

}  // namespace
}  // namespace plumaris::testing
