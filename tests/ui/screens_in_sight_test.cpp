// The program's own screens in the main window: what a screen refreshed behind
// another may write, and where a navigation to a bird leads.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "domain/birds/bird_service.h"
#include "domain/pairs/pair_service.h"
#include "screens/birds/dialogs/bird_details_dialog.h"
#include "screens/catalogue.h"
#include "store/event_bus.h"
#include "store/events.h"
#include "support/records.h"
#include "support/test_support.h"
#include "support/ui/scripted_interaction.h"
#include "ui/main_window.h"
#include "ui/statusbar.h"
#include "ui/theme.h"
#include "util/clock.h"

namespace plumaris::testing {
namespace {

class ScreensInSightTest : public ContextTest {
  protected:
    ScreensInSightTest() {
        add_species("Caturras");
        window_ = std::make_unique<ui::MainWindow>(ctx(), ui_, screens::catalogue());
        ui::apply_theme(window_.get());
        window_->resize(1400, 900);
        window_->show();
        EXPECT_TRUE(QTest::qWaitFor([this] { return window_->current_module_key() == "geral"; }));
        window_->species_tabs().setCurrentIndex(1);
    }

    QString status() const { return window_->statusbar().text(); }

    clock::FrozenClock clock_{2025, 6, 10};
    ScriptedInteraction ui_;
    std::unique_ptr<ui::MainWindow> window_;
};

// Every screen that refreshes on these events writes its counts only while it
// is the one in sight; the one in sight still does.
TEST_F(ScreensInSightTest, AScreenRefreshedBehindAnotherLeavesTheStatusOfTheOneInSight) {
    struct Case {
        const char* in_sight;
        const char* event;
        const char* refreshed_behind;
        bool in_sight_reports;
    };
    const std::vector<Case> cases{
        {"births", events::EXPENSE_CHANGED, "the finance screen", false},
        {"pairs", events::REVENUE_CHANGED, "the finance screen", false},
        {"birds", events::CLUTCH_CHANGED, "the pairs and the clutches", false},
        {"expenses", events::PAIR_CHANGED, "the pairs and the clutches", false},
        {"dashboard", events::BIRD_CHANGED, "birds, pairs, clutches and finance", false},
        {"births", events::BIRD_CHANGED, "birds, pairs and finance", true},
        {"expenses", events::EXPENSE_CHANGED, "nothing", true},
        {"birds", events::BIRD_CHANGED, "pairs, clutches and finance", true},
        {"pairs", events::PAIR_CHANGED, "the clutches", true},
    };
    for (const auto& c : cases) {
        window_->show_module(c.in_sight);
        ASSERT_EQ(window_->current_module_key(), c.in_sight);
        window_->statusbar().set_text(QStringLiteral("marca"));
        ctx().event_bus().emit(c.event);
        if (c.in_sight_reports) {
            EXPECT_NE(status(), "marca") << c.in_sight << " after " << c.event;
        } else {
            EXPECT_EQ(status(), "marca")
                << c.in_sight << " after " << c.event << ": " << c.refreshed_behind;
        }
    }
    window_->show_module("expenses");
    ctx().event_bus().emit(events::EXPENSE_CHANGED);
    EXPECT_EQ(status(), "Finanças: 0 movimento(s) visíveis no ano 2025");
}

// "Abrir macho" on a pair sheet opens the bird's record even when the birds list
// is searched for something else: the search gives way and the bird is in sight.
TEST_F(ScreensInSightTest, ABirdOpenedFromThePairSheetShowsItsRecordWhateverTheBirdsListHides) {
    const auto male = *ctx().bird_service().create_bird(bird_data("Zeus", "M", "PT-M-1")).id;
    const auto female = *ctx().bird_service().create_bird(bird_data("Hera", "F", "PT-F-1")).id;
    const auto pair = *ctx().pair_service().create_pair(pair_input(male, female)).id;
    window_->show_module("birds");
    auto* search = window_->module_view("birds")->findChild<QLineEdit*>("birds.search");
    search->setText(QStringLiteral("Hera"));

    window_->show_module("pairs");
    ui_.answer_dialog([&](QDialog& sheet) {
        ui_.answer_dialog([&](QDialog& record) {
            EXPECT_EQ(static_cast<ui::BirdDetailsDialog&>(record).bird_id(), male);
            EXPECT_EQ(window_->current_module_key(), "birds");
            EXPECT_TRUE(search->text().isEmpty());
            return 0;
        });
        QTest::mouseClick(sheet.findChild<QPushButton*>("pairs.sheet.open_male"), Qt::LeftButton);
        return 0;
    });
    ctx().event_bus().emit(events::OPEN_PAIR_DETAILS, pair);
    EXPECT_FALSE(ui_.answers_left());
    EXPECT_TRUE(ui_.boxes().empty());
}

}  // namespace
}  // namespace plumaris::testing
