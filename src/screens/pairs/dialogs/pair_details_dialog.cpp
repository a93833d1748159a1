/*
 * Lays out the window for one pair and passes what the user does there to callbacks that its owner
 * sets. Nothing is shown until show_pair, which stores the pair and builds the widgets;
 * show_clutches, show_activity, set_quick_actions and the readers of the search and the table use
 * those widgets, so they may be called only after it. A second show_pair replaces the widgets, and
 * the figures and rows must then be given again. Clicks travel from a button through notify to the
 * matching callback, while the ways to open a clutch meet in open_clutch. The window itself
 * changes no pair and no clutch.
 */
#include "screens/pairs/dialogs/pair_details_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <cmath>

#include "domain/clutches/clutch_figures.h"
#include "screens/pairs/dialogs/pair_sheet_widgets.h"
#include "ui/application.h"
#include "ui/flat_widgets.h"
#include "ui/palette.h"
#include "ui/row_table_model.h"
#include "ui/scroll_utils.h"
#include "ui/text_labels.h"
#include "ui/theme.h"
#include "ui/window_state.h"
#include "ui/wrap_layout.h"

namespace plumaris::ui {

namespace {

// Adds through the plain QLayout interface, so the same helper serves the box layout of the top
// row and the wrapping layout of the quick actions. The button is the context of its own
// connection, which therefore ends when the button is destroyed with the old content.
QPushButton* button(QWidget* parent, QLayout* row, const QString& text, const char* name,
                    std::function<void()> action, const char* role = "secondary") {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // In a QDialog a push button is auto-default unless told otherwise, and Enter pressed in the
    // search field would then click one of them.
    b->setAutoDefault(false);
    set_role(b, role);
    QObject::connect(b, &QPushButton::clicked, b, guarded(b, std::move(action)));
    row->addWidget(b);
    return b;
}

// A button of a row that wraps, as wide as its text.
QPushButton* wrapped_button(QWidget* parent, WrapLayout* row, const QString& text, const char* name,
                            std::function<void()> action, const char* role = "secondary") {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    set_role(b, role);
    QObject::connect(b, &QPushButton::clicked, b, guarded(b, std::move(action)));
    // The 0 leaves the button without a share of the spare width; the search field in the same
    // kind of row is added with 1.
    row->add_widget(b, 0);
    return b;
}

// Columns of the performance table, one row per clutch. Only headings, widths and alignment are
// set here; the cells arrive ready made through show_clutches.
QList<TableColumn> performance_columns() {
    const auto c = Qt::AlignHCenter;
    return {{QStringLiteral("Postura"), 70, c}, {QStringLiteral("Data"), 95, c},
            {QStringLiteral("Ovos"), 70, c},    {QStringLiteral("Nascidos"), 85, c},
            {QStringLiteral("Perdas"), 70, c},  {QStringLiteral("%"), 70, c},
            {QStringLiteral("Estado"), 110, c}};
}

QList<TableColumn> clutch_columns() {
    const auto c = Qt::AlignHCenter;
    return {{QStringLiteral("ID"), 60, c},
            {QStringLiteral("Registo"), 90, c},
            {QStringLiteral("Ninhada"), 90, c},
            {QStringLiteral("Viveiro"), 90, c},
            {QStringLiteral("Data postura"), 110, c},
            {QStringLiteral("Nº ovos"), 90, c},
            {QStringLiteral("Nascidos"), 90, c},
            {QStringLiteral("Estado"), 100, c}};
}

// The pair's own fields use a plain hyphen for an empty value. The activity cards use the long
// dash of dash_if_empty, the same sign build_activity_group puts there at first, so an empty date
// looks the same before and after show_activity.
QString or_dash(const std::string& value) {
    return value.empty() ? QStringLiteral("-") : qs(value);
}

QString dash_if_empty(const std::string& text) {
    return text.empty() ? QStringLiteral("—") : qs(text);
}

// known: the eggs whose outcome is known; those still awaited are judged later.
QString performance_note(int known, double success) {
    // Tested first, because with no known outcome the rate says nothing: a pair whose eggs are all
    // awaited would otherwise fall through to the last note, about eggs without births.
    if (known <= 0) {
        return QStringLiteral(
            "Ainda não há ovos lançados suficientes para avaliar a performance deste casal.");
    }
    // The limits are tested from the highest down and each includes its own value: 80.0 gets this
    // note, 79.9 and 55.0 the next, 54.9 the low-rate warning, and exactly 0 the last line.
    // Changing the order would let a lower limit catch the high rates.
    if (success >= 80.0) {
        return QStringLiteral(
            "🔥 Casal com desempenho muito forte. Vale a pena manter e acompanhar esta linha.");
    }
    if (success >= 55.0) {
        return QStringLiteral(
            "✅ Desempenho aceitável. Continua a acompanhar para confirmar consistência.");
    }
    if (success > 0.0) {
        return QStringLiteral(
            "⚠️ Taxa de sucesso baixa. Convém rever fertilidade, manejo e histórico deste "
            "casal.");
    }
    return QStringLiteral("⚠️ Ainda sem nascimentos registados apesar dos ovos lançados.");
}

// A button's action: its callback, when the controller has given one.
std::function<void()> notify(const std::function<void()>& callback) {
    // Holds a reference to the callback, not a copy, so the owner may set or replace it after the
    // buttons are built and the click still finds the current one. The function passed in must
    // therefore outlive the button, as the dialog's own members do. A temporary, or a callable of
    // another type converted on the way, would leave the reference dangling.
    return [&callback] {
        if (callback) {
            callback();
        }
    };
}

}  // namespace

// Sets up only the window and an empty root layout. The content waits for show_pair, since it
// depends on the pair and its birds.
PairDetailsDialog::PairDetailsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("pairs.sheet"));
    setWindowTitle(QStringLiteral("Ficha do casal"));
    setModal(true);
    // Within the main window's smallest size: the columns scroll below their own.
    setMinimumSize(1000, 620);
    attach_window_state(this, "pair_details_dialog", {}, QStringLiteral("1360x880"), true);
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(14, 14, 14, 14);
}

