/*
 * Builds the finance page and passes data one way and user actions the other. The constructor
 * creates the header, filters, cards, quick reading and notebook, and the setters then write into
 * those widgets. Clicks and choices run the public hooks, which carry no data except the entry
 * type given to on_new; the state of the page is read back through the getters. Cards and readings
 * are found by text keys, which must be the same where they are built and where they are filled.
 */
#include "screens/finance/finance_view.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "screens/finance/finance_labels.h"
#include "ui/application.h"
#include "ui/flat_widgets.h"
#include "ui/palette.h"
#include "ui/text_labels.h"
#include "ui/theme.h"

namespace plumaris::ui {

namespace {

// Cards use the same finance::money_text as the tables, so one amount reads the same in both
// places.
QString money(double amount) {
    return qs(finance::money_text(amount));
}

using finance_labels::note;
using finance_labels::text;

QComboBox* make_selector(QWidget* parent, const char* name, int chars) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(false);
    // The width is fixed from a number of characters plus 36 pixels, so the filter row does not
    // shift when the items change.
    combo->setFixedWidth(char_width(combo, chars) + 36);
    combo->setMaxVisibleItems(15);
    return combo;
}

QPushButton* make_button(QWidget* parent, const QString& text, const char* name, const char* role) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Inside a QDialog an auto-default button can answer the Enter key; this turns that off
    // wherever the view is placed.
    button->setAutoDefault(false);
    set_role(button, role);
    return button;
}

}  // namespace

// The builders run here because they fill the widget pointers and the two label maps; the setters
// and getters use them without checking for null.
FinanceView::FinanceView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("finance.view"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The page scrolls as a whole when the window is too small for its tables.
    auto* page = new QScrollArea(this);
    page->setObjectName(QStringLiteral("finance.page"));
    page->setFrameShape(QFrame::NoFrame);
    // The body grows with the viewport, and scroll bars appear once the viewport is smaller than
    // the body's minimum size.
    page->setWidgetResizable(true);
    outer->addWidget(page);

    // Created without a parent because setWidget, just below, hands its ownership to the scroll
    // area.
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
    // The notebook is the one item with a stretch factor, so spare height goes to its tables and
    // the parts above keep their natural height.
    layout->addWidget(build_notebook(body), 1);
    layout->addSpacing(8);
    layout->addWidget(
        note(body,
             QStringLiteral(
                 "Compras e vendas de aves podem ser geradas automaticamente pela ficha da ave.")));
}

// A hook is empty until someone assigns it, and calling an empty std::function throws
// std::bad_function_call. The test happens at the moment of the action, so a button without a hook
// does nothing.
void FinanceView::call(const std::function<void()>& hook) const {
    if (hook) {
        hook();
    }
}

