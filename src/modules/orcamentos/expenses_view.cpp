/*
 * Lays out the finance page and displays figures that arrive already calculated. The constructor
 * runs the build functions from top to bottom; they fill the widget pointers, the table models and
 * the two maps of value labels that the setters write to later. show_year sends one year's data
 * through those setters. In the other direction, clicks and choices leave through the on_ hooks,
 * and whoever handles them can read the year, the type filter and the selected movement back from
 * the view.
 */
#include "modules/orcamentos/expenses_view.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "modules/orcamentos/finance_tables.h"
#include "shared/ui/application.h"
#include "shared/ui/flat_widgets.h"
#include "shared/ui/palette.h"
#include "shared/ui/row_table_model.h"
#include "shared/ui/theme.h"

namespace plumaris::ui {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QString money(double amount) {
    return qs(finance::money_text(amount));
}

// A null colour leaves the label with its inherited text colour. Plain text keeps Qt from treating
// a value that looks like HTML as markup.
QLabel* make_text(QWidget* parent, const QString& text, int points, bool bold,
                  const char* colour = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(ui_font(points, bold));
    if (colour) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, ui::color(colour));
        label->setPalette(pal);
    }
    return label;
}

QLabel* make_note(QWidget* parent, const QString& text) {
    auto* note = make_text(parent, text, 10, false, FINANCE_NOTE_FG);
    note->setWordWrap(true);
    return note;
}

QComboBox* make_selector(QWidget* parent, const char* name, int chars) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(false);
    // The width depends on the character count and not on the items, so refilling the list does
    // not shift the widgets beside it.
    combo->setFixedWidth(char_width(combo, chars) + 36);
    combo->setMaxVisibleItems(15);
    return combo;
}

// The name becomes the object name, by which the button can be found. Auto-default is off so that
// the button does not take Return when the view sits in a dialog.
QPushButton* make_button(QWidget* parent, const QString& text, const char* name, const char* role) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    set_role(button, role);
    return button;
}

}  // namespace

ExpensesView::ExpensesView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("finance.view"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The page scrolls as a whole when the window is too small for its tables.
    auto* page = new QScrollArea(this);
    page->setObjectName(QStringLiteral("finance.page"));
    page->setFrameShape(QFrame::NoFrame);
    // Lets the body grow with the window; otherwise it would keep its own size and the notebook's
    // stretch below would have no spare height to take.
    page->setWidgetResizable(true);
    outer->addWidget(page);

    // Has no parent here because setWidget passes its ownership to the scroll area.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("finance.body"));
    page->setWidget(body);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);
    layout->addWidget(build_header(body));
    layout->addSpacing(10);
    layout->addWidget(build_filters(body));
    layout->addSpacing(12);
    layout->addWidget(build_cards(body));
    layout->addSpacing(12);
    layout->addWidget(build_quick_reading(body));
    layout->addSpacing(12);
    // The notebook is the one section with a stretch factor, so extra height goes to its tables
    // while the sections above keep theirs.
    layout->addWidget(build_notebook(body), 1);
    layout->addSpacing(8);
    layout->addWidget(make_note(
        body,
        QStringLiteral(
            "Compras e vendas de aves podem ser geradas automaticamente pela ficha da ave.")));
}

// Runs a hook that takes no arguments, and does nothing when it is unset. The click handlers name
// the hook inside their lambdas, so it is looked up at the time of the click: hooks may be set or
// replaced after the view is built.
void ExpensesView::call(const std::function<void()>& hook) const {
    if (hook) {
        hook();
    }
}

QWidget* ExpensesView::build_header(QWidget* parent) {
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* title = make_text(header, QStringLiteral("Finanças / Finanças"), 18, true, PALETTE.text);
    title->setObjectName(QStringLiteral("finance.title"));
    row->addWidget(title);
    row->addStretch(1);

    auto* new_expense =
        make_button(header, QStringLiteral("➕ Nova despesa"), "finance.new_expense", "primary");
    auto* new_revenue =
        make_button(header, QStringLiteral("➕ Nova receita"), "finance.new_revenue", "primary");
    auto* edit = make_button(header, QStringLiteral("Editar"), "finance.edit", "secondary");
    auto* remove =
        make_button(header, QStringLiteral("🗑️ Remover"), "finance.delete", "danger");
    for (QPushButton* button : {new_expense, new_revenue, edit, remove}) {
        row->addWidget(button);
    }
    // on_new needs the entry type, so it cannot go through call(), which takes hooks without
    // arguments; the check for an unset hook is therefore repeated here.
    connect(new_expense, &QPushButton::clicked, this, guarded(this, [this] {
                if (on_new) {
                    on_new(finance::EXPENSE);
                }
            }));
    connect(new_revenue, &QPushButton::clicked, this, guarded(this, [this] {
                if (on_new) {
                    on_new(finance::REVENUE);
                }
            }));
    connect(edit, &QPushButton::clicked, this, guarded(this, [this] { call(on_edit); }));
    connect(remove, &QPushButton::clicked, this, guarded(this, [this] { call(on_delete); }));
    return header;
}

