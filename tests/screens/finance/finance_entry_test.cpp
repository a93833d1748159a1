/*
 * Exercises the form for income and expenses as it is opened from the finance screen: creating,
 * validating, editing and removing movements. A test first queues what to do in the dialog with
 * answer_entry, then clicks the button that opens it, so the code inside a lambda runs during the
 * later click. Passing false as the last argument closes the form without saving. Results are read
 * back from the status line, the message boxes recorded by ui_, the movements table and the stored
 * records.
 */
#include <gtest/gtest.h>

#include "finance_fixture.h"
#include "store/database.h"
#include "ui/date_picker.h"

namespace plumaris::testing {
namespace {

using FinanceEntryTest = FinanceScreenTest;

TEST_F(FinanceEntryTest, ANewExpenseIsSavedWithEveryRowOfTheForm) {
    // One bird with a ring and one without, to show both labels in the list of birds. The later
    // bird comes first there, after a blank choice that stands for no bird.
    const auto azul = add_bird("Azul", "PT 1");
    add_bird("Sem anel");
    open();
    answer_entry([](ui::FinanceEntryDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Novo movimento");
        EXPECT_EQ(combo(dialog, "finance.entry.type").currentText(), "Despesa");
        EXPECT_TRUE(combo(dialog, "finance.entry.type").isEnabled());
        EXPECT_EQ(field(dialog, "finance.entry.date").text(), "2025-03-15");
        QComboBox& category = combo(dialog, "finance.entry.category");
        EXPECT_EQ(category.count(), 6);
        EXPECT_EQ(category.currentText(), "Compra de ave");
        QComboBox& bird = combo(dialog, "finance.entry.bird");
        ASSERT_EQ(bird.count(), 3);
        EXPECT_EQ(bird.itemText(0), "");
        EXPECT_EQ(bird.itemText(2), "#1 • Azul [PT 1]");
        EXPECT_EQ(bird.itemText(1), "#2 • Sem anel [sem anilha]");

        // Month and day may be typed without their leading zeros; the date is stored as
        // 2025-02-07.
        type_into(dialog, "finance.entry.date", QStringLiteral("2025-2-7"));
        category.setCurrentText(QStringLiteral("Veterinário"));
        // The outer spaces are dropped and the inner quotes kept.
        type_into(dialog, "finance.entry.description", QStringLiteral("  Consulta \"anual\" "));
        // Spaces, euro sign and decimal comma are all accepted: this is stored as 12.5 and listed
        // as €12.50.
        type_into(dialog, "finance.entry.amount", QStringLiteral(" 12,5 € "));
        // Quotes and SQL words must come back letter for letter, so the notes have to reach the
        // table as a value and not as part of the statement.
        type_into(dialog, "finance.entry.notes",
                  QStringLiteral("Dr. Sá'); DROP TABLE expenses; --"));
        bird.setCurrentText(QStringLiteral("#1 • Azul [PT 1]"));
    });
    click("finance.new_expense");

    EXPECT_EQ(status(), "Despesa criada com sucesso.");
    const auto stored = expenses().get_expense(1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->expense_date, "2025-02-07");
    EXPECT_EQ(stored->category, "Veterinário");
    EXPECT_EQ(stored->description, "Consulta \"anual\"");
    EXPECT_DOUBLE_EQ(stored->amount, 12.5);
    EXPECT_EQ(stored->notes, "Dr. Sá'); DROP TABLE expenses; --");
    EXPECT_EQ(stored->related_bird_id, azul);
    EXPECT_EQ(rows("finance.movements"),
              (QStringList{"Despesa | 1 | 2025-02-07 | Veterinário | Consulta \"anual\" | €12.50 | "
                           "Azul [PT 1]"}));
}

// Changing the type swaps the list of categories. A category found in both lists survives the
// change; one that is missing from the new list gives way to the first entry.
TEST_F(FinanceEntryTest, ChoosingRevenueOffersItsCategoriesAndSavesARevenue) {
    open();
    answer_entry([](ui::FinanceEntryDialog& dialog) {
        QComboBox& type = combo(dialog, "finance.entry.type");
        QComboBox& category = combo(dialog, "finance.entry.category");
        category.setCurrentText(QStringLiteral("Outros"));
        type.setCurrentText(QStringLiteral("Receita"));
        EXPECT_EQ(category.count(), 5);
        EXPECT_EQ(category.currentText(), "Outros");  // in both lists: kept
        category.setCurrentText(QStringLiteral("Prémios"));
        type.setCurrentText(QStringLiteral("Despesa"));
        EXPECT_EQ(category.currentText(), "Compra de ave");  // not an expense: the first
        type.setCurrentText(QStringLiteral("Receita"));
        // The passage through the expense type dropped this choice, so it is made again before
        // saving.
        category.setCurrentText(QStringLiteral("Prémios"));
        type_into(dialog, "finance.entry.amount", QStringLiteral("30"));
        // A bird typed by hand that is no choice ties the movement to no bird.
        combo(dialog, "finance.entry.bird").setCurrentText(QStringLiteral("#99 • Fantasma"));
    });
    click("finance.new_expense");
    EXPECT_EQ(status(), "Receita criada com sucesso.");
    const auto stored = revenues().get_revenue(1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->category, "Prémios");
    EXPECT_FALSE(stored->related_bird_id);
    // Expenses and revenues are numbered separately: revenue 1 exists while expense 1 does not.
    EXPECT_FALSE(expenses().get_expense(1));
}

TEST_F(FinanceEntryTest, ADateTheFormCannotReadKeepsTheDialogOpenWithItsInput) {
    open();
    answer_entry([this](ui::FinanceEntryDialog& dialog) {
        type_into(dialog, "finance.entry.amount", QStringLiteral("10"));
        // The first has the right form but names a day that does not exist, the second has another
        // form, and the empty one gets a message of its own.
        for (const char* bad : {"2025-02-30", "15/03/2025", ""}) {
            type_into(dialog, "finance.entry.date", QString::fromUtf8(bad));
            // Save is pressed from inside the callback, so one dialog goes through all three
            // refusals. Each must leave it visible, without a result and with its amount
            // untouched.
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("dialog.save")),
                              Qt::LeftButton);
            EXPECT_TRUE(dialog.isVisible()) << bad;
            EXPECT_FALSE(dialog.form_result()) << bad;
            EXPECT_EQ(field(dialog, "finance.entry.amount").text(), "10");
        }
        ASSERT_EQ(ui_.boxes().size(), 3u);
        EXPECT_EQ(ui_.boxes()[0].title, "❌ Erro — Validação");
        EXPECT_EQ(ui_.boxes()[0].text, "Data inválida. Usa o formato AAAA-MM-DD.");
        EXPECT_EQ(ui_.boxes()[1].text, "Data inválida. Usa o formato AAAA-MM-DD.");
        EXPECT_EQ(ui_.boxes()[2].text, "Data é obrigatória.");
        // A readable date at last: the form is saved once the callback returns, and the count of
        // boxes stays at three.
        type_into(dialog, "finance.entry.date", QStringLiteral("2025-02-28"));
    });
    click("finance.new_expense");
    EXPECT_EQ(ui_.boxes().size(), 3u);
    ASSERT_TRUE(expenses().get_expense(1));
    EXPECT_EQ(expenses().get_expense(1)->expense_date, "2025-02-28");
}

