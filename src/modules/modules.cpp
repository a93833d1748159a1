#include "modules/modules.h"

#include "modules/geral/geral_controller.h"
#include "modules/orcamentos/expenses_controller.h"
#include "modules/settings/settings_controller.h"

namespace plumaris {

ui::ModuleRegistry default_modules() {
    ui::ModuleRegistry registry;
    registry.add("geral", ui::geral_module());
    registry.add("expenses", ui::finance_module());
    registry.add("settings", ui::settings_module());
    return registry;
}

}  // namespace plumaris
