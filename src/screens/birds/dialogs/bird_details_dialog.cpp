/*
 * Builds the modal record of one bird in code and fills it from a BirdRecord. The constructor
 * creates the widgets once, with placeholder texts, and show_record() then replaces texts, rows
 * and enabled states, so the same window can move on to another bird. Buttons call callbacks that
 * are bound from outside; only closing is handled here. Builders and fillers meet through string
 * keys in buttons_, counts_ and data_values_, so a key changed in one place must be changed in the
 * other.
 */
#include "screens/birds/dialogs/bird_details_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeView>
#include <QVBoxLayout>

#include "domain/birds/bird_timeline.h"
#include "screens/birds/bird_widgets.h"
#include "screens/birds/photo_preview.h"
#include "screens/birds/wrapping_row.h"
#include "ui/application.h"
#include "ui/palette.h"
#include "ui/row_table_model.h"
#include "ui/scroll_utils.h"
#include "ui/text_labels.h"
#include "ui/theme.h"
#include "ui/window_state.h"
#include "ui/wrap_layout.h"

namespace plumaris::ui {

namespace {

// Lists and tables grow with the window; this is how far they may shrink.
constexpr int MIN_LIST_HEIGHT = 3 * 20 + 6;
// Comes to 126 pixels, against 66 for a list.
constexpr int MIN_TABLE_HEIGHT = 36 + 3 * 30;
// How the left column's height goes to the relatives' lists and the timeline: at
// 1600x1000 the lists show 11 lines and the timeline 10 rows.
constexpr int RELATIONS_STRETCH = 4;
// Height beyond the data group is shared about 4 to 5: of 900 spare pixels the relations get 400
// and the timeline 500, as long as both minimum heights are met.
constexpr int TIMELINE_STRETCH = 5;
// Below this a column of short data lines would wrap its values.
constexpr int SHORT_BLOCK_MIN_WIDTH = 230;

// A column of the record that scrolls when the window is shorter than it.
QScrollArea* scrolling_column(QWidget* parent, const char* name, QWidget* column) {
    // The scroll area takes ownership of the column, which is why the builders create it without a
    // parent. Being resizable, the column follows the area's width, so its texts wrap instead of
    // needing the horizontal bar that is switched off, and it also stretches to fill a tall
    // window.
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QLatin1String(name));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(column);
    return scroll;
}

// A list or table takes the height it is given and asks for no more than its
// minimum, so the column fits the window before it needs to scroll.
void grow_with_window(QWidget* widget, int min_height) {
    widget->setMinimumHeight(min_height);
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
}

// Gives the background first, then the text colour, in the order fill_badge() unpacks them. The
// initial kind leaves the switch for the last return, which also gives any value outside the enum
// a usable pair.
std::pair<const char*, const char*> badge_colours(birds::BadgeKind kind) {
    const auto& c = BIRD_COLOURS;
    switch (kind) {
        case birds::BadgeKind::breeding:
            return {c.badge_breeding_bg, c.badge_breeding_fg};
        case birds::BadgeKind::sold:
            return {c.badge_sold_bg, c.badge_sold_fg};
        case birds::BadgeKind::dead:
            return {c.badge_dead_bg, c.badge_dead_fg};
        case birds::BadgeKind::transferred:
            return {c.badge_transferred_bg, c.badge_transferred_fg};
        case birds::BadgeKind::active:
            return {c.badge_active_bg, c.badge_active_fg};
        case birds::BadgeKind::initial:
            break;
    }
    return {c.badge_initial_bg, c.badge_initial_fg};
}

// Replaces the whole content, which deletes the old items. Passing the list to an item's
// constructor already appends it, so there is no separate add. The bird's id is stored under
// Qt::UserRole only when the line has one; a line without it can be selected, but activating it
// does nothing.
void fill_list(QListWidget* list, const std::vector<birds::RecordLine>& lines) {
    list->clear();
    for (const auto& line : lines) {
        auto* item = new QListWidgetItem(qs(line.text), list);
        item->setToolTip(item->text());  // a line cut at the list's edge reads whole here
        if (line.bird_id) {
            item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(*line.bird_id));
        }
    }
    // The placeholder carries no id, so the activation handler in add_relative_list() passes it
    // over.
    if (lines.empty()) {
        auto* item = new QListWidgetItem(QStringLiteral("Sem registos."), list);
        item->setForeground(color(PALETTE.hint_text));  // leads nowhere
    }
}

}  // namespace