QWidget* FinanceView::build_header(QWidget* parent) {
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* title = text(header, QStringLiteral("💰 Finanças"), 18, true, PALETTE.text);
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
    // on_new takes an argument, so it cannot go through call and is tested here. It receives the
    // stored entry type, not the caption of the button.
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

QWidget* FinanceView::build_filters(QWidget* parent) {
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
    // These captions are also what type_filter_text returns, so code comparing that text depends
    // on their exact spelling.
    type_filter_->addItems(
        {QStringLiteral("Todos"), QStringLiteral("Despesas"), QStringLiteral("Receitas")});
    row->addWidget(type_filter_);
    auto* refresh =
        make_button(filters, QStringLiteral("🔄 Atualizar"), "finance.refresh", "secondary");
    row->addWidget(refresh);
    clear_filter_ =
        make_button(filters, QStringLiteral("Limpar filtro"), "finance.clear_filter", "secondary");
    // Starts disabled because no filter is set yet; set_filter_active changes it afterwards.
    clear_filter_->setEnabled(false);
    row->addWidget(clear_filter_);
    row->addStretch(1);
    // Short captions, so the row still fits the smallest window: the files of
    // the year shown under one button, the paper book beside it.
    row->addWidget(build_export_button(filters));
    auto* book =
        make_button(filters, QStringLiteral("📒 Livro (PDF)"), "finance.movement_book", "secondary");
    book->setToolTip(QStringLiteral("Livro de registo do ano mostrado, em PDF"));
    row->addWidget(book);

    // QComboBox::activated fires for a choice made by the user, even of the item already shown,
    // but not for changes made in code. So set_years can refill the list without running
    // on_year_chosen.
    connect(year_, &QComboBox::activated, this, guarded(this, [this] { call(on_year_chosen); }));
    // A new type filter and the refresh button share one hook; whoever handles it reads the
    // selectors again.
    connect(type_filter_, &QComboBox::activated, this, guarded(this, [this] { call(on_refresh); }));
    connect(refresh, &QPushButton::clicked, this, guarded(this, [this] { call(on_refresh); }));
    connect(clear_filter_, &QPushButton::clicked, this,
            guarded(this, [this] { call(on_clear_filter); }));
    connect(book, &QPushButton::clicked, this, guarded(this, [this] { call(on_movement_book); }));
    return filters;
}

// The year shown as files: its movements and its movement book, each as CSV
// and as an Excel workbook.
QPushButton* FinanceView::build_export_button(QWidget* parent) {
    auto* button = make_button(parent, QStringLiteral("📤 Exportar"), "finance.export", "secondary");
    button->setToolTip(
        QStringLiteral("Finanças e livro de registo do ano mostrado, em CSV ou Excel"));
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("finance.export.menu"));
    // The table holds the addresses of the hooks, not copies: the hooks are still empty while the
    // view is being built, and a copy would stay empty after the real one is assigned.
    const std::tuple<const char*, const char*, std::function<void()>*> entries[] = {
        {"💶 Finanças do ano (CSV)", "finance.export.finances_csv", &on_export_finances_csv},
        {"📗 Finanças do ano (Excel .xlsx)", "finance.export.finances_xlsx",
         &on_export_finances_xlsx},
        {"📒 Livro de registo (CSV)", "finance.export.movement_book_csv", &on_movement_book_csv},
        {"📗 Livro de registo (Excel .xlsx)", "finance.export.movement_book_xlsx",
         &on_movement_book_xlsx},
    };
    for (const auto& [text, name, hook] : entries) {
        QAction* action = menu->addAction(QString::fromUtf8(text));
        action->setObjectName(QLatin1String(name));
        // The pointer is copied into the lambda because the loop's names refer to the local array,
        // which is gone when the function returns. The hook it points to is a member and lives as
        // long as the view.
        connect(action, &QAction::triggered, this,
                guarded(this, [this, hook = hook] { call(*hook); }));
    }
    // setMenu does not take ownership; the menu is deleted with the button because it was created
    // as its child.
    button->setMenu(menu);
    return button;
}

QWidget* FinanceView::build_cards(QWidget* parent) {
    auto* cards = new QWidget(parent);
    auto* row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // The keys are the ones set_summary looks up. Renaming one here alone makes its at() call
    // throw std::out_of_range.
    const std::pair<const char*, const char*> titles[] = {
        {"expenses", "Despesas"},    {"revenues", "Receitas"},      {"balance", "Saldo anual"},
        {"movements", "Movimentos"}, {"purchases", "Compras aves"}, {"sales", "Vendas aves"},
    };
    for (const auto& [key, title] : titles) {
        auto* card = new QGroupBox(QString::fromUtf8(title), cards);
        card->setObjectName(QStringLiteral("finance.card.") + QLatin1String(key));
        auto* inside = new QVBoxLayout(card);
        inside->setContentsMargins(12, 8, 12, 10);
        QLabel* value = text(card, QStringLiteral("0"), 13, true);
        inside->addWidget(value);
        cards_[key] = value;
        row->addWidget(card, 1);
    }
    return cards;
}

