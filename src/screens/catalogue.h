#pragma once

#include "ui/module_registry.h"

// The catalogue of the program's screens: every screen's key here, and its line
// (sidebar button, status-bar name, role in the shell, place and factory) in
// catalogue.cpp. A new screen is its own folder, its key and its line.
namespace plumaris::screens {

// The keys, as the events that ask for a screen carry them ("show_module_requested").
inline constexpr const char* GENERAL = "geral";
inline constexpr const char* DASHBOARD = "dashboard";
inline constexpr const char* BIRDS = "birds";
inline constexpr const char* PAIRS = "pairs";
inline constexpr const char* BIRTHS = "births";
inline constexpr const char* FINANCE = "expenses";
inline constexpr const char* SETTINGS = "settings";
inline constexpr const char* REPRODUCTION = "reproduction";
inline constexpr const char* HEALTH = "health";
inline constexpr const char* RINGS = "rings";

// Every screen, built by the main window.
ui::ModuleRegistry catalogue();

}  // namespace plumaris::screens
