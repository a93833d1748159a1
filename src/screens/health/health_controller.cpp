/*
 * Connects the health page to the store: it reads treatments and quarantines, turns them into
 * table rows and hands them to the view. Events, the view's hooks and the first showing lead to
 * refresh(), which rebuilds both tables, the day's texts and the filter line from one read.
 * alert_filter_ is the only state kept here; it is set or cleared first and refresh() then applies
 * it. Adding goes through a form and removing through a confirmation, and both end in a call to
 * the health service. Neither redraws the page itself: that happens when a change event arrives.
 */
#include "screens/health/health_controller.h"

#include "app/app_context.h"
#include "domain/alerts/health_alert_rules.h"
#include "domain/birds/bird_service.h"
#include "domain/health/health_service.h"
#include "domain/health/health_texts.h"
#include "domain/health/treatment_calendar.h"
#include "screens/health/dialogs/treatment_form_dialog.h"
#include "screens/health/health_view.h"
#include "store/database.h"
#include "store/event_bus.h"
#include "ui/actions.h"
#include "ui/event_links.h"
#include "ui/feedback.h"
#include "ui/first_show.h"
#include "ui/interaction.h"
#include "ui/module_host.h"
#include "ui/row_table_model.h"
#include "ui/statusbar.h"
#include "util/clock.h"

namespace plumaris::ui {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Reads the birds in the service's order and pairs each id with its display text. The id is
// dereferenced unchecked, so every listed bird must have one.
std::vector<BirdChoice> bird_choices(AppContext& context) {
    std::vector<BirdChoice> choices;
    for (const Bird& bird : context.bird_service().list_birds()) {
        choices.emplace_back(*bird.id, qs(health::bird_choice_text(bird)));
    }
    return choices;
}

}  // namespace

// The four arguments are kept as references, so they must outlive the controller. The
// subscriptions and hooks capture `this`.
HealthController::HealthController(HealthView& view, AppContext& context, StatusBar& statusbar,
                                   Interaction& interaction)
    : view_(view), context_(context), statusbar_(statusbar), interaction_(interaction) {
    EventBus& bus = context_.event_bus();
    // Bird changes matter as well, because quarantine rows show the bird's label.
    for (const char* event : {events::HEALTH_CHANGED, events::BIRD_CHANGED}) {
        subscribe(bus, event, this, [this](const EventPayload&) { refresh(); });
    }
    // The filter is dropped before the read; in the other order the new collection would first be
    // shown narrowed by the old filter.
    subscribe(bus, events::COLLECTION_CHANGED, this, [this](const EventPayload&) {
        alert_filter_.reset();
        refresh();
    });
    subscribe(bus, events::HEALTH_ALERT_FILTER_REQUESTED, this, [this](const EventPayload& p) {
        // The payload is a variant. When it holds no string, get_if() gives null and the request
        // is ignored, as is a key that filter_of() does not match to a health filter.
        const auto* key = std::get_if<std::string>(&p);
        if (const auto filter =
                key ? alerts::filter_of(alerts::AlertList::health, *key) : std::nullopt) {
            apply_alert_filter(*filter);
        }
    });
    view_.on_clear_alert_filter = [this] { clear_alert_filter(); };
    view_.on_new_treatment = [this] { new_treatment(); };
    view_.on_remove_treatment = [this] { remove_treatment(); };
    view_.on_new_quarantine = [this] { new_quarantine(); };
    view_.on_remove_quarantine = [this] { remove_quarantine(); };
    on_first_show(view_, this, [this] { refresh(); });
}

