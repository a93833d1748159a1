/*
 * Builds the clutch screen and gives the controller a small surface to drive it. From top to
 * bottom stand the header, the search row, two lines of information, the tabs with the active and
 * history tables, and the action buttons. User actions leave through the on_ hooks, which the
 * controller sets after construction; rows and texts come back through the setters. The tab in
 * front decides which table the selection is read from.
 */
#include "screens/births/births_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/application.h"
#include "ui/flat_widgets.h"
#include "ui/palette.h"
#include "ui/screen_header.h"
#include "ui/scroll_utils.h"
#include "ui/text_labels.h"
#include "ui/theme.h"
#include "ui/view_hooks.h"

namespace plumaris::ui {

namespace {

// Ties each tag to its row colour. The names must match the tags that arrive with the rows in
// set_rows, which the controller takes from the clutch metrics.
void add_tag_colours(RowTableModel* model) {
    const auto& p = PALETTE;
    model->set_tag_colors(QStringLiteral("pending_creation"), color(p.clutch_pending_creation));
    model->set_tag_colors(QStringLiteral("overdue"), color(p.clutch_overdue));
    model->set_tag_colors(QStringLiteral("hatching_soon"), color(p.clutch_hatching_soon));
    model->set_tag_colors(QStringLiteral("active"), color(p.clutch_active));
    model->set_tag_colors(QStringLiteral("closed"), color(p.clutch_closed));
    model->set_tag_colors(QStringLiteral("empty"), color(p.clutch_empty));
}

}  // namespace

// Eleven columns, in the order in which the controller's clutch_row fills its cells: a column
// added, removed or moved here needs the same change there. Both tabs use this list.
QList<TableColumn> BirthsView::columns() {
    const auto centre = Qt::AlignHCenter;
    return {{QStringLiteral("ID"), 60, centre, true},
            {QStringLiteral("Casal"), 220, Qt::AlignLeft},
            {QStringLiteral("Registo"), 90, centre},
            {QStringLiteral("Ninhada"), 90, centre},
            {QStringLiteral("Viveiro"), 90, centre},
            {QStringLiteral("Data postura"), 100, centre, true},
            {QStringLiteral("Nº ovos"), 70, centre},
            {QStringLiteral("Nascidos"), 70, centre},
            {QStringLiteral("Próx. eclosão"), 135, centre, true},
            {QStringLiteral("Por criar"), 75, centre},
            {QStringLiteral("Estado"), 100, centre}};
}

BirthsView::BirthsView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("births.view"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);
    layout->addWidget(build_header());
    layout->addSpacing(6);
    auto* explanation = new QLabel(
        QStringLiteral("Aqui registas os filhos reais do casal: ovos, datas, anilha, sexo e "
                       "estado."),
        this);
    explanation->setWordWrap(true);
    explanation->setMaximumWidth(900);
    set_role(explanation, "subtitle");
    layout->addWidget(explanation);
    layout->addSpacing(12);
    layout->addWidget(build_filter_row());
    layout->addSpacing(8);
    filter_info_ = new QLabel(this);
    filter_info_->setObjectName(QStringLiteral("births.filter_info"));
    filter_info_->setWordWrap(true);
    layout->addWidget(filter_info_);
    // Empty for now; the controller supplies the text with each refresh that succeeds.
    legend_ = tinted_label(this, QString(), "info");
    legend_->setObjectName(QStringLiteral("births.legend"));
    legend_->setWordWrap(true);
    layout->addWidget(legend_);
    layout->addSpacing(8);
    // The stretch of 1 gives the tables the spare height, while the other rows keep their own.
    layout->addWidget(build_tabs(), 1);
    layout->addSpacing(10);
    layout->addWidget(build_action_row());
}

QWidget* BirthsView::build_header() {
    const auto [header, row] = make_screen_header(this, QStringLiteral("🥚 Posturas / Filhos"),
                                                  QStringLiteral("births.title"));
    add_hook_button(header, row, QStringLiteral("➕ Nova Postura"), "births.new", on_new, "primary");
    return header;
}

QWidget* BirthsView::build_filter_row() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("Pesquisar"), bar));
    // Its signal below, textEdited, reports the user's edits and not setText, so filling the field
    // from code would not filter the lists.
    search_ = new QLineEdit(bar);
    search_->setObjectName(QStringLiteral("births.search"));
    search_->setMinimumWidth(char_width(search_, 36));
    // Every change of the text, typed or pasted, filters the lists again.
    connect(search_, &QLineEdit::textEdited, this,
            guarded(this, [this] { raise_hook(on_search_changed); }));
    row->addWidget(search_);
    add_hook_button(bar, row, QStringLiteral("🔄 Atualizar"), "births.refresh", on_refresh);
    add_hook_button(bar, row, QStringLiteral("🧹 Limpar filtro casal"), "births.clear_filter",
                    on_clear_pair_filter);
    row->addStretch(1);
    return bar;
}

