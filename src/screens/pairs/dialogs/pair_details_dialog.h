#pragma once

#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/clutches/clutch_metrics.h"
#include "store/models/clutch.h"
#include "store/models/pair.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTreeView;
class QVBoxLayout;

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class Interaction;
struct ClutchSave;
class RowTableModel;
class StatusBar;

// The pair sheet ("Ficha do casal"): both birds, the pair's data, its breeding
// activity and performance, and its clutches, with every pair and clutch action.
// After an exchange of birds it shows the new pair.
class PairDetailsDialog : public QDialog {
  public:
    // statusbar may be null: then no status text is written.
    PairDetailsDialog(QWidget* parent, AppContext& context, Pair pair, StatusBar* statusbar,
                      Interaction& interaction);

    const Pair& pair() const { return pair_; }
    const PairActivity& activity() const { return activity_; }

    // Loads the clutches (narrowed by the search) and the activity panel.
    void load_clutches();

    void edit_pair();
    void terminate_pair();
    void reactivate_pair();
    void open_male();
    void open_female();
    void new_clutch();
    // The selected clutch, or the given one (selected first when listed).
    void open_clutch(std::optional<std::int64_t> clutch_id = std::nullopt);
    void open_latest_clutch();
    void create_birds();
    void go_to_births();
    void delete_clutch();

  private:
    void build_content();
    QWidget* build_top_row(QWidget* parent);
    QWidget* build_pair_group(QWidget* parent);
    QWidget* build_activity_group(QWidget* parent);
    QWidget* build_clutches_side(QWidget* parent);
    void load_activity(const std::vector<Clutch>& all_clutches);
    void update_quick_actions(const std::vector<Clutch>& all_clutches);
    // Reloads after the clutch form's flow and says what it did.
    void after_save(const ClutchSave& saved, const QString& message);
    // Reads the pair again after a pair action; false (after its box) when it is gone.
    bool reload_pair();
    void show_pair(const Pair& pair);
    std::optional<std::int64_t> selected_clutch_or_warn();
    void open_line(QListWidget* list, int row);
    void set_status(const QString& text);

    AppContext& context_;
    Interaction& interaction_;
    QPointer<StatusBar> statusbar_;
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
