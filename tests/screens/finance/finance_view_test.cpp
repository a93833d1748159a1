/*
 * Checks the finance screen through what it shows: table rows as joined text, card and reading
 * values, and the status line. A test seeds entries through the services, opens the screen on the
 * frozen date, then changes the year, type or filter by widget or by event-bus request and
 * compares the figures again. The movement rows follow the filters, while the cards stay on the
 * whole year under a type or month filter. The last tests export the year shown and try to save an
 * entry with no species selected.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <filesystem>
#include <fstream>

#include "finance_fixture.h"
#include "store/event_bus.h"
#include "ui/palette.h"
#include "ui/path_text.h"

namespace plumaris::testing {
namespace {

using FinanceScreenTest = FinanceScreenTest;

// With no entries the money figures are zero, but best and worst month show a dash, as no month
// has a movement to be judged by.
TEST_F(FinanceScreenTest, AnEmptyYearShowsZerosAndTwelveEmptyMonths) {
    ui::FinanceView& view = open();

    EXPECT_EQ(view.year_text(), "2025");
    QComboBox& year = child<QComboBox>("finance.year");
    // The usual years run from three before the frozen 2025 to two after it.
    ASSERT_EQ(year.count(), 6);
    EXPECT_EQ(year.itemText(0), "2022");
    EXPECT_EQ(year.itemText(5), "2027");
    for (const char* card : {"expenses", "revenues", "balance", "purchases", "sales"}) {
        EXPECT_EQ(view.card_value(card), "€0.00") << card;
    }
    EXPECT_EQ(view.card_value("movements"), "0");
    EXPECT_EQ(view.reading_value("best_month"), "—");
    EXPECT_EQ(view.reading_value("worst_month"), "—");
    EXPECT_EQ(view.reading_value("negative_months"), "0");
    EXPECT_EQ(view.reading_value("active_months"), "0");
    EXPECT_EQ(view.reading_value("avg_balance"), "€0.00");
    EXPECT_EQ(view.reading_value("current_month"), "€0.00");
    EXPECT_TRUE(rows("finance.movements").isEmpty());
    EXPECT_TRUE(rows("finance.categories").isEmpty());
    EXPECT_TRUE(rows("finance.birds").isEmpty());
    // Unlike the other tables, this one is not empty without entries: it keeps a line of zeros for
    // each month.
    const QStringList months = rows("finance.months");
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months.front(), "Jan | €0.00 | €0.00 | €0.00");
    EXPECT_EQ(months.back(), "Dez | €0.00 | €0.00 | €0.00");
    EXPECT_EQ(status(), "Finanças: 0 movimento(s) visíveis no ano 2025");
    EXPECT_FALSE(child<QPushButton>("finance.clear_filter").isEnabled());
}

// One screen goes through a loaded year, the type filter, a past year and a write from outside.
// Each step starts from the state the last one left, so their order matters.
TEST_F(FinanceScreenTest, ShowsTheYearOrderedAndColouredAndFollowsEveryChange) {
    // The id is kept to link two of the entries to this bird and to build its expected row further
    // down.
    const auto azul = add_bird("Azul", "PT 1");
    add_expense("2025-03-02", "Ração", "20", "Sementes");
    add_expense("2025-01-10", "Veterinário", "30", "Consulta", azul);
    add_revenue("2025-03-02", "Outros", "50", "Feira", azul);
    // Belongs to 2024, so it must stay out of the 2025 figures until that year is chosen.
    add_revenue("2024-11-20", "Prémios", "15", "Exposição");
    ui::FinanceView& view = open();

    // Newest date first; on the shared 2 March the expense comes before the revenue. The numbers
    // run separately for each type: the fair is revenue 1 although it was the third entry added.
    // Without a bird the last column is empty, which leaves a bar at the end of the line.
    EXPECT_EQ(
        rows("finance.movements"),
        (QStringList{"Despesa | 1 | 2025-03-02 | Ração | Sementes | €20.00 | ",
                     "Receita | 1 | 2025-03-02 | Outros | Feira | €50.00 | Azul [PT 1]",
                     "Despesa | 2 | 2025-01-10 | Veterinário | Consulta | €30.00 | Azul [PT 1]"}));
    const auto& shown = model("finance.movements").rows();
    // Row 0 is an expense and row 1 a revenue. The second check asks for column 3, so the colour
    // is not tied to the first column.
    EXPECT_EQ(
        model("finance.movements").data(model("finance.movements").index(0, 0), Qt::BackgroundRole),
        QColor(ui::EXPENSE_ROW_BG));
    EXPECT_EQ(
        model("finance.movements").data(model("finance.movements").index(1, 3), Qt::BackgroundRole),
        QColor(ui::REVENUE_ROW_BG));
    EXPECT_EQ(shown.size(), 3u);
    // Expenses are 20 + 30 = 50 and revenues 50, so the balance is 0; the 15 from 2024 would show
    // here if the year were not applied.
    EXPECT_EQ(view.card_value("expenses"), "€50.00");
    EXPECT_EQ(view.card_value("revenues"), "€50.00");
    EXPECT_EQ(view.card_value("balance"), "€0.00");
    EXPECT_EQ(view.card_value("movements"), "3");
    // March is 50 - 20 = 30 and January 0 - 30 = -30: two active months, one of them negative. The
    // minus sign stands after the euro sign. March is also the frozen month, so the current month
    // reads 30 as well.
    EXPECT_EQ(view.reading_value("best_month"), "Mar • €30.00");
    EXPECT_EQ(view.reading_value("worst_month"), "Jan • €-30.00");
    EXPECT_EQ(view.reading_value("negative_months"), "1");
    EXPECT_EQ(view.reading_value("active_months"), "2");
    EXPECT_EQ(view.reading_value("current_month"), "€30.00");
    // Expenses come before revenues, and within the expenses the larger total comes first: 30
    // before 20. The revenue of 50 still comes last, so type goes before amount.
    EXPECT_EQ(rows("finance.categories"),
              (QStringList{"Despesa | Veterinário | 1 | €30.00", "Despesa | Ração | 1 | €20.00",
                           "Receita | Outros | 1 | €50.00"}));
    EXPECT_EQ(rows("finance.months").at(2), "Mar | €20.00 | €50.00 | €30.00");
    // The bird cost 30 and brought in 50, a balance of 20 over two movements. The feed expense
    // names no bird and adds no row.
    EXPECT_EQ(rows("finance.birds"), (QStringList{"#" + QString::number(azul) +
                                                  " • Azul [PT 1] | Ativa | €30.00 | "
                                                  "€50.00 | €20.00 | 2"}));
    EXPECT_EQ(status(), "Finanças: 3 movimento(s) visíveis no ano 2025");

    // "Mostrar" keeps one type in the movements; the cards and categories stay whole.
    choose(child<QComboBox>("finance.type_filter"), QStringLiteral("Receitas"));
    EXPECT_EQ(rows("finance.movements").size(), 1);
    EXPECT_EQ(status(), "Finanças: 1 movimento(s) visíveis no ano 2025");
    EXPECT_EQ(view.card_value("movements"), "3");
    EXPECT_EQ(rows("finance.categories").size(), 3);
    // Set back so that the next step is judged by the year alone.
    choose(child<QComboBox>("finance.type_filter"), QStringLiteral("Todos"));

    // A past year by hand: its own figures, and no current month.
    choose(child<QComboBox>("finance.year"), QStringLiteral("2024"));
    // Numbered 2 because it was the second revenue added, whatever its year.
    EXPECT_EQ(rows("finance.movements"),
              (QStringList{"Receita | 2 | 2024-11-20 | Prémios | Exposição | €15.00 | "}));
    EXPECT_EQ(view.reading_value("current_month"), "—");
    EXPECT_EQ(view.year_text(), "2024");

    // A write elsewhere refreshes the screen on the year shown.
    add_revenue("2024-02-01", "Reserva", "5");
    // Two rows: the November revenue seeded at the start and the February one just added, with no
    // click in between.
    EXPECT_EQ(rows("finance.movements").size(), 2);
    EXPECT_EQ(status(), "Finanças: 2 movimento(s) visíveis no ano 2024");
}

TEST_F(FinanceScreenTest, AYearOutsideTheOfferedOnesIsAddedToTheList) {
    add_expense("2015-06-01", "Ração", "9");
    open();
    // The request names both the year and the month; the seeded entry lies in that month, so one
    // row is left.
    ctx().event_bus().emit(events::FINANCE_MONTH_FILTER_REQUESTED,
                           FinanceMonthFilter{2015, "2015-06"});
    QComboBox& year = child<QComboBox>("finance.year");
    // The list stays in order: 2015 goes in front of 2022, the first of the usual years, and
    // becomes the chosen one.
    EXPECT_EQ(year.itemText(0), "2015");
    EXPECT_EQ(year.itemText(1), "2022");
    EXPECT_EQ(year.currentText(), "2015");
    EXPECT_EQ(rows("finance.movements").size(), 1);
}

TEST_F(FinanceScreenTest, AMonthRequestHoldsUntilDroppedByHand) {
    // March 2024 has two entries, the whole of 2024 three and 2025 one, so the row counts 2, 3 and
    // 1 tell which filter is in force.
    add_expense("2024-03-05", "Ração", "20");
    add_revenue("2024-03-20", "Outros", "8");
    add_expense("2024-04-01", "Ração", "7");
    add_expense("2025-03-01", "Ração", "1");
    ui::FinanceView& view = open();

    ctx().event_bus().emit(events::FINANCE_MONTH_FILTER_REQUESTED,
                           FinanceMonthFilter{2024, "2024-03"});
    EXPECT_EQ(view.year_text(), "2024");
    EXPECT_EQ(rows("finance.movements").size(), 2);
    // A month request also cuts the month table to its one line: 8 - 20 = -12.
    EXPECT_EQ(rows("finance.months"), (QStringList{"Mar | €20.00 | €8.00 | €-12.00"}));
    EXPECT_EQ(view.card_value("movements"), "3");  // the cards keep the whole year
    // March and April: the readings keep the whole year too.
    EXPECT_EQ(view.reading_value("active_months"), "2");
    EXPECT_EQ(status(), "Finanças filtradas para 2024-03: 2 movimento(s)");
    EXPECT_TRUE(child<QPushButton>("finance.clear_filter").isEnabled());

    // It holds across refreshes.
    add_expense("2024-03-30", "Outros", "3");
    // The new entry is dated 30 March, inside the held month, so the count goes from two to three
    // without the filter being asked for again.
    EXPECT_EQ(rows("finance.movements").size(), 3);
    EXPECT_EQ(status(), "Finanças filtradas para 2024-03: 3 movimento(s)");
    click("finance.refresh");
    EXPECT_EQ(status(), "Finanças filtradas para 2024-03: 3 movimento(s)");

    // A year chosen by hand drops it.
    choose(child<QComboBox>("finance.year"), QStringLiteral("2025"));
    // Choosing a year has to clear the held request itself, not just the rows: otherwise the next
    // refresh would filter again.
    EXPECT_FALSE(controller_->filter_request());
    EXPECT_EQ(rows("finance.months").size(), 12);
    EXPECT_EQ(status(), "Finanças: 1 movimento(s) visíveis no ano 2025");
    EXPECT_FALSE(child<QPushButton>("finance.clear_filter").isEnabled());

    // And so does "Limpar filtro", which leaves the request's year shown.
    ctx().event_bus().emit(events::FINANCE_MONTH_FILTER_REQUESTED,
                           FinanceMonthFilter{2024, "2024-04"});
    // Only the April expense of 7 is left.
    EXPECT_EQ(rows("finance.movements").size(), 1);
    click("finance.clear_filter");
    EXPECT_FALSE(controller_->filter_request());
    EXPECT_EQ(view.year_text(), "2024");
    // The three entries seeded in 2024 and the one added on 30 March.
    EXPECT_EQ(status(), "Finanças: 4 movimento(s) visíveis no ano 2024");
}

TEST_F(FinanceScreenTest, ACategoryRequestKeepsOnlyThatCategoryOfItsType) {
    // An expense and a revenue share the category name, so only the type in the request can tell
    // them apart.
    add_expense("2025-02-01", "Outros", "4");
    add_revenue("2025-02-02", "Outros", "6");
    add_revenue("2025-02-03", "Reserva", "9");
    open();

    ctx().event_bus().emit(events::FINANCE_CATEGORY_FILTER_REQUESTED,
                           FinanceCategoryFilter{2025, "revenue", "Outros"});
    // No description was given, so its place between the bars is empty.
    EXPECT_EQ(rows("finance.movements"),
              (QStringList{"Receita | 1 | 2025-02-02 | Outros |  | €6.00 | "}));
    // The category table narrows to the requested one, but the months stay at twelve: only a month
    // request cuts them.
    EXPECT_EQ(rows("finance.categories"), (QStringList{"Receita | Outros | 1 | €6.00"}));
    EXPECT_EQ(rows("finance.months").size(), 12);
    EXPECT_EQ(status(), "Finanças filtradas para categoria \"Outros\": 1 movimento(s)");

    // A new request replaces the held one; without a type both types pass.
    ctx().event_bus().emit(events::FINANCE_CATEGORY_FILTER_REQUESTED,
                           FinanceCategoryFilter{2025, "", "Outros"});
    // The expense of 4 and the revenue of 6 both pass; the "Reserva" entry is still left out by
    // its category.
    EXPECT_EQ(rows("finance.movements").size(), 2);
}

// The year shown as files, under one button beside the book's PDF: its
// movements and its movement book, each as CSV and as a workbook, through the
// flows of the settings page less their year prompt: the screen's year is the
// year, one that only older entries hold included.
TEST_F(FinanceScreenTest, TheYearShownIsExportedAsCsvAndAsAWorkbook) {
    // One bird bought in the year to be exported and one in the frozen year. The second must not
    // turn up in the files, which shows that they follow the year chosen and not the clock.
    for (const auto& [ring, date] : {std::pair{"PT-900", "2019-05-02"}, {"PT-901", "2025-02-01"}}) {
        BirdData bought = bird_data("Comprada", "F", ring);
        bought.origin = "Comprada";
        bought.purchase_price = "40";
        bought.purchase_date = date;
        ctx().bird_service().create_bird(bought);
    }
    add_revenue("2019-12-20", "Prémios", "7.5", "Exposição");
    open();
    QPushButton& files = child<QPushButton>("finance.export");
    QPushButton& pdf = child<QPushButton>("finance.movement_book");
    EXPECT_EQ(files.text(), "📤 Exportar");
    // An ASSERT, because the order check below makes sense only if both buttons sit in the same
    // layout.
    ASSERT_EQ(files.parentWidget(), pdf.parentWidget());
    QLayout& row = *files.parentWidget()->layout();
    EXPECT_EQ(row.indexOf(&files) + 1, row.indexOf(&pdf));

    // 2019 holds data: it is offered beside the usual years, and chosen.
    QComboBox& year = child<QComboBox>("finance.year");
    EXPECT_EQ(year.itemText(0), "2019");
    EXPECT_EQ(year.itemText(1), "2022");
    choose(year, QStringLiteral("2019"));
    // The purchase of the first bird counts as a movement beside the prize.
    EXPECT_EQ(rows("finance.movements").size(), 2);

    // One export: the object name of its action, the file name the chooser should offer, and the
    // fixed openings of the status line and of the box. The status line ends in the bare file
    // name, the box in the full path.
    struct Case {
        const char* action;
        const char* proposed;
        const char* status;
        const char* box;
    };
    const Case cases[] = {
        {"finance.export.finances_csv", "financas_2019.csv",
         "CSV de finanças exportado: ", "Finanças exportadas com sucesso:\n"},
        {"finance.export.finances_xlsx", "financas_2019.xlsx",
         "Excel de finanças exportado: ", "Finanças exportadas com sucesso:\n"},
        {"finance.export.movement_book_csv", "livro_registo_2019.csv",
         "CSV do livro de registo exportado: ", "Livro de registo exportado com sucesso:\n"},
        {"finance.export.movement_book_xlsx", "livro_registo_2019.xlsx",
         "Excel do livro de registo exportado: ", "Livro de registo exportado com sucesso:\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // Starts the record afresh, so that entries 0 and 1 below belong to this export.
        ui_.clear();
        const std::filesystem::path file = dir_.path() / "saida" / c.proposed;
        const QString path = ui::to_qstring(file);
        // The reply has to be queued before the trigger, as the chooser asks for it while the
        // action runs.
        ui_.answer_save_file(path);
        child<QAction>(c.action).trigger();
        ASSERT_EQ(ui_.shown().size(), 2u);  // the chooser and the box, no year prompt
        EXPECT_EQ(ui_.shown()[0].kind, Shown::SaveFile);
        EXPECT_EQ(ui_.shown()[0].chooser.initial_file, c.proposed);
        EXPECT_EQ(ui_.shown()[1].text, c.box + path);
        EXPECT_EQ(status(), QString::fromUtf8(c.status) + c.proposed);
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    std::ifstream in(dir_.path() / "saida" / "livro_registo_2019.csv");
    const std::string written{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(written.find("2019-01-01"), std::string::npos) << written;
    // The 2019 purchase is in the book and the 2025 one is not.
    EXPECT_NE(written.find("PT-900"), std::string::npos) << written;
    EXPECT_EQ(written.find("PT-901"), std::string::npos) << written;  // bought in 2025
    std::ifstream money(dir_.path() / "saida" / "financas_2019.csv");
    const std::string finances{std::istreambuf_iterator<char>(money), {}};
    EXPECT_NE(finances.find("2019-12-20"), std::string::npos) << finances;
    // Looks for the start of a date, so an entry from any month of 2025 would be caught.
    EXPECT_EQ(finances.find("2025-"), std::string::npos) << finances;

    // A cancelled chooser writes nothing.
    ui_.clear();
    // An empty reply stands for a chooser closed without a file.
    ui_.answer_save_file(std::nullopt);
    child<QAction>("finance.export.finances_xlsx").trigger();
    // The check is that no message box follows the cancelled chooser.
    EXPECT_TRUE(ui_.boxes().empty());
}

TEST_F(FinanceScreenTest, WithoutASpeciesTheScreenIsEmptyAndSavingSaysWhy) {
    // Added while the species is still current, so the empty screen below comes from the missing
    // species and not from missing data.
    add_expense("2025-02-01", "Outros", "4");
    ctx().set_current_collection(std::nullopt);
    open();
    EXPECT_TRUE(rows("finance.movements").isEmpty());
    EXPECT_EQ(rows("finance.months").size(), 12);
    EXPECT_EQ(status(), "Finanças: 0 movimento(s) visíveis no ano 2025");

    // Two replies for one click. The first fills in an amount and saves, which is refused; the
    // form then opens again and the second reply cancels it. Without that second reply the
    // reopened form would have no answer.
    answer_entry([](ui::FinanceEntryDialog& dialog) {
        EXPECT_EQ(combo(dialog, "finance.entry.bird").count(), 1);  // the empty choice only
        type_into(dialog, "finance.entry.amount", QStringLiteral("5"));
    });
    answer_entry([](ui::FinanceEntryDialog&) {}, false);
    click("finance.new_expense");
    // The refused save shows one box, and cancelling the reopened form adds none.
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].title, "❌ Erro");
    EXPECT_EQ(ui_.boxes()[0].text, "Nenhuma espécie ativa selecionada.");
}

}  // namespace
}  // namespace plumaris::testing
