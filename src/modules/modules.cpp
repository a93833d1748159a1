/*
 * Fills a registry with the general, birds and settings modules, each under its own key, and
 * returns it by value.
 */
#include "modules/modules.h"

#include "modules/aves/birds_controller.h"
#include "modules/geral/geral_controller.h"
#include "modules/settings/settings_controller.h"

namespace plumaris {

ui::ModuleRegistry default_modules() {
    ui::ModuleRegistry registry;
    registry.add("geral", ui::geral_module());
    registry.add("birds", ui::birds_module());
    registry.add("settings", ui::settings_module());
    return registry;
}

}  // namespace plumaris
