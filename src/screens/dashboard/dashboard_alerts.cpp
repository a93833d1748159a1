// DashboardView: the alert cards and the six alert tables.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include "screens/dashboard/dashboard_view.h"
#include "screens/dashboard/dashboard_widgets.h"
#include "ui/application.h"
#include "ui/palette.h"
#include "ui/scroll_utils.h"
#include "ui/theme.h"

namespace plumaris::ui {

namespace {

using alerts::AlertFilter;
using dashboard::TextRow;

// Each name keys one table in models_ and tables_, through add_table, and is passed again by the
// setter that fills it. Both uses must keep the same constant, or the rows go to a name no table
// was registered under.
constexpr const char* UPCOMING = "dashboard.table.upcoming";
constexpr const char* OVERDUE = "dashboard.table.overdue";
constexpr const char* PENDING = "dashboard.table.pending_creation";
constexpr const char* INCOMPLETE = "dashboard.table.incomplete_birds";
constexpr const char* INACTIVE = "dashboard.table.inactive_pairs";
constexpr const char* LOW_SUCCESS = "dashboard.table.low_success_pairs";

// The tint is fixed per card and does not depend on its count. Blue serves two cards, upcoming and
// quarantines_ending, so a tint alone does not identify a card.
Tint card_tint(AlertFilter card) {
    switch (card) {
        case AlertFilter::upcoming:
            return TINTS.blue;
        case AlertFilter::overdue:
            return TINTS.red;
        case AlertFilter::pending_creation:
            return TINTS.amber;
        case AlertFilter::missing_sex:
            return TINTS.violet;
        case AlertFilter::missing_ring:
            return TINTS.orange;
        case AlertFilter::inactive_pairs:
            return TINTS.green;
        case AlertFilter::low_success_pairs:
            return TINTS.pink;
        case AlertFilter::treatments_today:
            return TINTS.mint;
        case AlertFilter::quarantines_ending:
            return TINTS.blue;
    }
    // The switch has no default, so a compiler can warn when a new filter lacks a case. Until it
    // gets one, a card for it takes this sand tint.
    return TINTS.sand;
}

std::string number(int value) {
    return std::to_string(value);
}

// Turns typed rows into table rows, in the same order: the member pointer picks the id and values
// builds the cell texts. With &UpcomingHatchRow::clutch_id, a row for clutch 12 becomes the id 12
// beside texts that start with "12". The id travels apart from the texts, so opening a row needs
// no parsing. An empty input gives an empty list.
template <class Row, class Values>
std::vector<TextRow> text_rows(const std::vector<Row>& rows, std::int64_t Row::*id, Values values) {
    std::vector<TextRow> out;
    out.reserve(rows.size());
    for (const auto& row : rows) {
        out.push_back({row.*id, values(row)});
    }
    return out;
}

}  // namespace

// Builds one tile per entry of ALERT_FILTERS, in that order from left to right, and records each
// in alert_cards_, where set_alert_totals finds it. The hint label sits right under the strip
// because the group's layout has no spacing.
QWidget* DashboardView::build_alert_cards(QWidget* body) {
    auto* group = new QGroupBox(QStringLiteral("Alertas inteligentes"), body);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(0);
    const QString strip_colour = QLatin1String(DASHBOARD_COLOURS.alert_strip);
    auto* strip = new Card(group, strip_colour, strip_colour, QMargins(0, 4, 0, 4));
    strip->setObjectName(QStringLiteral("dashboard.alert_strip"));
    // The height stays at 118 however tall the page grows; the tiles are centred in it and share
    // the width equally through their stretch of 1.
    strip->setFixedHeight(118);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    for (AlertFilter card : alerts::ALERT_FILTERS) {
        auto* tile =
            new AlertTile(strip, QString::fromUtf8(dashboard::card_title(card)), card_tint(card));
        tile->setObjectName(QStringLiteral("dashboard.alert.") +
                            QLatin1String(alerts::filter_key(card)));
        // on_card_ is looked up at the click, not copied here, so the tiles can be built before
        // bind_alert_actions is called. Until then a click does nothing. The card is captured by
        // value because the loop variable is gone by the time of the click.
        tile->on_clicked = [this, card] {
            if (on_card_) {
                on_card_(card);
            }
        };
        alert_cards_[card] = tile;
        row->addWidget(tile, 1, Qt::AlignVCenter);
    }
    // The cast is unchecked: it relies on Card laying itself out with a QVBoxLayout. Giving Card
    // another kind of layout means changing this line too.
    static_cast<QVBoxLayout*>(strip->layout())->addLayout(row);
    layout->addWidget(strip);

    auto* hint = new QLabel(QStringLiteral("Clique nos cartões para abrir o módulo certo já "
                                           "filtrado. Duplo clique nas listas abre o registo "
                                           "exato."),
                            group);
    hint->setObjectName(QStringLiteral("dashboard.alert_hint"));
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);
    hint->setFont(ui_font(9));
    set_text_colour(hint, DASHBOARD_COLOURS.alert_hint);
    // The same colour as the strip above, so that the two read as one block.
    set_fill_colour(hint, DASHBOARD_COLOURS.alert_strip);
    layout->addWidget(hint);
    return group;
}

