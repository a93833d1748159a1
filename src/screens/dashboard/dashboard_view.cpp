// DashboardView: the page, its totals, indicators, pair lines and ranking.
#include "screens/dashboard/dashboard_view.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QShowEvent>
#include <QTreeView>
#include <QVBoxLayout>

#include "screens/dashboard/dashboard_widgets.h"
#include "screens/dashboard/season_panel.h"
#include "ui/application.h"
#include "ui/palette.h"
#include "ui/scroll_utils.h"
#include "ui/text_labels.h"
#include "ui/theme.h"

namespace plumaris::ui {

namespace {

void paint_background(QWidget* widget, const char* colour) {
    set_fill_colour(widget, colour);
}

// The interface font set on the widget itself keeps its emoji fallback on every
// platform (the application font alone loses it under X11).
QLabel* plain_label(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Plain text, so a pair label or notice containing markup characters is shown as written and
    // not read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(ui_font(10));
    return label;
}

// The group always gets a QVBoxLayout; build_indicators counts on this when it casts the layout
// back.
QGroupBox* make_group(QWidget* parent, const QString& caption, int margin) {
    auto* group = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(0);
    return group;
}

}  // namespace

// Builds the page from top to bottom, in the order the sections appear. The builders fill the maps
// and label pointers that the setters use, so no setter may run before the section it writes to
// exists.
DashboardView::DashboardView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dashboard.view"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 20);
    canvas_ = new QScrollArea(this);
    canvas_->setObjectName(QStringLiteral("dashboard.canvas"));
    canvas_->setFrameShape(QFrame::NoFrame);
    // The content always takes the canvas's width; only vertical scrolling happens.
    canvas_->setWidgetResizable(true);
    canvas_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll bar that is always there keeps the content's width steady when the page grows or
    // shrinks in height.
    canvas_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    paint_background(canvas_->viewport(), DASHBOARD_COLOURS.page);
    outer->addWidget(canvas_);

    // Created without a parent because setWidget below hands it over to the scroll area, which
    // then owns it.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("dashboard.content"));
    paint_background(body, DASHBOARD_COLOURS.page);
    canvas_->setWidget(body);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);

    auto* title = new QLabel(QStringLiteral("📊 Dashboard"), body);
    set_role(title, "title");
    layout->addWidget(title);
    status_ = plain_label(body, "dashboard.status");
    status_->setWordWrap(true);
    // Replaces the regular font given by plain_label with a bold one.
    status_->setFont(ui_font(10, true));
    set_text_colour(status_, PALETTE.error_fg);
    status_->setContentsMargins(0, 8, 0, 0);
    // Starts hidden; set_status shows it once there is a text.
    status_->hide();
    layout->addWidget(status_);
    papers_notice_ = plain_label(body, "dashboard.papers_notice");
    papers_notice_->setWordWrap(true);
    papers_notice_->setFont(ui_font(10, true));
    set_text_colour(papers_notice_, PALETTE.warning_fg);
    papers_notice_->setContentsMargins(0, 8, 0, 0);
    // Starts hidden as well, until set_papers_notices receives at least one notice.
    papers_notice_->hide();
    layout->addWidget(papers_notice_);
    layout->addSpacing(14);

    build_cards(body, layout);
    layout->addSpacing(16);
    layout->addWidget(build_indicators(body));
    layout->addSpacing(12);

    summary_ = plain_label(body, "dashboard.summary");
    summary_->setWordWrap(true);
    summary_->setMaximumWidth(1180);
    layout->addWidget(summary_);
    layout->addSpacing(8);
    best_pair_ = plain_label(body, "dashboard.best_pair");
    layout->addWidget(best_pair_);
    layout->addSpacing(4);
    worst_pair_ = plain_label(body, "dashboard.worst_pair");
    layout->addWidget(worst_pair_);
    layout->addSpacing(12);

    layout->addWidget(build_ranking(body));
    layout->addSpacing(12);
    layout->addWidget(build_alert_cards(body));
    layout->addSpacing(16);
    season_panel_ = new SeasonPanel(body);
    layout->addWidget(season_panel_);
    layout->addSpacing(16);
    layout->addLayout(build_alert_tables(body));
    layout->addStretch(1);

    // A dash stands here until the first figures arrive. It differs from "sem dados suficientes",
    // which set_spotlight writes when there is no pair to name.
    best_pair_->setText(QStringLiteral("Melhor casal: —"));
    worst_pair_->setText(QStringLiteral("Pior casal: —"));
    // Writes the opening "0.0%" and the season line. It looks up tiles and a label made by
    // build_indicators, so it has to come after that call.
    set_reproduction_stats(0, 0, 0, 0.0, 0, 0);
    // Called last, when all the sections have been added to body.
    bind_mousewheel_recursive(canvas_, body);
}

