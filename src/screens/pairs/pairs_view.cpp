/*
 * Builds the pairs screen from top to bottom and turns clicks, typing and selection changes into
 * the view's public callbacks. The constructor runs the four build functions, which fill in the
 * member pointers that the setters and getters later dereference without a check. Rows travel from
 * the caller through the model into the table, and the selected pair's id is read back from the
 * table. The callbacks carry no arguments, so a handler asks the view for the selection or the
 * search text it needs.
 */
#include "screens/pairs/pairs_view.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

// The same list builds the model in build_table. It is static, so the column layout can be read
// without creating a view.
QList<TableColumn> PairsView::columns() {
    const auto centre = Qt::AlignHCenter;
    return {{QStringLiteral("ID"), 60, centre, true},
            {QStringLiteral("Macho"), 240, Qt::AlignLeft, true},
            {QStringLiteral("Fêmea"), 240, Qt::AlignLeft, true},
            {QStringLiteral("Gaiola"), 100, centre},
            {QStringLiteral("Início"), 100, centre, true},
            {QStringLiteral("Fim"), 100, centre, true},
            {QStringLiteral("Estado"), 80, centre},
            // What the young of the pair would be inbred by.
            {QStringLiteral("COI"), 200, centre, false, Qt::ElideRight, QStringLiteral("100.00 %")},
            {QStringLiteral("Notas"), 300, Qt::AlignLeft}};
}

PairsView::PairsView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pairs.view"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);
    layout->addWidget(build_header());
    layout->addSpacing(6);
    auto* explanation = new QLabel(
        QStringLiteral("Cada casal representa uma decisão do criador. Se trocares macho ou fêmea, "
                       "o casal antigo deve ir para histórico e nasce um novo casal."),
        this);
    explanation->setWordWrap(true);
    explanation->setMaximumWidth(980);
    set_role(explanation, "subtitle");
    layout->addWidget(explanation);
    layout->addSpacing(12);
    layout->addWidget(build_filter_row());
    layout->addSpacing(8);
    filter_info_ =
        tinted_label(this, QStringLiteral("A mostrar casais ativos desta espécie."), "info");
    filter_info_->setObjectName(QStringLiteral("pairs.filter_info"));
    layout->addWidget(filter_info_);
    layout->addSpacing(8);
    // The stretch factor of 1 gives spare height to the table, while the rows above and below keep
    // their own size.
    layout->addWidget(build_table(), 1);
    layout->addSpacing(10);
    layout->addWidget(build_action_row());
    // Has to come after build_action_row, since the three button pointers are null until then.
    // Nothing is selected in a new view, so the three start disabled.
    set_action_states(false, false, false);
}

QWidget* PairsView::build_header() {
    const ScreenHeader made =
        make_screen_header(this, QStringLiteral("❤️ Casais"), QStringLiteral("pairs.title"));
    QWidget* header = made.widget;
    // Kept so that header_row() can hand the layout to code that adds its own buttons.
    header_row_ = made.row;
    add_hook_button(header, header_row_, QStringLiteral("🧬 Calculadora genética"),
                    "pairs.genetics", on_genetics);
    add_hook_button(header, header_row_, QStringLiteral("➕ Novo Casal"), "pairs.new", on_new,
                    "primary");
    return header;
}

QWidget* PairsView::build_filter_row() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("Pesquisar"), bar));
    search_ = new QLineEdit(bar);
    search_->setObjectName(QStringLiteral("pairs.search"));
    search_->setMinimumWidth(char_width(search_, 32));
    // textEdited fires for the user's typing but not for setText, so filling the field from code
    // does not raise on_search_changed.
    connect(search_, &QLineEdit::textEdited, this,
            guarded(this, [this] { raise_hook(on_search_changed); }));
    row->addWidget(search_);
    add_hook_button(bar, row, QStringLiteral("Ativos"), "pairs.show_active", on_show_active);
    add_hook_button(bar, row, QStringLiteral("Histórico"), "pairs.show_history", on_show_history);
    add_hook_button(bar, row, QStringLiteral("Todos"), "pairs.show_all", on_show_all);
    add_hook_button(bar, row, QStringLiteral("🔄 Atualizar"), "pairs.refresh", on_refresh);
    add_hook_button(bar, row, QStringLiteral("Limpar filtro alerta"), "pairs.clear_alert",
                    on_clear_alert_filter);
    // The stretch takes the leftover width, which keeps the field and the buttons packed to the
    // left.
    row->addStretch(1);
    return bar;
}