// Builds the whole window without a bird. The callbacks are still empty at this point and may be
// bound later, because the buttons look them up at the moment of the click.
BirdDetailsDialog::BirdDetailsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("birds.record"));
    setWindowTitle(QStringLiteral("Ficha da ave"));
    setModal(true);
    setSizeGripEnabled(true);
    // Within the main window's smallest size; the columns scroll below their own.
    setMinimumSize(1000, 620);
    attach_window_state(this, "bird_details_dialog", {}, QStringLiteral("1340x860"), true);

    // Margins and gaps a little tighter than a form's, so that at 1600x1000 the
    // relatives' lists show 11 lines and the timeline 10 rows.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 10, 12, 10);
    outer->setSpacing(0);
    build_top_row(outer);
    outer->addSpacing(8);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(10);
    // The width is shared 7 to 5. At the smallest width of 1000, margins of 24 and the gap of 10
    // leave 966 pixels: about 563 for the left column and 403 for the right, if their contents
    // allow it.
    columns->addWidget(build_left_column(), 7);
    columns->addWidget(build_right_column(), 5);
    // Only the columns have a stretch, so extra height goes to them and not to the row of buttons.
    outer->addLayout(columns, 1);
}

// The callback is given as a pointer to a member of the dialog, not as a function. The name serves
// twice: it is the key in buttons_ and the end of the object name, so "edit" becomes
// "birds.record.edit".
QPushButton* BirdDetailsDialog::add_button(QWidget* parent, const char* text, const char* name,
                                           Callback callback) {
    auto* button = bird_widgets::action_button(
        parent, QString::fromUtf8(text), QStringLiteral("birds.record.") + QLatin1String(name));
    connect(button, &QPushButton::clicked, this, guarded(this, [this, callback] {
                // The member is read at click time, so a callback bound after construction is
                // still found. Calling an empty std::function would throw, so an unbound button
                // does nothing instead.
                if (this->*callback) {
                    (this->*callback)();
                }
            }));
    buttons_[name] = button;
    return button;
}

void BirdDetailsDialog::build_top_row(QVBoxLayout* outer) {
    auto* title = new QWidget(this);
    auto* title_row = new QHBoxLayout(title);
    title_row->setContentsMargins(0, 0, 0, 0);
    title_row->setSpacing(12);
    QLabel* heading = font_label(title, QStringLiteral("Ficha individual da ave"), 18, true);
    title_row->addWidget(heading);
    badge_ = new QLabel(title);
    badge_->setObjectName(QStringLiteral("birds.record.badge"));
    badge_->setFont(ui_font(10, true));
    badge_->setContentsMargins(10, 4, 10, 4);
    // Needs badge_ to exist already. The badge shows the initial text and colours until
    // show_record() fills it for a bird.
    fill_badge({birds::INITIAL_BADGE_TEXT, birds::BadgeKind::initial});
    title_row->addWidget(badge_, 0, Qt::AlignVCenter);

    auto* actions_host = new QWidget(this);
    // The buttons take as many lines as the width asks, and stay in sight.
    auto* actions_row = new WrapLayout(8, false);
    actions_host->setLayout(actions_row);
    // The record's actions, in the order of the row; one more is one more line.
    const struct {
        // Passed on as UTF-8, since the captions hold accents and emoji.
        const char* text;
        // fill_actions() looks up some of the buttons by this name, and throws if it no longer
        // matches.
        const char* name;
        Callback callback;
    } actions[] = {
        {"Editar ave", "edit", &BirdDetailsDialog::on_edit},
        {"🧬 Ver genealogia", "genealogy", &BirdDetailsDialog::on_genealogy},
        {"📜 Pedigree (PDF)", "pedigree", &BirdDetailsDialog::on_pedigree},
        {"❤️ Criar casal", "create_pair", &BirdDetailsDialog::on_create_pair},
        {"📄 Abrir casal", "open_pair", &BirdDetailsDialog::on_open_pair},
        {"🥚 Nova postura", "new_clutch", &BirdDetailsDialog::on_new_clutch},
        {"💰 Marcar venda", "mark_sale", &BirdDetailsDialog::on_mark_sale},
        {"✝️ Marcar falecimento", "mark_death", &BirdDetailsDialog::on_mark_death},
        {"📄 Dados legais", "papers", &BirdDetailsDialog::on_papers},
        {"Atualizar", "refresh", &BirdDetailsDialog::on_refresh},
    };
    for (const auto& action : actions) {
        actions_row->add_widget(add_button(actions_host, action.text, action.name, action.callback),
                                0);
    }
    // Closing needs nobody else.
    QPushButton* close = bird_widgets::action_button(actions_host, QStringLiteral("✖️ Fechar"),
                                                     QStringLiteral("birds.record.close"));
    // Goes straight to close_record() instead of through a callback, so the window can be closed
    // even when nothing is bound.
    connect(close, &QPushButton::clicked, this, guarded(this, [this] { close_record(); }));
    buttons_["close"] = close;
    actions_row->add_widget(close, 0);
    outer->addWidget(new WrappingRow(this, title, actions_host));
}

