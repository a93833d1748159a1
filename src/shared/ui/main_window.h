#pragma once

#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shared/ui/module_registry.h"

class QPushButton;
class QTabBar;

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class FirstRunScreen;
class Interaction;
class ModuleHost;
class Sidebar;
class StatusBar;

// The program's one top-level window: the species tabs ("Geral" first, then one
// per species) with the buttons to create and delete a species, the sidebar of
// module buttons, and the module area with the status bar. It builds every
// registered module once and decides which one may be shown for the selected tab.
// While no species exists it shows the first-run screen instead of the modules.
class MainWindow : public QWidget {
  public:
    MainWindow(AppContext& context, Interaction& interaction, ModuleRegistry modules);
    ~MainWindow() override;

    // Switches the module area (nothing before the modules exist, nothing for a
    // key that is not registered).
    void show_module(const std::string& key);
    // Only while no species exists.
    void show_first_run_screen();
    void create_first_species();
    void create_species();
    void delete_current_species();

    StatusBar& statusbar() const { return *statusbar_; }
    ModuleHost& module_host() const { return *host_; }
    Sidebar& sidebar() const { return *sidebar_; }
    QTabBar& species_tabs() const { return *tabs_; }
    bool modules_loaded() const { return modules_loaded_; }
    const std::optional<std::string>& current_module_key() const { return current_module_key_; }
    QWidget* module_view(const std::string& key) const;
    QObject* module_controller(const std::string& key) const;
    FirstRunScreen* first_run_screen() const { return first_run_; }
    // Absent for the "Geral" tab.
    std::optional<std::int64_t> tab_collection_id(int index) const;
    bool geral_selected() const;

  private:
    using TabIdentity = std::optional<std::optional<std::int64_t>>;

    void load_icons();
    void build_layout();
    QWidget* build_top_bar();
    QWidget* build_main_area();
    void add_sidebar_buttons();
    void subscribe_events();

    void rebuild_tabs(bool choose_selection);
    TabIdentity selected_tab() const;
    void select_collection_tab(std::optional<std::int64_t> collection_id);
    void on_tab_changed();
    void set_sidebar_mode();
    void update_header();
    void tell_settings(const std::optional<QString>& name);
    // Absent when no species is current or it cannot be found.
    std::optional<QString> current_collection_name();

    void build_modules();
    void remove_first_run_screen();
    void report_created(const QString& name);

    AppContext& context_;
    Interaction& interaction_;
    ModuleRegistry registry_;

    QTabBar* tabs_ = nullptr;
    QPushButton* new_species_ = nullptr;
    QPushButton* delete_species_ = nullptr;
    Sidebar* sidebar_ = nullptr;
    ModuleHost* host_ = nullptr;
    StatusBar* statusbar_ = nullptr;
    FirstRunScreen* first_run_ = nullptr;

    std::map<std::string, QWidget*> modules_;
    std::vector<std::unique_ptr<QObject>> controllers_;
    std::map<std::string, QObject*> controller_by_key_;
    bool modules_loaded_ = false;
    std::optional<std::string> current_module_key_;
    bool rebuilding_tabs_ = false;
};

// Ends the program from any screen (after a restore): destroys the main window,
// which ends the event loop.
void close_program(QWidget* any_widget);

}  // namespace plumaris::ui
