/*
 * Fills the dashboard from the alert and health services and turns clicks on its cards and rows
 * into events for other screens. The constructor only connects: view callbacks lead to the open
 * methods, and data events lead to a full refresh. A refresh reads everything for the main page
 * before it touches the view, then lets the season and the papers follow with reads of their own.
 * The day of the last good read decides whether showing the page again needs another one.
 */
#include "screens/dashboard/dashboard_controller.h"

#include "app/app_context.h"
#include "domain/alerts/alert_service.h"
#include "domain/health/health_service.h"
#include "screens/catalogue.h"
#include "screens/dashboard/dashboard_view.h"
#include "screens/dashboard/season_panel.h"
#include "store/event_bus.h"
#include "ui/actions.h"
#include "ui/event_links.h"
#include "ui/module_host.h"
#include "util/clock.h"

namespace plumaris::ui {

// The status bar and the interaction are accepted but unused. The view and the context are kept by
// reference and must outlive the controller; the callbacks hold this, so they may run only while
// it lives.
DashboardController::DashboardController(DashboardView& view, AppContext& context, StatusBar&,
                                         Interaction&)
    : view_(view), context_(context) {
    view_.on_open_clutch = [this](std::int64_t id) { open_clutch(id); };
    view_.on_open_bird = [this](std::int64_t id) { open_bird(id); };
    view_.bind_alert_actions([this](alerts::AlertFilter card) { open_alert(card); });
    view_.on_shown = [this] { refresh_if_stale(); };
    SeasonPanel& season = view_.season_panel();
    season.on_card = [this](alerts::SeasonFilter filter) { open_season(filter); };
    season.on_open_clutch = [this](std::int64_t id) { open_clutch(id); };
    season.on_open_bird = [this](std::int64_t id) { open_bird(id); };
    // The payload is ignored, since any of these changes can alter several figures at once. A new
    // kind of data shown on the page needs its event in this list.
    for (const char* event :
         {events::BIRD_CHANGED, events::PAIR_CHANGED, events::CLUTCH_CHANGED,
          events::COLLECTION_CHANGED, events::EXPENSE_CHANGED, events::REVENUE_CHANGED,
          events::BREEDING_CALENDAR_CHANGED, events::RING_STOCK_CHANGED, events::PAPERS_DUE_CHANGED,
          events::HEALTH_CHANGED}) {
        subscribe(context_.event_bus(), event, this, [this](const EventPayload&) { refresh(); });
    }
    // No read yet: the first show refreshes the page, as it does on a later day.
}

void DashboardController::refresh() {
    const auto read = run_status_read(status_line(), [this] {
        DashboardAlerts alerts =
            context_.alert_service().get_dashboard_alerts(context_.current_collection_id());
        // Inside the guarded read on purpose: if the health counts fail, the whole read fails and
        // no half-updated page is shown.
        add_health_counts(alerts.counts);
        return alerts;
    });
    if (!read) {
        return;
    }
    const DashboardAlerts& alerts = *read;
    refreshed_on_ = clock::today_iso();
    // Clears an earlier failure before the later steps run, because refresh_papers reports its own
    // failure in the same line and a clear after it would wipe that out.
    view_.set_status({});
    view_.update_counts(alerts.birds_total, alerts.pairs_total, alerts.clutches_total);
    const ProStats& stats = alerts.pro_stats;
    view_.set_reproduction_stats(stats.eggs_total, stats.born_total, stats.losses_total,
                                 stats.success_rate_total, stats.active_clutches,
                                 stats.recent_births);
    view_.set_spotlight(stats.best_pair, stats.worst_pair);
    view_.set_pair_ranking(stats.ranking_rows);
    view_.set_summary(QString::fromStdString(alerts.summary));
    view_.set_alert_totals(alerts.counts);
    view_.set_upcoming_hatches(alerts.upcoming_rows);
    view_.set_overdue_clutches(alerts.overdue_rows);
    view_.set_pending_creation(alerts.pending_rows);
    view_.set_incomplete_birds(alerts.incomplete_rows);
    view_.set_inactive_pairs(alerts.inactive_pair_rows);
    view_.set_low_success_pairs(alerts.low_success_pair_rows);
    refresh_season();
    refresh_papers();
}

void DashboardController::add_health_counts(AlertCounts& counts) {
    if (!context_.current_collection_id()) {
        return;  // without a species there is no health book to read
    }
    const HealthAlertCounts health = context_.health_service().alert_counts();
    counts.treatments_today = health.treatments_today;
    counts.quarantines_ending = health.quarantines_ending;
}

void DashboardController::refresh_if_stale() {
    // ISO dates order as texts; a failed refresh leaves the day of the last good one.
    if (clock::today_iso() > refreshed_on_) {
        refresh();
    }
}

// One lookup gives the target module, the event that filters it and the filter's value. The module
// is requested first, so that the filter is sent to a screen already asked for.
void DashboardController::open_alert(alerts::AlertFilter card) {
    const dashboard::CardAction action = dashboard::card_action(card);
    EventBus& bus = context_.event_bus();
    bus.emit(events::SHOW_MODULE_REQUESTED, std::string(action.module));
    bus.emit(action.filter_event, std::string(action.filter));
}

void DashboardController::open_clutch(std::int64_t clutch_id) {
    EventBus& bus = context_.event_bus();
    bus.emit(events::SHOW_MODULE_REQUESTED, std::string(screens::BIRTHS));
    bus.emit(events::OPEN_CLUTCH_DETAILS, clutch_id);
}

void DashboardController::open_bird(std::int64_t bird_id) {
    EventBus& bus = context_.event_bus();
    bus.emit(events::SHOW_MODULE_REQUESTED, std::string(screens::BIRDS));
    bus.emit(events::OPEN_BIRD_DETAILS, bird_id);
}

// Shared by the reads of refresh and refresh_papers, so a failure in either appears in the same
// place with the same wording.
StatusLine DashboardController::status_line() {
    return {"Falha ao atualizar o dashboard", "Não foi possível atualizar o dashboard",
            [this](const QString& text) { view_.set_status(text); }};
}

// The view is made first, with the host as its parent; the controller is then built on it and
// handed over as a unique_ptr. The cast relies on the widget being the one the first function
// made.
ModuleFactory dashboard_module() {
    return {[](ModuleEnv& env) -> QWidget* { return new DashboardView(&env.host); },
            [](ModuleEnv& env, QWidget* view) -> std::unique_ptr<QObject> {
                return std::make_unique<DashboardController>(*static_cast<DashboardView*>(view),
                                                             env.context, env.statusbar,
                                                             env.interaction);
            }};
}

}  // namespace plumaris::ui
