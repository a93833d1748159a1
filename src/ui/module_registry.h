#pragma once

#include <QString>
#include <QWidget>
#include <functional>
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
//                              caller and call no service. A form's own checks
//                              refuse through check_form ("Validação"), the save
//                              runs through run_form.
//   dialogs/<sheet>_dialog.* + <sheet>_controller.*
//                              a record sheet (the bird's record, the pair sheet,
//                              the genealogy): the dialog is its view (layout,
//                              set_*/show_* and callbacks), the controller, a child
//                              of the dialog, reads and acts through the services;
//                              make_<sheet>() returns the dialog read and ready.
// A screen with a status line of its own reads through run_status_read.
// Widgets carry object names "<module>.<thing>" (geral.search, settings.backup),
// named styles through set_role (theme.h), lists use RowTableModel, and every
// box, prompt and file chooser goes through Interaction (feedback.h).
//
// A screen plugs in with its folder and one line of the catalogue
// (screens/catalogue.cpp): its key, sidebar button, status-bar name, role in the
// shell, place and factory.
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

// What the main window itself asks of a screen; most screens have no part in
// the shell's own rules.
enum class ShellRole {
    none,
    general_page,  // the "Geral" tab's own screen
    species_home,  // the first screen of a species tab
    settings,      // shown on the "Geral" tab as well; told the current species
    bird_records,  // opens a bird's record (BirdRecordOpener, navigation.h)
    pair_sheets,   // opens a pair's sheet (PairSheetOpener)
    clutches,      // opens a clutch or the clutches of a pair (BirthsNavigator)
};

// A screen of the catalogue.
struct ModuleInfo {
    // Stored nowhere; the events that ask for a screen carry it.
    const char* key;
    // Its sidebar button; none: no button (the general page).
    const char* sidebar_label;
    // Its name in the status bar's "Módulo ativo: …"; none: the key itself.
    const char* status_name;
    ShellRole role;
    // Its place in the sidebar and among the controllers, which are built, and so
    // subscribe to the events, in this order: every event's subscribers run in it.
    int place;
};

struct Module {
    ModuleInfo info;
    // Empty: the screen is not built (a test's window of a few screens).
    ModuleFactory factory;
};

// One step of building the modules: a view, or the controller of a view built before.
struct BuildStep {
    const char* key;
    bool controller;
};

// The screens the main window builds, shows and routes to.
class ModuleRegistry {
  public:
    // The screens in the order their views are built. Refuses (std::invalid_argument)
    // a key, a place or a role other than none given twice, and a factory without
    // a view.
    explicit ModuleRegistry(std::vector<Module> modules);

    const std::vector<Module>& modules() const { return modules_; }
    const Module* find(const std::string& key) const;
    // Whether the screen is built: it is in the catalogue with a factory.
    bool contains(const std::string& key) const;
    // The key of the screen with the role, or "" when none has it.
    std::string key_of(ShellRole role) const;
    // The screens by place: the sidebar's order.
    std::vector<const Module*> by_place() const;
    // The views in the catalogue's order; each controller as soon as its place
    // comes and its view is built. Screens without a factory are left out.
    std::vector<BuildStep> build_order() const;

  private:
    std::vector<Module> modules_;
};

}  // namespace plumaris::ui
