/*
 * Builds the reproduction page and passes what the user does on to callbacks, deciding nothing
 * about the data itself. The constructor stacks the filter row, banner, status line, summary,
 * table, buttons and timeline in a scrolling page, and the build functions fill the widget members
 * that the setters and getters use later. Clicks, row changes and the showing of the page call the
 * matching hook if one is set. Content comes back through the setters, so the page changes its
 * texts, rows and highlighted filter only when told to.
 */
#include "screens/reproduction/reproduction_view.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QTreeView>
#include <QVBoxLayout>

#include "screens/reproduction/alert_banner.h"
#include "ui/application.h"
#include "ui/palette.h"
#include "ui/scroll_utils.h"
#include "ui/text_labels.h"
#include "ui/theme.h"

namespace plumaris::ui {

namespace {

// The group always gets a vertical box layout; build_summary relies on that exact type when it
// casts the layout.
QGroupBox* make_group(QWidget* parent, const QString& caption, int margin) {
    auto* group = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(0);
    return group;
}

QList<TableColumn> pair_columns() {
    const auto centre = Qt::AlignHCenter;
    return {
        {QStringLiteral("Casal"), 220, Qt::AlignLeft},  {QStringLiteral("Estado"), 110, centre},
        {QStringLiteral("Último evento"), 110, centre}, {QStringLiteral("Sucesso"), 150, centre},
        {QStringLiteral("Ovos"), 60, centre},           {QStringLiteral("Férteis"), 60, centre},
        {QStringLiteral("Nascidos"), 80, centre},       {QStringLiteral("Perdas"), 60, centre}};
}

struct FilterButton {
    const char* text;
    const char* name;
    reproduction::Mode mode;
};

// The buttons appear from left to right in this order. A mode without an entry here would have no
// button, and show_mode would then highlight none for it.
constexpr FilterButton FILTER_BUTTONS[] = {
    {"📋 Todos", "reproduction.filter.all", reproduction::Mode::all},
    {"🟢 Ativos", "reproduction.filter.active", reproduction::Mode::active},
    {"⭐ Top", "reproduction.filter.top", reproduction::Mode::top},
    {"⚠️ Com alertas", "reproduction.filter.alerts", reproduction::Mode::alerts},
    {"⏸️ Sem atividade", "reproduction.filter.idle", reproduction::Mode::idle},
};

}  // namespace

ReproductionView::ReproductionView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reproduction.view"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // A small window scrolls the page rather than squeezing the table.
    auto* canvas = new QScrollArea(this);
    canvas->setObjectName(QStringLiteral("reproduction.canvas"));
    canvas->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the size of the window; without it the page would keep its own size
    // and the stretch given to the table would have no effect.
    canvas->setWidgetResizable(true);
    canvas->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    outer->addWidget(canvas);

    // Created without a parent because the scroll area takes ownership of it in setWidget.
    auto* content = new QWidget;
    canvas->setWidget(content);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);
    // The build functions give their widgets the view as parent; adding them to this layout moves
    // them under the scrolled content.
    layout->addWidget(build_filter_row());
    layout->addSpacing(10);
    banner_ = new AlertBanner(content);
    // The hook is looked up at the moment of the click, so it can be set after the view is built,
    // or left empty.
    banner_->on_clicked = [this] {
        if (on_banner_clicked) {
            on_banner_clicked();
        }
    };
    layout->addWidget(banner_);
    status_ = new QLabel(content);
    status_->setObjectName(QStringLiteral("reproduction.status"));
    // Plain text stops Qt from guessing the format, so a message that contains angle brackets is
    // shown literally and not read as markup.
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    status_->setFont(ui_font(10, true));
    set_text_colour(status_, PALETTE.error_fg);
    status_->setContentsMargins(0, 8, 0, 0);
    // Hidden until set_status receives a text, so that an empty line takes no room.
    status_->hide();
    layout->addWidget(status_);
    layout->addSpacing(10);
    layout->addWidget(build_summary());
    layout->addSpacing(10);
    // The table alone has a stretch factor, so it receives the height that the other parts leave
    // over.
    layout->addWidget(build_table(), 1);
    layout->addSpacing(8);
    layout->addWidget(build_action_row());
    layout->addSpacing(10);
    layout->addWidget(build_timeline());
    // These two come last because they write to the banner and to the filter buttons, which must
    // exist by then.
    clear_alert();
    show_mode(reproduction::Mode::all);
}

