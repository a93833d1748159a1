/*
 * Builds the birds page and passes clicks, typed text and row activation out through the on_
 * hooks, while rows and counts come in through the setters. set_rows parks the rows of a tab in
 * pending_, and fill_table turns them into table rows when that tab is in sight, chosen or read
 * through model(). A tab marked outdated first asks for its rows through on_rows_needed. Changes
 * of tab or selection lead to update_action_states, which switches the sell and death buttons. The
 * build steps run once, in the constructor, and the other methods rely on the widgets they create.
 */
#include "screens/birds/birds_view.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "domain/birds/bird_texts.h"
#include "screens/birds/bird_widgets.h"
#include "ui/application.h"
#include "ui/flat_widgets.h"
#include "ui/palette.h"
#include "ui/row_table_model.h"
#include "ui/screen_header.h"
#include "ui/scroll_utils.h"
#include "ui/text_labels.h"
#include "ui/theme.h"
#include "ui/view_hooks.h"

namespace plumaris::ui {

namespace {

// The tables fill the page and shrink to this many rows, so the page fits the
// smallest window.
constexpr int TABLE_MIN_ROWS = 5;

// The order here is also the order of the cells in table_row: a column added or moved in one must
// be changed in the other, or values land under the wrong heading.
QList<TableColumn> bird_columns() {
    return {
        {QStringLiteral("ID"), 60, Qt::AlignHCenter, true},
        {QStringLiteral("Anilha"), 115, Qt::AlignLeft, true},
        {QStringLiteral("Espécie"), 130, Qt::AlignLeft},
        {QStringLiteral("Mutação"), 170, Qt::AlignLeft},
        {QStringLiteral("Sexo"), 70, Qt::AlignHCenter},
        {QStringLiteral("Nascimento"), 105, Qt::AlignHCenter, true},
        {QStringLiteral("Gaiola"), 90, Qt::AlignHCenter},
        {QStringLiteral("Origem"), 110, Qt::AlignLeft},
        {QStringLiteral("Estado"), 95, Qt::AlignHCenter},
        {QStringLiteral("Indicadores"), 230, Qt::AlignLeft},
    };
}

// A bird without an id gets 0, both as the row's id and in the ID cell. The tag selects the row's
// colour among those set in bird_model.
TableRow table_row(const birds::BirdListRow& row) {
    const Bird& bird = row.bird;
    return {bird.id.value_or(0),
            {QString::number(bird.id.value_or(0)), qs(bird.ring_number), qs(bird.species),
             qs(bird.mutation_visual), qs(birds::sex_name(bird.sex, "—")), qs(bird.birth_date),
             qs(bird.cage_no), qs(bird.origin), qs(bird.status), qs(row.flags_text)},
            qs(row.tag)};
}

// Each call makes a separate model, as the two tables hold different rows at the same time. The
// tag names must equal the text in BirdListRow::tag; a tag outside these four gets no colour here.
RowTableModel* bird_model(QObject* parent) {
    auto* model = new RowTableModel(bird_columns(), parent);
    model->set_tag_colors(QStringLiteral("danger"), color(BIRD_COLOURS.row_danger));
    model->set_tag_colors(QStringLiteral("warning"), color(BIRD_COLOURS.row_warning));
    model->set_tag_colors(QStringLiteral("info"), color(BIRD_COLOURS.row_info));
    model->set_tag_colors(QStringLiteral("ok"), color(BIRD_COLOURS.row_ok));
    return model;
}

}  // namespace

// update_action_states comes last because it reads notebook_, made by build_notebook, and the two
// buttons made by build_action_row. The notebook is the one widget added with a stretch, so it
// takes the spare height when the window grows.
BirdsView::BirdsView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("birds.view"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);
    layout->addWidget(build_header());
    layout->addSpacing(14);
    layout->addWidget(build_filter_row());
    layout->addSpacing(10);
    layout->addWidget(build_counts_row());
    layout->addSpacing(8);
    layout->addWidget(build_notebook(), 1);
    layout->addSpacing(8);
    layout->addWidget(
        bird_widgets::hint_label(this, QStringLiteral("Plantel ativo = aves atuais da criação • "
                                                      "Arquivo / Histórico = vendidas, falecidas e "
                                                      "transferidas")));
    layout->addSpacing(10);
    layout->addWidget(build_action_row());
    update_action_states();
}

