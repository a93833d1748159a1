#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ui/row_table_model.h"

class QLabel;
class QLineEdit;
class QTreeView;

namespace plumaris::ui {

// "🏷️ Anilhas": the species' ring batches with what each has used and left, the
// next free ring of the year, and the number of free rings below which the
// dashboard warns. It only shows what it is told and raises callbacks.
class RingsView : public QWidget {
  public:
    explicit RingsView(QWidget* parent);

    void set_rows(std::vector<TableRow> rows);
    void set_next_free(const QString& text);
    void set_stock_minimum(const QString& minimum);
    std::optional<std::int64_t> get_selected_id() const;

    std::function<void()> on_new;
    std::function<void()> on_edit;
    std::function<void()> on_delete;
    std::function<void()> on_save_minimum;

    QString stock_minimum() const;
    QString next_free() const;
    const RowTableModel& model() const { return *model_; }
    QTreeView& table() const { return *table_; }

  private:
    RowTableModel* model_ = nullptr;
    QTreeView* table_ = nullptr;
    QLabel* next_free_ = nullptr;
    QLineEdit* minimum_ = nullptr;
};

}  // namespace plumaris::ui