QWidget* ExpensesView::build_filters(QWidget* parent) {
    auto* filters = new QWidget(parent);
    auto* row = new QHBoxLayout(filters);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("Ano"), filters));
    year_ = make_selector(filters, "finance.year", 10);
    row->addWidget(year_);
    row->addSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("Mostrar"), filters));
    type_filter_ = make_selector(filters, "finance.type_filter", 12);
    // type_filter_text() returns these words exactly as shown, so rewording one also changes what
    // its callers receive.
    type_filter_->addItems(
        {QStringLiteral("Todos"), QStringLiteral("Despesas"), QStringLiteral("Receitas")});
    row->addWidget(type_filter_);
    row->addSpacing(8);
    auto* refresh =
        make_button(filters, QStringLiteral("🔄 Atualizar"), "finance.refresh", "secondary");
    row->addWidget(refresh);
    clear_filter_ =
        make_button(filters, QStringLiteral("Limpar filtro"), "finance.clear_filter", "secondary");
    // Stays disabled until set_filter_active(true) reports that there is a filter to clear.
    clear_filter_->setEnabled(false);
    row->addWidget(clear_filter_);
    row->addStretch(1);

    // activated fires only when the user picks an item, even the one already shown.
    // currentIndexChanged would also fire while set_years clears and refills the list, calling
    // on_year_chosen in the middle of an update.
    connect(year_, &QComboBox::activated, this, guarded(this, [this] { call(on_year_chosen); }));
    connect(type_filter_, &QComboBox::activated, this, guarded(this, [this] { call(on_refresh); }));
    connect(refresh, &QPushButton::clicked, this, guarded(this, [this] { call(on_refresh); }));
    connect(clear_filter_, &QPushButton::clicked, this,
            guarded(this, [this] { call(on_clear_filter); }));
    return filters;
}

QWidget* ExpensesView::build_cards(QWidget* parent) {
    auto* cards = new QWidget(parent);
    auto* row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // Each key is used three times: in the object name, in the cards_ map and in set_summary.
    // Renaming one here alone makes the at() lookup there throw. The boxes appear in this order
    // from left to right.
    const std::pair<const char*, const char*> titles[] = {
        {"expenses", "Despesas"},    {"revenues", "Receitas"},      {"balance", "Saldo anual"},
        {"movements", "Movimentos"}, {"purchases", "Compras aves"}, {"sales", "Vendas aves"},
    };
    for (const auto& [key, title] : titles) {
        auto* card = new QGroupBox(QString::fromUtf8(title), cards);
        card->setObjectName(QStringLiteral("finance.card.") + QLatin1String(key));
        auto* inside = new QVBoxLayout(card);
        inside->setContentsMargins(12, 8, 12, 10);
        QLabel* value = make_text(card, QStringLiteral("0"), 13, true);
        inside->addWidget(value);
        // Keeps the label for set_summary and card_value; the box still owns it through its
        // parent.
        cards_[key] = value;
        row->addWidget(card, 1);
    }
    return cards;
}