// The click handlers read their hook when the click comes, so the controller can set the hooks
// after the page is built.
QWidget* BirdsView::build_header() {
    const auto [header, row] =
        make_screen_header(this, QStringLiteral("🐦 Aves"), QStringLiteral("birds.title"));
    auto* create = bird_widgets::action_button(header, QStringLiteral("➕ Nova Ave"),
                                               QStringLiteral("birds.new"));
    set_role(create, "primary");
    connect(create, &QPushButton::clicked, this, guarded(this, [this] { raise_hook(on_new); }));
    auto* genetics = bird_widgets::action_button(
        header, QStringLiteral("🧬 Calculadora genética"), QStringLiteral("birds.genetics"));
    connect(genetics, &QPushButton::clicked, this,
            guarded(this, [this] { raise_hook(on_genetics); }));
    row->addWidget(genetics);
    row->addWidget(create);
    auto* import = bird_widgets::action_button(header, QStringLiteral("📥 Importar aves"),
                                               QStringLiteral("birds.import"));
    connect(import, &QPushButton::clicked, this, guarded(this, [this] { raise_hook(on_import); }));
    // Takes the place of the create button, which moves one to the right: with genetics at 3 and
    // create at 4, import gets 4 and create 5.
    row->insertWidget(row->indexOf(create), import);
    return header;
}

QWidget* BirdsView::build_filter_row() {
    auto* filters = new QWidget(this);
    auto* row = new QHBoxLayout(filters);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("Pesquisar"), filters));
    search_ = new QLineEdit(filters);
    search_->setObjectName(QStringLiteral("birds.search"));
    search_->setFixedWidth(char_width(search_, 36) + 14);
    // Every change of the text searches again (typing, pasting, clearing).
    connect(search_, &QLineEdit::textChanged, this,
            guarded(this, [this] { raise_hook(on_search_changed); }));
    row->addWidget(search_);
    auto* refresh = bird_widgets::action_button(filters, QStringLiteral("🔄 Atualizar"),
                                                QStringLiteral("birds.refresh"));
    connect(refresh, &QPushButton::clicked, this,
            guarded(this, [this] { raise_hook(on_refresh); }));
    row->addWidget(refresh);
    row->addStretch(1);
    return filters;
}

QWidget* BirdsView::build_counts_row() {
    auto* counts = new QWidget(this);
    auto* row = new QHBoxLayout(counts);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    active_count_ = new QLabel(counts);
    active_count_->setObjectName(QStringLiteral("birds.active_count"));
    archived_count_ = new QLabel(counts);
    archived_count_->setObjectName(QStringLiteral("birds.archived_count"));
    row->addWidget(active_count_);
    row->addWidget(bird_widgets::coloured_label(counts, QStringLiteral(" • "), PALETTE.hint_text));
    row->addWidget(archived_count_);
    row->addStretch(1);
    // Needs both labels to exist, and gives them a text to show before the first refresh.
    set_counts(0, 0);
    return counts;
}

QTreeView* BirdsView::build_table(QWidget* parent, RowTableModel* model, const QString& name) {
    QTreeView* table = make_table(parent, model, name);
    // 36 + 30 * 5 = 186 pixels at the least; rows that do not fit are reached by scrolling.
    table->setMinimumHeight(36 + 30 * TABLE_MIN_ROWS);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    bind_mousewheel(table);
    // Return and a double click activate a row, once each.
    connect(table, &QTreeView::activated, this,
            guarded(this, [this] { raise_hook(on_row_activated); }));
    // This selection model belongs to the model given to make_table. Calling setModel on the table
    // later would create another one and leave this connection behind, so new rows go into the
    // existing model instead.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            guarded(this, [this] { update_action_states(); }));
    return table;
}

