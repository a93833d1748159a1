/*
 * Connects the calendar group to the calendar service. refresh() shows the current collection's
 * calendar, propose() asks for one from the typed name, and save() stores the typed values; all
 * three end in show(), which fills the fields and picks the note under them. The constructor sets
 * the callbacks and the event subscriptions first and then refreshes once, so the group starts
 * with the right content.
 */
#include "screens/settings/calendar_controller.h"

#include "app/app_context.h"
#include "domain/season/calendar_service.h"
#include "screens/settings/calendar_group.h"
#include "store/event_bus.h"
#include "ui/actions.h"
#include "ui/event_links.h"
#include "ui/statusbar.h"
#include "ui/text_labels.h"

namespace plumaris::ui {

namespace {

// Copies the texts by position, so the order must match the members of CalendarInput. Nothing is
// parsed here: the day counts reach the service as typed.
CalendarInput input_of(const CalendarFields& fields) {
    return {ss(fields.scientific_name), ss(fields.incubation_days), ss(fields.ring_from_day),
            ss(fields.ring_to_day), ss(fields.weaning_day)};
}

// Picks the note by the state of the calendar. A stored one is tested first, so it wins over the
// doubt about an unknown species; a proposal that needs no check falls through to the last text,
// which names the species.
QString note_of(const CalendarView& view) {
    if (view.stored) {
        return QStringLiteral(
                   "Calendário guardado: as posturas novas desta espécie começam com "
                   "%1 dias de incubação.")
            .arg(view.calendar.incubation_days);
    }
    if (view.to_check) {
        return QStringLiteral(
            "Proposta a confirmar: espécie desconhecida, valores gerais. "
            "Verifica-os e carrega em «Guardar».");
    }
    return QStringLiteral(
               "Proposta para %1: confirma os valores e carrega em «Guardar». Até lá, "
               "as posturas novas começam com 18 dias de incubação.")
        .arg(qs(view.calendar.scientific_name));
}

}  // namespace

CalendarController::CalendarController(CalendarGroup& group, AppContext& context,
                                       StatusBar& statusbar, Interaction& interaction)
    : group_(group), context_(context), statusbar_(statusbar), interaction_(interaction) {
    group_.on_propose = [this] { propose(); };
    group_.on_save = [this] { save(); };
    for (const char* event : {events::COLLECTION_CHANGED, events::COLLECTIONS_CHANGED}) {
        subscribe(context_.event_bus(), event, this, [this](const EventPayload&) { refresh(); });
    }
    refresh();
}

void CalendarController::show(const CalendarView& view) {
    const BreedingCalendar& calendar = view.calendar;
    group_.set_fields({qs(calendar.scientific_name), QString::number(calendar.incubation_days),
                       QString::number(calendar.ring_from_day),
                       QString::number(calendar.ring_to_day),
                       QString::number(calendar.weaning_day)});
    group_.set_note(note_of(view));
}

void CalendarController::refresh() {
    // With no collection there is nothing to show or save, so the fields are cleared and the
    // controls disabled.
    if (!context_.current_collection_id()) {
        group_.set_fields({});
        group_.set_note(QStringLiteral("Seleciona uma espécie para veres o seu calendário."));
        group_.set_available(false);
        return;
    }
    group_.set_available(true);
    // A failed read leaves the earlier fields and note in place, with the controls already
    // enabled.
    if (const auto view = run_query(interaction_, &group_,
                                    [&] { return context_.calendar_service().calendar_view(); })) {
        show(*view);
    }
}

// Replaces all the fields, the name included, with the service's proposal. Nothing is saved by
// this; on failure the typed values stay.
void CalendarController::propose() {
    const QString name = group_.fields().scientific_name;
    if (const auto view = run_query(interaction_, &group_, [&] {
            return context_.calendar_service().proposal_for(ss(name));
        })) {
        show(*view);
    }
}

void CalendarController::save() {
    const CalendarInput input = input_of(group_.fields());
    // The action hands its result out through this optional, which is read only after run_action
    // reports success; before that it may be empty.
    std::optional<BreedingCalendar> saved;
    if (run_action(interaction_, &group_,
                   [&] { saved = context_.calendar_service().save_calendar(input); })) {
        // Shows the values the service returned, not the typed texts, without a second read.
        show({*saved, true, false});
        statusbar_.set_text(QStringLiteral("Calendário de criação guardado."));
    }
}

}  // namespace plumaris::ui
