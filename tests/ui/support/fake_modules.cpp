/*
 * Builds a registry whose screens are bare widgets and whose factories write to a shared log, so a
 * test can see which were built and in what order. Filling the registry logs nothing: entries
 * appear when a factory runs.
 */
#include "ui/support/fake_modules.h"

#include "shared/ui/module_host.h"

namespace plumaris::testing {

StandInView::StandInView(QWidget* parent, const std::string& key) : QWidget(parent) {
    setObjectName(QString::fromStdString(key + ".view"));
}

StandInSettingsView::StandInSettingsView(QWidget* parent, std::shared_ptr<ModuleLog> log)
    : StandInView(parent, "settings"), log_(std::move(log)) {}

void StandInSettingsView::set_current_collection_name(const std::optional<QString>& name) {
    log_->settings_names.push_back(name);
}

ui::ModuleRegistry stand_in_modules(std::shared_ptr<ModuleLog> log, std::vector<std::string> keys) {
    // No keys means the whole catalogue, in its own order.
    if (keys.empty()) {
        for (const auto& info : ui::module_catalogue()) {
            keys.emplace_back(info.key);
        }
    }
    ui::ModuleRegistry registry;
    for (const auto& key : keys) {
        ui::ModuleFactory factory;
        // Log and key are captured by value, because the factory can run after this loop and its
        // variables have ended.
        factory.create_view = [log, key](ui::ModuleEnv& env) -> QWidget* {
            log->built.push_back("view:" + key);
            if (key == "settings") {
                return new StandInSettingsView(&env.host, log);
            }
            return new StandInView(&env.host, key);
        };
        factory.create_controller = [log, key](ui::ModuleEnv&, QWidget*) {
            log->built.push_back("controller:" + key);
            return std::make_unique<QObject>();
        };
        registry.add(key, std::move(factory));
    }
    return registry;
}

}  // namespace plumaris::testing
