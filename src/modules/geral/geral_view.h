#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "services/breeder_form.h"

class QTabWidget;

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class BreederPage;
class SummaryPage;

// The "Geral" tab: the "Resumo" page, which reads its figures across every
// species straight from the database, and the "Dados" page with the breeder's
// data. It never writes; the controller does.
class GeralView : public QWidget {
  public:
    GeralView(QWidget* parent, AppContext& context);

    // Reads and shows every figure of the "Resumo" page again.
    void refresh();
    void search_ring();

    // Hooks the controller sets.
    std::function<void(int year, const std::string& month_key)> on_open_finance_month;
    std::function<void(int year, const std::string& entry_type, const std::string& category)>
        on_open_finance_category;
    std::function<void()> on_browse_excel_template;
    std::function<void()> on_fill_declaration;
    std::function<void()> on_save_breeder_info;
    std::function<void()> on_export_bird_template;

    // The "Dados" page.
    BreederForm get_breeder_form_data() const;
    void set_breeder_form_data(const BreederForm& form);
    void set_excel_template_path(const QString& path);
    QString excel_template_path() const;
    QString bird_ring() const;

    SummaryPage& summary_page() const { return *summary_; }
    BreederPage& breeder_page() const { return *breeder_; }
    QTabWidget& notebook() const { return *notebook_; }

  private:
    int selected_year_or_zero() const;

    AppContext& context_;
    QTabWidget* notebook_;
    SummaryPage* summary_;
    BreederPage* breeder_;
};

}  // namespace plumaris::ui
