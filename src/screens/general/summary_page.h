#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "domain/general/chart_layout.h"
#include "domain/general/general_overview.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace plumaris::ui {

class ChartCanvas;
class WrapLayout;

namespace geral {
class FigureCard;
}

// The "Resumo" page of the general module: counts, the day's panel, the ring
// search and the global finances with their two charts. It only shows what it is
// given and raises callbacks.
class SummaryPage : public QWidget {
  public:
    explicit SummaryPage(QWidget* parent);

    void show_overview(const GeneralOverview& overview);

    // The year list's value; absent when the list is empty.
    std::optional<int> selected_year() const;
    QString ring_text() const;
    void set_ring_result(const QString& text);

    std::function<void()> on_year_chosen;
    std::function<void()> on_ring_search;
    std::function<void(const charts::HitBox&)> on_month_clicked;
    std::function<void(const charts::HitBox&)> on_category_clicked;

    // What is shown, by card key ("birds", "eggs_to_check", "revenues"…).
    QString card_value(const std::string& key) const;
    ChartCanvas& month_chart() const { return *month_chart_; }
    ChartCanvas& category_chart() const { return *category_chart_; }
    QScrollArea& canvas() const { return *canvas_; }

  private:
    void build_cards(QWidget* body, WrapLayout* row);
    QGroupBox* build_daily_panel(QWidget* body);

  public:
    // The breeder's papers that fall due, in the daily panel; hidden without any.
    void set_papers_notices(const QStringList& notices);

  private:
    QGroupBox* build_ring_search(QWidget* body);
    QGroupBox* build_finances(QWidget* body);
    void add_card(QWidget* parent, WrapLayout* row, const std::string& key, const char* title,
                  const char* tone, bool large);
    void set_card(const std::string& key, const QString& value);

    QScrollArea* canvas_ = nullptr;
    std::map<std::string, geral::FigureCard*> cards_;
    QLabel* summary_ = nullptr;
    QLabel* daily_text_ = nullptr;
    QLabel* papers_notice_ = nullptr;
    QLineEdit* ring_ = nullptr;
    QLabel* ring_result_ = nullptr;
    QComboBox* year_ = nullptr;
    QLabel* carried_ = nullptr;
    QLabel* top_expense_ = nullptr;
    QLabel* top_revenue_ = nullptr;
    ChartCanvas* month_chart_ = nullptr;
    ChartCanvas* category_chart_ = nullptr;
};

}  // namespace plumaris::ui
