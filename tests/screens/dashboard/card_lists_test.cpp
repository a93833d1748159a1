#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <map>

#include "demo/demo_aviary.h"
#include "domain/alerts/alert_filter.h"
#include "screens/birds/birds_view.h"
#include "screens/births/births_view.h"
#include "screens/catalogue.h"
#include "screens/dashboard/dashboard_texts.h"
#include "screens/dashboard/dashboard_view.h"
#include "screens/pairs/pairs_view.h"
#include "support/test_support.h"
#include "support/ui/scripted_interaction.h"
#include "ui/main_window.h"
#include "ui/row_table_model.h"
#include "util/clock.h"

namespace plumaris::testing {
namespace {

using alerts::AlertFilter;
using alerts::AlertList;

// The whole program's window over the demo aviary, or over the same register as
// another program keeps it: each alert card is clicked as the breeder would, and
// the list it opens must show what the card counted.
class CardListsTest : public ContextTest, public ::testing::WithParamInterface<bool> {
  protected:
    CardListsTest() {
        demo::generate_demo_aviary(ctx(), demo::DemoOptions{.legacy_register = GetParam()});
        window_ = std::make_unique<ui::MainWindow>(ctx(), ui_, screens::catalogue());
        window_->show();
    }
    ~CardListsTest() override { window_.reset(); }

    ui::DashboardView& dashboard() const {
        return *static_cast<ui::DashboardView*>(window_->module_view("dashboard"));
    }
    void click_card(AlertFilter filter) const {
        auto* card = dashboard().findChild<QWidget*>(QStringLiteral("dashboard.alert.") +
                                                     QLatin1String(alerts::filter_key(filter)));
        ASSERT_NE(card, nullptr) << alerts::filter_key(filter);
        QTest::mouseClick(card, Qt::LeftButton);
    }

    // What the list on screen shows for the card: its rows, and for the young to
    // create the sum of their column, over both tabs of the clutches.
    int listed(AlertFilter filter) const {
        switch (alerts::list_of(filter)) {
            case AlertList::clutches: {
                const auto& view = *static_cast<ui::BirthsView*>(window_->module_view("births"));
                if (filter != AlertFilter::pending_creation) {
                    // A hatch is awaited only from an open clutch.
                    EXPECT_EQ(view.history_model().rowCount(), 0) << alerts::filter_key(filter);
                    return view.active_model().rowCount();
                }
                return young_column_sum(view.active_model()) +
                       young_column_sum(view.history_model());
            }
            case AlertList::birds: {
                const auto& view = *static_cast<ui::BirdsView*>(window_->module_view("birds"));
                EXPECT_EQ(view.current_mode(), ui::BirdsView::Mode::active);
                return view.model(view.current_mode())->rowCount();
            }
            case AlertList::pairs:
                return static_cast<ui::PairsView*>(window_->module_view("pairs"))
                    ->model()
                    .rowCount();
        }
        return -1;
    }
    static int young_column_sum(const ui::RowTableModel& model) {
        int column = -1;
        for (int i = 0; i < model.columns().size(); ++i) {
            if (model.columns()[i].heading == QStringLiteral("Por criar")) {
                column = i;
            }
        }
        EXPECT_GE(column, 0);
        int sum = 0;
        for (const auto& row : model.rows()) {
            sum += row.values.value(column).toInt();
        }
        return sum;
    }

    clock::FrozenClock frozen_{2025, 6, 10};
    ScriptedInteraction ui_;
    std::unique_ptr<ui::MainWindow> window_;
};

TEST_P(CardListsTest, EachCardCountsTheRowsOfTheListItOpens) {
    QTabBar& tabs = window_->species_tabs();
    ASSERT_GT(tabs.count(), 2);
    std::map<AlertFilter, int> counted;
    for (int tab = 1; tab < tabs.count(); ++tab) {
        tabs.setCurrentIndex(tab);
        const std::string species = tabs.tabText(tab).toStdString();
        for (AlertFilter filter : alerts::ALERT_FILTERS) {
            window_->show_module("dashboard");
            const int count = dashboard().alert_count(filter).toInt();
            click_card(filter);
            const char* module = dashboard::card_action(filter).module;
            ASSERT_EQ(window_->current_module_key(), module) << species;
            EXPECT_EQ(listed(filter), count) << species << ": " << alerts::filter_key(filter);
            counted[filter] += count;
        }
    }
    // Every rule is put to the proof on rows, not on empty lists.
    for (AlertFilter filter : alerts::ALERT_FILTERS) {
        EXPECT_GT(counted[filter], 0) << alerts::filter_key(filter);
    }
}

INSTANTIATE_TEST_SUITE_P(Registers, CardListsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "LegacyRegister" : "DemoAviary";
                         });

}  // namespace
}  // namespace plumaris::testing
