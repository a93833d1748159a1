#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

class QPushButton;
class QTabBar;

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class FirstRunScreen;
class Interaction;
class MainWindow;

// The species tabs of the main window: "Geral" first, then one tab per species
// in id order. Choosing a tab, creating and deleting a species, and the
// first-run screen while none exists. The current species changes here only,
// through make_current (AppContext::set_current_collection, which emits
// "collection_changed").
class CollectionTabsController : public QObject {
  public:
    CollectionTabsController(MainWindow& window, QTabBar& tabs, QPushButton& new_species,
                             QPushButton& delete_species, AppContext& context,
                             Interaction& interaction);

    // The first screen: with species, the modules and (50 ms later) the general
    // page on "Geral"; without, the first-run screen 80 ms later.
    void start();

    void create_species();
    void create_first_species();
    void delete_current_species();
    // Only while no species exists.
    void show_first_run_screen();
    FirstRunScreen* first_run_screen() const { return first_run_; }

    bool geral_selected() const;
    // Absent for the "Geral" tab.
    std::optional<std::int64_t> tab_collection_id(int index) const;
    // Absent when no species is current or it cannot be found.
    std::optional<QString> current_collection_name() const;
    // The sidebar title and the settings page's species, for the selected tab.
    void update_header();

  private:
    // Absent before the tabs exist; the inner optional is absent for "Geral".
    using TabIdentity = std::optional<std::optional<std::int64_t>>;

    void make_current(std::optional<std::int64_t> collection_id);
    void subscribe_events();
    void rebuild_tabs(bool choose_selection);
    void add_species_tab(const QString& name, std::int64_t collection_id);
    TabIdentity selected_tab() const;
    void select_collection_tab(std::optional<std::int64_t> collection_id);
    void on_tab_changed();
    void on_tab_clicked(int index);
    void set_sidebar_mode();
    void remove_first_run_screen();
    void report_created(const QString& name);

    MainWindow& window_;
    QTabBar& tabs_;
    QPushButton& delete_species_;
    AppContext& context_;
    Interaction& interaction_;
    FirstRunScreen* first_run_ = nullptr;
    bool rebuilding_tabs_ = false;
};

}  // namespace plumaris::ui
