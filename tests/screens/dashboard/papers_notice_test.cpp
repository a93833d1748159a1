/*
 * Shows the real dashboard view, status bar and controller in a bare window and follows the notice
 * about the breeder's papers. The test changes the stored data and reads the label again without
 * another refresh() call, so the notice has to follow the changes by itself. open() comes after
 * the data it should first show, and before notice() is used.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QVBoxLayout>
#include <memory>

#include "domain/paper/yearly_record.h"
#include "screens/dashboard/dashboard_controller.h"
#include "screens/dashboard/dashboard_view.h"
#include "store/database.h"
#include "store/event_bus.h"
#include "support/test_support.h"
#include "support/ui/scripted_interaction.h"
#include "ui/statusbar.h"
#include "util/clock.h"

namespace plumaris::testing {
namespace {

// The breeder's papers on the dashboard of any species, on 20 January 2025.
class PapersNoticeTest : public ContextTest {
  protected:
    // The controller goes first, as it was given references to the view and status bar that the
    // window owns as children.
    ~PapersNoticeTest() override {
        controller_.reset();
        window_.reset();
    }
    void open() {
        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());
        view_ = new ui::DashboardView(window_.get());
        statusbar_ = new ui::StatusBar(window_.get());
        layout->addWidget(view_, 1);
        layout->addWidget(statusbar_);
        controller_ = std::make_unique<ui::DashboardController>(*view_, ctx(), *statusbar_, ui_);
        window_->show();
        controller_->refresh();
    }
    // Needs open() first: view_ is null until then.
    QLabel& notice() {
        return *view_->findChild<QLabel*>(QStringLiteral("dashboard.papers_notice"));
    }

    clock::FrozenClock clock_{2025, 1, 20};
    ScriptedInteraction ui_;
    std::unique_ptr<QWidget> window_;
    ui::DashboardView* view_ = nullptr;
    ui::StatusBar* statusbar_ = nullptr;
    std::unique_ptr<ui::DashboardController> controller_;
};

TEST_F(PapersNoticeTest, TheLicenceAndTheRecordDueAreSaidUntilTheRecordIsWritten) {
    add_species("Canários");
    // Seen from 20 January 2025, this licence ended 20 days ago, and the record of 2024 can still
    // be written until 28 February.
    ctx().db().save_breeder_info({{"licence_expiry", "2024-12-31"}});
    open();
    EXPECT_TRUE(notice().isVisible());
    EXPECT_EQ(notice().text(),
              "📄 Licença expirada\n📄 Registo de movimentos de 2024 até 28 de fevereiro");

    ctx().yearly_record().export_csv(dir_.path() / "registo.csv", 2024);
    EXPECT_EQ(notice().text(), "📄 Licença expirada");

    // Saved straight to the database, so the test emits the event itself. With neither line left
    // to say, the label is hidden.
    ctx().db().save_breeder_info({{"licence_expiry", "2028-01-01"}});
    ctx().event_bus().emit(events::PAPERS_DUE_CHANGED);
    EXPECT_FALSE(notice().isVisible());
}

}  // namespace
}  // namespace plumaris::testing