TEST_F(FinanceEntryTest, TheDatePickerOpensFromTheButtonAsFromTheEntry) {
    open();
    answer_entry(
        [](ui::FinanceEntryDialog& dialog) {
            QTest::mouseClick(
                dialog.findChild<QPushButton*>(QStringLiteral("finance.entry.pick_date")),
                Qt::LeftButton);
            // Gives the test a pointer to the popup of this entry, so that a day can be picked
            // without finding its cell on screen.
            ui::DatePickerPopup* popup = ui::open_date_picker(&field(dialog, "finance.entry.date"));
            ASSERT_NE(popup, nullptr);
            // The calendar opens on the month already in the entry, that of 2025-03-15, and
            // picking day 9 writes 2025-03-09 into it.
            EXPECT_EQ(popup->month(), 3);
            popup->pick_day(9);
            EXPECT_EQ(field(dialog, "finance.entry.date").text(), "2025-03-09");
        },
        false);
    click("finance.new_expense");
}

// One amount and its outcome. The stored value is read just for the cases without an error; the
// refused ones leave it at 0.
struct AmountCase {
    const char* typed;
    const char* error;  // nullptr: saved
    double stored;
};

// The case as CTest names it: the amount typed.
void PrintTo(const AmountCase& c, std::ostream* out) {
    *out << '"' << c.typed << '"';
}