QWidget* ExpensesView::build_quick_reading(QWidget* parent) {
    auto* group = new QGroupBox(QStringLiteral("Leitura rápida do ano"), parent);
    group->setObjectName(QStringLiteral("finance.quick_reading"));
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(12, 8, 12, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    // Key, caption and the text shown until set_alerts first runs. The keys must match those that
    // set_alerts looks up, as with the cards.
    const std::tuple<const char*, const char*, const char*> items[] = {
        {"best_month", "Melhor mês", "—"},           {"worst_month", "Pior mês", "—"},
        {"negative_months", "Meses negativos", "0"}, {"active_months", "Meses com movimento", "0"},
        {"avg_balance", "Saldo médio/mês", "€0.00"}, {"current_month", "Mês atual", "€0.00"},
    };
    int column = 0;
    for (const auto& [key, caption, initial] : items) {
        // Each item takes one column, with the caption in row 0 and its value in row 1. For
        // example, "worst_month" is the second item and lands in column 1. Equal stretches share
        // the spare width evenly.
        grid->addWidget(make_text(group, QString::fromUtf8(caption), 10, false, FINANCE_NOTE_FG), 0,
                        column);
        QLabel* value = make_text(group, QString::fromUtf8(initial), 11, true);
        value->setObjectName(QStringLiteral("finance.reading.") + QLatin1String(key));
        grid->addWidget(value, 1, column);
        grid->setColumnStretch(column, 1);
        reading_[key] = value;
        ++column;
    }
    return group;
}

// Creates a model and a table showing it, and appends the table to the parent's layout. The model
// goes into the caller's member through the reference, so later setters can fill it, while the
// parent widget owns it. The parent must already have a layout, since it is used without a check;
// the page builders therefore create theirs first.
QTreeView* ExpensesView::add_table(QWidget* parent, RowTableModel*& model,
                                   QList<TableColumn> columns, const char* name, int rows) {
    model = new RowTableModel(std::move(columns), parent);
    QTreeView* table = make_table(parent, model, QLatin1String(name), rows);
    parent->layout()->addWidget(table);
    return table;
}

QWidget* ExpensesView::build_notebook(QWidget* parent) {
    notebook_ = new QTabWidget(parent);
    notebook_->setObjectName(QStringLiteral("finance.notebook"));
    notebook_->addTab(build_year_page(notebook_), QStringLiteral("Resumo anual"));
    notebook_->addTab(build_bird_page(notebook_), QStringLiteral("Detalhe opcional por ave"));
    return notebook_;
}

QWidget* ExpensesView::build_year_page(QWidget* parent) {
    auto* split = new QSplitter(Qt::Horizontal, parent);
    split->setObjectName(QStringLiteral("finance.year_page"));
    // Keeps either side from being dragged down to nothing.
    split->setChildrenCollapsible(false);

    auto* left = new QWidget(split);
    auto* left_layout = new QVBoxLayout(left);
    left_layout->setContentsMargins(0, 10, 8, 0);
    left_layout->setSpacing(6);
    left_layout->addWidget(make_text(left, QStringLiteral("Movimentos do ano"), 13, true));
    movements_ = add_table(left, movement_model_, finance_tables::movement_columns(),
                           "finance.movements", 18);
    // The colours are tied to row tags, and the tags are the entry type values. set_movements
    // compares the same tags when it restores the selection, so a change to them affects both.
    movement_model_->set_tag_colors(QLatin1String(finance::EXPENSE), color(EXPENSE_ROW_BG));
    movement_model_->set_tag_colors(QLatin1String(finance::REVENUE), color(REVENUE_ROW_BG));
    // A double click edits the movement, as "Editar" does.
    connect(movements_, &QTreeView::doubleClicked, this, guarded(this, [this] { call(on_edit); }));

    auto* right = new QWidget(split);
    auto* right_layout = new QVBoxLayout(right);
    right_layout->setContentsMargins(8, 10, 0, 0);
    right_layout->setSpacing(6);
    right_layout->addWidget(make_text(right, QStringLiteral("Resumo por categoria"), 13, true));
    // The returned view is dropped here and for the months: nothing reads a selection from these
    // tables, and their models are enough to refill them.
    add_table(right, category_model_, finance_tables::category_columns(), "finance.categories", 9);
    right_layout->addSpacing(6);
    right_layout->addWidget(make_text(right, QStringLiteral("Resumo por mês"), 13, true));
    add_table(right, month_model_, finance_tables::month_columns(), "finance.months", 12);

    split->addWidget(left);
    split->addWidget(right);
    // The indexes follow the order of the addWidget calls, so the movements side has the factor 5
    // and the summaries 3.
    split->setStretchFactor(0, 5);
    split->setStretchFactor(1, 3);
    return split;
}

QWidget* ExpensesView::build_bird_page(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("finance.bird_page"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 10, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(make_text(page, QStringLiteral("Detalhe por ave"), 13, true));
    layout->addWidget(make_note(page, QStringLiteral("Isto é opcional e serve mais para consulta "
                                                     "pontual. O foco principal continua a ser o "
                                                     "total anual.")));
    // Filled by set_bird_analysis through bird_model_; like the summary tables, it has no
    // double-click action.
    add_table(page, bird_model_, finance_tables::bird_columns(), "finance.birds", 16);
    return page;
}

QString ExpensesView::year_text() const {
    return year_->currentText();
}

QString ExpensesView::type_filter_text() const {
    return type_filter_->currentText();
}

// Replaces the whole list and then selects by text. With the years 2024 and 2023 and 2023
// selected, findText gives index 1. A year that is not in the list gives -1, which leaves nothing
// selected and year_text() empty. None of this calls on_year_chosen, because that hook answers
// only to the user's own choice.
void ExpensesView::set_years(const std::vector<int>& years, int selected) {
    QStringList items;
    for (int year : years) {
        items << QString::number(year);
    }
    year_->clear();
    year_->addItems(items);
    year_->setCurrentIndex(year_->findText(QString::number(selected)));
}

// Amounts go through money(), while the movement count is shown as a bare number. at() throws on a
// key that build_cards did not create, where operator[] would add a null label.
void ExpensesView::set_summary(const finance::YearCards& cards) {
    cards_.at("expenses")->setText(money(cards.expense_total));
    cards_.at("revenues")->setText(money(cards.revenue_total));
    cards_.at("balance")->setText(money(cards.balance));
    cards_.at("movements")->setText(QString::number(cards.movements));
    cards_.at("purchases")->setText(money(cards.purchase_total));
    cards_.at("sales")->setText(money(cards.sales_total));
}

// The months and amounts arrive as finished text and are shown as they are; only the two counts
// are turned into text here.
void ExpensesView::set_alerts(const finance::QuickReading& reading) {
    reading_.at("best_month")->setText(qs(reading.best_month));
    reading_.at("worst_month")->setText(qs(reading.worst_month));
    reading_.at("negative_months")->setText(QString::number(reading.negative_months));
    reading_.at("active_months")->setText(QString::number(reading.active_months));
    reading_.at("avg_balance")->setText(qs(reading.avg_balance));
    reading_.at("current_month")->setText(qs(reading.current_month));
}

// Replaces the rows and selects the same movement again if it is still listed, so a refresh does
// not lose the user's place. If it is gone, the loop finds no match and selects nothing.
void ExpensesView::set_movements(const std::vector<finance::Movement>& movements) {
    // Has to be read before set_rows, because afterwards the selected row number could point at
    // another movement.
    const auto chosen = get_selected_item();
    movement_model_->set_rows(finance_tables::movement_rows(movements));
    if (!chosen) {
        return;
    }
    const auto& rows = movement_model_->rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Both the id and the type must match: a selected expense with id 7 must not pass its
        // selection to a revenue with id 7.
        if (rows[i].id == chosen->id && rows[i].tag == qs(chosen->entry_type)) {
            const QModelIndex index = movement_model_->index(static_cast<int>(i), 0);
            // Clears any earlier selection and takes the entire row, since get_selected_item asks
            // for selectedRows, which counts only fully selected rows.
            movements_->selectionModel()->select(
                index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            // Moves the keyboard position as well, so the arrow keys carry on from the restored
            // row.
            movements_->setCurrentIndex(index);
            return;
        }
    }
}

void ExpensesView::set_categories(const std::vector<finance::CategoryLine>& lines) {
    category_model_->set_rows(finance_tables::category_rows(lines));
}

void ExpensesView::set_months(const std::vector<finance::MonthLine>& lines) {
    month_model_->set_rows(finance_tables::month_rows(lines));
}

void ExpensesView::set_bird_analysis(const std::vector<finance::BirdLine>& lines) {
    bird_model_->set_rows(finance_tables::bird_rows(lines));
}

// Refreshes every section from one result, so the cards, the reading and the tables describe the
// same year. The year list and the filter controls are not touched; they have their own setters.
void ExpensesView::show_year(const finance::FinanceYear& year) {
    set_summary(year.cards);
    set_alerts(year.reading);
    set_movements(year.movements);
    set_categories(year.categories);
    set_months(year.months);
    set_bird_analysis(year.birds);
}

void ExpensesView::set_filter_active(bool active) {
    clear_filter_->setEnabled(active);
}

// Returns the type and id of the first selected movement, or nothing when no row is selected. The
// type is part of the answer because set_movements needs both to recognise the movement again.
std::optional<SelectedMovement> ExpensesView::get_selected_item() const {
    const QModelIndexList rows = movements_->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    // The view's row number is used directly as an index into the model's rows, which holds only
    // while the table shows the model without a sorting or filtering proxy between them.
    const TableRow& row = movement_model_->rows().at(static_cast<std::size_t>(rows.first().row()));
    // The type column decides, as it reads: "Despesa" is an expense, anything else a revenue.
    const bool expense = row.values.value(0) == finance_tables::type_label(finance::EXPENSE);
    return SelectedMovement{expense ? finance::EXPENSE : finance::REVENUE, row.id};
}

// Gives the text as displayed, currency formatting included. The key must be one of those listed
// in build_cards; an unknown one throws.
QString ExpensesView::card_value(const std::string& key) const {
    return cards_.at(key)->text();
}

// Works like card_value, with the keys listed in build_quick_reading; before the first set_alerts
// it returns the initial text from there.
QString ExpensesView::reading_value(const std::string& key) const {
    return reading_.at(key)->text();
}

}  // namespace plumaris::ui