void PairDetailsDialog::show_pair(const Pair& pair, const std::optional<Bird>& male,
                                  const std::optional<Bird>& female) {
    // Stored before building, because the title and the pair's rows are read from pair_ and not
    // from a parameter. activity_ is not touched here: activity() keeps its earlier value until
    // show_activity is called for this pair.
    pair_ = pair;
    build_content(male, female);
}

// Replaces the whole content and with it the widget pointers kept in members, so a pointer taken
// from the sheet before this call must not be used after it. The root layout and the window stay,
// which is how the sheet can pass to another pair without closing.
void PairDetailsDialog::build_content(const std::optional<Bird>& male,
                                      const std::optional<Bird>& female) {
    // The old content may hold the button whose click is being handled.
    // Taken out of the window at once, so only the new content is found in it.
    if (content_) {
        // A widget without a parent is a window of its own, so it is hidden before it is detached.
        // Deletion waits for the event loop, which lets a click handler that led here return
        // through a button that still exists. content_ is a QPointer and would become null by
        // itself if the widget were destroyed elsewhere.
        content_->hide();
        content_->setParent(nullptr);
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("pairs.sheet.content"));
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(build_top_row(content_));
    layout->addSpacing(10);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(14);
    layout->addLayout(columns, 1);

    // The left column is taller than a small window: it scrolls on its own.
    auto* left_scroll = new QScrollArea(content_);
    left_scroll->setObjectName(QStringLiteral("pairs.sheet.left"));
    left_scroll->setWidgetResizable(true);
    left_scroll->setFrameShape(QFrame::NoFrame);
    left_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent because setWidget hands it to the scroll area, which then owns it.
    // It is filled before that call, and its minimum width can only be measured once the groups
    // are inside.
    auto* left = new QWidget;
    auto* left_layout = new QVBoxLayout(left);
    left_layout->setContentsMargins(0, 0, 8, 0);
    left_layout->setSpacing(12);
    left_layout->addWidget(build_pair_group(left, male, female));
    left_layout->addWidget(build_activity_group(left));
    left_layout->addStretch(1);
    left_scroll->setWidget(left);
    // Never narrower than its content: the bird cards stand side by side whole,
    // and the clutches side gives up the room instead (its table scrolls).
    left_scroll->setMinimumWidth(left->minimumSizeHint().width() +
                                 left_scroll->verticalScrollBar()->sizeHint().width());
    bind_mousewheel_recursive(left_scroll, left);
    // The columns share the width 2 to 3. In a window 1360 wide, 28 go to the margins and 14 to
    // the gap, leaving 1318: about 527 for this column and 791 for the clutches, unless the
    // minimum width set above asks for more.
    columns->addWidget(left_scroll, 2);
    columns->addWidget(build_clutches_side(content_), 3);
    root_->addWidget(content_);
}

