#pragma once

#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/events.h"
#include "ui/module_registry.h"

class QPushButton;
class QTabBar;

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class Interaction;
class ModuleHost;
class Sidebar;
class CollectionTabsController;
class StatusBar;

// The program's one top-level window, the shell: the top bar with the species
// tabs (driven by CollectionTabsController), the sidebar of module buttons, and the
// module area with the status bar. It builds every registered module once,
// decides which one may be shown for the selected tab, and routes the navigation
// events to the screens.
class MainWindow : public QWidget {
  public:
    MainWindow(AppContext& context, Interaction& interaction, ModuleRegistry modules);
    ~MainWindow() override;

    // Switches the module area (nothing before the modules exist, nothing for a
    // key that is not registered).
    void show_module(const std::string& key);
    // Shows a screen that is no module (the first-run screen): no module is current.
    void show_outside_modules(QWidget* screen);
    // Builds the registered modules once, then subscribes the navigation routes.
    void build_modules();
    // The sidebar buttons of the selected tab: "⚙️ Definições" alone on "Geral",
    // the species modules on a species tab.
    void set_sidebar_mode(bool geral);

    StatusBar& statusbar() const { return *statusbar_; }
    ModuleHost& module_host() const { return *host_; }
    Sidebar& sidebar() const { return *sidebar_; }
    QTabBar& species_tabs() const { return *tabs_; }
    CollectionTabsController& species() const { return *species_; }
    bool modules_loaded() const { return modules_loaded_; }
    const std::optional<std::string>& current_module_key() const { return current_module_key_; }
    QWidget* module_view(const std::string& key) const;
    QObject* module_controller(const std::string& key) const;
    const ModuleRegistry& modules() const { return registry_; }
    // Shows the screen the shell gives this role (the general page, a species
    // tab's first screen).
    void show_module(ShellRole role) { show_module(registry_.key_of(role)); }

  private:
    void load_icons();
    void build_layout();
    QWidget* build_top_bar();
    QWidget* build_main_area();
    void add_sidebar_buttons();
    QString status_name(const std::string& key) const;
    void subscribe_show_module();
    // Before a close: every screen with typed data stores or drops it; false keeps
    // the window open.
    bool settle_unsaved_edits();
    void subscribe_navigation();
    // Hands the event's id to the controller of the screen of `role`, which
    // implements Target.
    template <class Target, class Step>
    void route(const char* event_name, ShellRole role, Step step);

    AppContext& context_;
    Interaction& interaction_;
    ModuleRegistry registry_;

    QTabBar* tabs_ = nullptr;
    QPushButton* new_species_ = nullptr;
    QPushButton* delete_species_ = nullptr;
    Sidebar* sidebar_ = nullptr;
    ModuleHost* host_ = nullptr;
    StatusBar* statusbar_ = nullptr;
    CollectionTabsController* species_ = nullptr;

    std::map<std::string, QWidget*> modules_;
    std::vector<std::unique_ptr<QObject>> controllers_;
    std::map<std::string, QObject*> controller_by_key_;
    bool modules_loaded_ = false;
    std::optional<std::string> current_module_key_;
};

// Ends the program from any screen (after a restore): destroys the main window,
// which ends the event loop.
void close_program(QWidget* any_widget);

}  // namespace plumaris::ui