QWidget* BirdDetailsDialog::build_left_column() {
    // A short window scrolls the column rather than crushing its lists.
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(8);
    // Has no stretch, so the data group keeps the height its lines need and the two groups below
    // it share the rest.
    layout->addWidget(build_data_group(column));
    layout->addWidget(build_relations_group(column), RELATIONS_STRETCH);
    layout->addWidget(build_timeline_group(column), TIMELINE_STRETCH);
    return scrolling_column(this, "birds.record.left", column);
}

// Prepares the places for the data lines and then fills them with dashes. The order matters:
// fill_data_lines() puts its labels into short_lines_ and long_lines_, so both must be in place
// before the call at the end.
QWidget* BirdDetailsDialog::build_data_group(QWidget* parent) {
    QGroupBox* group = bird_widgets::group_box(parent, QStringLiteral("Dados principais"));
    auto* host = new QWidget(group);
    auto* rows = new QVBoxLayout(host);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    const auto make_grid = [] {
        auto* grid = new QGridLayout;
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(1);
        return grid;
    };
    // Three columns side by side where the width allows, else two and one under.
    auto* short_blocks = new WrapLayout(14, true);
    // Bound by reference, so that the assignment inside the loop sets the member array and not a
    // local copy of the pointer.
    for (QGridLayout*& grid : short_lines_) {
        auto* block = new QWidget(host);
        block->setMinimumWidth(SHORT_BLOCK_MIN_WIDTH);
        grid = make_grid();
        // Ties the grid to its block; fill_data_lines() later asks the grid for its parentWidget()
        // to create the labels on it.
        block->setLayout(grid);
        short_blocks->add_widget(block);
    }
    rows->addLayout(short_blocks);
    long_lines_ = new WrapLayout(14, true);
    // Adding it to the host's layout is what gives long_lines_ a parent widget, which long_block()
    // relies on.
    rows->addLayout(long_lines_);
    // Every line reads "—" until a bird is loaded.
    auto lines = birds::record_data_lines(birds::BirdRecord{});
    // An empty record is used only for its keys and labels; whatever values it gives are
    // overwritten. A line that first appears with a real bird is added later by fill_data_lines().
    for (auto& line : lines) {
        line.value = "—";
    }
    fill_data_lines(lines);
    bird_widgets::layout_of(group)->addWidget(host);
    return group;
}