QWidget* PairDetailsDialog::build_top_row(QWidget* parent) {
    auto* top = new QWidget(parent);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    // A pair without an id is titled #0.
    title_ = font_label(
        top, QStringLiteral("Ficha do casal #%1 • Reprodução Visual").arg(pair_.id.value_or(0)), 18,
        true);
    title_->setObjectName(QStringLiteral("pairs.sheet.title"));
    row->addWidget(title_);
    row->addStretch(1);
    // These buttons call the same callbacks as the quick actions below but are not kept in
    // members. set_quick_actions does not reach them, so on_terminate and on_reactivate can be
    // called from here whatever was enabled there.
    button(top, row, QStringLiteral("✏️ Editar casal"), "pairs.sheet.edit", notify(on_edit));
    button(top, row, QStringLiteral("⛔ Terminar casal"), "pairs.sheet.terminate",
           notify(on_terminate));
    button(top, row, QStringLiteral("♻️ Reativar casal"), "pairs.sheet.reactivate",
           notify(on_reactivate));
    // Closing needs no callback: the dialog ends as rejected, and what was done through the
    // callbacks is not affected.
    button(top, row, QStringLiteral("✖️ Fechar"), "pairs.sheet.close", [this] { reject(); });
    return top;
}

QWidget* PairDetailsDialog::build_pair_group(QWidget* parent, const std::optional<Bird>& male,
                                             const std::optional<Bird>& female) {
    auto* box = pair_sheet::group(parent, QStringLiteral("Dados do casal"));
    // The cast is unchecked: it relies on pair_sheet::group giving its box a QVBoxLayout. If the
    // helper changes to another kind of layout, the activity and performance groups must change
    // along with this one.
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    auto* cards = new QHBoxLayout;
    cards->addWidget(pair_sheet::bird_card(box, QStringLiteral("MACHO"), male, "pairs.sheet.male"));
    cards->addWidget(
        pair_sheet::bird_card(box, QStringLiteral("FÊMEA"), female, "pairs.sheet.female"));
    layout->addLayout(cards);

    // The rows share one grid in a widget of their own. add_field_row is handed that widget and a
    // row number, not the grid, so the grid is put on it before the first row is added.
    auto* rows = new QWidget(box);
    rows->setObjectName(QStringLiteral("pairs.sheet.pair_rows"));
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    pair_sheet::add_field_row(rows, 0, QStringLiteral("Data início"), or_dash(pair_.start_date),
                              340);
    pair_sheet::add_field_row(rows, 1, QStringLiteral("Data fim"), or_dash(pair_.end_date), 340);
    // Only the value 1 reads as active; 0 or another number shows "Não".
    pair_sheet::add_field_row(rows, 2, QStringLiteral("Ativo"),
                              pair_.is_active == 1 ? QStringLiteral("Sim") : QStringLiteral("Não"),
                              340);
    pair_sheet::add_field_row(rows, 3, QStringLiteral("Notas"), or_dash(pair_.notes), 340);
    layout->addWidget(rows);

    // The six quick actions wrap onto a second row rather than widen the column.
    auto* quick = new WrapLayout(6, false);
    button(box, quick, QStringLiteral("Abrir macho"), "pairs.sheet.open_male",
           notify(on_open_male));
    button(box, quick, QStringLiteral("Abrir fêmea"), "pairs.sheet.open_female",
           notify(on_open_female));
    button(box, quick, QStringLiteral("✏️ Editar casal"), "pairs.sheet.quick_edit",
           notify(on_edit));
    // Kept in a member, like the two after it, because set_quick_actions enables or disables these
    // three. The other quick actions stay as they are built.
    quick_new_clutch_ = button(box, quick, QStringLiteral("🥚 Nova postura"),
                               "pairs.sheet.quick_new_clutch", notify(on_new_clutch));
    quick_terminate_ = button(box, quick, QStringLiteral("⛔ Terminar casal"),
                              "pairs.sheet.quick_terminate", notify(on_terminate));
    quick_reactivate_ = button(box, quick, QStringLiteral("♻️ Reativar casal"),
                               "pairs.sheet.quick_reactivate", notify(on_reactivate));
    button(box, quick, QStringLiteral("🧬 Calculadora genética"), "pairs.sheet.genetics",
           notify(on_genetics));
    layout->addLayout(quick);
    return box;
}

