#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/module_registry.h"

namespace plumaris::testing {

// What the stand-in modules saw: the order in which views and controllers were
// built, what the main window told the settings view, and the navigation calls
// the controllers received, each with the view shown at that moment
// ("open_details_by_id 7 over birds.view").
struct ModuleLog {
    std::vector<std::string> built;  // "view:geral", "controller:geral", …
    std::vector<std::optional<QString>> settings_names;
    std::vector<std::optional<QString>> export_names;
    std::vector<std::string> navigation;
    // The keys of the stand-ins "collection_changed" reached, in the order it did.
    std::vector<std::string> collection_changed;
};

// A view that only carries its name ("<key>.view").
class StandInView : public QWidget {
  public:
    StandInView(QWidget* parent, const std::string& key);
};

// The settings stand-in also shows the current species' name.
class StandInSettingsView final : public StandInView, public ui::CurrentSpeciesDisplay {
  public:
    StandInSettingsView(QWidget* parent, std::shared_ptr<ModuleLog> log);
    void set_current_collection_name(const std::optional<QString>& name) override;
    void set_export_species_name(const std::optional<QString>& name) override;

  private:
    std::shared_ptr<ModuleLog> log_;
};

// The program's catalogue of screens with stand-ins for those of the given keys
// (every screen by default), the others left unbuilt. Each stand-in controller
// logs "collection_changed". The controllers of "birds", "pairs" and "births" take the navigation
// calls of navigation.h and log them.
ui::ModuleRegistry stand_in_modules(std::shared_ptr<ModuleLog> log,
                                    std::vector<std::string> keys = {});

}  // namespace plumaris::testing