// Rebuilds the whole page from the store. With no current collection, or when the read fails, it
// returns before touching the view, which keeps what it was showing.
void HealthController::refresh() {
    if (!context_.current_collection_id()) {
        return;
    }
    HealthService& health = context_.health_service();
    // The four reads run in one unit of work and come back as one HealthPage, so both tables and
    // both texts are filled from the same result.
    const auto read = run_query(interaction_, &view_, [&] {
        return context_.db().unit_of_work([&] {
            return health::HealthPage{health.list_treatments(), health.list_quarantines(),
                                      health.todays_doses(), health.quarantines_ending()};
        });
    });
    if (!read) {
        return;
    }
    // Taken once, so every row is judged against the same day even if midnight passes during the
    // loops. The dereference relies on today_iso() giving a date that Day::read() accepts.
    const Day today = *Day::read(clock::today_iso());
    // A card's filter narrows the one list it counts; the other stays whole.
    const auto narrowed = [this](alerts::AlertFilter filter) { return alert_filter_ == filter; };
    std::vector<TableRow> treatments;
    for (const Treatment& treatment : read->treatments) {
        // An empty optional never equals a filter, so `*alert_filter_` is reached only when one is
        // set. With treatments_today active, treatments that fail keeps_treatment() are skipped
        // here while the quarantine loop below keeps all its rows.
        if (narrowed(alerts::AlertFilter::treatments_today) &&
            !alerts::keeps_treatment(*alert_filter_, treatment, today)) {
            continue;
        }
        const std::vector<std::string> row = health::treatment_row(treatment);
        QStringList values;
        for (const std::string& value : row) {
            values << qs(value);
        }
        // A row is its id, its texts in the order of the view's columns, and a tag. The view gives
        // the "today" tag its colour; an empty tag marks a row with nothing due today.
        treatments.push_back(
            {*treatment.id, values,
             alerts::has_dose_on(treatment, today) ? QStringLiteral("today") : QString()});
    }
    std::vector<TableRow> quarantines;
    for (const Quarantine& quarantine : read->quarantines) {
        if (narrowed(alerts::AlertFilter::quarantines_ending) &&
            !alerts::keeps_quarantine(*alert_filter_, quarantine, today)) {
            continue;
        }
        // The five texts must stay in the order of the quarantine columns set up in the view. The
        // "ending" tag must match the name given there to set_tag_colors().
        quarantines.push_back(
            {*quarantine.id,
             {qs(quarantine.bird_label), qs(quarantine.start_date), qs(quarantine.end_date),
              qs(quarantine.reason), qs(quarantine.notes)},
             alerts::quarantine_ending(quarantine, today) ? QStringLiteral("ending") : QString()});
    }
    view_.set_treatments(std::move(treatments));
    view_.set_quarantines(std::move(quarantines));
    view_.set_today(qs(health::todays_doses_text(read->doses)),
                    qs(health::quarantines_ending_text(read->ending)));
    view_.set_filter_info(filter_info());
}

// Filters that belong to another list are ignored, leaving the current one in force. This guards
// direct callers too, not just the event subscription.
void HealthController::apply_alert_filter(alerts::AlertFilter filter) {
    if (alerts::list_of(filter) != alerts::AlertList::health) {
        return;  // not a filter of this page
    }
    alert_filter_ = filter;
    refresh();
}

void HealthController::clear_alert_filter() {
    alert_filter_.reset();
    refresh();
}

// The empty string returned when no filter is set is also what makes the view hide its filter row.
QString HealthController::filter_info() const {
    if (alert_filter_ == alerts::AlertFilter::treatments_today) {
        return QStringLiteral("Filtro ativo: tratamentos com dose hoje.");
    }
    if (alert_filter_ == alerts::AlertFilter::quarantines_ending) {
        return QStringLiteral("Filtro ativo: quarentenas que terminam nos próximos %1 dias.")
            .arg(alerts::QUARANTINE_ENDING_WITHIN_DAYS);
    }
    return {};
}

