#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "ui/module_registry.h"
#include "ui/paper/list_exports.h"

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class CalendarController;
class Interaction;
class SettingsView;
class StatusBar;

// The settings page's operations: renaming the current species, backups and
// restore, the CSV and Excel exports and the log view.
class SettingsController : public QObject {
  public:
    SettingsController(SettingsView& view, AppContext& context, StatusBar& statusbar,
                       Interaction& interaction);
    ~SettingsController() override;

    void refresh_current_collection();
    void refresh_logs();
    void open_logs_folder();
    void create_backup();
    void restore_backup();
    void rename_collection();
    // Each list as CSV or as an Excel workbook; the finances and the movement
    // book of a year the user names, the book also as PDF pages.
    void export_birds(ListFormat format);
    void export_clutches(ListFormat format);
    void export_finances(ListFormat format);
    void export_movement_book(ListFormat format);
    void export_movement_book_pdf();

  private:
    SettingsView& view_;
    AppContext& context_;
    StatusBar& statusbar_;
    Interaction& interaction_;
    std::unique_ptr<CalendarController> calendar_;
};

// The factory of its line in the catalogue (screens/catalogue.cpp).
ModuleFactory settings_module();

}  // namespace plumaris::ui