// Builds a titled group with one table and registers its model and view under name. The name must
// be new, since a second table with the same one would replace the first in both maps. The columns
// are moved into the model, and open receives the id of the row selected when the table is
// activated.
QWidget* DashboardView::add_table(QWidget* body, const char* title, const char* name,
                                  QList<TableColumn> columns,
                                  std::function<void(std::int64_t)> open) {
    auto* group = new QGroupBox(QString::fromUtf8(title), body);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(10, 10, 10, 10);
    auto* model = new RowTableModel(std::move(columns), this);
    QTreeView* table = make_table(group, model, QLatin1String(name), 7);
    table->setFont(ui_font(10));
    bind_mousewheel(table);
    // A double click, or Return, on the current row.
    connect(table, &QTreeView::activated, this, guarded(this, [table, open = std::move(open)] {
                // The id is read at activation, so it follows the rows currently shown; with no
                // row selected, open is not called.
                if (const auto id = selected_id(table)) {
                    open(*id);
                }
            }));
    layout->addWidget(table);
    models_[name] = model;
    tables_[name] = table;
    return group;
}

// Lays the six tables out in three rows of two. The columns given here must match, in number and
// order, the texts that the setter of the same table builds below: a column added or moved here
// needs the same change there.
QGridLayout* DashboardView::build_alert_tables(QWidget* body) {
    const auto centre = Qt::AlignHCenter;
    const auto left = Qt::AlignLeft;
    // Like the tiles, these handlers test the view's callback when a row is opened, so the
    // controller may set it after the tables are built.
    const auto clutch = [this](std::int64_t id) {
        if (on_open_clutch) {
            on_open_clutch(id);
        }
    };
    const auto bird = [this](std::int64_t id) {
        if (on_open_bird) {
            on_open_bird(id);
        }
    };
    // The pair tables open the card's whole filtered list, not the one pair.
    const auto card = [this](AlertFilter which) {
        // Returns a handler with the signature add_table expects. It holds its own copy of which,
        // as the outer call has ended when a row is opened, and leaves the pair's id unused.
        return [this, which](std::int64_t) {
            if (on_card_) {
                on_card_(which);
            }
        };
    };
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    grid->addWidget(add_table(body, "Próximas eclosões", UPCOMING,
                              {{QStringLiteral("Postura"), 70, centre},
                               {QStringLiteral("Data"), 95, centre, true},
                               {QStringLiteral("Casal"), 210, left},
                               {QStringLiteral("Detalhe"), 220, left}},
                              clutch),
                    0, 0);
    grid->addWidget(add_table(body, "Posturas atrasadas", OVERDUE,
                              {{QStringLiteral("Postura"), 70, centre},
                               {QStringLiteral("Prevista"), 95, centre, true},
                               {QStringLiteral("Atraso"), 80, centre},
                               {QStringLiteral("Casal"), 260, left}},
                              clutch),
                    0, 1);
    grid->addWidget(add_table(body, "Filhos ainda por criar", PENDING,
                              {{QStringLiteral("Postura"), 70, centre},
                               {QStringLiteral("Casal"), 220, left},
                               {QStringLiteral("Qtd"), 60, centre},
                               {QStringLiteral("Situação"), 180, left}},
                              clutch),
                    1, 0);
    grid->addWidget(add_table(body, "Aves por completar", INCOMPLETE,
                              {{QStringLiteral("ID"), 60, centre},
                               {QStringLiteral("Nome"), 170, left},
                               {QStringLiteral("Anilha"), 120, centre},
                               {QStringLiteral("Sexo"), 70, centre},
                               {QStringLiteral("Falta"), 150, left}},
                              bird),
                    1, 1);
    grid->addWidget(add_table(body, "Casais inativos / parados", INACTIVE,
                              {{QStringLiteral("Casal"), 70, centre},
                               {QStringLiteral("Composição"), 220, left},
                               {QStringLiteral("Início"), 90, centre},
                               {QStringLiteral("Últ. atividade"), 100, centre}},
                              card(AlertFilter::inactive_pairs)),
                    2, 0);
    grid->addWidget(add_table(body, "Casais com baixa taxa", LOW_SUCCESS,
                              {{QStringLiteral("Casal"), 70, centre},
                               {QStringLiteral("Composição"), 220, left},
                               {QStringLiteral("Ovos"), 70, centre},
                               {QStringLiteral("Nascidos"), 80, centre},
                               {QStringLiteral("%"), 70, centre}},
                              card(AlertFilter::low_success_pairs)),
                    2, 1);
    // Equal stretch shares the spare width evenly between both columns, although their tables ask
    // for different column widths.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return grid;
}

