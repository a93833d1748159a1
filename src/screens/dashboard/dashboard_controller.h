#pragma once

#include <QObject>
#include <cstdint>
#include <string>

#include "domain/alerts/season_alerts.h"
#include "screens/dashboard/dashboard_texts.h"
#include "ui/module_registry.h"

namespace plumaris {
struct AlertCounts;
struct AppContext;
}  // namespace plumaris

namespace plumaris::ui {

class DashboardView;
class Interaction;
class StatusBar;
struct StatusLine;

// The dashboard's operations: reading the alerts and figures of the current
// species on every data event, refreshing first when it is shown on a later day
// than its last refresh, and handing an alert card or an alert row over to the
// module concerned through events.
class DashboardController : public QObject {
  public:
    DashboardController(DashboardView& view, AppContext& context, StatusBar& statusbar,
                        Interaction& interaction);

    void refresh();
    // The module shown again: the day counts of an earlier day are read anew.
    void refresh_if_stale();
    void open_alert(alerts::AlertFilter card);
    void open_clutch(std::int64_t clutch_id);
    void open_bird(std::int64_t bird_id);
    // A season card: the births screen or the birds list, filtered to its young.
    void open_season(alerts::SeasonFilter filter);

  private:
    // A refresh that failed is logged and shown in the page's status line; the
    // page keeps what it showed, and the event that caused the refresh goes on to
    // the other screens.
    StatusLine status_line();
    // The health book's two cards, read with the other alerts.
    void add_health_counts(AlertCounts& counts);
    // The season's cards, table and ring stock (dashboard_season.cpp).
    void refresh_season();
    // The breeder's papers that fall due (dashboard_papers.cpp).
    void refresh_papers();

    DashboardView& view_;
    AppContext& context_;
    // The local day of the last refresh that succeeded ("%Y-%m-%d").
    std::string refreshed_on_;
    // The reminders shown, which tell a season card which list to open.
    alerts::SeasonReminders season_;
};

// The factory of its line in the catalogue (screens/catalogue.cpp).
ModuleFactory dashboard_module();

}  // namespace plumaris::ui
