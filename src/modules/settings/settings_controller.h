#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>

#include "shared/ui/module_registry.h"

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class Interaction;
class SettingsView;
class StatusBar;

// The settings page's operations: renaming the current species, backups and
// restore, the CSV exports and the log view.
class SettingsController : public QObject {
  public:
    SettingsController(SettingsView& view, AppContext& context, StatusBar& statusbar,
                       Interaction& interaction);

    void refresh_current_collection();
    void refresh_logs();
    void open_logs_folder();
    void create_backup();
    void restore_backup();
    void rename_collection();
    void export_birds();
    void export_clutches();
    void export_finances();
    // The movement book of a year the user names, as CSV or as PDF pages.
    void export_movement_book_csv();
    void export_movement_book_pdf();

  private:
    struct CsvExport {
        QString proposed_name;
        std::function<std::filesystem::path(const std::filesystem::path&)> write;
        const char* status_text;  // "%1": the file's name
        const char* box_text;     // "%1": the full path
    };
    void export_csv(const CsvExport& csv);

    SettingsView& view_;
    AppContext& context_;
    StatusBar& statusbar_;
    Interaction& interaction_;
};

// The "settings" entry of the module registry.
ModuleFactory settings_module();

}  // namespace plumaris::ui