class FinanceAmountTest : public FinanceScreenTest,
                          public ::testing::WithParamInterface<AmountCase> {};

// A refused amount shows the service's message and opens the form again with
// everything typed; cancelling then stores nothing.
TEST_P(FinanceAmountTest, AnyTypedAmountGetsItsAnswer) {
    const AmountCase& c = GetParam();
    open();
    answer_entry([&](ui::FinanceEntryDialog& dialog) {
        type_into(dialog, "finance.entry.description", QStringLiteral("Ração de época"));
        type_into(dialog, "finance.entry.amount", QString::fromUtf8(c.typed));
        // Matches no bird. It must neither block a valid amount nor be lost when the form opens
        // again.
        combo(dialog, "finance.entry.bird").setCurrentText(QStringLiteral("à mão"));
    });
    // A refusal opens the form a second time during the same click, so its answer has to be queued
    // beforehand.
    if (c.error) {
        answer_entry(
            [&](ui::FinanceEntryDialog& dialog) {
                // The amount comes back as typed apart from outer spaces, not as a reformatted
                // number.
                EXPECT_EQ(field(dialog, "finance.entry.amount").text(),
                          QString::fromUtf8(c.typed).trimmed());
                EXPECT_EQ(field(dialog, "finance.entry.description").text(), "Ração de época");
                EXPECT_EQ(combo(dialog, "finance.entry.bird").currentText(), "à mão");
            },
            false);
    }
    click("finance.new_expense");

    if (c.error) {
        ASSERT_EQ(ui_.boxes().size(), 1u);
        EXPECT_EQ(ui_.boxes()[0].text, QString::fromUtf8(c.error));
        // Counts the rows in the database file itself, so a record saved under any id would show.
        EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM expenses"), 0);
        EXPECT_NE(status(), "Despesa criada com sucesso.");
    } else {
        EXPECT_TRUE(ui_.boxes().empty());
        ASSERT_TRUE(expenses().get_expense(1));
        EXPECT_DOUBLE_EQ(expenses().get_expense(1)->amount, c.stored);
    }
    // An answer left over would mean that the form opened fewer times than expected.
    EXPECT_FALSE(ui_.answers_left());
}

// 1e309 is beyond the range of a double, and "12.5,3" mixes two separators. "-0" is a number and
// so gets the other message, for not being above zero. A space may group thousands, and a third
// decimal is rounded: 3,456 becomes 3.46.
INSTANTIATE_TEST_SUITE_P(Cases, FinanceAmountTest,
                         ::testing::Values(AmountCase{"abc", "Valor inválido.", 0},
                                           AmountCase{"1e309", "Valor inválido.", 0},
                                           AmountCase{"", "Valor inválido.", 0},
                                           AmountCase{"12.5,3", "Valor inválido.", 0},
                                           AmountCase{"-0", "O valor deve ser superior a zero.", 0},
                                           AmountCase{"-5", "O valor deve ser superior a zero.", 0},
                                           AmountCase{"12,50", nullptr, 12.5},
                                           AmountCase{"1 200,50", nullptr, 1200.5},
                                           AmountCase{"€3,456", nullptr, 3.46}));

