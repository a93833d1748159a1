/*
 * Shows the figures of one overview as cards, texts and two charts, and reports what the user does
 * there. The constructor builds all the widgets once and files the cards in a map by key;
 * show_overview() then only replaces their contents, so it can run as often as the data change. A
 * year choice, a ring search or a chart click goes out through a hook, if one is set. The year and
 * ring hooks carry no value: the receiver reads selected_year() or ring_text() and answers through
 * the setters.
 */
#include "screens/general/summary_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "screens/general/chart_canvas.h"
#include "screens/general/general_widgets.h"
#include "ui/application.h"
#include "ui/flat_widgets.h"
#include "ui/scroll_utils.h"
#include "ui/text_labels.h"
#include "ui/theme.h"
#include "ui/wrap_layout.h"

namespace plumaris::ui {

namespace {

using geral::FigureCard;
using geral::make_label;

QString count_text(std::int64_t value) {
    return QString::number(value);
}

// The callers get this layout back with an unchecked cast to QVBoxLayout, so its type cannot
// change here alone.
QGroupBox* make_group(QWidget* parent, const QString& caption) {
    auto* group = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(0);
    return group;
}

// The width is a ceiling and not a fixed size: in a narrower window the text wraps earlier. Plain
// text keeps QLabel from reading markup into names that happen to contain it.
QLabel* wrapped_label(QWidget* parent, int width) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setMaximumWidth(width);
    return label;
}

}  // namespace

SummaryPage::SummaryPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("geral.summary_page"));
    auto page = geral::make_scrolling_page(this);
    canvas_ = page.canvas;
    canvas_->setObjectName(QStringLiteral("geral.summary_canvas"));
    QWidget* body = page.body;
    QVBoxLayout* layout = page.layout;

    layout->addWidget(make_label(body, QStringLiteral("🏠 Geral"), 18, true, "heading"));
    layout->addSpacing(12);

    // Cards and charts wrap onto further rows where the window is too narrow for
    // one, so the page only ever scrolls down.
    auto* cards = new WrapLayout(10, true);
    build_cards(body, cards);
    layout->addLayout(cards);
    layout->addSpacing(12);

    summary_ = wrapped_label(body, 1000);
    summary_->setObjectName(QStringLiteral("geral.summary"));
    layout->addWidget(summary_);
    layout->addSpacing(12);

    layout->addWidget(build_daily_panel(body));
    layout->addSpacing(12);
    layout->addWidget(build_ring_search(body));
    layout->addSpacing(12);
    layout->addWidget(build_finances(body));
    layout->addStretch(1);

    // Called last, when the body already holds its groups, cards and charts.
    bind_mousewheel_recursive(canvas_, body);
}

// The key serves twice: "birds" names the widget "geral.card.birds" and is the entry by which
// set_card() finds it. Keys must be unique across all the rows of the page, since a second card
// with the same key would take over the entry and leave the first one on screen, stuck at its
// initial "0".
void SummaryPage::add_card(QWidget* parent, WrapLayout* row, const std::string& key,
                           const char* title, const char* tone, bool large) {
    auto* card = new FigureCard(parent, QString::fromUtf8(title), tone,
                                large ? FigureCard::LARGE : FigureCard::SMALL);
    card->setObjectName(qs("geral.card." + key));
    cards_[key] = card;
    row->add_widget(card);
}

void SummaryPage::build_cards(QWidget* body, WrapLayout* row) {
    add_card(body, row, "birds", "Total de Aves", "blue", true);
    add_card(body, row, "collections", "Espécies", "sand", true);
    // It counts eggs; the dashboard's card of the same name counts clutches.
    add_card(body, row, "upcoming_hatches", "Eclosões próximas (ovos)", "green", true);
    // Clutches, as its name says; their eggs are the daily "Ovos atrasados".
    add_card(body, row, "overdue_clutches", "Posturas atrasadas", "red", true);
}

QGroupBox* SummaryPage::build_daily_panel(QWidget* body) {
    QGroupBox* group = make_group(body, QStringLiteral("📌 Painel diário"));
    auto* layout = static_cast<QVBoxLayout*>(group->layout());
    auto* cards = new WrapLayout(10, true);
    add_card(group, cards, "eggs_to_check", "Ovos por verificar", "amber", false);
    add_card(group, cards, "hatches_today", "Nascimentos hoje", "mint", false);
    add_card(group, cards, "pairs_at_risk", "Casais parados", "rose", false);
    add_card(group, cards, "daily_overdue_eggs", "Ovos atrasados", "orange", false);
    layout->addLayout(cards);
    layout->addSpacing(10);
    daily_text_ = wrapped_label(group, 1100);
    daily_text_->setObjectName(QStringLiteral("geral.daily_text"));
    layout->addWidget(daily_text_);
    papers_notice_ = wrapped_label(group, 1100);
    papers_notice_->setObjectName(QStringLiteral("geral.papers_notice"));
    papers_notice_->setFont(ui_font(10, true));
    // Hidden until set_papers_notices() brings a notice, so that an empty line takes no room in
    // the panel.
    papers_notice_->hide();
    layout->addWidget(papers_notice_);
    return group;
}

