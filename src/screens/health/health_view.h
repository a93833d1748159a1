#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QTreeView;

namespace plumaris::ui {

class RowTableModel;
struct TableRow;

// The "Saúde" page of a species: the day's doses and the quarantines about to
// end at the top, then the treatments and the quarantines, each with its
// buttons. It lays out and reports; the controller reads and writes.
class HealthView : public QWidget {
  public:
    explicit HealthView(QWidget* parent);

    void set_today(const QString& doses, const QString& ending);
    // The dashboard card's filter the lists are under, with its button to clear
    // it; nothing hides both.
    void set_filter_info(const QString& text);
    void set_treatments(std::vector<TableRow> rows);
    void set_quarantines(std::vector<TableRow> rows);
    std::optional<std::int64_t> selected_treatment() const;
    std::optional<std::int64_t> selected_quarantine() const;
    RowTableModel& treatments() const { return *treatments_; }
    RowTableModel& quarantines() const { return *quarantines_; }

    std::function<void()> on_new_treatment;
    std::function<void()> on_remove_treatment;
    std::function<void()> on_new_quarantine;
    std::function<void()> on_remove_quarantine;
    std::function<void()> on_clear_alert_filter;

  private:
    QWidget* build_today();
    QWidget* build_filter_row();
    QWidget* build_list(const QString& title, RowTableModel* model, const QString& name,
                        QTreeView*& table, const QString& add_text, std::function<void()>& on_add,
                        std::function<void()>& on_remove);

    QLabel* doses_ = nullptr;
    QLabel* ending_ = nullptr;
    QWidget* filter_row_ = nullptr;
    QLabel* filter_info_ = nullptr;
    RowTableModel* treatments_ = nullptr;
    RowTableModel* quarantines_ = nullptr;
    QTreeView* treatment_table_ = nullptr;
    QTreeView* quarantine_table_ = nullptr;
};

}  // namespace plumaris::ui
