#pragma once

#include <QGroupBox>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "domain/alerts/season_alerts.h"

class QLabel;
class QTreeView;

namespace plumaris::ui {

class AlertTile;
class RowTableModel;

// A line of the season table with the record a double click opens.
struct SeasonTableRow {
    QStringList values;  // "Cria", "Nasceu", "Idade", "Situação"
    bool is_bird = false;
    std::int64_t id = 0;  // the clutch of an egg, or the bird
};

// "Época de criação": three clickable cards (the chicks to ring now, those whose
// ringing is overdue, the young weaned this week), the ring stock's warning, and
// the table of those young. It only shows what it is told and raises callbacks.
class SeasonPanel : public QGroupBox {
  public:
    explicit SeasonPanel(QWidget* parent);

    void set_counts(const alerts::SeasonCounts& counts);
    void set_rows(std::vector<SeasonTableRow> rows);
    // Why there is nothing to remind (a species without calendar), or nothing.
    void set_note(const QString& note);
    // "Anilhas em stock: N" when the stock is low, or nothing (hidden).
    void set_stock_warning(const std::optional<QString>& warning);

    std::function<void(alerts::SeasonFilter)> on_card;
    std::function<void(std::int64_t clutch_id)> on_open_clutch;
    std::function<void(std::int64_t bird_id)> on_open_bird;

    QString count(alerts::SeasonFilter filter) const;
    QString note() const;
    QString stock_warning() const;  // empty when hidden
    QTreeView& table() const { return *table_; }

  private:
    std::map<alerts::SeasonFilter, AlertTile*> cards_;
    QLabel* note_ = nullptr;
    QLabel* stock_ = nullptr;
    RowTableModel* model_ = nullptr;
    QTreeView* table_ = nullptr;
    std::vector<SeasonTableRow> rows_;
};

}  // namespace plumaris::ui
