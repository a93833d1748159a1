/*
 * Drives the live main window and a series of pair, clutch and birth dialogs through a fixed
 * sequence, saving a PNG at each stop. The window carries its state from one shot to the next: the
 * selected species, the shown module, the filters requested over the event bus and finally the
 * size, so moving a step changes the pictures after it. One pair, picked for its clutches, feeds
 * the pair dialogs and the births filter alike. A PNG that can't be written makes the shooter
 * throw, which ends the sequence there.
 */
#include "pairs_shots.h"

#include <QPushButton>
#include <QTabBar>
#include <algorithm>

#include "app/app_context.h"
#include "domain/alerts/alert_filter.h"
#include "domain/birds/bird_service.h"
#include "domain/clutches/clutch_form.h"
#include "domain/clutches/clutch_service.h"
#include "domain/pairs/pair_service.h"
#include "screens/births/births_view.h"
#include "screens/pairs/dialogs/pair_details_controller.h"
#include "screens/pairs/dialogs/pair_details_dialog.h"
#include "screens/pairs/dialogs/pair_form_dialog.h"
#include "screens/pairs/dialogs/pair_terminate_dialog.h"
#include "store/event_bus.h"
#include "store/events.h"
#include "ui/clutch_form/clutch_form_dialog.h"
#include "ui/main_window.h"

namespace plumaris::screenshots {

namespace {

// Shows the dialog without blocking, so control comes straight back here to resize, grab and close
// it. The caller keeps ownership; reject() closes it as a cancel, before the next dialog opens.
template <class Dialog>
void shoot_dialog(Shooter& shots, Dialog& dialog, const QString& name) {
    dialog.showNormal();
    // expandedTo takes the larger value in each direction, so the dialog is never asked to go
    // below its own minimum: a minimum of 900x900 gives 1280x900.
    dialog.resize(dialog.minimumSize().expandedTo(QSize(1280, 860)));
    shots.save(dialog, name);
    dialog.reject();
}

// The pair with the most clutches, for a sheet with something to show.
Pair busiest_pair(AppContext& context) {
    const auto pairs = context.pair_service().list_pairs();
    std::size_t most = 0;
    // The first pair is the starting choice, so the list must hold at least one. It also stays the
    // answer when no pair has a clutch.
    Pair chosen = pairs.front();
    for (const Pair& pair : pairs) {
        const auto clutches = context.clutch_service().list_clutches("", pair.id).size();
        // The strict comparison keeps the earlier pair on a tie: counts of 2, 5, 5 choose the
        // second pair.
        if (clutches > most) {
            most = clutches;
            chosen = pair;
        }
    }
    return chosen;
}

// A clutch with hatched eggs, for the form of an existing clutch.
std::optional<Clutch> hatched_clutch(AppContext& context) {
    for (const Clutch& clutch : context.clutch_service().list_clutches()) {
        // One egg with a hatch date is enough, and the first such clutch in the service's order
        // wins.
        if (std::any_of(clutch.eggs.begin(), clutch.eggs.end(),
                        [](const ClutchEgg& egg) { return !egg.hatch_date.empty(); })) {
            return clutch;
        }
    }
    return std::nullopt;
}

}  // namespace

void pairs_shots(Shooter& shots, ui::MainWindow& window, AppContext& context,
                 ui::Interaction& interaction) {
    window.species_tabs().setCurrentIndex(1);
    window.show_module("pairs");
    shots.save(window, QStringLiteral("20_pairs_active"));
    context.event_bus().emit(events::PAIRS_ALERT_FILTER_REQUESTED,
                             std::string(alerts::filter_key(alerts::AlertFilter::inactive_pairs)));
    shots.save(window, QStringLiteral("21_pairs_alert_inactive"));
    window.show_module("pairs");
    // The id sent is that of the collection already current, so the event announces a change
    // without switching species. A collection must be selected by now, since the optional is
    // dereferenced.
    context.event_bus().emit(events::COLLECTION_CHANGED, *context.current_collection_id());
    // The button is looked up by its object name at run time, so renaming it in the pairs view
    // breaks this step without a compile error.
    window.module_view("pairs")
        ->findChild<QPushButton*>(QStringLiteral("pairs.show_history"))
        ->click();
    shots.save(window, QStringLiteral("22_pairs_history"));

    const Pair pair = busiest_pair(context);
    ui::PairFormDialog form(&window, QStringLiteral("Editar Casal"),
                            context.bird_service().list_birds_by_sex("M"),
                            context.bird_service().list_birds_by_sex("F"),
                            PairInput{pair.male_bird_id, pair.female_bird_id, pair.start_date,
                                      pair.end_date, pair.is_active, pair.cage_no, pair.notes},
                            interaction);
    shoot_dialog(shots, form, QStringLiteral("23_pair_form"));
    // The last two arguments are fixed texts, not figures worked out from the chosen pair.
    ui::PairTerminateDialog terminate(
        &window, QString::fromStdString(pair.male_name + " [" + pair.male_ring + "]"),
        QString::fromStdString(pair.female_name + " [" + pair.female_ring + "]"),
        QStringLiteral("12"), QStringLiteral("14"));
    shoot_dialog(shots, terminate, QStringLiteral("24_pair_terminate"));
    const auto sheet = ui::make_pair_sheet(&window, context, pair, nullptr, interaction);
    shoot_dialog(shots, *sheet, QStringLiteral("25_pair_sheet"));

    const auto pairs = context.pair_service().list_pairs();
    // Default values and no clutch id open the form for a new clutch; the edit form below passes
    // both from a stored one.
    ui::ClutchFormDialog new_form(&window, QStringLiteral("Nova Postura"), pairs,
                                  clutch_form::ClutchFormValues{}, std::nullopt,
                                  context.clutch_service(), interaction);
    shoot_dialog(shots, new_form, QStringLiteral("26_clutch_form_new"));
    // Without a hatched clutch this shot is left out and the numbering goes from 26 to 28.
    if (const auto clutch = hatched_clutch(context)) {
        ui::ClutchFormDialog edit_form(&window, QStringLiteral("Editar Postura"), pairs,
                                       clutch_form::values_of(*clutch), clutch->id,
                                       context.clutch_service(), interaction);
        wait(80);  // the rows' completion after opening
        shoot_dialog(shots, edit_form, QStringLiteral("27_clutch_form_hatched"));
    }

    window.show_module("births");
    shots.save(window, QStringLiteral("28_births_active"));
    // The cast is unchecked, so the key "births" must keep naming a BirthsView.
    auto* births = static_cast<ui::BirthsView*>(window.module_view("births"));
    births->select_history_tab();
    shots.save(window, QStringLiteral("29_births_history"));
    // Leaves the history tab before the pair filter is requested, so that the next shot does not
    // start from it.
    births->select_active_tab();
    context.event_bus().emit(events::OPEN_BIRTHS_FOR_PAIR, *pair.id);
    window.show_module("births");
    shots.save(window, QStringLiteral("30_births_pair_filter"));
    context.event_bus().emit(events::BIRTHS_ALERT_FILTER_REQUESTED,
                             std::string(alerts::filter_key(alerts::AlertFilter::upcoming)));
    shots.save(window, QStringLiteral("31_births_alert_upcoming"));
    // The size is not put back afterwards: the pairs shot below relies on it, and the caller gets
    // the window at this size.
    window.resize(1100, 680);
    shots.save(window, QStringLiteral("32_births_minimum_size"));
    window.show_module("pairs");
    shots.save(window, QStringLiteral("33_pairs_minimum_size"));
}

}  // namespace plumaris::screenshots