QWidget* BirdDetailsDialog::build_summary_group(QWidget* parent) {
    QGroupBox* group = bird_widgets::group_box(parent, QStringLiteral("Resumo rápido"));
    // Side by side, or on two rows in a narrow column.
    auto* boxes = new WrapLayout(8, true);
    // The first of each pair is the key fill_counts() uses to find the number, the second the
    // caption on screen. A new box needs an entry in both places.
    const std::pair<const char*, const char*> titles[] = {{"children", "Filhos"},
                                                          {"siblings", "Irmãos"},
                                                          {"partners", "Parceiros"},
                                                          {"clutches", "Posturas"},
                                                          {"born", "Nascidos"}};
    for (const auto& [key, title] : titles) {
        QGroupBox* box = bird_widgets::group_box(group, QString::fromUtf8(title), 8);
        // Never narrower than its title: the row wraps instead.
        QFont caption = box->font();
        // Measured with a bold copy of the font, leaving the box's own font alone. The width adds
        // 32 pixels to the title: one of 60 pixels gives a minimum of 60 + 16 + 16 = 92.
        caption.setBold(true);
        box->setMinimumWidth(QFontMetrics(caption).horizontalAdvance(box->title()) + 2 * 8 + 16);
        auto* number = new QLabel(QStringLiteral("0"), box);
        number->setObjectName(QStringLiteral("birds.record.count_") + QLatin1String(key));
        number->setFont(ui_font(12, true));
        bird_widgets::layout_of(box)->addWidget(number);
        counts_[key] = number;
        boxes->add_widget(box);
    }
    bird_widgets::layout_of(group)->addLayout(boxes);
    summary_ = new QLabel(group);
    summary_->setObjectName(QStringLiteral("birds.record.summary"));
    summary_->setWordWrap(true);
    summary_->setMaximumWidth(900);
    bird_widgets::layout_of(group)->addWidget(summary_);
    return group;
}

// Puts the heading in row 0 and the list in row 1 of the given column. The grid must already be
// set on a widget, because both take that widget as their parent.
QListWidget* BirdDetailsDialog::add_relative_list(QGridLayout* grid, int column,
                                                  const QString& heading, const char* name) {
    QLabel* title = font_label(grid->parentWidget(), heading, 10, true);
    grid->addWidget(title, 0, column);
    auto* list = new QListWidget(grid->parentWidget());
    list->setObjectName(QStringLiteral("birds.record.") + QLatin1String(name));
    grow_with_window(list, MIN_LIST_HEIGHT);
    // A long line is cut at the edge rather than taking a line's height for a
    // scroll bar.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideRight);
    // A double click (or Return) on a line opens the bird it leads to.
    connect(list, &QListWidget::itemActivated, this, guarded(this, [this](QListWidgetItem* item) {
                // An item without a stored id gives an invalid QVariant, which stops here; that
                // covers the "Sem registos." line as well.
                const QVariant id = item ? item->data(Qt::UserRole) : QVariant();
                if (id.isValid() && on_open_relative) {
                    // The id has been copied out of the item beforehand. Opening the relative
                    // refills this list and deletes the item, so it must not be used after this
                    // call.
                    on_open_relative(id.toLongLong());
                }
            }));
    grid->addWidget(list, 1, column);
    return list;
}

QWidget* BirdDetailsDialog::build_relations_group(QWidget* parent) {
    QGroupBox* group = bird_widgets::group_box(parent, QStringLiteral("Relações diretas"), 10);
    auto* host = new QWidget(group);
    auto* grid = new QGridLayout(host);
    grid->setContentsMargins(0, 0, 0, 0);
    // Row 1 holds the lists, so they take the extra height while the headings in row 0 keep
    // theirs.
    grid->setRowStretch(1, 1);
    for (int column = 0; column < 3; ++column) {
        grid->setColumnStretch(column, 1);
    }
    children_ = add_relative_list(grid, 0, QStringLiteral("Filhos"), "children");
    siblings_ = add_relative_list(grid, 1, QStringLiteral("Irmãos"), "siblings");
    partners_ = add_relative_list(grid, 2, QStringLiteral("Parceiros"), "partners");
    bird_widgets::layout_of(group)->addWidget(host, 1);
    // These three are not switched by fill_actions() and stay enabled; when the record knows no
    // such bird, the controller ignores the click.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(
        add_button(group, "Abrir pai", "open_father", &BirdDetailsDialog::on_open_father));
    buttons->addWidget(
        add_button(group, "Abrir mãe", "open_mother", &BirdDetailsDialog::on_open_mother));
    buttons->addWidget(add_button(group, "Abrir parceiro atual", "open_partner",
                                  &BirdDetailsDialog::on_open_partner));
    buttons->addStretch(1);
    bird_widgets::layout_of(group)->addLayout(buttons);
    return group;
}

