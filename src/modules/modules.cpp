#include "modules/modules.h"

namespace plumaris {

ui::ModuleRegistry default_modules() {
    ui::ModuleRegistry registry;
    // One line per module that exists, for example:
    //   registry.add("geral", geral::module_factory());
    //   registry.add("settings", settings::module_factory());
    return registry;
}

}  // namespace plumaris
