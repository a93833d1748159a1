#pragma once

#include <QObject>
#include <filesystem>
#include <memory>
#include <string>

#include "ui/module_registry.h"

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class ContactsController;
class GeneralView;
class Interaction;
class StatusBar;

// The general module's operations: refreshing the page on every data event,
// handing a chart click to the finance module, and the breeder data page, whose
// typed data is not lost when the window closes.
class GeneralController : public QObject, public UnsavedEdits {
  public:
    GeneralController(GeneralView& view, AppContext& context, StatusBar& statusbar,
                      Interaction& interaction);
    ~GeneralController() override;

    void refresh();
    void search_ring();
    void open_finance_month(int year, const std::string& month_key);
    void open_finance_category(int year, const std::string& entry_type,
                               const std::string& category);

    void load_breeder_info();
    void save_breeder_info();
    void browse_excel_template();
    void fill_declaration_excel();
    void export_bird_template();
    // The yearly record of movements, for the year asked (the last one until
    // the end of February, when it is due).
    void export_yearly_record(bool as_workbook);
    // When the breeder data typed differ from those stored: "Sim" stores them,
    // "Não" drops them, "Cancelar" keeps the window open.
    bool settle_before_close() override;

  private:
    void show_papers_due();
    void store_form();
    [[noreturn]] void read_breeder_data_into_form();
    bool breeder_form_changed();
    // The status text and the box after a declaration was filled and saved.
    void report_declaration(const std::filesystem::path& saved, bool opened);

    GeneralView& view_;
    AppContext& context_;
    StatusBar& statusbar_;
    Interaction& interaction_;
    // False while the stored breeder data have not been read into the form: an
    // empty form is then no statement of what the breeder wants stored.
    bool breeder_loaded_ = false;
    // The "Contactos" page has operations of its own.
    std::unique_ptr<ContactsController> contacts_;
};

// The factory of its line in the catalogue (screens/catalogue.cpp).
ModuleFactory general_module();

}  // namespace plumaris::ui
