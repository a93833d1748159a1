#pragma once

#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "domain/clutches/clutch_metrics.h"
#include "store/models/bird.h"
#include "store/models/pair.h"
#include "ui/row_table_model.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTreeView;
class QVBoxLayout;

namespace plumaris::ui {

// The pair sheet ("Ficha do casal"): both birds, the pair's data, its breeding
// activity and performance, and its clutches, with every pair and clutch action.
// It lays out and shows a pair; its controller (pair_details_controller.h) reads
// the pair and carries out the actions.
class PairDetailsDialog : public QDialog {
  public:
    explicit PairDetailsDialog(QWidget* parent);

    std::function<void()> on_edit;
    std::function<void()> on_terminate;
    std::function<void()> on_reactivate;
    std::function<void()> on_genetics;  // "🧬 Calculadora genética" for the pair
    std::function<void()> on_open_male;
    std::function<void()> on_open_female;
    std::function<void()> on_new_clutch;
    std::function<void()> on_open_latest;
    std::function<void()> on_create_birds;
    std::function<void()> on_go_to_births;
    std::function<void()> on_delete_clutch;
    // The clutches read again with the search typed: a key typed, "Atualizar",
    // "Limpar" (after the search is cleared).
    std::function<void()> on_refresh;
    // "Abrir / Editar postura" (no id: the selected clutch), or a double click on
    // a clutch's row or on an event line.
    std::function<void(std::optional<std::int64_t> clutch_id)> on_open_clutch;

    // Builds the sheet anew for the pair (after an exchange, the new one) and its
    // birds; the search starts empty.
    void show_pair(const Pair& pair, const std::optional<Bird>& male,
                   const std::optional<Bird>& female);
    // The clutches the search leaves, as the table and the performance table
    // show them, and their summary line.
    void show_clutches(std::vector<TableRow> clutches, std::vector<TableRow> performance,
                       const QString& summary);
    void set_quick_actions(bool new_clutch, bool terminate, bool reactivate);
    // The pair's activity over all its clutches; `state` is its reproductive state.
    void show_activity(const PairActivity& activity, const QString& state);

    const Pair& pair() const { return pair_; }
    const PairActivity& activity() const { return activity_; }
    QString search_text() const;
    std::optional<std::int64_t> selected_clutch() const;
    // Selects the clutch; false when the search does not list it.
    bool select_clutch(std::int64_t clutch_id);
    // The first clutch listed, nothing when none is.
    std::optional<std::int64_t> first_clutch() const;

  private:
    void build_content(const std::optional<Bird>& male, const std::optional<Bird>& female);
    QWidget* build_top_row(QWidget* parent);
    QWidget* build_pair_group(QWidget* parent, const std::optional<Bird>& male,
                              const std::optional<Bird>& female);
    QWidget* build_activity_group(QWidget* parent);
    QWidget* build_clutches_side(QWidget* parent);
    void open_line(QListWidget* list, int row);
    void open_clutch(std::optional<std::int64_t> clutch_id);

    Pair pair_;
    PairActivity activity_;

    QVBoxLayout* root_ = nullptr;
    QPointer<QWidget> content_;
    QLabel* title_ = nullptr;
    QLabel* state_ = nullptr;
    QLabel* open_clutches_ = nullptr;
    QLabel* last_birth_ = nullptr;
    QLabel* next_hatch_ = nullptr;
    QLabel* activity_text_ = nullptr;
    QLabel* eggs_ = nullptr;
    QLabel* born_ = nullptr;
    QLabel* losses_ = nullptr;
    QLabel* success_ = nullptr;
    QProgressBar* success_bar_ = nullptr;
    QLabel* performance_note_ = nullptr;
    QListWidget* upcoming_ = nullptr;
    QListWidget* recent_ = nullptr;
    QListWidget* timeline_ = nullptr;
    RowTableModel* performance_model_ = nullptr;
    QTreeView* performance_table_ = nullptr;
    QLabel* clutch_summary_ = nullptr;
    QLineEdit* search_ = nullptr;
    RowTableModel* clutches_model_ = nullptr;
    QTreeView* clutches_table_ = nullptr;
    QPushButton* quick_new_clutch_ = nullptr;
    QPushButton* quick_terminate_ = nullptr;
    QPushButton* quick_reactivate_ = nullptr;
};

}  // namespace plumaris::ui
