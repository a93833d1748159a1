/*
 * Walks through the main window with tab changes, sidebar buttons and dashboard cards, and checks
 * which view appears and whose data it holds. Each test writes its pairs and clutches first and
 * opens the window afterwards. The fixture owns the window and reaches each module's view by its
 * key, so the checks read the same views and models the window shows.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "modules/aves/birds_view.h"
#include "modules/dashboard/dashboard_view.h"
#include "modules/modules.h"
#include "modules/nascimentos/births_view.h"
#include "reproduction_fixture.h"
#include "services/collection_service.h"
#include "shared/ui/main_window.h"
#include "shared/ui/module_host.h"
#include "shared/ui/sidebar.h"
#include "shared/ui/theme.h"

namespace plumaris::testing {
namespace {

// The dashboard and the reproduction overview in the program's main window, with
// every module the program registers.
class ReproductionWindowTest : public ReproductionTest {
  protected:
    ui::MainWindow& open_window() {
        main_ = std::make_unique<ui::MainWindow>(ctx(), ui_, default_modules());
        ui::apply_theme(main_.get());
        main_->show();
        // Runs the event loop until a module is current, because the tests change tabs and read
        // the shown view straight after.
        EXPECT_TRUE(QTest::qWaitFor([this] { return main_->current_module_key().has_value(); }));
        return *main_;
    }
    QString shown_view() const {
        QWidget* current = main_->module_host().current();
        // An empty name means no view is shown, so a comparison fails instead of dereferencing
        // null.
        return current ? current->objectName() : QString();
    }
    ui::ReproductionView& reproduction() const {
        // The cast is unchecked: the key and the view's type have to be kept in step.
        return *static_cast<ui::ReproductionView*>(main_->module_view("reproduction"));
    }
    ui::DashboardView& dashboard() const {
        return *static_cast<ui::DashboardView*>(main_->module_view("dashboard"));
    }
    QStringList pair_labels() const {
        QStringList labels;
        for (const auto& row : reproduction().model().rows()) {
            // The first column holds the pair's label; the model's order is kept, so the tests
            // also check the sorting.
            labels << row.values.value(0);
        }
        return labels;
    }

    // Declared in the derived fixture, so it is destroyed before the context and the interaction
    // it refers to.
    std::unique_ptr<ui::MainWindow> main_;
};

TEST_F(ReproductionWindowTest, EverySpeciesTabOffersBothScreensForItsOwnPairs) {
    new_pair("caturra");
    const auto other = ctx().collection_service->create_collection("Agapornis");
    // new_pair writes to the current species, so this switch puts the next two pairs under
    // Agapornis. The fixture's species is set again before the window opens.
    ctx().set_current_collection(*other.id);
    new_pair("agapornis");
    new_pair("roseicollis");
    ctx().set_current_collection(species_);
    ui::MainWindow& window = open_window();

    // Tab 0 is "Geral", tab 1 Caturras and tab 2 Agapornis.
    window.species_tabs().setCurrentIndex(1);
    EXPECT_EQ(shown_view(), "dashboard.view");
    // One of the three pairs belongs to this species; a total over all species would read 3.
    EXPECT_EQ(dashboard().card_value("pairs"), "1");
    QPushButton* button = window.sidebar().button("reproduction");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->text(), "🧬 Reprodução");

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(shown_view(), "reproduction.view");
    EXPECT_EQ(window.statusbar().text(), "Módulo ativo: Reprodução | Aba: Caturras");
    EXPECT_EQ(pair_labels(), QStringList{"M caturra × F caturra"});

    // Another tab while the overview is shown: its pairs, not the first species'.
    window.species_tabs().setCurrentIndex(2);
    EXPECT_EQ(shown_view(), "reproduction.view");
    // The pair created last is listed first.
    EXPECT_EQ(pair_labels(),
              (QStringList{"M roseicollis × F roseicollis", "M agapornis × F agapornis"}));
    QTest::mouseClick(window.sidebar().button("dashboard"), Qt::LeftButton);
    EXPECT_EQ(dashboard().card_value("pairs"), "2");

    // The "Geral" tab offers neither.
    window.species_tabs().setCurrentIndex(0);
    // The button kept from the second tab is hidden here rather than replaced.
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(window.sidebar().button("dashboard")->isVisible());
}

// A card of the dashboard shows its module already narrowed to what it counted.
TEST_F(ReproductionWindowTest, AnAlertCardOpensItsModuleAlreadyFiltered) {
    // The only bird with an empty ring, so the missing_ring card must narrow the list to this one.
    // The two pairs below bring the other four.
    ctx().bird_service->create_bird(bird_data("Sem anilha", "M", ""));
    const auto late = new_pair("late");
    // The egg was laid 40 days ago and expected to hatch 22 days ago, that is 18 days after
    // laying, so this clutch is overdue.
    add_clutch(late, 40,
               {EggInput{.lay_date = days_before_today(40),
                         .expected_hatch_date = days_before_today(22)}});
    // A second open clutch that is not overdue; without it an unfiltered list would also show one
    // row.
    add_clutch(new_pair("busy"), 2, 0, 3);
    ui::MainWindow& window = open_window();
    window.species_tabs().setCurrentIndex(1);
    ASSERT_EQ(shown_view(), "dashboard.view");
    const auto click_card = [&](const char* key) {
        auto* card = dashboard().findChild<QWidget*>(QStringLiteral("dashboard.alert.") +
                                                     QLatin1String(key));
        // Fails with the key when the card is missing; the ASSERT leaves only the lambda.
        ASSERT_NE(card, nullptr) << key;
        QTest::mouseClick(card, Qt::LeftButton);
    };

    click_card("missing_ring");
    EXPECT_EQ(shown_view(), "birds.view");
    auto& birds = *static_cast<ui::BirdsView*>(main_->module_view("birds"));
    EXPECT_EQ(birds.model(ui::BirdsView::Mode::active)->rowCount(), 1);  // of five birds

    // The click on the first card left the dashboard, so the test goes back before the next one.
    QTest::mouseClick(window.sidebar().button("dashboard"), Qt::LeftButton);
    click_card("overdue");
    EXPECT_EQ(shown_view(), "births.view");
    auto& births = *static_cast<ui::BirthsView*>(main_->module_view("births"));
    EXPECT_EQ(births.active_model().rowCount(), 1);  // of two open clutches
    // The screen also has to say that a filter is on, or the shortened list could be taken for the
    // whole one.
    EXPECT_FALSE(births.filter_info().text().isEmpty());
}

}  // namespace
}  // namespace plumaris::testing
