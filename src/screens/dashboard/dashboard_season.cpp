// DashboardController: the season's reminders and the ring stock's warning.
#include "app/app_context.h"
#include "domain/alerts/season_alerts.h"
#include "domain/season/calendar_service.h"
#include "domain/season/ring_stock_service.h"
#include "screens/catalogue.h"
#include "screens/dashboard/dashboard_controller.h"
#include "screens/dashboard/dashboard_view.h"
#include "screens/dashboard/season_panel.h"
#include "store/event_bus.h"
#include "ui/actions.h"
#include "ui/text_labels.h"

namespace plumaris::ui {

namespace {

using alerts::SeasonFilter;

// The id means two things here: the bird's own number for a registered bird, otherwise the number
// of the clutch, where the egg number is needed too to tell one chick from another. Clutch 12, egg
// 3 reads "Postura #12 • ovo 3 • " and then the name.
QString young_label(const SeasonYoung& young) {
    if (young.source == SeasonYoung::Source::bird) {
        return QStringLiteral("%1 (ave #%2)").arg(qs(young.name)).arg(young.id);
    }
    return QStringLiteral("Postura #%1 • ovo %2 • %3")
        .arg(young.id)
        .arg(young.egg_no)
        .arg(qs(young.name));
}

// Young to ring now get the last day of the ringing window in place of the bare filter title, so
// with ring_to_day 7 the cell reads "Anilhar agora (até ao dia 7)". The other filters reuse the
// title shown on their cards.
QString situation(const alerts::SeasonRow& row, const BreedingCalendar& calendar) {
    if (row.filter == SeasonFilter::ring_now) {
        return QStringLiteral("Anilhar agora (até ao dia %1)").arg(calendar.ring_to_day);
    }
    return QString::fromUtf8(alerts::season_filter_title(row.filter));
}

// Keeps the order of the reminders. Besides the four cell texts, each row carries the bird flag
// and the id, from which the panel decides what to open when the row is activated.
std::vector<SeasonTableRow> table_rows(const alerts::SeasonReminders& reminders,
                                       const BreedingCalendar& calendar) {
    std::vector<SeasonTableRow> rows;
    rows.reserve(reminders.rows.size());
    for (const auto& row : reminders.rows) {
        rows.push_back({{young_label(row.young), qs(row.young.hatch_date),
                         QStringLiteral("%1 dias").arg(row.age_days), situation(row, calendar)},
                        row.young.source == SeasonYoung::Source::bird,
                        row.young.id});
    }
    return rows;
}

QString calendar_note(const std::optional<BreedingCalendar>& calendar) {
    if (!calendar) {
        return QStringLiteral(
            "Sem calendário de criação para esta espécie: define-o em "
            "Definições para receberes os lembretes de anilhagem e desmame.");
    }
    return QStringLiteral("Anilhar entre os dias %1 e %2 • desmame aos %3 dias.")
        .arg(calendar->ring_from_day)
        .arg(calendar->ring_to_day)
        .arg(calendar->weaning_day);
}

}  // namespace

// Without a current collection every part of the panel is emptied, along with season_, so nothing
// of the previous collection stays on show.
void DashboardController::refresh_season() {
    SeasonPanel& panel = view_.season_panel();
    if (!context_.current_collection_id()) {
        season_ = {};
        panel.set_counts({});
        panel.set_rows({});
        panel.set_note({});
        panel.set_stock_warning(std::nullopt);
        return;
    }
    struct Read {
        alerts::SeasonReminders reminders;
        std::optional<BreedingCalendar> calendar;
        std::optional<RingStockWarning> stock;
    };
    // The three reads come back as one value, so the panel is never filled from some of them while
    // another has failed.
    const auto read = run_status_read(status_line(), [this] {
        return Read{context_.season_alerts().current_species(),
                    context_.calendar_service().stored_calendar(),
                    context_.ring_stock().stock_warning()};
    });
    // A failed read leaves the panel and season_ as they were, still in agreement with each other.
    if (!read) {
        return;
    }
    // Kept beyond this call because open_season picks its screen from these same reminders.
    season_ = read->reminders;
    panel.set_counts(season_.counts);
    // The situation text needs the calendar's days, so without a calendar the table stays empty
    // and the note says where to define one.
    panel.set_rows(read->calendar ? table_rows(season_, *read->calendar)
                                  : std::vector<SeasonTableRow>{});
    panel.set_note(calendar_note(read->calendar));
    panel.set_stock_warning(
        read->stock ? std::optional(QStringLiteral("Anilhas em stock: %1").arg(read->stock->free))
                    : std::nullopt);
}

// The card opens the list its count is made of: the births screen for the chicks
// still in their clutches, the birds list for young already registered.
void DashboardController::open_season(SeasonFilter filter) {
    // Clutches win when both lists have entries, and also when both are empty. With 2 chicks in
    // clutches and 3 birds the births screen opens; with 0 and 3, the birds list.
    const bool in_clutches = !season_.clutches(filter).empty() || season_.birds(filter).empty();
    EventBus& bus = context_.event_bus();
    const std::string key = alerts::season_filter_key(filter);
    if (in_clutches) {
        // In both branches the module is requested first and its filter second.
        bus.emit(events::SHOW_MODULE_REQUESTED, std::string(screens::BIRTHS));
        bus.emit(events::BIRTHS_ALERT_FILTER_REQUESTED, key);
    } else {
        bus.emit(events::SHOW_MODULE_REQUESTED, std::string(screens::BIRDS));
        bus.emit(events::BIRDS_ALERT_FILTER_REQUESTED, key);
    }
}

}  // namespace plumaris::ui