QWidget* BirdDetailsDialog::build_timeline_group(QWidget* parent) {
    QGroupBox* group = bird_widgets::group_box(parent, QStringLiteral("Cronologia da ave"), 10);
    // The columns must keep the order of the cells in fill_tables(): date, label, detail. The
    // model belongs to the dialog, not to the table that shows it.
    timeline_model_ = new RowTableModel({{QStringLiteral("Data"), 110, Qt::AlignHCenter},
                                         {QStringLiteral("Evento"), 160, Qt::AlignHCenter},
                                         {QStringLiteral("Detalhe"), 500, Qt::AlignLeft}},
                                        this);
    QTreeView* table = make_table(group, timeline_model_, QStringLiteral("birds.record.timeline"));
    grow_with_window(table, MIN_TABLE_HEIGHT);
    bind_mousewheel(table);
    bird_widgets::layout_of(group)->addWidget(table, 1);
    return group;
}

// The photo and summary keep their own height, and the history table is the one part with a
// stretch, so it takes whatever the window has left.
QWidget* BirdDetailsDialog::build_right_column() {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(0);
    layout->addWidget(build_photo_group(column));
    layout->addSpacing(10);
    layout->addWidget(build_summary_group(column));
    layout->addSpacing(12);
    QLabel* heading = font_label(column, QStringLiteral("Histórico reprodutivo"), 14, true);
    layout->addWidget(heading);
    layout->addSpacing(6);
    // The cells of history_rows() are passed on unchanged in fill_tables(), so these eight columns
    // must follow their order; swapping two here would put values under the wrong heading.
    history_model_ = new RowTableModel({{QStringLiteral("Casal"), 70, Qt::AlignHCenter},
                                        {QStringLiteral("Parceiro"), 180, Qt::AlignLeft},
                                        {QStringLiteral("Período"), 170, Qt::AlignLeft},
                                        {QStringLiteral("Ativo"), 70, Qt::AlignHCenter},
                                        {QStringLiteral("Posturas"), 80, Qt::AlignHCenter},
                                        {QStringLiteral("Ovos"), 80, Qt::AlignHCenter},
                                        {QStringLiteral("Nascidos"), 90, Qt::AlignHCenter},
                                        {QStringLiteral("Último evento"), 110, Qt::AlignHCenter}},
                                       this);
    QTreeView* history = make_table(column, history_model_, QStringLiteral("birds.record.history"));
    grow_with_window(history, MIN_TABLE_HEIGHT);
    bind_mousewheel(history);
    layout->addWidget(history, 1);
    layout->addSpacing(8);
    QLabel* hint = bird_widgets::hint_label(
        column,
        QStringLiteral("Duplo clique em filhos, irmãos ou parceiros abre logo a ficha dessa ave."));
    hint->setWordWrap(true);  // the column may be narrow
    layout->addWidget(hint);
    return scrolling_column(this, "birds.record.right", column);
}

