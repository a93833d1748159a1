/*
 * Lays out the finance tabs: one page with the year's movements beside the category and month
 * summaries, and one with figures per bird. add_table() pairs a model with its table, and the
 * setters later replace the rows of those models. The movements table also carries a selection,
 * which set_movements() restores after a refill and selected_movement() turns into a type and id
 * for the caller.
 */
#include "screens/finance/finance_notebook.h"

#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "screens/finance/finance_labels.h"
#include "screens/finance/finance_tables.h"
#include "ui/application.h"
#include "ui/palette.h"
#include "ui/text_labels.h"

namespace plumaris::ui {

namespace {

QLabel* heading(QWidget* parent, const QString& content) {
    return finance_labels::text(parent, content, 13, true);
}

}  // namespace

// Sets the caller's model pointer as well as returning the table; the summary tables' return value
// is dropped because later updates need just the model. parent must already have a layout, as the
// table is added to it.
QTreeView* FinanceNotebook::add_table(QWidget* parent, RowTableModel*& model,
                                      QList<TableColumn> columns, const char* name, int rows) {
    model = new RowTableModel(std::move(columns), parent);
    QTreeView* table = make_table(parent, model, QLatin1String(name), rows);
    parent->layout()->addWidget(table);
    return table;
}

FinanceNotebook::FinanceNotebook(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("finance.notebook"));
    addTab(build_year_page(), QStringLiteral("Resumo anual"));
    addTab(build_bird_page(), QStringLiteral("Detalhe opcional por ave"));
}

QWidget* FinanceNotebook::build_year_page() {
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("finance.year_page"));
    split->setChildrenCollapsible(false);

    auto* left = new QWidget(split);
    auto* left_layout = new QVBoxLayout(left);
    left_layout->setContentsMargins(0, 10, 8, 0);
    left_layout->setSpacing(6);
    left_layout->addWidget(heading(left, QStringLiteral("Movimentos do ano")));
    movements_ = add_table(left, movement_model_, finance_tables::movement_columns(),
                           "finance.movements", 18);
    // The tags are the type codes, so rows are coloured by type; set_movements() also compares
    // them when it looks for the earlier selection.
    movement_model_->set_tag_colors(QLatin1String(finance::EXPENSE), color(EXPENSE_ROW_BG));
    movement_model_->set_tag_colors(QLatin1String(finance::REVENUE), color(REVENUE_ROW_BG));
    connect(movements_, &QTreeView::doubleClicked, this, guarded(this, [this] {
                // Tested at the click, so the callback may be assigned after construction or left
                // unset.
                if (on_open_movement) {
                    on_open_movement();
                }
            }));

    auto* right = new QWidget(split);
    auto* right_layout = new QVBoxLayout(right);
    right_layout->setContentsMargins(8, 10, 0, 0);
    right_layout->setSpacing(6);
    right_layout->addWidget(heading(right, QStringLiteral("Resumo por categoria")));
    add_table(right, category_model_, finance_tables::category_columns(), "finance.categories", 9);
    right_layout->addSpacing(6);
    right_layout->addWidget(heading(right, QStringLiteral("Resumo por mês")));
    add_table(right, month_model_, finance_tables::month_columns(), "finance.months", 12);

    split->addWidget(left);
    split->addWidget(right);
    // Spare width is shared about 5 to 3: of 80 extra pixels the movements get 50 and the
    // summaries 30.
    split->setStretchFactor(0, 5);
    split->setStretchFactor(1, 3);
    return split;
}

QWidget* FinanceNotebook::build_bird_page() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("finance.bird_page"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 10, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(heading(page, QStringLiteral("Detalhe por ave")));
    layout->addWidget(
        finance_labels::note(page, QStringLiteral("Isto é opcional e serve mais para consulta "
                                                  "pontual. O foco principal continua a ser o "
                                                  "total anual.")));
    add_table(page, bird_model_, finance_tables::bird_columns(), "finance.birds", 16);
    return page;
}

void FinanceNotebook::set_movements(const std::vector<finance::Movement>& movements) {
    // Read before set_rows(), which replaces the rows the selection points at.
    const auto chosen = selected_movement();
    movement_model_->set_rows(finance_tables::movement_rows(movements));
    if (!chosen) {
        return;
    }
    const auto& rows = movement_model_->rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Both parts are needed: expenses and revenues are stored separately, so expense 7 and
        // revenue 7 can both be listed. If no row matches, for example because a filter leaves it
        // out, nothing is selected again.
        if (rows[i].id == chosen->id && rows[i].tag == qs(chosen->entry_type)) {
            const QModelIndex index = movement_model_->index(static_cast<int>(i), 0);
            movements_->selectionModel()->select(
                index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            // Qt keeps the current index apart from the selection; keyboard movement starts from
            // it.
            movements_->setCurrentIndex(index);
            return;
        }
    }
}

// The three summary setters just replace rows; no selection is carried over as it is for the
// movements.
void FinanceNotebook::set_categories(const std::vector<finance::CategoryLine>& lines) {
    category_model_->set_rows(finance_tables::category_rows(lines));
}

void FinanceNotebook::set_months(const std::vector<finance::MonthLine>& lines) {
    month_model_->set_rows(finance_tables::month_rows(lines));
}

void FinanceNotebook::set_bird_analysis(const std::vector<finance::BirdLine>& lines) {
    bird_model_->set_rows(finance_tables::bird_rows(lines));
}

std::optional<SelectedMovement> FinanceNotebook::selected_movement() const {
    const QModelIndexList rows = movements_->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    // The view's row number is used as the position in rows(), so the table must show the model
    // directly, without a proxy that reorders it. If several rows are selected, the first one
    // listed is used.
    const TableRow& row = movement_model_->rows().at(static_cast<std::size_t>(rows.first().row()));
    // The type column decides, as it reads: "Despesa" is an expense, anything else a revenue.
    const bool expense = row.values.value(0) == finance_tables::type_label(finance::EXPENSE);
    return SelectedMovement{expense ? finance::EXPENSE : finance::REVENUE, row.id};
}

}  // namespace plumaris::ui
