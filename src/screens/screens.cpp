/*
 * Builds the registry of the program's modules by pairing each key with the factory that makes its
 * view and controller.
 */
#include "screens/screens.h"

#include "screens/birds/birds_controller.h"
#include "screens/births/births_controller.h"
#include "screens/dashboard/dashboard_controller.h"
#include "screens/finance/expenses_controller.h"
#include "screens/general/geral_controller.h"
#include "screens/pairs/pairs_controller.h"
#include "screens/reproduction/reproduction_controller.h"
#include "screens/settings/settings_controller.h"

namespace plumaris {

ui::ModuleRegistry default_modules() {
    ui::ModuleRegistry registry;
    registry.add("geral", ui::geral_module());
    registry.add("birds", ui::birds_module());
    registry.add("pairs", ui::pairs_module());
    registry.add("births", ui::births_module());
    registry.add("dashboard", ui::dashboard_module());
    // The key and the factory's name differ here; code that looks the module up by key must use
    // "expenses".
    registry.add("expenses", ui::finance_module());
    registry.add("settings", ui::settings_module());
    registry.add("reproduction", ui::reproduction_module());
    // The registry is returned by value, so each call builds a separate one.
    return registry;
}

}  // namespace plumaris