QWidget* BirdDetailsDialog::build_photo_group(QWidget* parent) {
    QGroupBox* group = bird_widgets::group_box(parent, QStringLiteral("Foto"));
    photo_ = new PhotoPreview(group);
    bird_widgets::layout_of(group)->addWidget(photo_, 0, Qt::AlignHCenter);
    photo_path_ = bird_widgets::hint_label(group, QString(), 420);
    photo_path_->setObjectName(QStringLiteral("birds.record.photo_path"));
    bird_widgets::layout_of(group)->addWidget(photo_path_);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(
        add_button(group, "Abrir foto original", "open_photo", &BirdDetailsDialog::on_open_photo));
    buttons->addWidget(add_button(group, "🖼️ Fotos e documentos", "open_files",
                                  &BirdDetailsDialog::on_open_files));
    buttons->addStretch(1);
    bird_widgets::layout_of(group)->addLayout(buttons);
    // Has to come after add_button(), which registers the button. It stays disabled until
    // fill_photo() sees a path.
    buttons_["open_photo"]->setEnabled(false);
    return group;
}

// Puts every part of the window on the same record, reading it only during the call, so the caller
// may move or drop it afterwards. It can be called again at any time for the same bird or another.
// bird_id_ is set last, so if one of the steps throws it keeps its earlier value.
void BirdDetailsDialog::show_record(const birds::BirdRecord& record) {
    const Bird& bird = record.bird;
    setWindowTitle(qs(birds::record_window_title(bird)));
    fill_data_lines(birds::record_data_lines(record));
    fill_counts(record);
    fill_badge(birds::record_badge(record));
    fill_actions(birds::record_actions(record));
    fill_lists(record);
    fill_tables(record);
    fill_photo(bird);
    bird_id_ = bird.id;
}

// Rejecting hides the dialog and ends its modal run with a rejected result, but the object is not
// destroyed during the call, so the controller can still send its events afterwards.
void BirdDetailsDialog::close_record() {
    reject();
}

namespace {

// The lines that run long, side by side under the others.
bool long_line(const std::string& key) {
    // Compared with the keys of the data lines: a key renamed there without a change here would
    // drop its line into a short column.
    return key == "parents" || key == "current_partner" || key == "notes" || key == "genotype";
}

// Three columns of five rows make 15 places. short_lines_ is indexed from 0 to SHORT_COLUMNS - 1,
// so the two must agree in size.
constexpr int SHORT_COLUMNS = 3;
constexpr int SHORT_ROWS = 5;  // the fourteen short lines, down each column in turn
// Below this a long line's block goes under the others.
constexpr int LONG_BLOCK_MIN_WIDTH = 240;

}  // namespace

// Makes one block for one long line and returns its grid. A block of its own lets the wrap layout
// move each long line separately when the width runs out.
QGridLayout* BirdDetailsDialog::long_block() {
    QWidget* host = long_lines_->parentWidget();
    auto* block = new QWidget(host);
    block->setMinimumWidth(LONG_BLOCK_MIN_WIDTH);
    auto* grid = new QGridLayout(block);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    long_lines_->add_widget(block);
    return grid;
}

// Creates the label and value of a key the first time it is seen and afterwards only changes the
// text, so lines keep their place from one bird to the next. The place depends on the order in
// which the keys first arrive.
void BirdDetailsDialog::fill_data_lines(const std::vector<birds::DataLine>& lines) {
    for (const birds::DataLine& line : lines) {
        auto found = data_values_.find(line.key);
        if (found == data_values_.end()) {
            // A line the record has not shown yet goes after the others of its kind.
            const bool wide = long_line(line.key) || short_count_ >= SHORT_COLUMNS * SHORT_ROWS;
            // A reference, so that the increment below advances the right member counter; the row
            // and column are worked out before it.
            int& count = wide ? long_count_ : short_count_;
            // Short lines run down one column before starting the next. The seventh arrives with a
            // count of 6: 6 / 5 gives the second column and 6 % 5 its second row. A sixteenth
            // would arrive with 15, which already counts as wide, so the index never goes past the
            // third column.
            QGridLayout* grid = wide ? long_block() : short_lines_[count / SHORT_ROWS];
            const int row = wide ? 0 : count % SHORT_ROWS;
            const int column = 0;
            ++count;
            QWidget* owner = grid->parentWidget();
            QLabel* label = font_label(owner, qs(line.label) + QStringLiteral(":"), 9, true);
            label->setContentsMargins(column == 0 ? 0 : 14, 0, 0, 0);
            if (!wide) {
                grid->setRowStretch(SHORT_ROWS, 1);  // a short column stays at the top
            }
            auto* value = new QLabel(owner);
            value->setObjectName(QStringLiteral("birds.record.value_") + qs(line.key));
            value->setWordWrap(true);
            value->setMaximumWidth(640);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            grid->addWidget(label, row, column, Qt::AlignTop);
            grid->addWidget(value, row, column + 1, Qt::AlignTop);
            grid->setColumnStretch(column + 1, 1);
            // found now points at the new entry, so the text is set in the one line below for new
            // and known keys alike.
            found = data_values_.emplace(line.key, value).first;
        }
        found->second->setText(qs(line.value));
    }
}