// The order matters: the model is made first, then the table around it, then the connections. A Qt
// view gets a new selection model whenever a model is set on it, so giving the table another model
// later would leave the selectionChanged connection on the old one.
QWidget* PairsView::build_table() {
    model_ = new RowTableModel(columns(), this);
    table_ = make_table(this, model_, QStringLiteral("pairs.table"));
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A bar that is shown permanently keeps the width left for the columns the same, whether a
    // filter leaves two rows or two hundred.
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bind_mousewheel(table_);
    connect(table_, &QTreeView::doubleClicked, this,
            guarded(this, [this](const QModelIndex& index) {
                if (index.isValid()) {
                    // The clicked index is not passed on. The handler finds the pair through the
                    // selection, as it does for the "Abrir casal" button, which raises the same
                    // callback.
                    raise_hook(on_open);
                }
            }));
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            guarded(this, [this] { raise_hook(on_selection_changed); }));
    return table_;
}

// Keeps pointers to the three buttons that set_action_states switches. The others are not disabled
// here, so on_open, on_open_clutches and on_delete can be raised with no row selected, and their
// handlers must cope with an empty id.
QWidget* PairsView::build_action_row() {
    auto* bar = new QWidget(this);
    action_row_ = new QHBoxLayout(bar);
    action_row_->setContentsMargins(0, 0, 0, 0);
    action_row_->setSpacing(8);
    add_hook_button(bar, action_row_, QStringLiteral("Abrir casal"), "pairs.open", on_open);
    add_hook_button(bar, action_row_, QStringLiteral("Posturas / Filhos"), "pairs.open_clutches",
                    on_open_clutches);
    new_clutch_ = add_hook_button(bar, action_row_, QStringLiteral("🥚 Nova postura"),
                                  "pairs.new_clutch", on_new_clutch);
    terminate_ = add_hook_button(bar, action_row_, QStringLiteral("⛔ Terminar casal"),
                                 "pairs.terminate", on_terminate);
    reactivate_ = add_hook_button(bar, action_row_, QStringLiteral("♻️ Reativar casal"),
                                  "pairs.reactivate", on_reactivate);
    add_hook_button(bar, action_row_, QStringLiteral("Remover"), "pairs.delete", on_delete,
                    "danger");
    action_row_->addStretch(1);
    return bar;
}

void PairsView::set_rows(std::vector<TableRow> rows) {
    model_->set_rows(std::move(rows));
}

void PairsView::set_filter_info(const QString& text) {
    filter_info_->setText(text);
}

std::optional<std::int64_t> PairsView::get_selected_id() const {
    return selected_id(table_);
}

// A pair missing from the current rows, for example one hidden by the mode or the search, leaves
// the table with no selection and the focus where it was. Moving from one selected pair to another
// changes the selection twice, once for the clearing and once for the new row, so
// on_selection_changed can run with nothing selected in between.
void PairsView::focus_pair(std::int64_t pair_id) {
    table_->clearSelection();
    if (select_id(table_, pair_id)) {
        table_->setFocus(Qt::OtherFocusReason);
    }
}

void PairsView::set_action_states(bool new_clutch, bool terminate, bool reactivate) {
    new_clutch_->setEnabled(new_clutch);
    terminate_->setEnabled(terminate);
    reactivate_->setEnabled(reactivate);
}

// The text comes back exactly as typed, so trimming or ignoring case is left to the caller.
QString PairsView::search_text() const {
    return search_->text();
}

}  // namespace plumaris::ui