QWidget* PairDetailsDialog::build_activity_group(QWidget* parent) {
    auto* box = pair_sheet::group(parent, QStringLiteral("Atividade do casal"));
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    auto* cards = new WrapLayout(6, true);
    // Each card creates its value label and hands it back through the pointer passed in, so state_
    // and its companions are valid only after these calls, and the first texts are set below them.
    cards->addWidget(pair_sheet::value_card(box, QStringLiteral("Estado reprodutivo"), &state_,
                                            "pairs.sheet.state"));
    cards->addWidget(pair_sheet::value_card(box, QStringLiteral("Posturas em curso"),
                                            &open_clutches_, "pairs.sheet.open_clutches"));
    cards->addWidget(pair_sheet::value_card(box, QStringLiteral("Último nascimento"), &last_birth_,
                                            "pairs.sheet.last_birth"));
    cards->addWidget(pair_sheet::value_card(box, QStringLiteral("Próxima eclosão"), &next_hatch_,
                                            "pairs.sheet.next_hatch"));
    layout->addLayout(cards);
    // First values, seen until show_activity puts the real ones in. They stand for a pair with no
    // clutches, so the sheet reads sensibly while it waits.
    state_->setText(QStringLiteral("Sem atividade"));
    open_clutches_->setText(QStringLiteral("0"));
    last_birth_->setText(QStringLiteral("—"));
    next_hatch_->setText(QStringLiteral("—"));

    activity_text_ = new QLabel(QStringLiteral("Sem atividade registada ainda."), box);
    activity_text_->setObjectName(QStringLiteral("pairs.sheet.activity_text"));
    // Wrapped and held to 430 pixels, so the long sentence written by show_activity makes the
    // label taller and does not push the column wider.
    activity_text_->setWordWrap(true);
    activity_text_->setMaximumWidth(430);
    layout->addWidget(activity_text_);

    auto* performance = pair_sheet::group(box, QStringLiteral("Desempenho visual do casal"));
    auto* perf_layout = static_cast<QVBoxLayout*>(performance->layout());
    auto* boxes = new WrapLayout(6, true);
    boxes->addWidget(
        pair_sheet::value_card(performance, QStringLiteral("Ovos"), &eggs_, "pairs.sheet.eggs"));
    boxes->addWidget(pair_sheet::value_card(performance, QStringLiteral("Nascidos"), &born_,
                                            "pairs.sheet.born"));
    boxes->addWidget(pair_sheet::value_card(performance, QStringLiteral("Perdas"), &losses_,
                                            "pairs.sheet.losses"));
    boxes->addWidget(pair_sheet::value_card(performance, QStringLiteral("Sucesso"), &success_,
                                            "pairs.sheet.success"));
    perf_layout->addLayout(boxes);
    eggs_->setText(QStringLiteral("0"));
    born_->setText(QStringLiteral("0"));
    losses_->setText(QStringLiteral("0"));
    success_->setText(QStringLiteral("0.0%"));
    success_bar_ = new QProgressBar(performance);
    success_bar_->setObjectName(QStringLiteral("pairs.sheet.success_bar"));
    // The range matches a percentage, so the rounded success rate is used as the value directly.
    // The bar shows no text of its own because the card above already gives the rate.
    success_bar_->setRange(0, 100);
    success_bar_->setValue(0);
    success_bar_->setTextVisible(false);
    perf_layout->addWidget(success_bar_);
    performance_note_ = tinted_label(
        performance, QStringLiteral("Sem dados suficientes para análise visual ainda."), "info");
    performance_note_->setObjectName(QStringLiteral("pairs.sheet.performance_note"));
    performance_note_->setWordWrap(true);
    performance_note_->setMaximumWidth(430);
    perf_layout->addWidget(performance_note_);
    layout->addWidget(performance);

    // A titled list whose double-clicked line opens its clutch.
    const auto titled_list = [&](const QString& title, const char* name, QListWidget** list) {
        // The lambda captures by reference, which is fine as it runs only while this method does.
        // It returns a column for the caller to place: the first two lists stand side by side and
        // the timeline takes the full width below.
        auto* column = new QVBoxLayout;
        column->addWidget(font_label(box, title, 10, true));
        *list = pair_sheet::event_list(box, name, 6);
        column->addWidget(*list);
        // The slot keeps a copy of the list's pointer and not of the address of the member. After
        // a rebuild the member names the new list, while this slot still belongs to the list it
        // was made for. The item is turned into its row because open_line looks the clutch up by
        // row.
        connect(*list, &QListWidget::itemDoubleClicked, this,
                guarded(this,
                        [this, l = *list](QListWidgetItem* item) { open_line(l, l->row(item)); }));
        return column;
    };
    auto* lists = new QHBoxLayout;
    lists->addLayout(
        titled_list(QStringLiteral("Próximas eclosões"), "pairs.sheet.upcoming", &upcoming_));
    lists->addLayout(
        titled_list(QStringLiteral("Nascimentos recentes"), "pairs.sheet.recent", &recent_));
    layout->addLayout(lists);
    layout->addLayout(
        titled_list(QStringLiteral("Cronologia do casal"), "pairs.sheet.timeline", &timeline_));
    layout->addWidget(
        tinted_label(box, QStringLiteral("Duplo clique num evento para abrir a postura."), "hint"));

    layout->addWidget(font_label(box, QStringLiteral("Performance por postura"), 10, true));
    // The model is a child of the box, like its table, so both go when the old content is deleted.
    performance_model_ = new RowTableModel(performance_columns(), box);
    performance_table_ =
        make_table(box, performance_model_, QStringLiteral("pairs.sheet.performance"));
    // At least 36 + 210 = 246 pixels. The column around it scrolls, so the table can ask for this
    // height even in a low window.
    performance_table_->setMinimumHeight(36 + 30 * 7);
    performance_table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bind_mousewheel(performance_table_);
    // Rows of this table answer IdRole with a clutch id, the same kind of id the clutches table
    // gives, so a double click in either opens the clutch. The index is checked because an invalid
    // one has no data and would turn into the id 0.
    connect(performance_table_, &QTreeView::doubleClicked, this,
            guarded(this, [this](const QModelIndex& index) {
                if (index.isValid()) {
                    open_clutch(index.data(RowTableModel::IdRole).toLongLong());
                }
            }));
    layout->addWidget(performance_table_);
    return box;
}