// Each key serves twice: as the end of the tile's object name and as its entry in figures_.
// update_counts finds the tiles by these keys with at(), which throws on an unknown one, so a key
// has to be renamed in both places.
void DashboardView::build_cards(QWidget* body, QVBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    const struct {
        const char* key;
        const char* title;
        Tint tint;
    } cards[] = {{"birds", "Total de Aves", TINTS.blue},
                 {"pairs", "Total de Casais", TINTS.sand},
                 {"clutches", "Posturas", TINTS.green}};
    for (const auto& card : cards) {
        auto* tile =
            new FigureTile(body, QString::fromUtf8(card.title), card.tint, FigureTile::LARGE);
        tile->setObjectName(QStringLiteral("dashboard.card.") + QLatin1String(card.key));
        figures_[card.key] = tile;
        // Equal stretch shares the row's width evenly among the tiles.
        row->addWidget(tile, 1);
    }
    layout->addLayout(row);
}

// These tiles go into the same figures_ map as the totals, so their keys must differ from "birds",
// "pairs" and "clutches"; a repeated key would replace the earlier tile in the map.
QWidget* DashboardView::build_indicators(QWidget* body) {
    QGroupBox* group = make_group(body, QStringLiteral("Indicadores de reprodução"), 14);
    // The unchecked cast holds because make_group installs a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(group->layout());
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    const struct {
        const char* key;
        const char* title;
        Tint tint;
    } figures[] = {{"eggs", "Ovos totais", TINTS.amber},
                   {"born", "Nascidos", TINTS.mint},
                   {"losses", "Perdas", TINTS.red},
                   {"success_rate", "Taxa de sucesso", TINTS.violet}};
    for (const auto& figure : figures) {
        auto* tile =
            new FigureTile(group, QString::fromUtf8(figure.title), figure.tint, FigureTile::SMALL);
        tile->setObjectName(QStringLiteral("dashboard.stat.") + QLatin1String(figure.key));
        figures_[figure.key] = tile;
        row->addWidget(tile, 1);
    }
    layout->addLayout(row);
    layout->addSpacing(12);
    season_ = plain_label(group, "dashboard.season");
    set_text_colour(season_, DASHBOARD_COLOURS.season_line);
    layout->addWidget(season_);
    layout->addSpacing(10);
    return group;
}

// The columns stand in the order in which ranking_rows writes its values: pair, composition, eggs,
// born, losses, rate, open clutches.
QWidget* DashboardView::build_ranking(QWidget* body) {
    QGroupBox* group = make_group(body, QStringLiteral("Ranking de casais"), 10);
    const auto centre = Qt::AlignHCenter;
    auto* model = new RowTableModel({{QStringLiteral("Casal"), 70, centre},
                                     {QStringLiteral("Composição"), 260, Qt::AlignLeft},
                                     {QStringLiteral("Ovos"), 70, centre},
                                     {QStringLiteral("Nascidos"), 80, centre},
                                     {QStringLiteral("Perdas"), 70, centre},
                                     {QStringLiteral("% Sucesso"), 90, centre},
                                     {QStringLiteral("Ativas"), 70, centre}},
                                    this);
    QTreeView* table = make_table(group, model, QStringLiteral("dashboard.ranking"), 7);
    table->setFont(ui_font(10));
    bind_mousewheel(table);
    group->layout()->addWidget(table);
    // Both maps use the table's object name as their key: show_rows finds the model by it, and
    // table() the widget.
    models_["dashboard.ranking"] = model;
    tables_["dashboard.ranking"] = table;
    // Puts the placeholder row in the new table. The model must already be in models_, or the
    // lookup in show_rows would throw.
    set_pair_ranking({});
    return group;
}