QWidget* FinanceView::build_quick_reading(QWidget* parent) {
    auto* group = new QGroupBox(QStringLiteral("Leitura rápida do ano"), parent);
    group->setObjectName(QStringLiteral("finance.quick_reading"));
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(12, 8, 12, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    // Each entry is key, caption and the text shown until set_alerts is first called.
    const std::tuple<const char*, const char*, const char*> items[] = {
        {"best_month", "Melhor mês", "—"},           {"worst_month", "Pior mês", "—"},
        {"negative_months", "Meses negativos", "0"}, {"active_months", "Meses com movimento", "0"},
        {"avg_balance", "Saldo médio/mês", "€0.00"}, {"current_month", "Mês atual", "€0.00"},
    };
    int column = 0;
    for (const auto& [key, caption, initial] : items) {
        // The caption goes in row 0 and its value in row 1 of the same column; equal stretch gives
        // the columns equal shares of the spare width.
        grid->addWidget(text(group, QString::fromUtf8(caption), 10, false, PALETTE.info_text), 0,
                        column);
        QLabel* value = text(group, QString::fromUtf8(initial), 11, true);
        value->setObjectName(QStringLiteral("finance.reading.") + QLatin1String(key));
        grid->addWidget(value, 1, column);
        grid->setColumnStretch(column, 1);
        reading_[key] = value;
        ++column;
    }
    return group;
}

QString FinanceView::year_text() const {
    return year_->currentText();
}

QString FinanceView::type_filter_text() const {
    return type_filter_->currentText();
}

void FinanceView::set_years(const std::vector<int>& years, int selected) {
    QStringList items;
    for (int year : years) {
        items << QString::number(year);
    }
    // The old items go first, since addItems appends and the years would otherwise be listed
    // twice.
    year_->clear();
    year_->addItems(items);
    // A year that is not in the list gives findText's -1, which leaves nothing selected: with 2024
    // and 2025 listed and 2023 asked for, year_text returns an empty string.
    year_->setCurrentIndex(year_->findText(QString::number(selected)));
}

void FinanceView::set_summary(const finance::YearCards& cards) {
    cards_.at("expenses")->setText(money(cards.expense_total));
    cards_.at("revenues")->setText(money(cards.revenue_total));
    cards_.at("balance")->setText(money(cards.balance));
    cards_.at("movements")->setText(QString::number(cards.movements));
    cards_.at("purchases")->setText(money(cards.purchase_total));
    cards_.at("sales")->setText(money(cards.sales_total));
}

void FinanceView::set_alerts(const finance::QuickReading& reading) {
    // The months and the two amounts of the quick reading arrive as finished text and are shown as
    // they are; just the two counts are converted here.
    reading_.at("best_month")->setText(qs(reading.best_month));
    reading_.at("worst_month")->setText(qs(reading.worst_month));
    reading_.at("negative_months")->setText(QString::number(reading.negative_months));
    reading_.at("active_months")->setText(QString::number(reading.active_months));
    reading_.at("avg_balance")->setText(qs(reading.avg_balance));
    reading_.at("current_month")->setText(qs(reading.current_month));
}

void FinanceView::set_filter_active(bool active) {
    clear_filter_->setEnabled(active);
}

QString FinanceView::card_value(const std::string& key) const {
    // The key must be one from build_cards, such as "balance"; an unknown key throws
    // std::out_of_range instead of returning an empty text.
    return cards_.at(key)->text();
}

QString FinanceView::reading_value(const std::string& key) const {
    return reading_.at(key)->text();
}

QWidget* FinanceView::build_notebook(QWidget* parent) {
    notebook_ = new FinanceNotebook(parent);
    // A double click edits the movement, as "Editar" does.
    notebook_->on_open_movement = [this] { call(on_edit); };
    return notebook_;
}

void FinanceView::set_movements(const std::vector<finance::Movement>& movements) {
    notebook_->set_movements(movements);
}

void FinanceView::set_categories(const std::vector<finance::CategoryLine>& lines) {
    notebook_->set_categories(lines);
}

void FinanceView::set_months(const std::vector<finance::MonthLine>& lines) {
    notebook_->set_months(lines);
}

void FinanceView::set_bird_analysis(const std::vector<finance::BirdLine>& lines) {
    notebook_->set_bird_analysis(lines);
}

// Refreshes the cards, the readings and the four tables from one FinanceYear, so they all describe
// the same year. The selectors and the "Limpar filtro" button are left alone; callers set those
// through set_years and set_filter_active.
void FinanceView::show_year(const finance::FinanceYear& year) {
    set_summary(year.cards);
    set_alerts(year.reading);
    set_movements(year.movements);
    set_categories(year.categories);
    set_months(year.months);
    set_bird_analysis(year.birds);
}

// "Editar" and "Remover" are not tied to the selection, so their hooks can run with no movement
// chosen and must handle an empty result.
std::optional<SelectedMovement> FinanceView::get_selected_item() const {
    return notebook_->selected_movement();
}

}  // namespace plumaris::ui