QWidget* PairDetailsDialog::build_clutches_side(QWidget* parent) {
    auto* side = new QWidget(parent);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(font_label(side, QStringLiteral("Posturas / Filhos"), 14, true));
    layout->addWidget(tinted_label(
        side, QStringLiteral("Aqui vês e geres logo todas as posturas deste casal."), "info"));

    auto* summary = pair_sheet::group(side, QStringLiteral("Resumo rápido"));
    // Placeholder with all counts at zero until show_clutches writes its summary line.
    clutch_summary_ =
        new QLabel(QStringLiteral("0 postura(s) • 0 ovos • 0 nascidos • 0 aves criáveis"), summary);
    clutch_summary_->setObjectName(QStringLiteral("pairs.sheet.clutch_summary"));
    summary->layout()->addWidget(clutch_summary_);
    layout->addWidget(summary);

    // The search and the buttons take a second line when the side is narrow.
    auto* filters = new WrapLayout(8, false);
    filters->add_widget(new QLabel(QStringLiteral("Pesquisar"), side), 0);
    search_ = new QLineEdit(side);
    search_->setObjectName(QStringLiteral("pairs.sheet.search"));
    search_->setMinimumWidth(char_width(search_, 24));
    // textEdited is emitted for the user's typing but not for changes made by the program. With
    // textChanged, the clear button would refresh twice: once for clear() and once for its own
    // call.
    connect(search_, &QLineEdit::textEdited, this, guarded(this, notify(on_refresh)));
    filters->add_widget(search_, 1);
    wrapped_button(side, filters, QStringLiteral("Atualizar"), "pairs.sheet.refresh",
                   notify(on_refresh));
    // The field is emptied before the refresh, since whoever handles on_refresh reads
    // search_text(). clear() does not emit textEdited, so the refresh has to be asked for here;
    // notify also covers an unset callback.
    wrapped_button(side, filters, QStringLiteral("Limpar"), "pairs.sheet.clear_search", [this] {
        search_->clear();
        notify(on_refresh)();
    });
    wrapped_button(side, filters, QStringLiteral("+ Nova postura"), "pairs.sheet.new_clutch",
                   notify(on_new_clutch), "primary");
    wrapped_button(side, filters, QStringLiteral("Abrir última postura"), "pairs.sheet.open_latest",
                   notify(on_open_latest));
    layout->addLayout(filters);

    clutches_model_ = new RowTableModel(clutch_columns(), side);
    clutches_table_ = make_table(side, clutches_model_, QStringLiteral("pairs.sheet.clutches"));
    clutches_table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bind_mousewheel(clutches_table_);
    connect(clutches_table_, &QTreeView::doubleClicked, this,
            guarded(this, [this](const QModelIndex& index) {
                if (index.isValid()) {
                    open_clutch(index.data(RowTableModel::IdRole).toLongLong());
                }
            }));
    // The stretch of 1 gives the table the height left over by the fixed parts above and below it.
    layout->addWidget(clutches_table_, 1);

    auto* actions = new WrapLayout(8, false);
    // Passes no id, which stands for the selected clutch, while a double click names its own. The
    // actions next to it that work on one clutch carry no id either, so their handlers can ask
    // selected_clutch().
    wrapped_button(side, actions, QStringLiteral("Abrir / Editar postura"),
                   "pairs.sheet.open_clutch", [this] { open_clutch(std::nullopt); });
    wrapped_button(side, actions, QStringLiteral("Criar aves da postura"),
                   "pairs.sheet.create_birds", notify(on_create_birds));
    wrapped_button(side, actions, QStringLiteral("Ir para módulo Posturas"),
                   "pairs.sheet.go_to_births", notify(on_go_to_births));
    wrapped_button(side, actions, QStringLiteral("Remover postura"), "pairs.sheet.delete_clutch",
                   notify(on_delete_clutch), "danger");
    layout->addLayout(actions);
    return side;
}