void DashboardView::update_counts(int birds, int pairs, int clutches) {
    figures_.at("birds")->set_value(QString::number(birds));
    figures_.at("pairs")->set_value(QString::number(pairs));
    figures_.at("clutches")->set_value(QString::number(clutches));
}

// The success rate is in percent, not a fraction: 75.0 shows as "75.0%". The two last figures go
// into the season line under the tiles, not into tiles of their own.
void DashboardView::set_reproduction_stats(int eggs, int born, int losses, double success_rate,
                                           int active_clutches, int recent_births) {
    figures_.at("eggs")->set_value(QString::number(eggs));
    figures_.at("born")->set_value(QString::number(born));
    figures_.at("losses")->set_value(QString::number(losses));
    figures_.at("success_rate")->set_value(qs(dashboard::rate_text(success_rate)));
    season_->setText(qs(dashboard::season_line(active_clutches, recent_births)));
}

// Either pair may be missing on its own; its line then says there is not enough data, and the
// other is not affected.
void DashboardView::set_spotlight(const std::optional<PairRankingRow>& best,
                                  const std::optional<PairRankingRow>& worst) {
    best_pair_->setText(qs(dashboard::best_pair_line(best)));
    worst_pair_->setText(qs(dashboard::worst_pair_line(worst)));
}

// An empty list still gives one row, the placeholder from ranking_rows with id 0, so the table is
// never blank.
void DashboardView::set_pair_ranking(const std::vector<PairRankingRow>& rows) {
    show_rows("dashboard.ranking", dashboard::ranking_rows(rows));
}

void DashboardView::set_summary(const QString& text) {
    summary_->setText(text);
}

// Two notices become two lines of one label. An empty list clears the text and hides the label,
// which then takes no room in the layout.
void DashboardView::set_papers_notices(const QStringList& notices) {
    papers_notice_->setText(notices.join(QLatin1Char('\n')));
    papers_notice_->setVisible(!notices.isEmpty());
}

void DashboardView::set_status(const QString& text) {
    status_->setText(text);
    status_->setVisible(!text.isEmpty());
}

// Replaces all the rows of one table, converting each text to QString and passing the record's id
// along with it. The name must be one already entered in models_, since at() throws for others.
void DashboardView::show_rows(const char* table, const std::vector<dashboard::TextRow>& rows) {
    std::vector<TableRow> shown;
    shown.reserve(rows.size());
    for (auto& row : rows) {
        QStringList values;
        for (const auto& value : row.values) {
            values << qs(value);
        }
        shown.push_back({row.id, values, {}});
    }
    models_.at(table)->set_rows(std::move(shown));
}

// Reads the text on the tile, so it gives what the user sees: "0" for "birds" before the first
// update_counts. An unknown key throws.
QString DashboardView::card_value(const std::string& key) const {
    return figures_.at(key)->value();
}

QString DashboardView::alert_count(alerts::AlertFilter card) const {
    return alert_cards_.at(card)->count();
}

// An unknown name gives an empty string, the same answer as an empty label, and a hidden label
// still returns its text. The search covers only QLabel, so "dashboard.season" finds the
// indicators' line and not the season panel, a group box with the same object name.
QString DashboardView::text_of(const char* object_name) const {
    auto* label = findChild<QLabel*>(QLatin1String(object_name));
    return label ? label->text() : QString();
}

// Unlike text_of, this throws for an unknown name, as there is no table to refer to.
QTreeView& DashboardView::table(const char* object_name) const {
    return *tables_.at(object_name);
}

// The base class handles the event first, then the callback runs.
void DashboardView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Also when the window comes back from the taskbar: a dashboard left open
    // overnight must not keep yesterday's day counts.
    if (on_shown) {
        run_guarded(this, on_shown);
    }
}

}  // namespace plumaris::ui
