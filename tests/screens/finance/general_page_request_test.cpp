/*
 * Checks that requests made on the general page reach the finance screen inside the main window.
 * The fixture seeds three entries, opens the window with the module catalogue and waits for the
 * general page; the tests then click a chart bar or call the general controller, and read the
 * finance table and the window's status bar. Which page ends up in front depends on the tab: on
 * "Geral" the general page stays, on a species tab the finance screen is shown.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

#include "domain/finance/expense_service.h"
#include "domain/finance/revenue_service.h"
#include "screens/catalogue.h"
#include "screens/finance/finance_view.h"
#include "screens/general/chart_canvas.h"
#include "screens/general/general_controller.h"
#include "screens/general/general_view.h"
#include "screens/general/summary_page.h"
#include "support/records.h"
#include "support/test_support.h"
#include "support/ui/scripted_interaction.h"
#include "ui/main_window.h"
#include "ui/module_host.h"
#include "ui/sidebar.h"
#include "ui/statusbar.h"
#include "ui/theme.h"
#include "util/clock.h"

namespace plumaris::testing {
namespace {

// The program's own modules in the main window: a click on the general page's
// charts reaches the finance screen of the current species.
class GeneralPageRequestTest : public ContextTest {
  protected:
    GeneralPageRequestTest() {
        add_species("Caturras");
        // February gets one entry and April two, so the row count tells which month is filtered.
        ctx().expense_service().create_expense(entry("2025-02-10", "Ração", "20"));
        ctx().expense_service().create_expense(entry("2025-04-02", "Outros", "5"));
        ctx().revenue_service().create_revenue(entry("2025-04-10", "Outros", "80"));
        window_ = std::make_unique<ui::MainWindow>(ctx(), ui_, screens::catalogue());
        ui::apply_theme(window_.get());
        window_->resize(1400, 900);
        window_->show();
        // Runs the event loop until the general page is current. EXPECT is used because gtest's
        // ASSERT macros cannot stand in a constructor.
        EXPECT_TRUE(QTest::qWaitFor([this] { return window_->current_module_key() == "geral"; }));
    }

    ui::SummaryPage& summary() {
        return static_cast<ui::GeneralView*>(window_->module_view("geral"))->summary_page();
    }
    ui::FinanceView& finance() {
        return *static_cast<ui::FinanceView*>(window_->module_view("expenses"));
    }
    // Aims at the middle of the box and one pixel above its bottom, so that even a very short bar
    // is hit: a box from 100 to 140 with its bottom at 300 is clicked at (120, 299).
    void click(ui::ChartCanvas& chart, const charts::Box& box) {
        QTest::mouseClick(&chart, Qt::LeftButton, {},
                          QPoint(int((box.left + box.right) / 2), int(box.bottom - 1)));
    }
    int finance_movements() { return finance().movements_table().model()->rowCount(); }

    clock::FrozenClock clock_{2025, 6, 10};
    ScriptedInteraction ui_;
    std::unique_ptr<ui::MainWindow> window_;
};

TEST_F(GeneralPageRequestTest, AMonthBarOnTheGeneralTabFiltersTheFinanceScreenForLater) {
    const auto& months = summary().month_chart().drawing().hit_boxes;
    // Only February and April have entries, and months without any get no box, so April is at
    // index 1.
    ASSERT_EQ(months.size(), 2u);
    click(summary().month_chart(), months[1].box);  // April

    // The "Geral" tab keeps the general page in front; the finance screen took the request.
    EXPECT_EQ(window_->current_module_key(), "geral");
    EXPECT_EQ(window_->statusbar().text(), "Finanças filtradas para 2025-04: 2 movimento(s)");

    // Tab 0 is "Geral"; tab 1 belongs to the species. The request made before the switch must
    // still hold on the finance screen.
    window_->species_tabs().setCurrentIndex(1);
    QTest::mouseClick(window_->sidebar().button("expenses"), Qt::LeftButton);
    EXPECT_EQ(window_->current_module_key(), "expenses");
    EXPECT_EQ(window_->module_host().current(), &finance());
    EXPECT_EQ(finance_movements(), 2);
    EXPECT_TRUE(
        finance().findChild<QPushButton*>(QStringLiteral("finance.clear_filter"))->isEnabled());
}

TEST_F(GeneralPageRequestTest, OnASpeciesTabARequestShowsTheFinanceScreenFiltered) {
    window_->species_tabs().setCurrentIndex(1);
    auto* geral = dynamic_cast<ui::GeneralController*>(window_->module_controller("geral"));
    ASSERT_NE(geral, nullptr);

    geral->open_finance_category(2025, "expense", "Outros");
    EXPECT_EQ(window_->current_module_key(), "expenses");
    // "Outros" names an expense and a revenue here; the type in the request leaves only the
    // expense of 5.
    EXPECT_EQ(finance_movements(), 1);
    EXPECT_EQ(window_->statusbar().text(),
              "Finanças filtradas para categoria \"Outros\": 1 movimento(s)");

    geral->open_finance_month(2025, "2025-02");
    // The month request replaces the category one. Were both held, the February entry, a "Ração",
    // would be filtered out and the count would be 0.
    EXPECT_EQ(finance_movements(), 1);
    EXPECT_EQ(window_->statusbar().text(), "Finanças filtradas para 2025-02: 1 movimento(s)");
}

// At the window's smallest size every control of the finance screen stays in
// sight: the page scrolls down, never sideways.
TEST_F(GeneralPageRequestTest, TheFinanceScreenFitsTheSmallestWindowWithoutScrollingSideways) {
    window_->resize(window_->minimumSize());
    window_->species_tabs().setCurrentIndex(1);
    QTest::mouseClick(window_->sidebar().button("expenses"), Qt::LeftButton);
    // Lets the pending resize and layout events run before the scroll bars are read.
    QApplication::processEvents();
    auto* page = finance().findChild<QScrollArea*>();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->horizontalScrollBar()->isVisible());
    // A maximum of 0 means there is nothing to scroll to; a hidden bar alone would not prove that
    // the page fits.
    EXPECT_EQ(page->horizontalScrollBar()->maximum(), 0);
}

}  // namespace
}  // namespace plumaris::testing
