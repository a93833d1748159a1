/*
 * Adds ring batches through the real form and follows their numbers to the ring page and to the
 * dashboard's stock warning. The fixture opens the window on the species tab and the ring page; a
 * test first queues its answers in ui_ and then clicks, because the click opens the form and uses
 * them up. The frozen date decides which year the form proposes and which batches count as this
 * year's.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "domain/birds/bird_service.h"
#include "screens/catalogue.h"
#include "screens/dashboard/dashboard_view.h"
#include "screens/dashboard/season_panel.h"
#include "screens/rings/ring_batch_dialog.h"
#include "screens/rings/rings_view.h"
#include "support/records.h"
#include "support/test_support.h"
#include "support/ui/scripted_interaction.h"
#include "ui/main_window.h"
#include "ui/row_table_model.h"
#include "util/clock.h"

namespace plumaris::testing {
namespace {

// The ring page of a canary register in the program's window, on 2 April 2026.
class RingsScreenTest : public ContextTest {
  protected:
    // The species is added before the window is built, so that its tab is there to be selected;
    // the ring page is shown once that tab is current.
    RingsScreenTest() {
        add_species("Canários");
        window_ = std::make_unique<ui::MainWindow>(ctx(), ui_, screens::catalogue());
        window_->show();
        window_->species_tabs().setCurrentIndex(1);
        window_->show_module("rings");
    }
    // The window goes while the context, the clock and the interaction it works with are still
    // alive.
    ~RingsScreenTest() override { window_.reset(); }

    ui::RingsView& rings() const {
        return *static_cast<ui::RingsView*>(window_->module_view("rings"));
    }
    void click(const char* name) {
        QTest::mouseClick(rings().findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    }
    // Answers the next batch form with these fields, then its save.
    void answer_batch(std::map<std::string, QString> fields) {
        // The lambda runs later, when a click opens the form, so it holds its own copy of the
        // fields. Another kind of dialog would make the reference cast throw.
        ui_.answer_dialog([fields](QDialog& dialog) {
            auto& form = dynamic_cast<ui::RingBatchDialog&>(dialog);
            for (const auto& [key, value] : fields) {
                form.field(key).setText(value);
            }
            // save() runs the form's own checks, and the result read afterwards is whatever they
            // left, accepted or not.
            form.save();
            return dialog.result();
        });
    }
    QString cell(int row, int column) const {
        return rings().model().rows().at(static_cast<std::size_t>(row)).values.value(column);
    }

    clock::FrozenClock clock_{2026, 4, 2};
    ScriptedInteraction ui_;
    std::unique_ptr<ui::MainWindow> window_;
};

TEST_F(RingsScreenTest, ABatchIsAddedWithItsFreeRingsAndAnOverlapIsRefusedKeepingTheForm) {
    EXPECT_EQ(rings().next_free(), "Sem anilhas livres num lote deste ano.");
    // The year is left out on purpose, so the form's own proposal is what gets stored.
    answer_batch({{"prefix", "FOP 4R27 26"},
                  {"first_number", "1"},
                  {"last_number", "4"},
                  {"diameter_mm", "2,7"},
                  {"colour", "Azul"}});
    click("rings.new");
    ASSERT_EQ(rings().model().rowCount(), 1);
    EXPECT_EQ(cell(0, 0), "2026");  // the year proposed
    EXPECT_EQ(cell(0, 2), "1 a 4");
    EXPECT_EQ(cell(0, 3), "2,7 mm");
    EXPECT_EQ(cell(0, 8), "4");
    EXPECT_EQ(rings().next_free(), "Próxima anilha livre: FOP 4R27 26 1");

    // A bird takes the first ring, typed its own way: the page counts it used.
    ctx().bird_service().create_bird(bird_data("Sol", "M", "fop4r2726 1"));
    // The typed "fop4r2726 1" matches ring 1 of "FOP 4R27 26" despite its case and spacing. One of
    // the four rings is used, 4 - 1 = 3 stay free, and the next is number 2.
    EXPECT_EQ(cell(0, 7), "1");
    EXPECT_EQ(cell(0, 8), "3");
    EXPECT_EQ(cell(0, 9), "FOP 4R27 26 2");

    // An overlap is refused with its message; the form opens again as typed.
    answer_batch({{"prefix", "FOP 4R27 26"}, {"first_number", "4"}, {"last_number", "9"}});
    // One click uses both answers: the first saves 4 to 9, which shares ring 4 with the batch 1 to
    // 4, and the second meets the reopened form, notes its first number and gives up.
    QString reopened_with;
    ui_.answer_dialog([&](QDialog& dialog) {
        reopened_with = dynamic_cast<ui::RingBatchDialog&>(dialog).field("first_number").text();
        return static_cast<int>(QDialog::Rejected);
    });
    click("rings.new");
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].text, "Este lote sobrepõe-se ao lote FOP 4R27 26 1 a 4 de 2026.");
    EXPECT_EQ(reopened_with, "4");
    EXPECT_EQ(rings().model().rowCount(), 1);
}

TEST_F(RingsScreenTest, TheDashboardWarnsWhenTheYearHasFewerFreeRingsThanTheMinimum) {
    answer_batch({{"prefix", "FOP 4R27 26"}, {"first_number", "1"}, {"last_number", "4"}});
    click("rings.new");
    // Four rings are free: a minimum of 5 warns since 4 < 5, while a minimum of 4 does not, the
    // limit itself being enough stock.
    rings().findChild<QLineEdit*>(QStringLiteral("rings.stock_minimum"))->setText("5");
    click("rings.save_minimum");
    EXPECT_TRUE(ui_.boxes().empty());
    window_->show_module("dashboard");
    auto& dashboard = *static_cast<ui::DashboardView*>(window_->module_view("dashboard"));
    EXPECT_EQ(dashboard.season_panel().stock_warning(), "Anilhas em stock: 4");

    window_->show_module("rings");
    rings().findChild<QLineEdit*>(QStringLiteral("rings.stock_minimum"))->setText("4");
    click("rings.save_minimum");
    // Read while the ring page is still on show: the dashboard's text has to follow the saved
    // minimum without the page being opened again.
    EXPECT_EQ(dashboard.season_panel().stock_warning(), "");
}

}  // namespace
}  // namespace plumaris::testing