QWidget* BirdsView::build_notebook() {
    notebook_ = new QTabWidget(this);
    // The two lists' tabs read larger, as on the clutches page.
    set_role(notebook_, "module-tabs");
    notebook_->setObjectName(QStringLiteral("birds.notebook"));
    notebook_->setDocumentMode(true);
    notebook_->tabBar()->setDrawBase(false);
    active_model_ = bird_model(this);
    archived_model_ = bird_model(this);
    active_tree_ = build_table(notebook_, active_model_, QStringLiteral("birds.active_table"));
    archived_tree_ =
        build_table(notebook_, archived_model_, QStringLiteral("birds.archived_table"));
    notebook_->addTab(active_tree_, QStringLiteral("Plantel ativo"));
    notebook_->addTab(archived_tree_, QStringLiteral("Arquivo / Histórico"));
    // The tab bar's height is added to the same 186 pixels, so a table at its minimum still fits
    // under the tabs.
    notebook_->setMinimumHeight(notebook_->tabBar()->sizeHint().height() + 36 +
                                30 * TABLE_MIN_ROWS);
    // Connected once both tabs are in: QTabWidget emits currentChanged when its first tab is
    // added, and update_action_states would then use sell_ and death_ while they are still null.
    connect(notebook_, &QTabWidget::currentChanged, this, guarded(this, [this] {
                fill_table(current_mode());
                update_action_states();
            }));
    return notebook_;
}

QWidget* BirdsView::build_action_row() {
    auto* actions = new QWidget(this);
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The click handler keeps a reference to the hook member, not a copy, so it runs whatever the
    // controller has assigned by then. Pass only members of the view: a local function object
    // would be gone by the time of the click.
    auto add = [&](const char* text, const char* name, std::function<void()>& hook) {
        auto* button =
            bird_widgets::action_button(actions, QString::fromUtf8(text), QLatin1String(name));
        connect(button, &QPushButton::clicked, this, guarded(this, [&hook] { raise_hook(hook); }));
        row->addWidget(button);
        return button;
    };
    add("📄 Ficha", "birds.details", on_details);
    add("✏️ Editar dados", "birds.edit", on_edit);
    // Only these two buttons are kept, for update_action_states to switch. The others stay enabled
    // in both tabs and without a selection, so their hooks can run with no bird selected.
    sell_ = add("💰 Vender", "birds.sell", on_quick_sell);
    death_ = add("✝️ Falecida", "birds.death", on_quick_death);
    add("🗑️ Remover", "birds.remove", on_delete);
    row->addStretch(1);
    return actions;
}

QString BirdsView::search_text() const {
    return search_->text();
}

// A box that is already empty changes no text, so no refresh follows.
void BirdsView::clear_search() {
    search_->clear();
}

// Drops the outdated mark along with storing the rows, so they are not asked for again. Rows for
// the hidden tab wait in pending_, and a later set replaces them if the tab was not read in
// between.
void BirdsView::set_rows(std::vector<birds::BirdListRow> rows, Mode mode) {
    outdated_[index_of(mode)] = false;
    pending_[index_of(mode)] = std::move(rows);
    if (mode == current_mode()) {
        fill_table(mode);
    }
    // A model reset clears the selection without a selectionChanged signal, so the buttons are
    // checked here too.
    update_action_states();
}

// Waiting rows are dropped as well, so those of an earlier refresh cannot fill the table if the
// hook gives none. Nothing is asked for yet, even for the tab in sight.
void BirdsView::set_rows_outdated(Mode mode) {
    pending_[index_of(mode)].reset();
    outdated_[index_of(mode)] = true;
}

