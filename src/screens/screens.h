#pragma once

#include "ui/module_registry.h"

namespace plumaris {

// The modules of the program, each registered once under its key; the main
// window builds them in its fixed order and shows the sidebar buttons of those
// registered here.
ui::ModuleRegistry default_modules();

}  // namespace plumaris