// The same expense typed again in capitals and without its accents is refused
// as the duplicate it is, and the form opens again with what was typed.
TEST_F(FinanceEntryTest, AnExpenseTypedAgainInOtherCaseOrAccentsIsADuplicate) {
    // The form is left on its own date, 2025-03-15, which matches this one, and 12,5 equals 12.50,
    // so the description differs in nothing but case and accents.
    add_expense("2025-03-15", "Ração", "12.50", "Teste ração");
    open();
    answer_entry([](ui::FinanceEntryDialog& dialog) {
        combo(dialog, "finance.entry.category").setCurrentText(QStringLiteral("Ração"));
        type_into(dialog, "finance.entry.description", QStringLiteral("TESTE RACAO"));
        type_into(dialog, "finance.entry.amount", QStringLiteral("12,5"));
    });
    answer_entry(
        [](ui::FinanceEntryDialog& dialog) {
            EXPECT_EQ(field(dialog, "finance.entry.description").text(), "TESTE RACAO");
        },
        false);
    click("finance.new_expense");
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].text,
              "Parece existir já uma despesa igual. Evitei gravar um duplicado.");
    EXPECT_EQ(rows("finance.movements").size(), 1);
}

TEST_F(FinanceEntryTest, EditingShowsTheStoredMovementWithItsTypeFixed) {
    const auto azul = add_bird("Azul", "PT 1");
    // Stored from "12.5" but shown in the form with two decimals, as 12.50.
    add_expense("2025-03-01", "Ração", "12.5", "Sementes", azul);
    open();
    select_row(0);
    answer_entry([](ui::FinanceEntryDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Editar movimento");
        QComboBox& type = combo(dialog, "finance.entry.type");
        EXPECT_EQ(type.currentText(), "Despesa");
        EXPECT_FALSE(type.isEnabled());
        EXPECT_EQ(field(dialog, "finance.entry.date").text(), "2025-03-01");
        EXPECT_EQ(combo(dialog, "finance.entry.category").currentText(), "Ração");
        EXPECT_EQ(field(dialog, "finance.entry.description").text(), "Sementes");
        EXPECT_EQ(field(dialog, "finance.entry.amount").text(), "12.50");
        EXPECT_EQ(combo(dialog, "finance.entry.bird").currentText(), "#1 • Azul [PT 1]");
        type_into(dialog, "finance.entry.amount", QStringLiteral("14"));
    });
    click("finance.edit");
    EXPECT_EQ(status(), "Despesa atualizada com sucesso.");
    EXPECT_DOUBLE_EQ(expenses().get_expense(1)->amount, 14);
    EXPECT_EQ(expenses().get_expense(1)->related_bird_id, azul);
    // The edited movement stays chosen.
    EXPECT_EQ(view_->get_selected_item(), (ui::SelectedMovement{"expense", 1}));

    // Saving it unchanged is no duplicate of itself.
    answer_entry([](ui::FinanceEntryDialog&) {});
    // Double-clicking a row opens the same form as the edit button. The click goes to the
    // viewport, which is where an item view receives its mouse events and whose coordinates
    // visualRect() uses.
    QTest::mouseDClick(child<QTreeView>("finance.movements").viewport(), Qt::LeftButton, {},
                       child<QTreeView>("finance.movements")
                           .visualRect(model("finance.movements").index(0, 4))
                           .center());
    EXPECT_EQ(status(), "Despesa atualizada com sucesso.");
    EXPECT_TRUE(ui_.boxes().empty());
}

