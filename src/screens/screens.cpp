#include "modules/modules.h"

#include "modules/aves/birds_controller.h"
#include "modules/casais/pairs_controller.h"
#include "modules/dashboard/dashboard_controller.h"
#include "modules/geral/geral_controller.h"
#include "modules/nascimentos/births_controller.h"
#include "modules/orcamentos/expenses_controller.h"
#include "modules/reproducao/reproduction_controller.h"
#include "modules/settings/settings_controller.h"

namespace plumaris {

ui::ModuleRegistry default_modules() {
    ui::ModuleRegistry registry;
    registry.add("geral", ui::geral_module());
    registry.add("birds", ui::birds_module());
    registry.add("pairs", ui::pairs_module());
    registry.add("births", ui::births_module());
    registry.add("dashboard", ui::dashboard_module());
    registry.add("expenses", ui::finance_module());
    registry.add("settings", ui::settings_module());
    registry.add("reproduction", ui::reproduction_module());
    return registry;
}

}  // namespace plumaris
