// MainWindow: the navigation events, handed to the screens that open records.
#include "app/app_context.h"
#include "store/event_bus.h"
#include "ui/event_links.h"
#include "ui/main_window.h"
#include "ui/navigation.h"
#include "util/logging.h"

namespace plumaris::ui {

// Turns record events on the bus into calls on the screens' controllers. subscribe_navigation runs
// at the end of MainWindow::build_modules and makes four route calls; each names an event, the
// shell role that answers it, the interface the controller must implement and the step to run. The
// role becomes a key at subscription, but the controller is looked up anew for each event. If the
// target or the id is missing, the event is logged as a warning and dropped.
template <class Target, class Step>
void MainWindow::route(const char* event_name, ShellRole role, Step step) {
    subscribe(context_.event_bus(), event_name, this,
              [this, event_name, key = registry_.key_of(role), step](const EventPayload& payload) {
                  const auto* id = std::get_if<std::int64_t>(&payload);
                  // The cast gives null both when no controller exists for the key and when it
                  // does not implement Target, so one check covers both.
                  auto* target = dynamic_cast<Target*>(module_controller(key));
                  if (!target) {
                      // The screen is not built (yet): the request goes nowhere.
                      logging::get(logging::UI_SOURCE)
                          ->warn("Evento '{}' tratado por ninguém: nenhum módulo '{}' o trata.",
                                 event_name, key);
                      return;
                  }
                  if (!id) {
                      logging::get(logging::UI_SOURCE)
                          ->warn("Evento '{}' ignorado: não traz o identificador do registo.",
                                 event_name);
                      return;
                  }
                  step(*target, *id);
              });
}

// The only handlers of these events, so a record opens once per request. The
// screen is shown first where the record opens over it, after the filter otherwise.
void MainWindow::subscribe_navigation() {
    route<BirdRecordOpener>(events::OPEN_BIRD_DETAILS, ShellRole::bird_records,
                            [this](BirdRecordOpener& birds, std::int64_t bird_id) {
                                // On the "Geral" tab show_module puts up the general page instead,
                                // and the bird's details are still requested.
                                show_module(ShellRole::bird_records);
                                birds.open_details_by_id(bird_id);
                            });
    route<BirthsNavigator>(events::OPEN_CLUTCH_DETAILS, ShellRole::clutches,
                           [this](BirthsNavigator& births, std::int64_t clutch_id) {
                               show_module(ShellRole::clutches);
                               births.open_clutch_by_id(clutch_id);
                           });
    route<BirthsNavigator>(events::OPEN_BIRTHS_FOR_PAIR, ShellRole::clutches,
                           [this](BirthsNavigator& births, std::int64_t pair_id) {
                               // The id here is a pair's, not a clutch's, though the same screen
                               // answers both events.
                               births.open_for_pair(pair_id);
                               show_module(ShellRole::clutches);
                           });
    route<PairSheetOpener>(events::OPEN_PAIR_DETAILS, ShellRole::pair_sheets,
                           [this](PairSheetOpener& pairs, std::int64_t pair_id) {
                               show_module(ShellRole::pair_sheets);
                               pairs.open_pair_details(pair_id);
                           });
}

}  // namespace plumaris::ui