// The birds are read before the form opens, and a failed read ends the operation. An empty list is
// not a failure: the form then opens with only the prompt in its bird list.
void HealthController::new_treatment() {
    const auto birds = run_query(interaction_, &view_, [&] { return bird_choices(context_); });
    if (!birds) {
        return;
    }
    const bool saved = run_form<TreatmentInput>(
        interaction_, &view_,
        [&](const std::optional<TreatmentInput>& typed) -> std::optional<TreatmentInput> {
            // A new dialog is built on each call and filled from `typed`, so earlier input can be
            // shown again. It lives on the stack, and result() is copied out before it is
            // destroyed.
            TreatmentFormDialog form(&view_, *birds, typed, qs(clock::today_iso()), &interaction_);
            interaction_.run_dialog(form);
            return form.result();
        },
        [&](const TreatmentInput& input) { context_.health_service().add_treatment(input); });
    if (saved) {
        statusbar_.set_text(QStringLiteral("Tratamento registado"));
    }
}

// The id is taken before the question is asked, so the removal acts on the row selected at that
// moment, even if a refresh changes the table meanwhile.
void HealthController::remove_treatment() {
    const auto id = view_.selected_treatment();
    if (!id) {
        show_warning(interaction_, QStringLiteral("Saúde"),
                     QStringLiteral("Seleciona um tratamento."), &view_);
        return;
    }
    // The && keeps the order: without a yes the service is not called, and the status text appears
    // only when the removal succeeded too.
    if (ask_confirm(interaction_, QStringLiteral("Remover o tratamento selecionado?"),
                    {.title = QStringLiteral("Remover tratamento"),
                     .icon = QStringLiteral("warning"),
                     .parent = &view_,
                     .destroys_data = true}) &&
        run_action(interaction_, &view_,
                   [&] { context_.health_service().remove_treatment(*id); })) {
        statusbar_.set_text(QStringLiteral("Tratamento removido"));
    }
}

// Same flow as new_treatment(), with the quarantine form and add_quarantine().
void HealthController::new_quarantine() {
    const auto birds = run_query(interaction_, &view_, [&] { return bird_choices(context_); });
    if (!birds) {
        return;
    }
    const bool saved = run_form<QuarantineInput>(
        interaction_, &view_,
        [&](const std::optional<QuarantineInput>& typed) -> std::optional<QuarantineInput> {
            QuarantineFormDialog form(&view_, *birds, typed, qs(clock::today_iso()), &interaction_);
            interaction_.run_dialog(form);
            return form.result();
        },
        [&](const QuarantineInput& input) { context_.health_service().add_quarantine(input); });
    if (saved) {
        statusbar_.set_text(QStringLiteral("Quarentena registada"));
    }
}

// Works like remove_treatment(), but on the selection of the quarantine table, which is
// independent of the other.
void HealthController::remove_quarantine() {
    const auto id = view_.selected_quarantine();
    if (!id) {
        show_warning(interaction_, QStringLiteral("Saúde"),
                     QStringLiteral("Seleciona uma quarentena."), &view_);
        return;
    }
    if (ask_confirm(interaction_, QStringLiteral("Remover a quarentena selecionada?"),
                    {.title = QStringLiteral("Remover quarentena"),
                     .icon = QStringLiteral("warning"),
                     .parent = &view_,
                     .destroys_data = true}) &&
        run_action(interaction_, &view_,
                   [&] { context_.health_service().remove_quarantine(*id); })) {
        statusbar_.set_text(QStringLiteral("Quarentena removida"));
    }
}

// The second function receives the widget made by the first, which is what makes the static_cast
// valid; the two must name the same view type. The view is created with the host as parent, while
// the controller is returned as a unique_ptr for the caller to hold.
ModuleFactory health_module() {
    return {[](ModuleEnv& env) -> QWidget* { return new HealthView(&env.host); },
            [](ModuleEnv& env, QWidget* view) -> std::unique_ptr<QObject> {
                return std::make_unique<HealthController>(
                    *static_cast<HealthView*>(view), env.context, env.statusbar, env.interaction);
            }};
}

}  // namespace plumaris::ui
