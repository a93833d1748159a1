/*
 * Drives the real main window through species tabs and sidebar clicks, and checks that the
 * dashboard and the reproduction overview follow the selected species. Pairs are stored through
 * the fixture first, then the window is opened and its views are read by module key. The helpers
 * all look through the one window kept by the fixture, so it has to be opened before they are
 * used.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "modules/dashboard/dashboard_view.h"
#include "modules/modules.h"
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
    // Waiting runs the event loop until a module becomes current, because the views are not
    // assumed ready right after show(). A timeout is recorded with EXPECT, since ASSERT cannot be
    // used in a function that returns a value.
    ui::MainWindow& open_window() {
        main_ = std::make_unique<ui::MainWindow>(ctx(), ui_, default_modules());
        ui::apply_theme(main_.get());
        main_->show();
        EXPECT_TRUE(QTest::qWaitFor([this] { return main_->current_module_key().has_value(); }));
        return *main_;
    }
    // An empty name means that the host shows no view.
    QString shown_view() const {
        QWidget* current = main_->module_host().current();
        return current ? current->objectName() : QString();
    }
    // The cast is unchecked, so the key and the view type have to stay in step with the registered
    // modules.
    ui::ReproductionView& reproduction() const {
        return *static_cast<ui::ReproductionView*>(main_->module_view("reproduction"));
    }
    ui::DashboardView& dashboard() const {
        return *static_cast<ui::DashboardView*>(main_->module_view("dashboard"));
    }
    // Labels come from the first column in model order, so comparing the list also checks how the
    // pairs are sorted.
    QStringList pair_labels() const {
        QStringList labels;
        for (const auto& row : reproduction().model().rows()) {
            labels << row.values.value(0);
        }
        return labels;
    }

    // Derived members are destroyed before those of the base, so the window goes away before the
    // fixture state it was built on.
    std::unique_ptr<ui::MainWindow> main_;
};

TEST_F(ReproductionWindowTest, EverySpeciesTabOffersBothScreensForItsOwnPairs) {
    new_pair("caturra");
    // Pairs go to the collection that is current when they are made, so it is switched before the
    // two Agapornis pairs and set back before the window opens.
    const auto other = ctx().collection_service->create_collection("Agapornis");
    ctx().set_current_collection(*other.id);
    new_pair("agapornis");
    new_pair("roseicollis");
    ctx().set_current_collection(species_);
    ui::MainWindow& window = open_window();

    // Tab 0 is "Geral", 1 is Caturras with one pair, and 2 is Agapornis with two.
    window.species_tabs().setCurrentIndex(1);
    EXPECT_EQ(shown_view(), "dashboard.view");
    EXPECT_EQ(dashboard().card_value("pairs"), "1");
    QPushButton* button = window.sidebar().button("reproduction");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->text(), "🧬 Reprodução");

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(shown_view(), "reproduction.view");
    EXPECT_EQ(window.statusbar().text(), "Módulo ativo: reproduction | Aba: Caturras");
    EXPECT_EQ(pair_labels(), QStringList{"M caturra × F caturra"});

    // Another tab while the overview is shown: its pairs, not the first species'.
    window.species_tabs().setCurrentIndex(2);
    EXPECT_EQ(shown_view(), "reproduction.view");
    EXPECT_EQ(pair_labels(),
              (QStringList{"M roseicollis × F roseicollis", "M agapornis × F agapornis"}));
    // The tab changed while the dashboard was hidden, so its card has to show the new species'
    // count of 2, not the earlier 1.
    QTest::mouseClick(window.sidebar().button("dashboard"), Qt::LeftButton);
    EXPECT_EQ(dashboard().card_value("pairs"), "2");

    // The "Geral" tab offers neither.
    window.species_tabs().setCurrentIndex(0);
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(window.sidebar().button("dashboard")->isVisible());
}

}  // namespace
}  // namespace plumaris::testing