QGroupBox* SummaryPage::build_ring_search(QWidget* body) {
    QGroupBox* group = make_group(body, QStringLiteral("🔎 Pesquisa por anilha (gaiola)"));
    auto* layout = static_cast<QVBoxLayout*>(group->layout());
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("Anilha"), group));
    ring_ = new QLineEdit(group);
    ring_->setObjectName(QStringLiteral("geral.ring"));
    // Limits only what is visible at once; a longer ring can still be typed and scrolls inside the
    // box.
    ring_->setFixedWidth(char_width(ring_, 24) + 14);
    row->addWidget(ring_);
    auto* search = new QPushButton(QStringLiteral("🔎 Procurar"), group);
    search->setObjectName(QStringLiteral("geral.ring_search"));
    row->addWidget(search);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addSpacing(8);

    ring_result_ = make_label(group, QStringLiteral("Introduz uma anilha para saber a gaiola."), 10,
                              false, "ring-result");
    ring_result_->setObjectName(QStringLiteral("geral.ring_result"));
    ring_result_->setWordWrap(true);  // a long name or cage takes a second line
    ring_result_->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(ring_result_);

    // The button and the Enter key share this path. The hook is looked up at each search, so it
    // may be set after the page was built.
    auto search_ring = [this] {
        if (on_ring_search) {
            on_ring_search();
        }
    };
    connect(search, &QPushButton::clicked, this, guarded(this, search_ring));
    connect(ring_, &QLineEdit::returnPressed, this, guarded(this, search_ring));
    return group;
}

QGroupBox* SummaryPage::build_finances(QWidget* body) {
    QGroupBox* group = make_group(body, QStringLiteral("💰 Finanças globais"));
    auto* layout = static_cast<QVBoxLayout*>(group->layout());

    auto* year_row = new QHBoxLayout;
    year_row->setSpacing(8);
    year_row->addWidget(new QLabel(QStringLiteral("Ano"), group));
    year_ = new QComboBox(group);
    year_->setObjectName(QStringLiteral("geral.year"));
    // Without free typing, the text of the box is one of the years show_overview() put there, or
    // empty, which is what selected_year() counts on.
    year_->setEditable(false);
    year_->setFixedWidth(char_width(year_, 10) + 30);
    year_->setMaxVisibleItems(15);
    year_row->addWidget(year_);
    year_row->addStretch(1);
    layout->addLayout(year_row);
    layout->addSpacing(10);
    // Qt sends activated only when the user picks an item, even the one already shown, and not
    // when code changes the box. Refilling the years in show_overview() therefore does not ask for
    // another refresh.
    connect(year_, &QComboBox::activated, this, guarded(this, [this] {
                if (on_year_chosen) {
                    on_year_chosen();
                }
            }));

    auto* cards = new WrapLayout(10, true);
    add_card(group, cards, "revenues", "Receitas", "mint", false);
    add_card(group, cards, "expenses", "Despesas", "red", false);
    add_card(group, cards, "year_balance", "Saldo do ano", "violet", false);
    add_card(group, cards, "carried_balance", "Saldo transitado", "gold", false);
    add_card(group, cards, "accumulated_balance", "Saldo acumulado", "sky", false);
    layout->addLayout(cards);
    layout->addSpacing(10);

    carried_ = wrapped_label(group, 1100);
    carried_->setObjectName(QStringLiteral("geral.carried"));
    layout->addWidget(carried_);
    layout->addSpacing(6);
    // Side by side, 18 pixels apart, or one under the other; a long category name
    // wraps instead of widening the page.
    auto* tops = new WrapLayout(18, false);
    top_expense_ = new geral::TextLine(group);
    top_expense_->setObjectName(QStringLiteral("geral.top_expense"));
    top_revenue_ = new geral::TextLine(group);
    top_revenue_->setObjectName(QStringLiteral("geral.top_revenue"));
    tops->add_widget(top_expense_, 0);
    tops->add_widget(top_revenue_, 0);
    layout->addLayout(tops);
    layout->addSpacing(10);

    // Side by side (weights 3 and 2) where both fit, else one under the other.
    auto* charts_row = new WrapLayout(10, false);
    month_chart_ = new ChartCanvas(group);
    month_chart_->setObjectName(QStringLiteral("geral.month_chart"));
    month_chart_->setMinimumWidth(int(charts::MONTH_CHART_MIN_WIDTH));
    category_chart_ = new ChartCanvas(group);
    category_chart_->setObjectName(QStringLiteral("geral.category_chart"));
    category_chart_->setMinimumWidth(int(charts::CATEGORY_CHART_MIN_WIDTH));
    charts_row->add_widget(month_chart_, 3);
    charts_row->add_widget(category_chart_, 2);
    layout->addLayout(charts_row);
    // The hit box is passed on as it came, without a year; the receiver adds the year selected at
    // the time of the click.
    month_chart_->on_hit = [this](const charts::HitBox& hit) {
        if (on_month_clicked) {
            on_month_clicked(hit);
        }
    };
    category_chart_->on_hit = [this](const charts::HitBox& hit) {
        if (on_category_clicked) {
            on_category_clicked(hit);
        }
    };
    return group;
}