// Sets the one handler shared by the tiles and the two pair tables. A later call replaces it, and
// an empty function makes them all inert.
void DashboardView::bind_alert_actions(std::function<void(AlertFilter)> on_card) {
    on_card_ = std::move(on_card);
}

// Goes through the tiles that exist, so a call before build_alert_cards changes nothing.
// card_count picks each card's figure out of the counts.
void DashboardView::set_alert_totals(const AlertCounts& counts) {
    for (auto& [card, tile] : alert_cards_) {
        tile->set_count(dashboard::card_count(card, counts));
    }
}

// The clutch's id is used twice: as the row's id, for opening it, and as the text of the first
// column.
void DashboardView::set_upcoming_hatches(const std::vector<UpcomingHatchRow>& rows) {
    show_rows(UPCOMING, text_rows(rows, &UpcomingHatchRow::clutch_id, [](const auto& r) {
                  return std::vector<std::string>{std::to_string(r.clutch_id), r.next_hatch_date,
                                                  r.pair_label, r.detail};
              }));
}

// The delay comes before the pair here, as in this table's columns, whereas the upcoming table has
// the pair third. It arrives as ready text.
void DashboardView::set_overdue_clutches(const std::vector<OverdueClutchRow>& rows) {
    show_rows(OVERDUE, text_rows(rows, &OverdueClutchRow::clutch_id, [](const auto& r) {
                  return std::vector<std::string>{std::to_string(r.clutch_id), r.next_hatch_date,
                                                  r.delay, r.pair_label};
              }));
}

// The young are a count and become text here; the situation is already worded.
void DashboardView::set_pending_creation(const std::vector<PendingCreationRow>& rows) {
    show_rows(PENDING, text_rows(rows, &PendingCreationRow::clutch_id, [](const auto& r) {
                  return std::vector<std::string>{std::to_string(r.clutch_id), r.pair_label,
                                                  number(r.young), r.situation};
              }));
}

// The ids are birds', not clutches', which is why this table was built with the handler that calls
// on_open_bird.
void DashboardView::set_incomplete_birds(const std::vector<IncompleteBirdRow>& rows) {
    show_rows(INCOMPLETE, text_rows(rows, &IncompleteBirdRow::bird_id, [](const auto& r) {
                  return std::vector<std::string>{std::to_string(r.bird_id), r.name, r.ring_number,
                                                  r.sex, r.missing};
              }));
}

// The row's id is the pair's, but opening a row leads to the inactive-pairs card's action,
// whichever pair it is.
void DashboardView::set_inactive_pairs(const std::vector<InactivePairRow>& rows) {
    show_rows(INACTIVE, text_rows(rows, &InactivePairRow::pair_id, [](const auto& r) {
                  return std::vector<std::string>{std::to_string(r.pair_id), r.pair_label,
                                                  r.start_date, r.last_activity};
              }));
}

// Eggs and born are converted from numbers, while the rate is shown as the text it arrives as: 8
// eggs and 6 born give "8" and "6", and no percentage is worked out here.
void DashboardView::set_low_success_pairs(const std::vector<LowSuccessPairRow>& rows) {
    show_rows(LOW_SUCCESS, text_rows(rows, &LowSuccessPairRow::pair_id, [](const auto& r) {
                  return std::vector<std::string>{std::to_string(r.pair_id), r.pair_label,
                                                  number(r.eggs), number(r.born), r.rate};
              }));
}

}  // namespace plumaris::ui
