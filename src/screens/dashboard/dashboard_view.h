#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "domain/alerts/alert_service.h"
#include "screens/dashboard/dashboard_texts.h"
#include "ui/row_table_model.h"

class QGridLayout;
class QLabel;
class QScrollArea;
class QTreeView;
class QVBoxLayout;

namespace plumaris::ui {

class AlertTile;
class FigureTile;
class SeasonPanel;

// "📊 Dashboard": the species' totals, its breeding indicators, the best and
// worst pair, the pair ranking, nine clickable alert cards and six alert tables,
// on a page that scrolls vertically and always takes the canvas's width. It only
// shows what it is told and raises callbacks.
class DashboardView : public QWidget {
  public:
    explicit DashboardView(QWidget* parent);

    void update_counts(int birds, int pairs, int clutches);
    void set_reproduction_stats(int eggs, int born, int losses, double success_rate,
                                int active_clutches, int recent_births);
    void set_spotlight(const std::optional<PairRankingRow>& best,
                       const std::optional<PairRankingRow>& worst);
    void set_pair_ranking(const std::vector<PairRankingRow>& rows);
    void set_summary(const QString& text);
    void set_alert_totals(const AlertCounts& counts);
    void set_upcoming_hatches(const std::vector<UpcomingHatchRow>& rows);
    void set_overdue_clutches(const std::vector<OverdueClutchRow>& rows);
    void set_pending_creation(const std::vector<PendingCreationRow>& rows);
    void set_incomplete_birds(const std::vector<IncompleteBirdRow>& rows);
    void set_inactive_pairs(const std::vector<InactivePairRow>& rows);
    void set_low_success_pairs(const std::vector<LowSuccessPairRow>& rows);
    // A refresh that failed, or nothing (the line is then hidden).
    void set_status(const QString& text);
    // The breeder's papers that fall due, one per line; hidden without any.
    void set_papers_notices(const QStringList& notices);

    // Each alert card, and a double click in a pair table, runs this with its card.
    void bind_alert_actions(std::function<void(alerts::AlertFilter)> on_card);
    // A double click in a clutch table or in "Aves por completar".
    std::function<void(std::int64_t clutch_id)> on_open_clutch;
    std::function<void(std::int64_t bird_id)> on_open_bird;
    // The view was shown (the module was chosen again).
    std::function<void()> on_shown;

    // What the page shows, for the tests and the screenshots.
    QString card_value(const std::string& key) const;
    QString alert_count(alerts::AlertFilter card) const;
    QString text_of(const char* object_name) const;
    QTreeView& table(const char* object_name) const;
    QScrollArea& canvas() const { return *canvas_; }
    // The season's reminders and the ring stock, fed by the controller.
    SeasonPanel& season_panel() const { return *season_panel_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void build_cards(QWidget* body, QVBoxLayout* layout);
    QWidget* build_indicators(QWidget* body);
    QWidget* build_ranking(QWidget* body);
    QWidget* build_alert_cards(QWidget* body);
    QGridLayout* build_alert_tables(QWidget* body);
    QWidget* add_table(QWidget* body, const char* title, const char* name,
                       QList<TableColumn> columns, std::function<void(std::int64_t)> open);
    void show_rows(const char* table, const std::vector<dashboard::TextRow>& rows);

    QScrollArea* canvas_ = nullptr;
    QLabel* status_ = nullptr;
    std::map<std::string, FigureTile*> figures_;
    QLabel* season_ = nullptr;
    SeasonPanel* season_panel_ = nullptr;
    QLabel* papers_notice_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* best_pair_ = nullptr;
    QLabel* worst_pair_ = nullptr;
    std::map<alerts::AlertFilter, AlertTile*> alert_cards_;
    std::map<std::string, RowTableModel*> models_;
    std::map<std::string, QTreeView*> tables_;
    std::function<void(alerts::AlertFilter)> on_card_;
};

}  // namespace plumaris::ui
