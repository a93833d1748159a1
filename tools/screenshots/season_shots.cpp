/*
 * Visits the settings, ring and dashboard pages of the first species, saving the whole window on
 * each and the calendar group and season panel on their own. Each page is shown before it is
 * grabbed, with a wait that lets its pending events run.
 */
#include "season_shots.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include "app/app_context.h"
#include "screens/dashboard/dashboard_view.h"
#include "screens/dashboard/season_panel.h"
#include "screens/settings/calendar_group.h"
#include "screens/settings/settings_view.h"
#include "ui/main_window.h"

namespace plumaris::screenshots {

void season_shots(Shooter& shots, ui::MainWindow& window, AppContext& /*context*/) {
    window.species_tabs().setCurrentIndex(1);
    window.show_module("settings");
    wait(80);
    auto* settings = static_cast<ui::SettingsView*>(window.module_view("settings"));
    shots.save(window, QStringLiteral("60_season_settings_calendar"));
    shots.save(settings->calendar_group(), QStringLiteral("61_season_calendar_group"));

    window.show_module("rings");
    wait(80);
    shots.save(window, QStringLiteral("62_season_rings"));

    window.show_module("dashboard");
    wait(80);
    auto* dashboard = static_cast<ui::DashboardView*>(window.module_view("dashboard"));
    ui::SeasonPanel& panel = dashboard->season_panel();
    // Scrolls just far enough to bring the panel into view, with no margin. Without this the
    // window shot could miss it.
    dashboard->canvas().ensureWidgetVisible(&panel, 0, 0);
    wait(80);
    shots.save(window, QStringLiteral("63_season_dashboard"));
    shots.save(panel, QStringLiteral("64_season_panel"));
    // Returns the dashboard to its top for later shots.
    dashboard->canvas().verticalScrollBar()->setValue(0);
}

}  // namespace plumaris::screenshots
