/*
 * Checks the summary page's figures, year choice, charts, ring search and layout against rows
 * written straight into the database. Most tests fill the tables, call open() and read the cards
 * and labels; later changes reach the page through the event bus. Chart clicks are aimed at the
 * hit boxes of the current drawing and checked by the events they send. The layout test uses the
 * real main window, since the page's width depends on what surrounds it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "general_fixture.h"
#include "screens/catalogue.h"
#include "screens/general/chart_canvas.h"
#include "screens/general/general_widgets.h"
#include "screens/general/summary_page.h"
#include "store/event_bus.h"
#include "ui/main_window.h"

namespace plumaris::testing {
namespace {

class SummaryPageTest : public GeneralScreenTest {
  protected:
    ui::SummaryPage& page() { return view_->summary_page(); }
    QString label(const char* name) {
        return view_->findChild<QLabel*>(QLatin1String(name))->text();
    }
    QComboBox& year() { return *view_->findChild<QComboBox*>(QStringLiteral("geral.year")); }
    // Hit boxes use the chart's own pixels. The click lands midway across and one pixel above the
    // bottom edge: a box from 100 to 120 with its bottom at 140 is clicked at (110, 139).
    void click(ui::ChartCanvas& chart, const charts::Box& box) {
        QTest::mouseClick(&chart, Qt::LeftButton, {},
                          QPoint(int((box.left + box.right) / 2), int(box.bottom - 1)));
    }
};

TEST_F(SummaryPageTest, ShowsTheFiguresOfEverySpeciesAndFollowsTheDataEvents) {
    auto caturras = add_species("Caturras");
    auto agapornis = add_species("Agapornis");
    add_bird(caturras, "PT-1");
    // Three years, so that each sum differs. Up to 2024 there is 30 - 100 = -70 carried over, 2024
    // alone gives 30, and the 50 of 2025 brings the accumulated balance to -70 + 50 = -20.
    add_money("expenses", caturras, "2023-05-01", "Ração", 100);
    add_money("revenues", agapornis, "2024-06-01", "Venda", 30);
    add_money("revenues", agapornis, "2025-01-15", "Venda", 50);
    open();

    EXPECT_EQ(page().card_value("birds"), "1");
    EXPECT_EQ(page().card_value("collections"), "2");
    // It counts eggs, where the dashboard's card of the same name counts clutches.
    EXPECT_EQ(page().findChild<ui::geral::FigureCard*>("geral.card.upcoming_hatches")->title(),
              "Eclosões próximas (ovos)");
    EXPECT_EQ(page().card_value("revenues"), "50.00 €");
    EXPECT_EQ(page().card_value("expenses"), "0.00 €");
    EXPECT_EQ(page().card_value("carried_balance"), "-70.00 €");
    EXPECT_EQ(page().card_value("accumulated_balance"), "-20.00 €");
    EXPECT_EQ(label("geral.carried"),
              "Saldo transitado = total acumulado até 2024: -70.00 € • Saldo do ano anterior "
              "isolado: 30.00 €");
    EXPECT_EQ(label("geral.top_revenue"), "Categoria top receita: Venda • 50.00 €");
    EXPECT_EQ(label("geral.top_expense"), "Categoria top despesa: — • 0.00 €");
    EXPECT_EQ(label("geral.daily_text"),
              "HOJE:\n- 0 ovos para verificar\n- 0 nascimento(s) previsto(s) hoje\n"
              "- 0 casal(is) com risco");
    EXPECT_EQ(year().currentText(), "2025");
    // The list begins before the oldest movement here, which is from 2023. An older one moves the
    // start back, as the test with 2015 shows.
    EXPECT_EQ(year().itemText(0), "2022");
    EXPECT_EQ(year().itemText(year().count() - 1), "2040");

    // A write elsewhere announces itself; the page reads again.
    add_bird(agapornis, "PT-2");
    ctx().event_bus().emit(events::BIRD_CHANGED);
    EXPECT_EQ(page().card_value("birds"), "2");
}

// Two eggs overdue in one clutch: the card named for clutches says one, the
// daily card of the eggs two.
TEST_F(SummaryPageTest, OverdueClutchesAreCountedAsClutchesAndTheirEggsAsEggs) {
    const auto caturras = add_species("Caturras");
    const std::string species = std::to_string(caturras);
    const auto pair = exec_insert(
        "INSERT INTO pairs (collection_id, male_bird_id, female_bird_id, is_active) "
        "VALUES (?, ?, ?, 1)",
        {species, std::to_string(add_bird(caturras, "M1")),
         std::to_string(add_bird(caturras, "F1"))});
    const auto clutch = exec_insert("INSERT INTO clutches (collection_id, pair_id) VALUES (?, ?)",
                                    {species, std::to_string(pair)});
    // Both eggs were expected on 10 March, five days before the frozen date, and belong to one
    // clutch. Counting eggs gives 2 and counting clutches gives 1.
    for (const char* egg_no : {"1", "2"}) {
        exec_insert(
            "INSERT INTO clutch_eggs (clutch_id, egg_no, expected_hatch_date) VALUES (?, ?, ?)",
            {std::to_string(clutch), egg_no, "2025-03-10"});
    }
    open();

    EXPECT_EQ(page().findChild<ui::geral::FigureCard*>("geral.card.overdue_clutches")->title(),
              "Posturas atrasadas");
    EXPECT_EQ(page().card_value("overdue_clutches"), "1");
    EXPECT_EQ(page().card_value("daily_overdue_eggs"), "2");
}

TEST_F(SummaryPageTest, ChoosingAYearShowsItsSums) {
    auto caturras = add_species("Caturras");
    add_money("expenses", caturras, "2015-03-02", "Veterinário", 40);
    open();
    const int index = year().findText(QStringLiteral("2015"));
    // The expense of 2015 is the oldest movement, so its year heads the list.
    ASSERT_EQ(index, 0);
    year().setCurrentIndex(index);
    // Qt emits activated only when a user picks an entry, not for setCurrentIndex, so the test
    // sends the signal itself.
    Q_EMIT year().activated(index);

    EXPECT_EQ(year().currentText(), "2015");
    EXPECT_EQ(page().card_value("expenses"), "40.00 €");
    EXPECT_EQ(label("geral.top_expense"), "Categoria top despesa: Veterinário • 40.00 €");
    // Only the month with a movement has a box to click, so one expense in March gives a single
    // box.
    ASSERT_EQ(page().month_chart().drawing().hit_boxes.size(), 1u);
    EXPECT_EQ(page().month_chart().drawing().hit_boxes[0].month_key, "2015-03");
}

TEST_F(SummaryPageTest, AChartClickAsksForTheFinanceModuleThenItsFilter) {
    auto caturras = add_species("Caturras");
    add_money("expenses", caturras, "2025-02-10", "Ração", 20);
    add_money("revenues", caturras, "2025-04-10", "Venda", 80);
    open();
    // Created after open(), so it records what the clicks send and nothing from loading.
    EventRecorder events(ctx().event_bus(),
                         {events::SHOW_MODULE_REQUESTED, events::FINANCE_MONTH_FILTER_REQUESTED,
                          events::FINANCE_CATEGORY_FILTER_REQUESTED});

    const auto& months = page().month_chart().drawing().hit_boxes;
    ASSERT_EQ(months.size(), 2u);
    // The boxes follow the calendar: February is at 0 and April, the month of the sale, at 1.
    click(page().month_chart(), months[1].box);
    const auto& categories = page().category_chart().drawing().hit_boxes;
    ASSERT_EQ(categories.size(), 2u);
    click(page().category_chart(), categories[0].box);
    // Outside every box nothing happens.
    QTest::mouseClick(&page().month_chart(), Qt::LeftButton, {}, QPoint(2, 2));

    // Each click on a box sends two events, first the request for the module and then its filter.
    // Two such clicks make four, and the click at (2, 2) adds none.
    ASSERT_EQ(events.names().size(), 4u);
    EXPECT_EQ(events.names()[0], events::SHOW_MODULE_REQUESTED);
    // The finance module answers to the key "expenses" even when the clicked bar is a revenue.
    EXPECT_EQ(std::get<std::string>(events.payloads()[0]), "expenses");
    EXPECT_EQ(events.names()[1], events::FINANCE_MONTH_FILTER_REQUESTED);
    EXPECT_EQ(std::get<FinanceMonthFilter>(events.payloads()[1]),
              (FinanceMonthFilter{2025, "2025-04"}));
    EXPECT_EQ(events.names()[2], events::SHOW_MODULE_REQUESTED);
    EXPECT_EQ(events.names()[3], events::FINANCE_CATEGORY_FILTER_REQUESTED);
    EXPECT_EQ(std::get<FinanceCategoryFilter>(events.payloads()[3]),
              (FinanceCategoryFilter{2025, "revenue", "Venda"}));
}

TEST_F(SummaryPageTest, ResizingAChartLaysItOutAgainSoClicksStillHitTheBars) {
    auto caturras = add_species("Caturras");
    add_money("expenses", caturras, "2025-01-10", "Ração", 20);
    add_money("expenses", caturras, "2025-12-10", "Ração", 20);
    open();
    ui::ChartCanvas& chart = page().month_chart();

    chart.resize(700, 150);
    // A copy, not a reference: resizing lays the chart out again and replaces the boxes. Index 1
    // is December, the second month with data.
    const auto narrow = chart.drawing().hit_boxes.at(1).box;
    chart.resize(1100, 150);
    const auto wide = chart.drawing().hit_boxes.at(1).box;
    EXPECT_DOUBLE_EQ(chart.drawing().width, 1100);
    EXPECT_NEAR(wide.left - narrow.left, 236, 0.5);  // (1100 - 700) / 2 × 1.18

    EventRecorder events(ctx().event_bus(), {events::FINANCE_MONTH_FILTER_REQUESTED});
    click(chart, wide);
    ASSERT_EQ(events.payloads().size(), 1u);
    EXPECT_EQ(std::get<FinanceMonthFilter>(events.payloads()[0]).month_key, "2025-12");

    // Never laid out smaller than the minimum.
    chart.resize(300, 150);
    EXPECT_DOUBLE_EQ(chart.drawing().width, 620);
    // Each chart has its own minimum: at a width of 200 the category chart is still laid out at
    // 340, where the month chart stops at 620.
    page().category_chart().resize(200, 150);
    EXPECT_DOUBLE_EQ(page().category_chart().drawing().width, 340);
}

TEST_F(SummaryPageTest, ThePageFitsTheWindowWithOnlyVerticalScrollingAtEverySize) {
    auto caturras = add_species("Caturras");
    // Long category names and large sums put pressure on the widths: revenues add up to 123456.78
    // × 78 = 9629628.84 over the year. The month is padded to two digits, so 3 gives "2025-03-10".
    for (int month = 1; month <= 12; ++month) {
        const std::string date = QString("2025-%1-10").arg(month, 2, 10, QChar('0')).toStdString();
        add_money("expenses", caturras, date,
                  "Ração, suplementos vitamínicos, minerais, areia, ninhos e outros materiais do "
                  "aviário",
                  9876.5 * month);
        add_money("revenues", caturras, date, "Venda de aves", 123456.78 * month);
    }
    ui::MainWindow window(ctx(), ui_, screens::catalogue());
    window.showNormal();
    // Waits with the event loop running until the window shows this module; its view is fetched
    // only after that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.current_module_key() == "geral"; }));
    auto& geral = *static_cast<ui::GeneralView*>(window.module_view("geral"));
    ui::SummaryPage& summary = geral.summary_page();
    QScrollArea& canvas = summary.canvas();

    for (const QSize size : {QSize(1100, 680), QSize(1180, 760), QSize(1600, 1000)}) {
        SCOPED_TRACE(QString("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        window.resize(size);
        // Lets the pending layout work finish before anything is measured. The size is then
        // asserted, because a window whose minimum was larger would not have taken it.
        QApplication::processEvents();
        ASSERT_EQ(window.size(), size);

        const int visible_width = canvas.viewport()->width();
        EXPECT_FALSE(canvas.horizontalScrollBar()->isVisible());
        EXPECT_EQ(canvas.widget()->width(), visible_width);  // the body takes the width
        // Looks at the left and right edges only, as the page may scroll vertically.
        // QRect::right() is left + width - 1, so a widget of 1000 pixels in a view of 1000 ends at
        // 999 and still fits.
        auto on_screen = [&](QWidget& widget) {
            const QRect rect(widget.mapTo(canvas.viewport(), QPoint(0, 0)), widget.size());
            return rect.left() >= 0 && rect.right() < visible_width;
        };
        std::vector<ui::geral::FigureCard*> cards;
        for (QFrame* frame : canvas.widget()->findChildren<QFrame*>()) {
            if (auto* card = dynamic_cast<ui::geral::FigureCard*>(frame)) {
                cards.push_back(card);
            }
        }
        // Also guards the loop below, which would pass without checking anything if no card were
        // found. The number has to follow when a card is added or removed.
        ASSERT_EQ(cards.size(), 13u);
        for (ui::geral::FigureCard* card : cards) {
            SCOPED_TRACE(card->title().toStdString());
            EXPECT_TRUE(on_screen(*card));
            // Neither its title nor its figure is cut.
            for (QLabel* text : card->findChildren<QLabel*>()) {
                EXPECT_GE(text->width(), text->sizeHint().width()) << text->text().toStdString();
            }
        }
        for (ui::ChartCanvas* chart : {&summary.month_chart(), &summary.category_chart()}) {
            SCOPED_TRACE(chart->objectName().toStdString());
            EXPECT_TRUE(on_screen(*chart));
            // A chart squeezed below its minimum would have a drawing wider than itself, so
            // equality also shows that the page leaves each chart enough room.
            EXPECT_DOUBLE_EQ(chart->drawing().width, chart->width());  // drawn whole
        }
        EXPECT_EQ(summary.month_chart().drawing().hit_boxes.size(), 12u);
        for (const char* name : {"geral.top_expense", "geral.top_revenue", "geral.carried"}) {
            EXPECT_TRUE(on_screen(*summary.findChild<QLabel*>(QLatin1String(name)))) << name;
        }
    }
}

TEST_F(SummaryPageTest, RingSearchFromTheEntry) {
    auto caturras = add_species("Caturras");
    add_bird(caturras, "PT-AB-12", "Kiwi");
    open();
    auto* ring = view_->findChild<QLineEdit*>(QStringLiteral("geral.ring"));
    EXPECT_EQ(label("geral.ring_result"), "Introduz uma anilha para saber a gaiola.");

    // The leading space and small letters must not matter. The result shows the ring as stored,
    // and Return starts the search just as the button does.
    QTest::keyClicks(ring, " pt-ab-12");
    QTest::keyClick(ring, Qt::Key_Return);
    EXPECT_EQ(label("geral.ring_result"),
              "Anilha PT-AB-12: Kiwi • Sem gaiola definida • Estado: active");

    // The button with an empty field asks for a ring and replaces the earlier result.
    ring->clear();
    QTest::mouseClick(view_->findChild<QPushButton*>(QStringLiteral("geral.ring_search")),
                      Qt::LeftButton);
    EXPECT_EQ(label("geral.ring_result"), "Escreve uma anilha.");
}

}  // namespace
}  // namespace plumaris::testing