QWidget* ReproductionView::build_filter_row() {
    auto* row_widget = new QWidget(this);
    auto* row = new QHBoxLayout(row_widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    for (const auto& filter : FILTER_BUTTONS) {
        auto* button = new QPushButton(QString::fromUtf8(filter.text), row_widget);
        button->setObjectName(QLatin1String(filter.name));
        button->setFont(ui_font(10));
        set_role(button, "secondary");
        // Copied into the lambda so that each button reports its own mode.
        const reproduction::Mode mode = filter.mode;
        filters_[mode] = button;
        connect(button, &QPushButton::clicked, this, guarded(this, [this, mode] {
                    // A click only reports the mode. The highlight stays where it was until
                    // show_mode is called, so whoever handles the hook must do that too.
                    if (on_filter) {
                        on_filter(mode);
                    }
                }));
        row->addWidget(button);
    }
    statistics_ = new QLabel(row_widget);
    statistics_->setObjectName(QStringLiteral("reproduction.stats"));
    statistics_->setTextFormat(Qt::PlainText);
    statistics_->setFont(ui_font(10));
    // Wraps in a narrow window rather than pushing the page sideways.
    statistics_->setWordWrap(true);
    statistics_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label takes all the width the buttons leave, and its text is aligned to the far right of
    // it.
    row->addWidget(statistics_, 1);
    return row_widget;
}

QWidget* ReproductionView::build_summary() {
    QGroupBox* group = make_group(this, QStringLiteral("Resumo visual do casal"), 12);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    // The order of these names must match the order of the texts in set_summary and of the indexes
    // in summary(), since the labels are reached by position only.
    const char* names[] = {"reproduction.summary.pair", "reproduction.summary.state",
                           "reproduction.summary.last_activity", "reproduction.summary.clutches"};
    for (int column = 0; column < 4; ++column) {
        auto* label = new QLabel(group);
        label->setObjectName(QLatin1String(names[column]));
        label->setTextFormat(Qt::PlainText);
        label->setFont(ui_font(10, true));
        label->setWordWrap(true);
        grid->addWidget(label, 0, column);
        grid->setColumnStretch(column, 1);
        summary_.push_back(label);
    }
    // addLayout belongs to the box layouts and not to the base QLayout that layout() returns,
    // hence the cast. It is valid because make_group installed a QVBoxLayout.
    static_cast<QVBoxLayout*>(group->layout())->addLayout(grid);
    // Must follow the loop, as set_summary writes to the labels collected there. The null row
    // gives the texts for no selection.
    set_summary(reproduction::summary_of(nullptr));
    return group;
}

QWidget* ReproductionView::build_table() {
    model_ = new RowTableModel(pair_columns(), this);
    table_ = make_table(this, model_, QStringLiteral("reproduction.table"), 11);
    // Set on the widget itself, the interface font keeps its colour emoji fallback
    // on every platform (the application font alone loses it under X11).
    table_->setFont(ui_font(10));
    bind_mousewheel(table_);
    // The selection model belongs to the model now set on the table; giving the table another
    // model later would replace it and silently end this connection. The signal also fires when
    // code moves the current row, so the hook must expect calls that no user caused.
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            guarded(this, [this] {
                if (on_selection_changed) {
                    on_selection_changed();
                }
            }));
    // A double click, or Return on the current row.
    connect(table_, &QTreeView::activated, this, guarded(this, [this] {
                if (on_row_activated) {
                    on_row_activated();
                }
            }));
    return table_;
}

// The hook is taken by reference so that the button calls whatever it holds at the time of the
// click. It must therefore outlive the button: pass a member of the view, never a local or a
// temporary.
QPushButton* ReproductionView::add_button(QWidget* parent, const QString& text, const char* name,
                                          std::function<void()>& hook) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(ui_font(10));
    set_role(button, "secondary");
    connect(button, &QPushButton::clicked, this, guarded(this, [&hook] {
                if (hook) {
                    hook();
                }
            }));
    return button;
}