// Fills one tab page with its table; both pages are built here, so they behave alike. The page
// gets its layout in this method and must not have one already.
QTreeView* BirthsView::build_table(QWidget* page, RowTableModel* model, const char* name) {
    add_tag_colours(model);
    auto* table = make_table(page, model, QLatin1String(name));
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bind_mousewheel(table);
    connect(table, &QTreeView::doubleClicked, this, guarded(this, [this](const QModelIndex& index) {
                // The hook is tested at the moment of the double click, since it is still unset
                // while the table is being built. The id comes from the row clicked, not from the
                // selection.
                if (index.isValid() && on_open_id) {
                    on_open_id(index.data(RowTableModel::IdRole).toLongLong());
                }
            }));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->addWidget(table);
    return table;
}

QWidget* BirthsView::build_tabs() {
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("births.tabs"));
    set_role(tabs_, "module-tabs");
    // The models are created before the tables that show them and are children of the view, which
    // deletes them.
    active_model_ = new RowTableModel(columns(), this);
    history_model_ = new RowTableModel(columns(), this);
    auto* active_page = new QWidget(tabs_);
    auto* history_page = new QWidget(tabs_);
    active_table_ = build_table(active_page, active_model_, "births.active_table");
    history_table_ = build_table(history_page, history_model_, "births.history_table");
    // The order fixes the tab numbers: active is 0 and history is 1. visible_table,
    // current_tab_key and the two select methods rely on these numbers.
    tabs_->addTab(active_page, QStringLiteral("Posturas ativas"));
    tabs_->addTab(history_page, QStringLiteral("Histórico"));
    return tabs_;
}

QWidget* BirthsView::build_action_row() {
    auto* bar = new QWidget(this);
    action_row_ = new QHBoxLayout(bar);
    action_row_->setContentsMargins(0, 0, 0, 0);
    action_row_->setSpacing(8);
    add_hook_button(bar, action_row_, QStringLiteral("📄 Abrir/Editar"), "births.open", on_open);
    add_hook_button(bar, action_row_, QStringLiteral("🐣 Filhos independentes"),
                    "births.create_birds", on_create_birds);
    add_hook_button(bar, action_row_, QStringLiteral("📦 Fechar postura"), "births.close",
                    on_close_clutch);
    add_hook_button(bar, action_row_, QStringLiteral("🗑️ Remover"), "births.delete", on_delete,
                    "danger");
    action_row_->addStretch(1);
    return bar;
}

// Replaces both lists together, so a clutch that has just been closed leaves one tab and appears
// in the other in the same step. The vectors are taken by value and moved on to the models.
void BirthsView::set_rows(std::vector<TableRow> active, std::vector<TableRow> history) {
    active_model_->set_rows(std::move(active));
    history_model_->set_rows(std::move(history));
}

QTreeView* BirthsView::visible_table() const {
    return tabs_->currentIndex() == 1 ? history_table_ : active_table_;
}

// A row still selected in the hidden tab does not count, so an action cannot fall on a clutch the
// user does not see.
std::optional<std::int64_t> BirthsView::get_selected_id() const {
    return selected_id(visible_table());
}

void BirthsView::focus_clutch(std::int64_t clutch_id, bool in_history) {
    // The tab must change first, because visible_table follows the tab in front. If the clutch is
    // not in that table, the old selection is still cleared and the keyboard focus stays where it
    // was.
    in_history ? select_history_tab() : select_active_tab();
    QTreeView* table = visible_table();
    table->clearSelection();
    if (select_id(table, clutch_id)) {
        table->setFocus(Qt::OtherFocusReason);
    }
}

// The controller compares this key with "history" to choose which count to report, so the two
// spellings must agree.
QString BirthsView::current_tab_key() const {
    return tabs_->currentIndex() == 1 ? QStringLiteral("history") : QStringLiteral("active");
}

void BirthsView::select_history_tab() {
    tabs_->setCurrentIndex(1);
}

void BirthsView::select_active_tab() {
    tabs_->setCurrentIndex(0);
}

void BirthsView::set_filter_info(const QString& text) {
    filter_info_->setText(text);
}

void BirthsView::set_legend_info(const QString& text) {
    legend_->setText(text);
}

// The text as typed; the controller cleans it before the query.
QString BirthsView::search_text() const {
    return search_->text();
}

}  // namespace plumaris::ui
