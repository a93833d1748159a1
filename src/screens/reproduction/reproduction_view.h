#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "screens/reproduction/reproduction_overview.h"
#include "ui/row_table_model.h"

class QLabel;
class QPushButton;
class QTreeView;

namespace plumaris::ui {

class AlertBanner;

// The reproduction overview: the filter buttons and the statistics line, the
// alert banner, the selected pair's summary, the pair table, the buttons that
// hand a pair over to the other modules and the pair's timeline. It only shows
// what it is told and raises callbacks.
class ReproductionView : public QWidget {
  public:
    explicit ReproductionView(QWidget* parent);

    // The filter in force: its button stands out from the other four.
    void show_mode(reproduction::Mode mode);
    void set_statistics(const QString& text);
    // "info", "success", "warning" or "danger" (any other level: "warning").
    void set_alert(const QString& message, const QString& level);
    void clear_alert();
    void set_summary(const reproduction::PairSummary& summary);
    void set_rows(std::vector<TableRow> rows);
    // Selects the pair's row, makes it current and scrolls to it; false when the
    // table does not show the pair.
    bool select_pair(std::int64_t pair_id);
    // The current row's pair, else the first selected one.
    std::optional<std::int64_t> selected_pair() const;
    void set_timeline(const QString& text);
    // A refresh that failed, or nothing (the line is then hidden).
    void set_status(const QString& text);

    std::function<void(reproduction::Mode)> on_filter;
    std::function<void()> on_selection_changed;
    std::function<void()> on_row_activated;
    std::function<void()> on_banner_clicked;
    std::function<void()> on_open_male;
    std::function<void()> on_open_female;
    std::function<void()> on_open_pair;
    std::function<void()> on_new_clutch;
    // The view was shown (the module was chosen again).
    std::function<void()> on_shown;

    QString statistics() const;
    QString alert_text() const;
    QString alert_level() const { return alert_level_; }
    QString timeline() const;
    QString status() const;
    reproduction::PairSummary summary() const;
    QTreeView& table() const { return *table_; }
    RowTableModel& model() const { return *model_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* build_filter_row();
    QWidget* build_summary();
    QWidget* build_table();
    QWidget* build_action_row();
    QWidget* build_timeline();
    QPushButton* add_button(QWidget* parent, const QString& text, const char* name,
                            std::function<void()>& hook);

    std::map<reproduction::Mode, QPushButton*> filters_;
    QLabel* statistics_ = nullptr;
    AlertBanner* banner_ = nullptr;
    QString alert_level_;
    QLabel* status_ = nullptr;
    std::vector<QLabel*> summary_;
    RowTableModel* model_ = nullptr;
    QTreeView* table_ = nullptr;
    QLabel* timeline_ = nullptr;
};

}  // namespace plumaris::ui
