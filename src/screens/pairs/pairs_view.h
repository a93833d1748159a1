#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ui/row_table_model.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace plumaris::ui {

// "Casais": the search and mode row, the pairs table and the action row. It shows
// what it is told and raises one callback per action.
class PairsView : public QWidget {
  public:
    explicit PairsView(QWidget* parent);

    static QList<TableColumn> columns();

    void set_rows(std::vector<TableRow> rows);
    void set_filter_info(const QString& text);
    std::optional<std::int64_t> get_selected_id() const;
    // Clears the selection, then selects, focuses and shows the pair's row.
    void focus_pair(std::int64_t pair_id);
    // The three buttons that follow the selection.
    void set_action_states(bool new_clutch, bool terminate, bool reactivate);
    QString search_text() const;

    std::function<void()> on_new;
    std::function<void()> on_genetics;  // "🧬 Calculadora genética"
    std::function<void()> on_open;
    std::function<void()> on_delete;
    std::function<void()> on_refresh;
    std::function<void()> on_search_changed;
    std::function<void()> on_open_clutches;
    std::function<void()> on_clear_alert_filter;
    std::function<void()> on_show_active;
    std::function<void()> on_show_history;
    std::function<void()> on_show_all;
    std::function<void()> on_terminate;
    std::function<void()> on_reactivate;
    std::function<void()> on_new_clutch;
    std::function<void()> on_selection_changed;

    QTreeView& table() const { return *table_; }
    RowTableModel& model() const { return *model_; }
    QLabel& filter_info() const { return *filter_info_; }
    QLineEdit& search() const { return *search_; }
    QPushButton& new_clutch_button() const { return *new_clutch_; }
    QPushButton& terminate_button() const { return *terminate_; }
    QPushButton& reactivate_button() const { return *reactivate_; }
    // The header's buttons and the action row, for screens that add actions.
    QHBoxLayout& header_row() const { return *header_row_; }
    QHBoxLayout& action_row() const { return *action_row_; }

  private:
    QWidget* build_header();
    QWidget* build_filter_row();
    QWidget* build_table();
    QWidget* build_action_row();

    QHBoxLayout* header_row_ = nullptr;
    QHBoxLayout* action_row_ = nullptr;
    QLineEdit* search_ = nullptr;
    QLabel* filter_info_ = nullptr;
    RowTableModel* model_ = nullptr;
    QTreeView* table_ = nullptr;
    QPushButton* new_clutch_ = nullptr;
    QPushButton* terminate_ = nullptr;
    QPushButton* reactivate_ = nullptr;
};

}  // namespace plumaris::ui
