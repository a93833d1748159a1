#pragma once

#include <QList>
#include <QTabWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "domain/finance/finance_year.h"
#include "ui/row_table_model.h"

class QTreeView;

namespace plumaris::ui {

// The movement chosen in the movements table.
struct SelectedMovement {
    std::string entry_type;  // finance::EXPENSE or finance::REVENUE
    std::int64_t id = 0;
    bool operator==(const SelectedMovement&) const = default;
};

// The notebook of the finance screen: "Resumo anual" with the year's movements
// and its summaries by category and by month, and "Detalhe opcional por ave".
class FinanceNotebook : public QTabWidget {
  public:
    explicit FinanceNotebook(QWidget* parent);

    // A double click on a movement.
    std::function<void()> on_open_movement;

    // Each replaces the whole table; the movement chosen before stays chosen
    // when it is still listed.
    void set_movements(const std::vector<finance::Movement>& movements);
    void set_categories(const std::vector<finance::CategoryLine>& lines);
    void set_months(const std::vector<finance::MonthLine>& lines);
    void set_bird_analysis(const std::vector<finance::BirdLine>& lines);

    std::optional<SelectedMovement> selected_movement() const;
    QTreeView& movements_table() const { return *movements_; }

  private:
    QWidget* build_year_page();
    QWidget* build_bird_page();
    QTreeView* add_table(QWidget* parent, RowTableModel*& model, QList<TableColumn> columns,
                         const char* name, int rows);

    RowTableModel* movement_model_ = nullptr;
    RowTableModel* category_model_ = nullptr;
    RowTableModel* month_model_ = nullptr;
    RowTableModel* bird_model_ = nullptr;
    QTreeView* movements_ = nullptr;
};

}  // namespace plumaris::ui
