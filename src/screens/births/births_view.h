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
class QTabWidget;
class QTreeView;
class QHBoxLayout;

namespace plumaris::ui {

// "Posturas / Filhos": a search row, the legend, the open clutches and the history
// in two tabs with their row colours, and the action row. It shows what it is
// told and raises one callback per action.
class BirthsView : public QWidget {
  public:
    explicit BirthsView(QWidget* parent);

    // The columns of both tables.
    static QList<TableColumn> columns();

    void set_rows(std::vector<TableRow> active, std::vector<TableRow> history);
    // The first selected row of the visible tab's table.
    std::optional<std::int64_t> get_selected_id() const;
    // Shows the clutch's tab, then selects, focuses and shows its row.
    void focus_clutch(std::int64_t clutch_id, bool in_history);
    // "active" or "history".
    QString current_tab_key() const;
    void select_history_tab();
    void select_active_tab();
    void set_filter_info(const QString& text);
    void set_legend_info(const QString& text);
    QString search_text() const;

    std::function<void()> on_new;
    std::function<void()> on_open;
    std::function<void(std::int64_t)> on_open_id;  // a double-clicked row
    std::function<void()> on_refresh;
    std::function<void()> on_search_changed;
    std::function<void()> on_clear_pair_filter;
    std::function<void()> on_create_birds;
    std::function<void()> on_close_clutch;
    std::function<void()> on_delete;

    QTreeView& active_table() const { return *active_table_; }
    QTreeView& history_table() const { return *history_table_; }
    RowTableModel& active_model() const { return *active_model_; }
    RowTableModel& history_model() const { return *history_model_; }
    QLabel& filter_info() const { return *filter_info_; }
    QLabel& legend_info() const { return *legend_; }
    QLineEdit& search() const { return *search_; }
    QTabWidget& tabs() const { return *tabs_; }
    // The action row, for screens that add actions of their own.
    QHBoxLayout& action_row() const { return *action_row_; }

  private:
    QWidget* build_header();
    QWidget* build_filter_row();
    QWidget* build_tabs();
    QWidget* build_action_row();
    QTreeView* build_table(QWidget* page, RowTableModel* model, const char* name);
    QTreeView* visible_table() const;

    QLineEdit* search_ = nullptr;
    QLabel* filter_info_ = nullptr;
    QLabel* legend_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    RowTableModel* active_model_ = nullptr;
    RowTableModel* history_model_ = nullptr;
    QTreeView* active_table_ = nullptr;
    QTreeView* history_table_ = nullptr;
    QHBoxLayout* action_row_ = nullptr;
};

}  // namespace plumaris::ui
