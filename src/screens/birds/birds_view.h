#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "domain/birds/bird_list_rows.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeView;

namespace plumaris::ui {

class RowTableModel;

// The "Aves" page: the search box, the counts, the active stock and the archive
// in two tabs, the legend and the actions on the selected bird. It lays out and
// reports; the controller reads and writes.
class BirdsView : public QWidget {
  public:
    enum class Mode { active, archived };

    explicit BirdsView(QWidget* parent);

    QString search_text() const;
    // Empties the search box, which asks for a refresh as typing does.
    void clear_search();
    // Replaces the rows of that tab's table.
    void set_rows(std::vector<birds::BirdListRow> rows, Mode mode);
    // That tab's rows are no longer those its table holds: they are asked for
    // (on_rows_needed) when the tab is shown or its table is read.
    void set_rows_outdated(Mode mode);
    void set_counts(int active_count, int archived_count);
    void set_count(Mode mode, int count);
    Mode current_mode() const;
    void show_tab(Mode mode);
    QTreeView* current_tree() const;
    QTreeView* tree(Mode mode) const;
    RowTableModel* model(Mode mode) const;
    // The first selected row of the tab shown.
    std::optional<std::int64_t> get_selected_id() const;
    // The position of the selected row in the shown table, -1 without one.
    int selected_row() const;
    // Focuses the shown table on the row now at that position (the last one when
    // fewer remain), as after a bird left it.
    void focus_row(int row);
    // Shows the tab and selects, focuses and shows the bird's row; false when the
    // tab has no such row.
    bool select_bird(Mode mode, std::int64_t bird_id);
    void clear_selection(Mode mode);
    // "💰 Vender" and "✝️ Falecida" only with a row of the active stock selected.
    void update_action_states();

    // Set by the controller.
    std::function<void()> on_new;
    std::function<void()> on_genetics;  // "🧬 Calculadora genética"
    std::function<void()> on_import;
    std::function<void()> on_details;
    std::function<void()> on_edit;
    std::function<void()> on_delete;
    std::function<void()> on_quick_sell;
    std::function<void()> on_quick_death;
    std::function<void()> on_refresh;
    std::function<void()> on_search_changed;
    std::function<void()> on_row_activated;
    // Gives an outdated tab its rows, through set_rows.
    std::function<void(Mode)> on_rows_needed;

  private:
    QWidget* build_header();
    QWidget* build_filter_row();
    QWidget* build_counts_row();
    QWidget* build_notebook();
    QWidget* build_action_row();
    QTreeView* build_table(QWidget* parent, RowTableModel* model, const QString& name);
    static int index_of(Mode mode) { return mode == Mode::active ? 0 : 1; }
    void fill_table(Mode mode) const;

    QLineEdit* search_ = nullptr;
    QLabel* active_count_ = nullptr;
    QLabel* archived_count_ = nullptr;
    QTabWidget* notebook_ = nullptr;
    RowTableModel* active_model_ = nullptr;
    RowTableModel* archived_model_ = nullptr;
    QTreeView* active_tree_ = nullptr;
    QTreeView* archived_tree_ = nullptr;
    // Rows given for a tab whose table is not filled yet.
    mutable std::array<std::optional<std::vector<birds::BirdListRow>>, 2> pending_;
    // Tabs whose rows are to be asked for before their table is filled.
    mutable std::array<bool, 2> outdated_{false, false};
    QPushButton* sell_ = nullptr;
    QPushButton* death_ = nullptr;
};

}  // namespace plumaris::ui