// Meeting point of the button, the double clicks on both tables and the event lines. The callback
// is tested at each call, so a sheet without one ignores the request.
void PairDetailsDialog::open_clutch(std::optional<std::int64_t> clutch_id) {
    if (on_open_clutch) {
        on_open_clutch(clutch_id);
    }
}

void PairDetailsDialog::open_line(QListWidget* list, int row) {
    // A line that belongs to no clutch stops here. Passing the empty value on would be wrong,
    // because open_clutch takes a missing id to mean the clutch selected in the table.
    if (const auto clutch_id = pair_sheet::clutch_of_line(list, row)) {
        open_clutch(*clutch_id);
    }
}

// Replaces the summary and the rows of both tables in one call, so they describe the same search.
// The rows are taken over by moving, and their order matters: first_clutch returns the first one
// given here.
void PairDetailsDialog::show_clutches(std::vector<TableRow> clutches,
                                      std::vector<TableRow> performance, const QString& summary) {
    clutch_summary_->setText(summary);
    clutches_model_->set_rows(std::move(clutches));
    performance_model_->set_rows(std::move(performance));
}

// Only sets what can be clicked; the rules for when a pair may be ended or reopened are the
// caller's. A rebuild creates the buttons enabled, so this must be called again after show_pair.
void PairDetailsDialog::set_quick_actions(bool new_clutch, bool terminate, bool reactivate) {
    quick_new_clutch_->setEnabled(new_clutch);
    quick_terminate_->setEnabled(terminate);
    quick_reactivate_->setEnabled(reactivate);
}