// A tab's table is filled when it is shown (or read): a refresh fills only the
// table in sight, and the other when its tab is chosen, its rows asked for
// first when the refresh left them outdated.
void BirdsView::fill_table(Mode mode) const {
    // A reference, because the hook below puts its rows into this same slot through set_rows.
    auto& pending = pending_[index_of(mode)];
    if (outdated_[index_of(mode)]) {
        // Cleared before the call, so that reading this table from inside the hook does not ask
        // again and recurse.
        outdated_[index_of(mode)] = false;
        if (on_rows_needed) {
            on_rows_needed(mode);  // gives them through set_rows, which may fill the table
        }
    }
    // Without waiting rows the table keeps what it has. This is also the way out when the hook
    // served the tab in sight, as set_rows has then filled the table within the call above. An
    // empty vector is not the same: it goes on and empties the table.
    if (!pending) {
        return;
    }
    std::vector<TableRow> table_rows;
    table_rows.reserve(pending->size());
    for (const auto& row : *pending) {
        table_rows.push_back(table_row(row));
    }
    // Marks the rows as used, so the next read of the model does not rebuild the table.
    pending.reset();
    (mode == Mode::active ? active_model_ : archived_model_)->set_rows(std::move(table_rows));
}

void BirdsView::set_counts(int active_count, int archived_count) {
    set_count(Mode::active, active_count);
    set_count(Mode::archived, archived_count);
}

// Apart from the rows, so a tab can show its number while its rows are still outdated.
void BirdsView::set_count(Mode mode, int count) {
    if (mode == Mode::active) {
        active_count_->setText(QStringLiteral("Plantel ativo: %1").arg(count));
    } else {
        archived_count_->setText(QStringLiteral("Arquivo / histórico: %1").arg(count));
    }
}

// Any index but 0 reads as the archive, so the active stock must stay the first tab, as index_of
// also expects.
BirdsView::Mode BirdsView::current_mode() const {
    return notebook_->currentIndex() == 0 ? Mode::active : Mode::archived;
}

QTreeView* BirdsView::tree(Mode mode) const {
    return mode == Mode::active ? active_tree_ : archived_tree_;
}

// Fills the table first, so a hidden tab can be searched too; this may run on_rows_needed from a
// const call. tree() does no filling.
RowTableModel* BirdsView::model(Mode mode) const {
    fill_table(mode);
    return mode == Mode::active ? active_model_ : archived_model_;
}

QTreeView* BirdsView::current_tree() const {
    return tree(current_mode());
}

std::optional<std::int64_t> BirdsView::get_selected_id() const {
    return selected_id(current_tree());
}

// Lets a caller note the position before a change and hand it to focus_row afterwards; with -1,
// focus_row moves the focus and selects nothing.
int BirdsView::selected_row() const {
    const QModelIndexList rows = current_tree()->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void BirdsView::focus_row(int row) {
    QTreeView* table = current_tree();
    RowTableModel* shown = model(current_mode());
    if (row >= 0 && shown->rowCount() > 0) {
        // Capped at the last row: position 4 with 4 rows left selects row 3.
        const QModelIndex index = shown->index(std::min(row, shown->rowCount() - 1), 0);
        table->selectionModel()->select(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        table->setCurrentIndex(index);
    }
    table->setFocus(Qt::OtherFocusReason);
    update_action_states();
}

void BirdsView::show_tab(Mode mode) {
    notebook_->setCurrentIndex(index_of(mode));
}

// The row is looked up before anything is shown, so a false result leaves the tab in sight and the
// selection as they were.
bool BirdsView::select_bird(Mode mode, std::int64_t bird_id) {
    if (!model(mode)->row_of(bird_id)) {
        return false;
    }
    // The tab is shown before its table is focused, since a widget on a hidden page does not get
    // the focus at once.
    notebook_->setCurrentIndex(mode == Mode::active ? 0 : 1);
    QTreeView* table = tree(mode);
    select_id(table, bird_id);
    table->setFocus(Qt::OtherFocusReason);
    update_action_states();
    return true;
}

void BirdsView::clear_selection(Mode mode) {
    tree(mode)->clearSelection();
}

// Each table has its own selection: a bird selected in the archive leaves both buttons off, and
// going back to the active stock turns them on again if a row is still selected there.
void BirdsView::update_action_states() {
    const bool enabled = current_mode() == Mode::active && get_selected_id().has_value();
    sell_->setEnabled(enabled);
    death_->setEnabled(enabled);
}

}  // namespace plumaris::ui