void BirdDetailsDialog::fill_badge(const birds::Badge& badge) {
    const auto [background, text] = badge_colours(badge.kind);
    badge_->setText(qs(badge.text));
    set_fill_colour(badge_, background);
    set_text_colour(badge_, text);
}

// Only these five depend on the state of the bird; the other buttons in the top row are left as
// they are. The at() lookup throws for a name that build_top_row() did not register, rather than
// quietly adding a null button.
void BirdDetailsDialog::fill_actions(const birds::RecordActions& actions) {
    buttons_.at("create_pair")->setEnabled(actions.create_pair);
    buttons_.at("open_pair")->setEnabled(actions.open_pair);
    buttons_.at("new_clutch")->setEnabled(actions.new_clutch);
    buttons_.at("mark_sale")->setEnabled(actions.mark_sale);
    buttons_.at("mark_death")->setEnabled(actions.mark_death);
}

// Each key must be one of those set up in build_summary_group(). The sentence under the boxes
// comes from the same record, so both change together.
void BirdDetailsDialog::fill_counts(const birds::BirdRecord& record) {
    const birds::RecordCounts counts = birds::record_counts(record);
    counts_.at("children")->setNum(counts.children);
    counts_.at("siblings")->setNum(counts.siblings);
    counts_.at("partners")->setNum(counts.partners);
    counts_.at("clutches")->setNum(counts.clutches);
    counts_.at("born")->setNum(counts.born);
    summary_->setText(qs(birds::summary_line(record)));
}

// The partners have their own line builder, but all three lists go through fill_list() and so
// share its tooltips, stored ids and empty text.
void BirdDetailsDialog::fill_lists(const birds::BirdRecord& record) {
    fill_list(children_, birds::relative_lines(record.children));
    fill_list(siblings_, birds::relative_lines(record.siblings));
    fill_list(partners_, birds::partner_lines(record.partners));
}

// Rebuilds both tables in full and hands the rows over by move, so nothing of the previous bird
// remains. Rows appear in the order the two builders return them; nothing is sorted here.
void BirdDetailsDialog::fill_tables(const birds::BirdRecord& record) {
    std::vector<TableRow> history;
    for (const auto& cells : birds::history_rows(record)) {
        QStringList values;
        for (const auto& cell : cells) {
            values << qs(cell);
        }
        history.push_back({0, values, {}});
    }
    history_model_->set_rows(std::move(history));
    std::vector<TableRow> timeline;
    for (const auto& event : birds::build_timeline(record)) {
        timeline.push_back({0, {qs(event.date), qs(event.label), qs(event.detail)}, {}});
    }
    timeline_model_->set_rows(std::move(timeline));
}

// The preview, the path line and the button all follow the same trimmed path: one made only of
// blanks gives no path line and a disabled button.
void BirdDetailsDialog::fill_photo(const Bird& bird) {
    const QString path = qs(bird.photo_original).trimmed();
    photo_->show_photo(path);
    // Without a photo the preview says so: the path line would only say it again.
    photo_path_->setText(path);
    photo_path_->setVisible(!path.isEmpty());
    buttons_.at("open_photo")->setEnabled(!path.isEmpty());
}

}  // namespace plumaris::ui
