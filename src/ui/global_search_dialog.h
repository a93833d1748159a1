#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "domain/search/global_search.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeView;

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class RowTableModel;

// "Pesquisa global": searches the birds, pairs and clutches of the current
// species on every change of the text or the quick filter, and hands the chosen
// result to the opener, closing itself afterwards (also when the opener fails),
// so the record opens while the search is still behind it.
class GlobalSearchDialog : public QDialog {
  public:
    using Opener = std::function<void(const search::SearchResult&)>;
    // The search run for the text and the filter; by default the current species'
    // (search::search_current_species), another one where a test counts the runs.
    using Search = std::function<std::vector<search::SearchResult>(const std::string& query,
                                                                   const std::string& filter)>;

    // Searches once for the initial query before it shows.
    GlobalSearchDialog(QWidget* parent, AppContext& context, Opener on_open_result,
                       const QString& initial_query, Search search = {});

    void run_search();
    // Empties the text, sets the filter back to "todos" and searches again.
    void clear();
    // The selected result to the opener; nothing without a selection.
    void open_selected();

    const std::vector<search::SearchResult>& results() const { return results_; }
    QString summary_text() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QWidget* build_search_card(QWidget* parent);
    QWidget* build_buttons(QWidget* parent);
    void focus_query();

    AppContext& context_;
    Opener on_open_result_;
    Search search_;
    QLineEdit* query_ = nullptr;
    QComboBox* filter_ = nullptr;
    QLabel* summary_ = nullptr;
    RowTableModel* model_ = nullptr;
    QTreeView* table_ = nullptr;
    std::vector<search::SearchResult> results_;
};

}  // namespace plumaris::ui
