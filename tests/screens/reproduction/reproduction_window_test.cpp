/*
 * Drives the main window from end to end: records are made through the context's services, the
 * window is opened over them, and sidebar buttons, species tabs and dashboard cards are clicked as
 * a user would. The checks then compare what one page counts with the rows another page lists. The
 * helpers that read a page go through main_, so open_window() has to run before them. Each test
 * makes its records before opening the window, so the pages start from a complete register.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <set>

#include <SQLiteCpp/Database.h>

#include "domain/collections/collection_service.h"
#include "reproduction_fixture.h"
#include "screens/birds/birds_view.h"
#include "screens/births/births_view.h"
#include "screens/catalogue.h"
#include "screens/dashboard/dashboard_view.h"
#include "screens/pairs/pairs_view.h"
#include "ui/main_window.h"
#include "ui/module_host.h"
#include "ui/sidebar.h"
#include "ui/theme.h"

namespace plumaris::testing {
namespace {

// The dashboard and the reproduction overview in the program's main window, with
// every module the program registers.
class ReproductionWindowTest : public ReproductionTest {
  protected:
    // Showing the window does not yet mean that a page is there, so this waits until a module key
    // is current. The wait is checked with EXPECT because gtest's ASSERT macros can return only
    // from a void function.
    ui::MainWindow& open_window() {
        main_ = std::make_unique<ui::MainWindow>(ctx(), ui_, screens::catalogue());
        ui::apply_theme(main_.get());
        main_->show();
        EXPECT_TRUE(QTest::qWaitFor([this] { return main_->current_module_key().has_value(); }));
        return *main_;
    }
    // An empty name stands for no current page, so a comparison fails with a readable message
    // instead of following a null pointer.
    QString shown_view() const {
        QWidget* current = main_->module_host().current();
        return current ? current->objectName() : QString();
    }
    // The cast is unchecked: the key and the view type have to change together, here and in
    // dashboard().
    ui::ReproductionView& reproduction() const {
        return *static_cast<ui::ReproductionView*>(main_->module_view("reproduction"));
    }
    ui::DashboardView& dashboard() const {
        return *static_cast<ui::DashboardView*>(main_->module_view("dashboard"));
    }
    // Takes the first column in the order of the rows, so comparing this list checks the sorting
    // as well.
    QStringList pair_labels() const {
        QStringList labels;
        for (const auto& row : reproduction().model().rows()) {
            labels << row.values.value(0);
        }
        return labels;
    }

    // A member of the derived fixture, so the window goes before the context and the interaction
    // that the base fixture holds.
    std::unique_ptr<ui::MainWindow> main_;
};

TEST_F(ReproductionWindowTest, EverySpeciesTabOffersBothScreensForItsOwnPairs) {
    // new_pair() adds to the current species, hence the switches between the calls: one pair for
    // the first species, two for Agapornis, then back to the first.
    new_pair("caturra");
    const auto other = ctx().collection_service().create_collection("Agapornis");
    ctx().set_current_collection(*other.id);
    new_pair("agapornis");
    new_pair("roseicollis");
    ctx().set_current_collection(species_);
    ui::MainWindow& window = open_window();

    window.species_tabs().setCurrentIndex(1);
    EXPECT_EQ(shown_view(), "dashboard.view");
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
    // Order counts here: the pair made last, roseicollis, is expected first.
    EXPECT_EQ(pair_labels(),
              (QStringList{"M roseicollis × F roseicollis", "M agapornis × F agapornis"}));
    QTest::mouseClick(window.sidebar().button("dashboard"), Qt::LeftButton);
    EXPECT_EQ(dashboard().card_value("pairs"), "2");

    // The "Geral" tab offers neither.
    window.species_tabs().setCurrentIndex(0);
    // The pointer was found before the tab switches, so this relies on the sidebar hiding its
    // button rather than making a new one.
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(window.sidebar().button("dashboard")->isVisible());
}

// A card of the dashboard shows its module already narrowed to what it counted.
TEST_F(ReproductionWindowTest, AnAlertCardOpensItsModuleAlreadyFiltered) {
    ctx().bird_service().create_bird(bird_data("Sem anilha", "M", ""));
    const auto late = new_pair("late");
    // Laid 40 days ago and due 22 days ago, so its 18 days of incubation are long over. The clutch
    // of the busy pair is 2 days old and must stay out of the overdue list.
    add_clutch(late, 40,
               {EggInput{.lay_date = days_before_today(40),
                         .expected_hatch_date = days_before_today(22)}});
    add_clutch(new_pair("busy"), 2, 0, 3);
    ui::MainWindow& window = open_window();
    window.species_tabs().setCurrentIndex(1);
    ASSERT_EQ(shown_view(), "dashboard.view");
    // A failed ASSERT in here leaves the lambda, not the test; the check of the shown view after
    // each call then fails too.
    const auto click_card = [&](const char* key) {
        auto* card = dashboard().findChild<QWidget*>(QStringLiteral("dashboard.alert.") +
                                                     QLatin1String(key));
        ASSERT_NE(card, nullptr) << key;
        QTest::mouseClick(card, Qt::LeftButton);
    };

    click_card("missing_ring");
    EXPECT_EQ(shown_view(), "birds.view");
    auto& birds = *static_cast<ui::BirdsView*>(main_->module_view("birds"));
    EXPECT_EQ(birds.model(ui::BirdsView::Mode::active)->rowCount(), 1);  // of five birds

    // The first card left the birds page on show, so the dashboard is brought back before its next
    // card is clicked.
    QTest::mouseClick(window.sidebar().button("dashboard"), Qt::LeftButton);
    click_card("overdue");
    EXPECT_EQ(shown_view(), "births.view");
    auto& births = *static_cast<ui::BirthsView*>(main_->module_view("births"));
    EXPECT_EQ(births.active_model().rowCount(), 1);  // of two open clutches
    EXPECT_FALSE(births.filter_info().text().isEmpty());
}

// The idle pairs and the open clutches the dashboard counts are the ones the
// screens its cards and figures lead to list.
TEST_F(ReproductionWindowTest, TheDashboardCountsWhatThePairsBirthsAndReproductionScreensList) {
    // Idle: formed without clutches; an open clutch recorded months ago and never
    // filled; an open clutch laid 100 days ago. Busy: an open clutch laid 20 days
    // ago, and one whose eggs all hatched 10 days ago (still open).
    const auto unused = new_pair("unused");
    const auto stale = new_pair("stale");
    const auto stale_clutch = add_clutch(stale, 0, {});
    // With lay_date null, the age of this empty clutch has to come from created_at, which is why
    // both columns are set in SQL.
    ctx().db().transaction([&](SQLite::Database& conn) {
        conn.exec(
            "UPDATE clutches SET lay_date = NULL, created_at = '2025-02-01 10:00:00' "
            "WHERE id = " +
            std::to_string(stale_clutch));
    });
    const auto old = new_pair("old");
    add_clutch(old, 100, 0, 2);
    add_clutch(new_pair("laying"), 20, 0, 2);
    // Laid 28 days ago: after 18 days of incubation the two eggs hatched 10 days ago, which still
    // keeps the pair busy.
    add_clutch(new_pair("hatched"), 28, 2, 0);
    // A terminated pair has no clutch either, yet it must not count as idle.
    ctx().pair_service().terminate_pair(new_pair("ended"), "2025-01-01");
    ui::MainWindow& window = open_window();
    window.species_tabs().setCurrentIndex(1);
    ASSERT_EQ(shown_view(), "dashboard.view");
    // Three of the six pairs are idle: unused, stale and old. Four clutches are open, those of
    // stale, old, laying and hatched, so an idle pair can still own an active clutch.
    EXPECT_EQ(dashboard().alert_count(alerts::AlertFilter::inactive_pairs), "3");
    EXPECT_TRUE(dashboard().text_of("dashboard.season").startsWith("Posturas ativas: 4 •"))
        << dashboard().text_of("dashboard.season").toStdString();

    auto* card = dashboard().findChild<QWidget*>(QStringLiteral("dashboard.alert.inactive_pairs"));
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card, Qt::LeftButton);
    ASSERT_EQ(shown_view(), "pairs.view");
    // Sets of ids make the comparison independent of how each page sorts its rows.
    std::set<std::int64_t> listed;
    for (const auto& row :
         static_cast<ui::PairsView*>(main_->module_view("pairs"))->model().rows()) {
        listed.insert(row.id);
    }
    EXPECT_EQ(listed, (std::set<std::int64_t>{unused, stale, old}));

    QTest::mouseClick(window.sidebar().button("reproduction"), Qt::LeftButton);
    QTest::mouseClick(
        reproduction().findChild<QPushButton*>(QStringLiteral("reproduction.filter.idle")),
        Qt::LeftButton);
    std::set<std::int64_t> idle;
    for (const auto& row : reproduction().model().rows()) {
        idle.insert(row.id);
    }
    EXPECT_EQ(idle, listed);

    QTest::mouseClick(window.sidebar().button("births"), Qt::LeftButton);
    auto& births = *static_cast<ui::BirthsView*>(main_->module_view("births"));
    EXPECT_EQ(births.active_model().rowCount(), 4);
    for (const auto& row : births.active_model().rows()) {
        EXPECT_NE(row.values.value(10), "Fechada");
    }
}

}  // namespace
}  // namespace plumaris::testing
