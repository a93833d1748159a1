#include "support/ui/fake_modules.h"

#include <QObject>
#include <algorithm>

#include "app/app_context.h"
#include "screens/catalogue.h"
#include "store/event_bus.h"
#include "ui/event_links.h"
#include "ui/module_host.h"
#include "ui/navigation.h"

namespace plumaris::testing {

namespace {

// Logs each navigation call with the view the module host shows at that moment.
class StandInNavigator final : public QObject,
                               public ui::BirdRecordOpener,
                               public ui::PairSheetOpener,
                               public ui::BirthsNavigator {
  public:
    StandInNavigator(ui::ModuleHost& host, std::shared_ptr<ModuleLog> log)
        : host_(host), log_(std::move(log)) {}

    void open_details_by_id(std::int64_t id) override { note("open_details_by_id", id); }
    void open_pair_details(std::int64_t id) override { note("open_pair_details", id); }
    void open_for_pair(std::int64_t id) override { note("open_for_pair", id); }
    void open_clutch_by_id(std::int64_t id) override { note("open_clutch_by_id", id); }

  private:
    // With key "pairs" on screen, open_pair_details(7) logs "open_pair_details 7 over pairs.view",
    // which shows whether the screen had been switched before the call. With no view it ends in
    // "over nothing".
    void note(const char* call, std::int64_t id) {
        QWidget* shown = host_.current();
        log_->navigation.push_back(std::string(call) + " " + std::to_string(id) + " over " +
                                   (shown ? shown->objectName().toStdString() : "nothing"));
    }

    ui::ModuleHost& host_;
    std::shared_ptr<ModuleLog> log_;
};

// Keys whose controller implements the three navigation interfaces; other keys get a plain
// QObject.
bool navigates(const std::string& key) {
    return key == "birds" || key == "pairs" || key == "births";
}

}  // namespace

StandInView::StandInView(QWidget* parent, const std::string& key) : QWidget(parent) {
    // note() writes this name after "over", so tests compare against the key plus ".view".
    setObjectName(QString::fromStdString(key + ".view"));
}

StandInSettingsView::StandInSettingsView(QWidget* parent, std::shared_ptr<ModuleLog> log)
    : StandInView(parent, "settings"), log_(std::move(log)) {}

void StandInSettingsView::set_current_collection_name(const std::optional<QString>& name) {
    log_->settings_names.push_back(name);
}

void StandInSettingsView::set_export_species_name(const std::optional<QString>& name) {
    log_->export_names.push_back(name);
}

ui::ModuleRegistry stand_in_modules(std::shared_ptr<ModuleLog> log, std::vector<std::string> keys) {
    const ui::ModuleRegistry catalogue = screens::catalogue();
    std::vector<ui::Module> modules;
    for (const ui::Module& screen : catalogue.modules()) {
        const std::string key = screen.info.key;
        ui::Module module{screen.info, {}};
        if (keys.empty() || std::find(keys.begin(), keys.end(), key) != keys.end()) {
            // The factories are called after this function has returned, so they hold the log and
            // the key by value.
            module.factory.create_view = [log, key](ui::ModuleEnv& env) -> QWidget* {
                log->built.push_back("view:" + key);
                if (key == "settings") {
                    return new StandInSettingsView(&env.host, log);
                }
                return new StandInView(&env.host, key);
            };
            module.factory.create_controller = [log, key](ui::ModuleEnv& env,
                                                          QWidget*) -> std::unique_ptr<QObject> {
                log->built.push_back("controller:" + key);
                std::unique_ptr<QObject> controller;
                if (navigates(key)) {
                    controller = std::make_unique<StandInNavigator>(env.host, log);
                } else {
                    controller = std::make_unique<QObject>();
                }
                // Each delivery adds the receiving module's key, so the log tells which
                // controllers heard the event and in what order.
                ui::subscribe(
                    env.context.event_bus(), events::COLLECTION_CHANGED, controller.get(),
                    [log, key](const EventPayload&) { log->collection_changed.push_back(key); });
                return controller;
            };
        }
        modules.push_back(std::move(module));
    }
    return ui::ModuleRegistry(std::move(modules));
}

}  // namespace plumaris::testing