QWidget* ReproductionView::build_action_row() {
    auto* row_widget = new QWidget(this);
    auto* row = new QHBoxLayout(row_widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(add_button(row_widget, QStringLiteral("🐦 Abrir macho"), "reproduction.open_male",
                              on_open_male));
    row->addWidget(add_button(row_widget, QStringLiteral("🐦 Abrir fêmea"),
                              "reproduction.open_female", on_open_female));
    row->addWidget(add_button(row_widget, QStringLiteral("📄 Abrir postura/casal"),
                              "reproduction.open_pair", on_open_pair));
    // The stretch keeps the three opening buttons at the left and pushes the new clutch button to
    // the right edge.
    row->addStretch(1);
    QPushButton* new_clutch = add_button(row_widget, QStringLiteral("🥚 Nova postura"),
                                         "reproduction.new_clutch", on_new_clutch);
    // Replaces the "secondary" role that add_button gave it.
    set_role(new_clutch, "primary");
    row->addWidget(new_clutch);
    return row_widget;
}

QWidget* ReproductionView::build_timeline() {
    QGroupBox* group = make_group(this, QStringLiteral("Cronologia do casal"), 12);
    timeline_ = new QLabel(QString::fromUtf8(reproduction::NO_SELECTION_TIMELINE), group);
    timeline_->setObjectName(QStringLiteral("reproduction.timeline"));
    timeline_->setTextFormat(Qt::PlainText);
    timeline_->setFont(ui_font(10));
    timeline_->setWordWrap(true);
    timeline_->setMaximumWidth(1100);
    timeline_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Lets the user mark and copy the history, which a label does not allow by default.
    timeline_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    group->layout()->addWidget(timeline_);
    return group;
}

// Each button is given a role, not just the chosen one, so the previous choice loses its
// highlight. Only the look changes: on_filter is not called.
void ReproductionView::show_mode(reproduction::Mode mode) {
    for (auto& [each, button] : filters_) {
        set_role(button, each == mode ? "primary" : "secondary");
    }
}

void ReproductionView::set_statistics(const QString& text) {
    statistics_->setText(text);
}

void ReproductionView::set_alert(const QString& message, const QString& level) {
    const bool known = level == QLatin1String("info") || level == QLatin1String("success") ||
                       level == QLatin1String("warning") || level == QLatin1String("danger");
    // An unknown level is shown as a warning: "urgent", say, is stored and drawn as "warning".
    // alert_level_ thus holds one of the four known names.
    alert_level_ = known ? level : QStringLiteral("warning");
    banner_->show_alert(message, alert_level_);
}

void ReproductionView::clear_alert() {
    set_alert(QString::fromUtf8(reproduction::NO_ALERT_MESSAGE), QStringLiteral("info"));
}

void ReproductionView::set_summary(const reproduction::PairSummary& summary) {
    const std::string* texts[] = {&summary.pair, &summary.state, &summary.last_activity,
                                  &summary.clutches};
    // Safe indexing depends on there being no more labels than texts; both are four, in the same
    // order.
    for (std::size_t i = 0; i < summary_.size(); ++i) {
        summary_[i]->setText(qs(*texts[i]));
    }
}

void ReproductionView::set_rows(std::vector<TableRow> rows) {
    model_->set_rows(std::move(rows));
}

bool ReproductionView::select_pair(std::int64_t pair_id) {
    return select_id(table_, pair_id);
}

std::optional<std::int64_t> ReproductionView::selected_pair() const {
    // The current row is asked first because the selection hook follows changes of the current
    // row. The selection serves only when there is no current row.
    const QModelIndex current = table_->currentIndex();
    if (current.isValid()) {
        return current.data(RowTableModel::IdRole).toLongLong();
    }
    return selected_id(table_);
}

void ReproductionView::set_timeline(const QString& text) {
    timeline_->setText(text);
}

void ReproductionView::set_status(const QString& text) {
    status_->setText(text);
    // An empty text hides the line and gives its space back, so clearing the status is done by
    // setting an empty one.
    status_->setVisible(!text.isEmpty());
}

QString ReproductionView::statistics() const {
    return statistics_->text();
}

QString ReproductionView::alert_text() const {
    return banner_->message();
}

QString ReproductionView::timeline() const {
    return timeline_->text();
}

QString ReproductionView::status() const {
    return status_->text();
}

reproduction::PairSummary ReproductionView::summary() const {
    // Reads back what the labels show, as UTF-8. It needs the four labels that build_summary
    // creates in the constructor.
    return {summary_[0]->text().toStdString(), summary_[1]->text().toStdString(),
            summary_[2]->text().toStdString(), summary_[3]->text().toStdString()};
}

void ReproductionView::showEvent(QShowEvent* event) {
    // The base class handles the event first, so the hook runs after Qt's own work on it.
    QWidget::showEvent(event);
    // Only when the module is shown, not when the window comes back from the taskbar.
    if (!event->spontaneous() && on_shown) {
        // Runs each time the page is shown again within the application, not just the first time,
        // so the hook must bear being repeated.
        run_guarded(this, on_shown);
    }
}

}  // namespace plumaris::ui