TEST_F(FinanceEntryTest, EditingTheRevenueOfASoldBirdKeepsItsLink) {
    // Creating a bird already sold, with price and date, records its revenue too: that is the one
    // row the table shows below.
    BirdData sold = bird_data("Vendido", "M", "PT 7");
    sold.status = "Vendida";
    sold.sale_price = "80";
    sold.sale_date = "2025-02-10";
    const auto bird = *ctx().bird_service().create_bird(sold).id;
    open();
    ASSERT_EQ(rows("finance.movements").size(), 1);
    select_row(0);
    answer_entry([](ui::FinanceEntryDialog& dialog) {
        // A sold bird still has to be offered here, or saving the form would lose the link.
        EXPECT_EQ(combo(dialog, "finance.entry.bird").currentText(), "#1 • Vendido [PT 7]");
        type_into(dialog, "finance.entry.notes", QStringLiteral("Pago em mão"));
    });
    click("finance.edit");
    EXPECT_EQ(status(), "Receita atualizada com sucesso.");
    // Just the notes were typed, so the bird and the mark of a bird sale must come through the
    // edit unchanged.
    const auto stored = revenues().get_revenue(1);
    EXPECT_EQ(stored->related_bird_id, bird);
    EXPECT_EQ(stored->source_type, "bird_sale");
    EXPECT_EQ(stored->notes, "Pago em mão");
}

TEST_F(FinanceEntryTest, EditAndRemoveAskForAMovementFirst) {
    // No row is selected and no answer is queued: each button must stop at a warning before any
    // form or question appears.
    open();
    click("finance.edit");
    click("finance.delete");
    ASSERT_EQ(ui_.boxes().size(), 2u);
    for (const auto& box : ui_.boxes()) {
        EXPECT_EQ(box.kind, Shown::Warning);
        EXPECT_EQ(box.title, "⚠️ Atenção");
        EXPECT_EQ(box.text, "Seleciona um movimento primeiro.");
    }
}

TEST_F(FinanceEntryTest, AMovementGoneMeanwhileCannotBeEdited) {
    add_revenue("2025-03-01", "Outros", "5");
    open();
    select_row(0);
    // Deletes the row behind the screen's back. The table still lists it and it stays selected, so
    // the edit finds out when it looks the revenue up.
    ctx().db().transaction([](SQLite::Database& conn) { conn.exec("DELETE FROM revenues"); });
    click("finance.edit");
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].title, "❌ Erro");
    EXPECT_EQ(ui_.boxes()[0].text, "Receita não encontrada.");
}

TEST_F(FinanceEntryTest, RemovingAsksAndDefaultsToNo) {
    add_expense("2025-03-01", "Outros", "5");
    add_revenue("2025-03-02", "Outros", "6");
    open();
    select_row(1);  // the expense, listed after the later revenue
    // Answering no keeps the expense. The default is also No, so accepting the question without
    // choosing removes nothing.
    ui_.answer_yes_no(false);
    click("finance.delete");
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].kind, Shown::Question);
    EXPECT_EQ(ui_.shown()[0].title, "Confirmar ação");
    EXPECT_EQ(ui_.shown()[0].text, "Queres remover esta despesa?");
    EXPECT_EQ(ui_.shown()[0].default_answer, ui::DefaultAnswer::No);
    EXPECT_TRUE(expenses().get_expense(1));

    // The refusal left the selection in place, so the same expense is removed without selecting it
    // again.
    ui_.answer_yes_no(true);
    click("finance.delete");
    EXPECT_FALSE(expenses().get_expense(1));
    EXPECT_EQ(status(), "Despesa removida.");
    EXPECT_EQ(rows("finance.movements").size(), 1);

    // With the expense gone, the revenue is the one row left and is selected anew.
    select_row(0);
    ui_.answer_yes_no(true);
    click("finance.delete");
    // The questions pile up in shown(), so the newest is at the back. Its wording follows the type
    // of movement: "receita" here, "despesa" above.
    EXPECT_EQ(ui_.shown().back().text, "Queres remover esta receita?");
    EXPECT_EQ(status(), "Receita removida.");
    EXPECT_TRUE(rows("finance.movements").isEmpty());
}

}  // namespace
}  // namespace plumaris::testing
