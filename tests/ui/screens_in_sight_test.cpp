// The program's own screens in the main window: what a screen refreshed behind
// another may write, and where a navigation to a bird leads.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTest>

#include "screens/catalogue.h"
#include "store/event_bus.h"
#include "store/events.h"
#include "support/records.h"
#include "support/test_support.h"
#include "ui/main_window.h"
#include "ui/statusbar.h"
#include "ui/support/scripted_interaction.h"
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
        ctx().event_bus->emit(c.event);
        if (c.in_sight_reports) {
            EXPECT_NE(status(), "marca") << c.in_sight << " after " << c.event;
        } else {
            EXPECT_EQ(status(), "marca")
                << c.in_sight << " after " << c.event << ": " << c.refreshed_behind;
        }
    }
    window_->show_module("expenses");
    ctx().event_bus->emit(events::EXPENSE_CHANGED);
    EXPECT_EQ(status(), "Finanças: 0 movimento(s) visíveis no ano 2025");
}

}  // namespace
}  // namespace plumaris::testing
