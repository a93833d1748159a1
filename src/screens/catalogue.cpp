#include "screens/catalogue.h"

// Every screen's controller header, with the factory its line names (generated
// from the screens' folders, src/screens/CMakeLists.txt).
#include "screens/screen_controllers.h"

namespace plumaris::screens {

using ui::ShellRole;

// One line per screen, in the order their views are built. The place orders the
// sidebar's buttons and the controllers, which subscribe to the events as they
// are built: every event's subscribers run in that order, the settings page's
// last, so that it shows the species once every other screen has refreshed.
ui::ModuleRegistry catalogue() {
    // clang-format off
    return ui::ModuleRegistry({
        // key          sidebar button           status-bar name      role in the shell         place  factory
        {{GENERAL,      nullptr,                 "Geral",             ShellRole::general_page,  1},    ui::general_module()},
        {{DASHBOARD,    "📊 Dashboard",          "Dashboard",         ShellRole::species_home,  2},    ui::dashboard_module()},
        {{BIRDS,        "🐦 Aves",               "Aves",              ShellRole::bird_records,  3},    ui::birds_module()},
        {{PAIRS,        "❤️ Casais",             "Casais",            ShellRole::pair_sheets,   4},    ui::pairs_module()},
        {{BIRTHS,       "🥚 Posturas / Filhos",  "Posturas / Filhos", ShellRole::clutches,      5},    ui::births_module()},
        {{FINANCE,      "💰 Finanças",           "Finanças",          ShellRole::none,          6},    ui::finance_module()},
        {{HEALTH,       "🩺 Saúde",              "Saúde",             ShellRole::none,          7},    ui::health_module()},
        {{SETTINGS,     "⚙️ Definições",         "Definições",        ShellRole::settings,      10},   ui::settings_module()},
        {{REPRODUCTION, "🧬 Reprodução",         "Reprodução",        ShellRole::none,          8},    ui::reproduction_module()},
        {{RINGS,        "🏷️ Anilhas",            "Anilhas",           ShellRole::none,          9},    ui::rings_module()},
    });
    // clang-format on
}

}  // namespace plumaris::screens
