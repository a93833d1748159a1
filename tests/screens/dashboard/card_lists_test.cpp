/*
 * Checks from end to end that the number on each dashboard alert card matches the list the card
 * opens. The fixture fills a register under a frozen date and opens the main window over it. For
 * each species tab after the first and each alert, the test reads the card's count and the ids in
 * the dashboard's own table, clicks the card, and compares both with the rows of the module then
 * on screen. The click leaves the dashboard, so its figures are read first and it is shown again
 * before the next alert.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QTreeView>
#include <map>
#include <optional>
#include <set>

#include "demo/demo_aviary.h"
#include "domain/alerts/alert_filter.h"
#include "screens/birds/birds_view.h"
#include "screens/births/births_view.h"
#include "screens/catalogue.h"
#include "screens/dashboard/dashboard_texts.h"
#include "screens/dashboard/dashboard_view.h"
#include "screens/health/health_view.h"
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
    // The members are ready before this body runs, so the register is generated and the window
    // built with the date already frozen.
    CardListsTest() {
        demo::generate_demo_aviary(ctx(), demo::DemoOptions{.legacy_register = GetParam()});
        window_ = std::make_unique<ui::MainWindow>(ctx(), ui_, screens::catalogue());
        window_->show();
    }
    // The window was built over ctx() and ui_, so it is taken down while both still exist.
    ~CardListsTest() override { window_.reset(); }

    // The cast is unchecked: the key has to name the module whose view has this type. The same
    // holds for the casts in listed().
    ui::DashboardView& dashboard() const {
        return *static_cast<ui::DashboardView*>(window_->module_view("dashboard"));
    }
    // A failed ASSERT leaves only this function, not the test. The caller's check of the current
    // module then stops the test, as the window is still on the dashboard.
    void click_card(AlertFilter filter) const {
        auto* card = dashboard().findChild<QWidget*>(QStringLiteral("dashboard.alert.") +
                                                     QLatin1String(alerts::filter_key(filter)));
        ASSERT_NE(card, nullptr) << alerts::filter_key(filter);
        QTest::mouseClick(card, Qt::LeftButton);
    }

    // What the list on screen shows for the card: its rows (for the young to
    // create, the sum of their column), over both tabs of the clutches.
    struct Listed {
        int count = 0;
        std::set<std::int64_t> ids;
    };
    // Reads the views as they stand, so it means something only after click_card has opened and
    // filtered the list.
    Listed listed(AlertFilter filter) const {
        switch (alerts::list_of(filter)) {
            case AlertList::clutches: {
                const auto& view = *static_cast<ui::BirthsView*>(window_->module_view("births"));
                if (filter != AlertFilter::pending_creation) {
                    // A hatch is awaited only from an open clutch.
                    EXPECT_EQ(view.history_model().rowCount(), 0) << alerts::filter_key(filter);
                }
                // Closed clutches can still have young to create, so that alert is added up over
                // both tabs; for the other clutch alerts the history has just been checked to be
                // empty and adds nothing.
                Listed both = read(view.active_model(), filter);
                const Listed history = read(view.history_model(), filter);
                both.count += history.count;
                both.ids.insert(history.ids.begin(), history.ids.end());
                return both;
            }
            case AlertList::birds: {
                const auto& view = *static_cast<ui::BirdsView*>(window_->module_view("birds"));
                // In another mode the rows read below would not be those the card counted.
                EXPECT_EQ(view.current_mode(), ui::BirdsView::Mode::active);
                return read(*view.model(view.current_mode()), filter);
            }
            case AlertList::pairs:
                return read(static_cast<ui::PairsView*>(window_->module_view("pairs"))->model(),
                            filter);
            case AlertList::health: {
                const auto& view = *static_cast<ui::HealthView*>(window_->module_view("health"));
                return read(filter == AlertFilter::treatments_today ? view.treatments()
                                                                    : view.quarantines(),
                            filter);
            }
        }
        // Reached only for a list that none of the cases names.
        return {};
    }
    // A row counts as one, except for the young to create, where its column is added: a clutch
    // with 3 young adds 3 to the count but a single id. Without that column the index is -1, which
    // value() turns into an empty text and so 0, and the comparison with the card fails instead of
    // reading out of range.
    static Listed read(const ui::RowTableModel& model, AlertFilter filter) {
        Listed out;
        const int young = column(model, QStringLiteral("Por criar"));
        for (const auto& row : model.rows()) {
            out.ids.insert(row.id);
            out.count +=
                filter == AlertFilter::pending_creation ? row.values.value(young).toInt() : 1;
        }
        return out;
    }
    // Found by heading, so the tests do not depend on the order of the columns.
    static int column(const ui::RowTableModel& model, const QString& heading) {
        for (int i = 0; i < model.columns().size(); ++i) {
            if (model.columns()[i].heading == heading) {
                return i;
            }
        }
        return -1;
    }

    // The ids of the dashboard's own table for the alert: its first rows; none
    // for the health book's cards, which have no table on the dashboard.
    std::optional<std::set<std::int64_t>> tabled(AlertFilter filter) const {
        // No table is not the same as an empty one: an empty set beside a card that counts
        // something fails the test.
        if (alerts::list_of(filter) == AlertList::health) {
            return std::nullopt;
        }
        const std::map<AlertFilter, const char*> tables = {
            {AlertFilter::upcoming, "dashboard.table.upcoming"},
            {AlertFilter::overdue, "dashboard.table.overdue"},
            {AlertFilter::pending_creation, "dashboard.table.pending_creation"},
            {AlertFilter::missing_sex, "dashboard.table.incomplete_birds"},
            {AlertFilter::missing_ring, "dashboard.table.incomplete_birds"},
            {AlertFilter::inactive_pairs, "dashboard.table.inactive_pairs"},
            {AlertFilter::low_success_pairs, "dashboard.table.low_success_pairs"},
        };
        // at() throws for an alert without an entry above, so a new alert outside the health book
        // needs its table listed there.
        const auto& model =
            *static_cast<ui::RowTableModel*>(dashboard().table(tables.at(filter)).model());
        // The birds' table holds both alerts: "Sexo", "Anilha" or "Sexo / Anilha".
        const QString missing = filter == AlertFilter::missing_sex    ? QStringLiteral("Sexo")
                                : filter == AlertFilter::missing_ring ? QStringLiteral("Anilha")
                                                                      : QString();
        const int what = column(model, QStringLiteral("Falta"));
        std::set<std::int64_t> ids;
        for (const auto& row : model.rows()) {
            // A bird lacking both counts for either alert, hence contains() and not equality. For
            // the other tables the text is empty, each row is taken and the column index is not
            // used.
            if (missing.isEmpty() || row.values.value(what).contains(missing)) {
                ids.insert(row.id);
            }
        }
        return ids;
    }

    // Declared ahead of window_, so the date is frozen before the window exists and released after
    // it is gone.
    clock::FrozenClock frozen_{2025, 6, 10};
    ScriptedInteraction ui_;
    std::unique_ptr<ui::MainWindow> window_;
};

TEST_P(CardListsTest, EachCardCountsTheRowsOfTheListItOpens) {
    QTabBar& tabs = window_->species_tabs();
    // The loop starts at the second tab, so more than two tabs means at least two species are
    // compared.
    ASSERT_GT(tabs.count(), 2);
    std::map<AlertFilter, int> counted;
    for (int tab = 1; tab < tabs.count(); ++tab) {
        tabs.setCurrentIndex(tab);
        const std::string species = tabs.tabText(tab).toStdString();
        for (AlertFilter filter : alerts::ALERT_FILTERS) {
            // The previous click left the window on another module, and the next card has to be on
            // screen to be clicked.
            window_->show_module("dashboard");
            const int count = dashboard().alert_count(filter).toInt();
            const auto in_table = tabled(filter);
            click_card(filter);
            const char* module = dashboard::card_action(filter).module;
            // Stops here on the wrong module, because listed() would otherwise read a list that
            // this click did not open.
            ASSERT_EQ(window_->current_module_key(), module) << species;
            const Listed list = listed(filter);
            const std::string what = species + ": " + alerts::filter_key(filter);
            EXPECT_EQ(list.count, count) << what;
            // And the rows the dashboard names are rows of that list.
            if (in_table) {
                // The table may hold fewer rows than the card counts, so sizes are not compared:
                // it must not be empty while the card counts something, and each of its ids must
                // be in the list.
                EXPECT_FALSE(in_table->empty() && count > 0) << what;
                for (std::int64_t id : *in_table) {
                    EXPECT_TRUE(list.ids.count(id)) << what << ", record " << id;
                }
            }
            // Added up over the species, as one species alone may have nothing for an alert.
            counted[filter] += count;
        }
    }
    // Every rule is put to the proof on rows, not on empty lists.
    for (AlertFilter filter : alerts::ALERT_FILTERS) {
        EXPECT_GT(counted[filter], 0) << alerts::filter_key(filter);
    }
}

// The whole comparison runs once for each value of legacy_register; the function names the two
// runs after the register they use.
INSTANTIATE_TEST_SUITE_P(Registers, CardListsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "LegacyRegister" : "DemoAviary";
                         });

}  // namespace
}  // namespace plumaris::testing