// The key must be one given to add_card(): at() throws std::out_of_range for an unknown one, so a
// misspelt key shows up at once instead of leaving a card with an old figure.
void SummaryPage::set_card(const std::string& key, const QString& value) {
    cards_.at(key)->set_value(value);
}

// Unlike set_card(), an unknown key is no error here and gives an empty string.
QString SummaryPage::card_value(const std::string& key) const {
    auto found = cards_.find(key);
    return found == cards_.end() ? QString() : found->second->value();
}

// An empty box, as before the first overview or when it lists no years, does not parse as a number
// and gives no value; "2024" gives 2024.
std::optional<int> SummaryPage::selected_year() const {
    bool ok = false;
    int year = year_->currentText().toInt(&ok);
    return ok ? std::optional<int>(year) : std::nullopt;
}

QString SummaryPage::ring_text() const {
    return ring_->text();
}

void SummaryPage::set_ring_result(const QString& text) {
    ring_result_->setText(text);
}

// Replaces the earlier notices as a whole: two notices make two lines, and an empty list clears
// the text and hides the label again.
void SummaryPage::set_papers_notices(const QStringList& notices) {
    papers_notice_->setText(notices.join(QLatin1Char('\n')));
    papers_notice_->setVisible(!notices.isEmpty());
}

// Replaces every figure, text and chart that depends on the overview. The ring result and the
// papers notices are left as they are, since they have setters of their own.
void SummaryPage::show_overview(const GeneralOverview& o) {
    set_card("birds", count_text(o.birds));
    set_card("collections", count_text(o.collections));
    set_card("upcoming_hatches", count_text(o.upcoming_hatches));
    set_card("overdue_clutches", count_text(o.overdue_clutches));

    set_card("eggs_to_check", count_text(o.eggs_to_check));
    set_card("hatches_today", count_text(o.hatches_today));
    set_card("pairs_at_risk", count_text(o.pairs_at_risk));
    // The key and the field differ here: the daily card counts overdue eggs, while
    // "overdue_clutches" above counts clutches.
    set_card("daily_overdue_eggs", count_text(o.overdue_eggs));
    daily_text_->setText(qs(daily_summary_text(o)));

    {
        // Refilling moves the current item several times: clear() leaves none, the first addItem()
        // selects the first year, and the last call selects the right one. The blocker keeps these
        // steps from being signalled as changes, and the braces end it once the box is settled.
        const QSignalBlocker block(year_);
        year_->clear();
        for (int year : o.years) {
            year_->addItem(QString::number(year));
        }
        // In a box that cannot be edited this selects the item with the same text and does nothing
        // if there is none. The selected year must therefore be among the years: with 2024 and
        // 2023 listed, asking for 2022 would leave 2024 showing.
        year_->setCurrentText(QString::number(o.selected_year));
    }

    set_card("revenues", qs(format_money(o.revenues)));
    set_card("expenses", qs(format_money(o.expenses)));
    set_card("year_balance", qs(format_money(o.year_balance())));
    set_card("carried_balance", qs(format_money(o.carried_balance())));
    set_card("accumulated_balance", qs(format_money(o.accumulated_balance())));
    carried_->setText(qs(carried_explanation(o)));
    top_expense_->setText(qs(top_category_text(o.expense_categories, "Categoria top despesa")));
    top_revenue_->setText(qs(top_category_text(o.revenue_categories, "Categoria top receita")));

    // The chart gets a function of its size and not a finished drawing, so the same months can be
    // laid out for any width and height. The lambda owns a copy of them and does not depend on the
    // overview outliving this call.
    month_chart_->set_layout([months = o.months](double width, double height) {
        return charts::layout_month_chart(months, width, height);
    });
    // One chart shows both kinds, expenses first: three expense rows and two revenue rows make
    // five, with the revenues at positions 3 and 4. The joined list is built as a copy because the
    // overview is const, then moved into the lambda to spare a second copy.
    std::vector<CategoryRow> categories = o.expense_categories;
    categories.insert(categories.end(), o.revenue_categories.begin(), o.revenue_categories.end());
    category_chart_->set_layout([rows = std::move(categories)](double width, double height) {
        // The layout measures its texts through the function passed here.
        return charts::layout_category_chart(rows, width, height, &ChartCanvas::text_width);
    });

    // This text is the same for every overview; the label stays empty until the first one arrives.
    summary_->setText(QStringLiteral(
        "Visão rápida global: total de aves, prioridades do dia e finanças consolidadas de todas "
        "as espécies."));
}

}  // namespace plumaris::ui
