/*
 * Checks work that is put off until a view is first shown, first with bare widgets and then in the
 * main window. The small tests count runs of the callback against showing, hiding and the life of
 * its owner. The window test moves between modules and reads the bird table, to confirm that it is
 * filled on first sight and follows later changes.
 */
#include "ui/first_show.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <memory>

#include "app/app_context.h"
#include "domain/birds/bird_service.h"
#include "domain/collections/collection_service.h"
#include "screens/birds/birds_view.h"
#include "screens/catalogue.h"
#include "support/records.h"
#include "support/test_support.h"
#include "support/ui/scripted_interaction.h"
#include "ui/main_window.h"
#include "ui/row_table_model.h"
#include "ui/sidebar.h"
#include "ui/statusbar.h"

namespace plumaris::testing {
namespace {

// A view inside a window, hidden as the main window keeps a module not in sight.
struct HiddenView {
    // The explicit hide() matters: Qt shows child widgets together with their parent unless they
    // were hidden on purpose, and then showing the window would already show the view. The window
    // owns the view and deletes it.
    HiddenView() : view(new QWidget(&window)) { view->hide(); }
    QWidget window;
    QWidget* view;
    QObject owner;
    int runs = 0;
};

TEST(FirstShowTest, RunsOnceWhenTheViewIsFirstShown) {
    HiddenView screen;
    ui::on_first_show(*screen.view, &screen.owner, [&] { ++screen.runs; });
    screen.window.show();  // the window, not the view
    EXPECT_EQ(screen.runs, 0);
    screen.view->show();
    EXPECT_EQ(screen.runs, 1);
    screen.view->hide();
    screen.view->show();
    EXPECT_EQ(screen.runs, 1);
}

TEST(FirstShowTest, RunsAtOnceForAViewInSightAndNeverForAGoneOwner) {
    HiddenView shown;
    shown.window.show();
    shown.view->show();
    // The view is already visible, so no later show event can be relied on and the callback has to
    // run within this call.
    ui::on_first_show(*shown.view, &shown.owner, [&] { ++shown.runs; });
    EXPECT_EQ(shown.runs, 1);

    HiddenView orphan;
    int runs = 0;
    auto owner = std::make_unique<QObject>();
    ui::on_first_show(*orphan.view, owner.get(), [&] { ++runs; });
    // The owner goes before the view is shown. The pending callback must go with it, so the count
    // stays at 0.
    owner.reset();
    orphan.window.show();
    orphan.view->show();
    EXPECT_EQ(runs, 0);
}

// The species screens are read when first shown, and refreshed by their events
// while out of sight afterwards, as before.
class FirstShowWindowTest : public ContextTest {
  protected:
    FirstShowWindowTest() {
        // The collection is made current before the bird is created, so the window starts with one
        // species and one active bird.
        ctx().set_current_collection(*ctx().collection_service().create_collection("Caturras").id);
        ctx().bird_service().create_bird(bird_data("Kiwi", "M", "PT-1"));
    }
    int active_birds(ui::MainWindow& window) {
        // The cast is unchecked: the module registered as "birds" has to be a BirdsView.
        auto* birds = static_cast<ui::BirdsView*>(window.module_view("birds"));
        return birds->model(ui::BirdsView::Mode::active)->rowCount();
    }
    ScriptedInteraction ui_;
};

TEST_F(FirstShowWindowTest, AScreenShowsItsFiguresWhenFirstShownAndAfterChangesOutOfSight) {
    ui::MainWindow window(ctx(), ui_, screens::catalogue());
    window.show();
    // The starting module appears through the event loop, so the test waits for it before it
    // clicks anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.current_module_key() == "geral"; }));

    // Because this tab is already the current species, the figures seen next come from the first
    // showing and not from a species switch.
    window.species_tabs().setCurrentIndex(1);  // the current species: no species change
    QTest::mouseClick(window.sidebar().button("birds"), Qt::LeftButton);
    ASSERT_EQ(window.current_module_key(), "birds");
    EXPECT_EQ(active_birds(window), 1);
    EXPECT_EQ(window.statusbar().text(), "Módulo ativo: Aves | Aba: Caturras");

    QTest::mouseClick(window.sidebar().button("dashboard"), Qt::LeftButton);
    // Created while the dashboard is in front. The birds screen has had its first showing by now,
    // so the second row has to come from the event and not from another first read.
    ctx().bird_service().create_bird(bird_data("Luna", "F", "PT-2"));
    QTest::mouseClick(window.sidebar().button("birds"), Qt::LeftButton);
    EXPECT_EQ(active_birds(window), 2);
}

}  // namespace
}  // namespace plumaris::testing
