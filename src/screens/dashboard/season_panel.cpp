/*
 * Shows the breeding season's reminders: a card with a count per season filter, a ring stock
 * warning, a note and a table of the young concerned. The owner pushes in counts, rows, note and
 * warning through separate setters, none of which calls another. User actions go the other way: a
 * click on a card or the activation of a row runs a callback, if one is set. The rows are kept
 * beside the table's model, since an activated row must be traced back to its bird or clutch.
 */
#include "screens/dashboard/season_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include "screens/dashboard/dashboard_widgets.h"
#include "ui/application.h"
#include "ui/palette.h"
#include "ui/row_table_model.h"
#include "ui/scroll_utils.h"
#include "ui/theme.h"

namespace plumaris::ui {

namespace {

using alerts::SeasonFilter;

// Red is kept for overdue ringing, the same tint as the ring stock warning. Sand is the fallback
// for a value without a case.
Tint card_tint(SeasonFilter filter) {
    switch (filter) {
        case SeasonFilter::ring_now:
            return TINTS.mint;
        case SeasonFilter::ring_overdue:
            return TINTS.red;
        case SeasonFilter::weaning:
            return TINTS.blue;
    }
    return TINTS.sand;
}

}  // namespace

SeasonPanel::SeasonPanel(QWidget* parent) : QGroupBox(QStringLiteral("Época de criação"), parent) {
    setObjectName(QStringLiteral("dashboard.season"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(8);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    // One card per entry of SEASON_FILTERS. set_counts walks the same list, so its lookups in
    // cards_ always find a tile.
    for (SeasonFilter filter : alerts::SEASON_FILTERS) {
        auto* tile = new AlertTile(this, QString::fromUtf8(alerts::season_filter_title(filter)),
                                   card_tint(filter));
        tile->setObjectName(QStringLiteral("dashboard.season.") +
                            QLatin1String(alerts::season_filter_key(filter)));
        tile->setMaximumWidth(220);
        // The filter is captured by value, as the loop variable is gone by the time of a click.
        // on_card is read at the click, so it can be set after the panel is built.
        tile->on_clicked = [this, filter] {
            if (on_card) {
                on_card(filter);
            }
        };
        cards_[filter] = tile;
        top->addWidget(tile, 1, Qt::AlignTop);
    }

    auto* side = new QVBoxLayout;
    side->setSpacing(6);
    stock_ = new QLabel(this);
    stock_->setObjectName(QStringLiteral("dashboard.season.ring_stock"));
    stock_->setWordWrap(true);
    stock_->setFont(ui_font(10, true));
    set_text_colour(stock_, TINTS.red.fg);
    set_fill_colour(stock_, TINTS.red.bg);
    stock_->setMargin(6);
    // Hidden until set_stock_warning brings a text.
    stock_->hide();
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("dashboard.season.note"));
    note_->setWordWrap(true);
    set_role(note_, "muted");
    side->addWidget(stock_);
    side->addWidget(note_);
    side->addStretch(1);
    // The side column has stretch 2 against 1 for each card, so the wrapped texts get more width
    // than a single card.
    top->addLayout(side, 2);
    layout->addLayout(top);

    const auto centre = Qt::AlignHCenter;
    model_ = new RowTableModel({{QStringLiteral("Cria"), 260, Qt::AlignLeft},
                                {QStringLiteral("Nasceu"), 95, centre, true},
                                {QStringLiteral("Idade"), 70, centre},
                                {QStringLiteral("Situação"), 170, Qt::AlignLeft}},
                               this);
    table_ = make_table(this, model_, QStringLiteral("dashboard.table.season"), 5);
    table_->setFont(ui_font(10));
    bind_mousewheel(table_);
    connect(table_, &QTreeView::activated, this, guarded(this, [this] {
                const auto index = selected_id(table_);
                // The id is a position in rows_, so it is checked against both ends before use; no
                // selection ends here too.
                if (!index || *index < 0 || *index >= static_cast<std::int64_t>(rows_.size())) {
                    return;
                }
                const SeasonTableRow& row = rows_[static_cast<std::size_t>(*index)];
                // The flag picks the callback, and the id passed on is the record's own, not the
                // position in the table.
                const auto& open = row.is_bird ? on_open_bird : on_open_clutch;
                if (open) {
                    open(row.id);
                }
            }));
    layout->addWidget(table_);
}

void SeasonPanel::set_counts(const alerts::SeasonCounts& counts) {
    for (SeasonFilter filter : alerts::SEASON_FILTERS) {
        cards_.at(filter)->set_count(counts.of(filter));
    }
}

// rows_ and the model are replaced together, so that positions given out as ids match the rows on
// show. A clutch 5 in first place and a bird 5 in second get ids 0 and 1.
void SeasonPanel::set_rows(std::vector<SeasonTableRow> rows) {
    rows_ = std::move(rows);
    std::vector<TableRow> shown;
    shown.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // The row's place in rows_ is its id: an egg and a bird may share a number.
        shown.push_back({static_cast<std::int64_t>(i), rows_[i].values, {}});
    }
    model_->set_rows(std::move(shown));
}

// An empty note hides the label instead of leaving a blank line.
void SeasonPanel::set_note(const QString& note) {
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
}

// Without a warning the text is cleared as well as hidden, so no old figure remains in the label.
void SeasonPanel::set_stock_warning(const std::optional<QString>& warning) {
    stock_->setText(warning.value_or(QString()));
    stock_->setVisible(warning.has_value());
}

QString SeasonPanel::count(SeasonFilter filter) const {
    return cards_.at(filter)->count();
}

QString SeasonPanel::note() const {
    return note_->text();
}

// isHidden looks at the label's own state, so a warning is returned even while the panel or its
// window is not on screen; isVisible would be false then.
QString SeasonPanel::stock_warning() const {
    return stock_->isHidden() ? QString() : stock_->text();
}

}  // namespace plumaris::ui
