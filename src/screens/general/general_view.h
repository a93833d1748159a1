#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include <optional>

#include "domain/general/breeder_form.h"

class QTabWidget;

namespace plumaris {
struct GeneralOverview;
}

namespace plumaris::ui {

class BreederPage;
class ContactsPage;
class SummaryPage;

// The "Geral" tab: the "Resumo" page with the figures across every species, and
// the "Dados" page with the breeder's data, and the
// "Contactos" page with his buyers, sellers and fellow breeders. The controller reads and writes.
class GeneralView : public QWidget {
  public:
    explicit GeneralView(QWidget* parent);

    // The "Resumo" page.
    void show_overview(const GeneralOverview& overview);
    std::optional<int> selected_year() const;
    std::string ring_text() const;
    void set_ring_result(const std::string& text);

    // Hooks the controller sets.
    std::function<void()> on_year_chosen;
    std::function<void()> on_ring_search;
    std::function<void(int year, const std::string& month_key)> on_open_finance_month;
    std::function<void(int year, const std::string& entry_type, const std::string& category)>
        on_open_finance_category;
    std::function<void()> on_browse_excel_template;
    std::function<void()> on_fill_declaration;
    std::function<void()> on_save_breeder_info;
    std::function<void()> on_export_bird_template;
    std::function<void()> on_yearly_record_xlsx;
    std::function<void()> on_yearly_record_csv;

    // The "Dados" page.
    BreederForm get_breeder_form_data() const;
    void set_breeder_form_data(const BreederForm& form);
    void set_excel_template_path(const QString& path);
    QString excel_template_path() const;
    QString bird_ring() const;

    SummaryPage& summary_page() const { return *summary_; }
    BreederPage& breeder_page() const { return *breeder_; }
    ContactsPage& contacts_page() const { return *contacts_; }
    QTabWidget& notebook() const { return *notebook_; }

  private:
    int selected_year_or_zero() const;

    QTabWidget* notebook_;
    SummaryPage* summary_;
    BreederPage* breeder_;
    ContactsPage* contacts_;
};

}  // namespace plumaris::ui
