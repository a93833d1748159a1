#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plumaris {
struct AppContext;
}

// The modules of the main window and how they are made.
//
// The pattern every screen follows (screens/<name>/):
//   <name>_view.{h,cpp}        a QWidget that lays out widgets and exposes what the
//                              controller needs (set_rows, selected id, texts) and
//                              std::function callbacks; it never calls a service.
//   <name>_controller.{h,cpp}  a QObject built with (view, context, statusbar,
//                              interaction): assigns the view's callbacks,
//                              subscribes to events (ui::subscribe, event_links.h),
//                              calls services through run_action / run_query
//                              (actions.h), which show a refusal in the box "Erro".
//   dialogs/<thing>_dialog.*   modal forms built on form_style.h, run through
//                              Interaction::run_dialog; they leave a result for the
//                              caller and call no service.
// Widgets carry object names "<module>.<thing>" (geral.search, settings.backup),
// named styles through set_role (theme.h), lists use RowTableModel, and every
// box, prompt and file chooser goes through Interaction (feedback.h).
//
// A module plugs in with one registration in screens/screens.cpp:
//   registry.add("settings", {make_view, make_controller});
namespace plumaris::ui {

class Interaction;
class ModuleHost;
class StatusBar;

// What every module's view and controller are built with.
struct ModuleEnv {
    ModuleHost& host;
    AppContext& context;
    StatusBar& statusbar;
    Interaction& interaction;
};

struct ModuleFactory {
    // The view, a child of the module host.
    std::function<QWidget*(ModuleEnv&)> create_view;
    // The controller over that view; it lives as long as the main window.
    std::function<std::unique_ptr<QObject>(ModuleEnv&, QWidget* view)> create_controller;
};

// The settings view shows the species of the selected tab and the species its
// exports write; the species tabs tell it.
class CurrentSpeciesDisplay {
  public:
    virtual ~CurrentSpeciesDisplay() = default;
    // Absent: the "Geral" tab, or no species is current.
    virtual void set_current_collection_name(const std::optional<QString>& name) = 0;
    // The current species, also on "Geral"; absent: none is current.
    virtual void set_export_species_name(const std::optional<QString>& name) = 0;
};

// A screen holding typed data that is not stored yet (the breeder data page). The
// main window asks it before it closes.
class UnsavedEdits {
  public:
    virtual ~UnsavedEdits() = default;
    // Stores or drops what was typed, as the user answers; false keeps the window open.
    virtual bool settle_before_close() = 0;
};

// A module of the catalogue: its key, its sidebar button (none for the general
// page) and its name in the status bar (none: the key itself).
struct ModuleInfo {
    const char* key;
    const char* sidebar_label;
    const char* status_name;
};

// Sidebar order.
inline const std::vector<ModuleInfo>& module_catalogue() {
    static const std::vector<ModuleInfo> catalogue{
        {"geral", nullptr, "Geral"},
        {"dashboard", "📊 Dashboard", "Dashboard"},
        {"birds", "🐦 Aves", "Aves"},
        {"pairs", "❤️ Casais", "Casais"},
        {"births", "🥚 Posturas / Filhos", "Posturas / Filhos"},
        {"expenses", "💰 Finanças", "Finanças"},
        {"reproduction", "🧬 Reprodução", "Reprodução"},
        {"settings", "⚙️ Definições", "Definições"},
    };
    return catalogue;
}

const ModuleInfo* find_module_info(const std::string& key);

// One step of building the modules: a view, or the controller of a view built before.
struct BuildStep {
    const char* key;
    bool controller;
};

// Views and controllers in the order that also fixes the order of the event
// subscriptions: the general page, dashboard, birds, pairs, births, finance, the
// settings view, reproduction, and last the settings controller.
const std::vector<BuildStep>& module_build_order();

// Key -> factory of the modules that exist.
class ModuleRegistry {
  public:
    void add(const std::string& key, ModuleFactory factory);
    const ModuleFactory* find(const std::string& key) const;
    bool contains(const std::string& key) const { return find(key) != nullptr; }

  private:
    std::map<std::string, ModuleFactory> factories_;
};

}  // namespace plumaris::ui