// Keeps a copy for activity() and then writes every figure from that copy. Unlike the tables,
// these values do not depend on the search.
void PairDetailsDialog::show_activity(const PairActivity& activity, const QString& state) {
    activity_ = activity;
    const PairActivity& a = activity_;
    // The awaited eggs are passed along with the totals here and for the success rate, so that
    // both figures can tell an egg still to hatch from one that failed.
    const int losses = clutch_figures::losses(a.eggs_total, a.born_total, a.awaited_total);
    const double success =
        clutch_figures::success_rate(a.born_total, a.eggs_total, a.awaited_total);
    open_clutches_->setText(QString::number(a.open_clutches));
    last_birth_->setText(dash_if_empty(a.last_birth_date));
    next_hatch_->setText(dash_if_empty(a.next_hatch_date));
    state_->setText(state);
    eggs_->setText(QString::number(a.eggs_total));
    born_->setText(QString::number(a.born_total));
    losses_->setText(QString::number(losses));
    success_->setText(pair_sheet::rate_text(success));
    // Rounded to the nearest whole number: 66.7 fills the bar to 67, where a plain cast would give
    // 66. QProgressBar ignores a value outside its range, so the bar would then stay where it was.
    success_bar_->setValue(static_cast<int>(std::lround(success)));
    activity_text_->setText(
        QStringLiteral("%1 postura(s) registadas neste casal • %2 ovos lançados • %3 nascimentos "
                       "registados • %4 filho(s) com dados suficientes para gerar ficha.")
            .arg(a.clutches_total)
            .arg(a.eggs_total)
            .arg(a.born_total)
            .arg(a.creatable_total));
    // Eggs with a known outcome: 12 laid with 5 awaited gives 7, and the rate is judged. With all
    // 12 awaited it gives 0, and the note says it is too early, although eggs are recorded.
    performance_note_->setText(performance_note(a.eggs_total - a.awaited_total, success));
    // The last argument is the text for a list without events. The three lists share this helper,
    // and open_line later asks pair_sheet which clutch a line belongs to.
    pair_sheet::fill_event_list(upcoming_, a.upcoming_hatches,
                                QStringLiteral("Sem eclosões previstas neste momento."));
    pair_sheet::fill_event_list(recent_, a.recent_births,
                                QStringLiteral("Sem nascimentos registados ainda."));
    pair_sheet::fill_event_list(timeline_, a.timeline,
                                QStringLiteral("Sem eventos cronológicos suficientes ainda."));
}

QString PairDetailsDialog::search_text() const {
    // The text exactly as typed, without trimming or change of case.
    return search_->text();
}

std::optional<std::int64_t> PairDetailsDialog::selected_clutch() const {
    // Asks the clutches table alone; a row selected in the performance table does not count.
    return selected_id(clutches_table_);
}

bool PairDetailsDialog::select_clutch(std::int64_t clutch_id) {
    // Cleared first, so that when the clutch is not listed the row selected before does not stay
    // marked as if it were the one asked for.
    clutches_table_->clearSelection();
    return select_id(clutches_table_, clutch_id);
}

std::optional<std::int64_t> PairDetailsDialog::first_clutch() const {
    // front() on an empty list is undefined, and an empty list is an ordinary case, for example
    // when the search matches nothing.
    if (clutches_model_->rows().empty()) {
        return std::nullopt;
    }
    return clutches_model_->rows().front().id;
}

}  // namespace plumaris::ui
