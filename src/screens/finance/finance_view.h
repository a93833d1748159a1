#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "domain/finance/finance_year.h"
#include "screens/finance/finance_notebook.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeView;

namespace plumaris::ui {

// "Finanças": the money of the current species for one year. Cards, the quick
// reading of the year and four tables; every button and selector calls the
// controller back. It never calls a service.
class FinanceView : public QWidget {
  public:
    explicit FinanceView(QWidget* parent);

    // The selectors as shown: the year ("2025") and "Todos", "Despesas" or "Receitas".
    QString year_text() const;
    QString type_filter_text() const;
    void set_years(const std::vector<int>& years, int selected);

    void set_summary(const finance::YearCards& cards);
    void set_alerts(const finance::QuickReading& reading);
    // Each replaces the whole table; the movement chosen before stays chosen
    // when it is still listed.
    void set_movements(const std::vector<finance::Movement>& movements);
    void set_categories(const std::vector<finance::CategoryLine>& lines);
    void set_months(const std::vector<finance::MonthLine>& lines);
    void set_bird_analysis(const std::vector<finance::BirdLine>& lines);
    void show_year(const finance::FinanceYear& year);
    // "Limpar filtro" is offered while a request of the general page holds.
    void set_filter_active(bool active);

    std::optional<SelectedMovement> get_selected_item() const;

    // What the cards and the quick reading show, by key (for the tests and the screenshots).
    QString card_value(const std::string& key) const;
    QString reading_value(const std::string& key) const;
    QTreeView& movements_table() const { return notebook_->movements_table(); }
    QTabWidget& notebook() const { return *notebook_; }

    std::function<void()> on_refresh;
    // A year chosen by hand in the selector.
    std::function<void()> on_year_chosen;
    std::function<void()> on_clear_filter;
    // The year's movement book of the species, as PDF pages, a CSV file or a
    // workbook; the year's movements as a CSV file or a workbook.
    std::function<void()> on_movement_book;
    std::function<void()> on_movement_book_csv;
    std::function<void()> on_movement_book_xlsx;
    std::function<void()> on_export_finances_csv;
    std::function<void()> on_export_finances_xlsx;
    std::function<void(const std::string& entry_type)> on_new;
    std::function<void()> on_edit;
    std::function<void()> on_delete;

  private:
    QWidget* build_header(QWidget* parent);
    QWidget* build_filters(QWidget* parent);
    QPushButton* build_export_button(QWidget* parent);
    QWidget* build_cards(QWidget* parent);
    QWidget* build_quick_reading(QWidget* parent);
    QWidget* build_notebook(QWidget* parent);
    void call(const std::function<void()>& hook) const;

    QComboBox* year_ = nullptr;
    QComboBox* type_filter_ = nullptr;
    QPushButton* clear_filter_ = nullptr;
    std::map<std::string, QLabel*> cards_;
    std::map<std::string, QLabel*> reading_;
    FinanceNotebook* notebook_ = nullptr;
};

}  // namespace plumaris::ui
