/*
 * Shows a search over the current species with its results in a table, and passes the chosen one
 * to the opener. Typing, picking a filter, clearing and the first display all lead to the same
 * search step, which replaces the stored results, the table rows and the summary together. Opening
 * goes the other way: from the selected row back to the stored result, then to the opener, and
 * then the dialog closes. The keyboard can do all of it from the text field, since arrow keys are
 * passed to the table and Enter opens the selection.
 */
#include "ui/global_search_dialog.h"

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <deque>
#include <utility>

#include "app/app_context.h"
#include "ui/application.h"
#include "ui/flat_widgets.h"
#include "ui/palette.h"
#include "ui/row_table_model.h"
#include "ui/screen_fit.h"
#include "ui/text_labels.h"
#include "ui/theme.h"

namespace plumaris::ui {

namespace {

QLabel* make_text(QWidget* parent, const QString& text, int points, bool bold, const char* fg) {
    auto* label = new QLabel(text, parent);
    // Without this a label guesses the format, and text that looks like markup would be rendered
    // instead of shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setFont(ui_font(points, bold));
    set_text_colour(label, fg);
    return label;
}

// The order must match the cells in result_rows, and the type must stay in column 0, where
// open_selected reads it.
QList<TableColumn> result_columns() {
    return {{QStringLiteral("Tipo"), 110, Qt::AlignHCenter},
            {QStringLiteral("Resultado"), 290, Qt::AlignLeft},
            // As wide as its longest text, so the ring at its end is never cut;
            // narrowed by hand, it is cut at its start and the ring stays.
            {QStringLiteral("Detalhe"), 320, Qt::AlignLeft, true, Qt::ElideLeft},
            {QStringLiteral("Estado"), 120, Qt::AlignHCenter},
            {QStringLiteral("Abrir"), 90, Qt::AlignHCenter}};
}

// The texts that repeat from row to row (the type, the state, "Abrir") are
// converted once and shared.
class SharedTexts {
  public:
    // Scans the texts seen so far, so the cost grows with the number of different texts; titles
    // and details, which vary by row, don't go through it. The reference stays valid as more texts
    // are added, because a deque doesn't move its elements when it grows at the end.
    const QString& of(const std::string& text) {
        for (const auto& [key, converted] : seen_) {
            if (key == text) {
                return converted;
            }
        }
        return seen_.emplace_back(text, qs(text)).second;
    }

  private:
    std::deque<std::pair<std::string, QString>> seen_;
};

std::vector<TableRow> result_rows(const std::vector<search::SearchResult>& results) {
    SharedTexts shared;
    std::vector<TableRow> rows;
    rows.reserve(results.size());
    for (const auto& r : results) {
        rows.push_back({r.id,
                        {shared.of(r.type), qs(r.title), qs(r.detail), shared.of(r.state),
                         shared.of(r.action)},
                        {}});
    }
    return rows;
}

}  // namespace

GlobalSearchDialog::GlobalSearchDialog(QWidget* parent, AppContext& context, Opener on_open_result,
                                       const QString& initial_query, Search search)
    : QDialog(parent),
      context_(context),
      on_open_result_(std::move(on_open_result)),
      search_(std::move(search)) {
    // A caller may supply its own search, for instance to run the dialog on fixed results; without
    // one the context's service is asked. The context is held by reference and must outlive the
    // dialog.
    if (!search_) {
        search_ = [this](const std::string& query, const std::string& filter) {
            return context_.global_search_service().search_current_species(query, filter);
        };
    }
    setObjectName(QStringLiteral("search.dialog"));
    setWindowTitle(QStringLiteral("Pesquisa global"));
    setModal(true);
    resize(980, 620);
    setMinimumSize(860, 520);
    keep_within_screen(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(0);
    layout->addWidget(make_text(this, QStringLiteral("🔎 Pesquisa global"), 17, true, PALETTE.text),
                      0, Qt::AlignLeft);
    layout->addSpacing(8);
    auto* intro = make_text(this,
                            QStringLiteral("Pesquisa aves, casais e posturas da espécie ativa. "
                                           "Podes depois abrir diretamente o resultado certo."),
                            10, false, PALETTE.muted);
    intro->setWordWrap(true);
    intro->setMaximumWidth(820);
    layout->addWidget(intro);
    layout->addSpacing(12);
    // This creates the text field and the filter and connects them, but a search also needs the
    // summary, the model and the table made below. Nothing may trigger one before they exist.
    layout->addWidget(build_search_card(this));
    layout->addSpacing(12);

    summary_ = make_text(this, QStringLiteral("0 resultados"), 10, true, PALETTE.muted);
    summary_->setObjectName(QStringLiteral("search.summary"));
    layout->addWidget(summary_);
    layout->addSpacing(6);

    model_ = new RowTableModel(result_columns(), this);
    table_ = make_table(this, model_, QStringLiteral("search.results"));
    layout->addWidget(table_, 1);
    connect(table_, &QTreeView::doubleClicked, this, guarded(this, [this] { open_selected(); }));
    layout->addSpacing(10);
    layout->addWidget(build_buttons(this));

    // The rows take their height from the style sheet, which a widget gets when polished.
    ensurePolished();
    // The text goes in without its change signal, which would search for it a
    // second time: the one search is the call below.
    query_->blockSignals(true);
    query_->setText(initial_query.trimmed());
    query_->blockSignals(false);
    run_search();
    later(50, this, [this] { focus_query(); });
}

QWidget* GlobalSearchDialog::build_search_card(QWidget* parent) {
    auto* card = new Card(parent, QLatin1String(PALETTE.card), QLatin1String(PALETTE.border),
                          QMargins(12, 12, 12, 12));
    card->setObjectName(QStringLiteral("search.card"));
    // Relies on Card having a QVBoxLayout; the cast is not checked at run time.
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    column->addLayout(row);

    row->addWidget(make_text(card, QStringLiteral("Pesquisar"), 10, true, PALETTE.text));
    row->addSpacing(8);
    query_ = new QLineEdit(card);
    query_->setObjectName(QStringLiteral("search.query"));
    query_->setFont(ui_font(10));
    query_->setFixedWidth(char_width(query_, 36) + 14);
    // Sends the field's events through eventFilter first, which takes Up and Down from it.
    query_->installEventFilter(this);
    row->addWidget(query_);
    row->addSpacing(12);
    row->addWidget(make_text(card, QStringLiteral("Filtro rápido"), 10, true, PALETTE.text));
    row->addSpacing(8);
    filter_ = new QComboBox(card);
    filter_->setObjectName(QStringLiteral("search.filter"));
    filter_->setEditable(false);
    for (const char* filter : search::QUICK_FILTERS) {
        filter_->addItem(QString::fromUtf8(filter));
    }
    filter_->setFixedWidth(char_width(filter_, 18) + 36);
    row->addWidget(filter_);
    row->addSpacing(12);
    auto* clear_button = new QPushButton(QStringLiteral("Limpar"), card);
    clear_button->setObjectName(QStringLiteral("search.clear"));
    row->addWidget(clear_button);
    row->addStretch(1);

    connect(query_, &QLineEdit::textChanged, this, guarded(this, [this] { run_search(); }));
    // Uses activated, which is emitted when the user picks an entry and not when code sets the
    // index. Filling the list here, before the table exists, and resetting it in clear() therefore
    // start no search.
    connect(filter_, &QComboBox::activated, this, guarded(this, [this] { run_search(); }));
    connect(clear_button, &QPushButton::clicked, this, guarded(this, [this] { clear(); }));
    return card;
}

QWidget* GlobalSearchDialog::build_buttons(QWidget* parent) {
    auto* bar = new QWidget(parent);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto* open = new QPushButton(QStringLiteral("Abrir resultado"), bar);
    open->setObjectName(QStringLiteral("search.open"));
    set_role(open, "primary");
    auto* close = new QPushButton(QStringLiteral("Fechar"), bar);
    close->setObjectName(QStringLiteral("search.close"));
    row->addWidget(open);
    row->addStretch(1);
    row->addWidget(close);
    connect(open, &QPushButton::clicked, this, guarded(this, [this] { open_selected(); }));
    connect(close, &QPushButton::clicked, this, guarded(this, [this] { reject(); }));
    return bar;
}

void GlobalSearchDialog::focus_query() {
    query_->setFocus(Qt::OtherFocusReason);
    query_->selectAll();
}

// Reads both fields afresh each time, so callers just set them and call this. An empty result
// leaves the table with no rows and nothing selected.
void GlobalSearchDialog::run_search() {
    results_ = search_(query_->text().toStdString(),
                       search::normalized_filter(filter_->currentText().toStdString()));
    model_->set_rows(result_rows(results_));
    summary_->setText(QStringLiteral("%1 resultado(s)").arg(results_.size()));
    if (!results_.empty()) {
        // The first row becomes the chosen one; the keyboard stays where it is.
        table_->setCurrentIndex(model_->index(0, 0));
    }
}

void GlobalSearchDialog::clear() {
    // Emptying the text would start a search with the old filter still set. With the signal held
    // back, the single search below sees both fields reset.
    query_->blockSignals(true);
    query_->clear();
    query_->blockSignals(false);
    filter_->setCurrentIndex(0);
    run_search();
    focus_query();
}

// Does nothing without a selection or when no stored result matches the row.
void GlobalSearchDialog::open_selected() {
    const QModelIndexList rows =
        table_->selectionModel() ? table_->selectionModel()->selectedRows() : QModelIndexList();
    if (rows.isEmpty()) {
        return;
    }
    // The rows may be sorted by a column: the row names its result by type and id.
    const QModelIndex row = rows.first();
    const std::string type = row.siblingAtColumn(0).data().toString().toStdString();
    const auto id = row.data(RowTableModel::IdRole).toLongLong();
    // The id alone is not enough, as a bird and a pair can both have id 7. The type text can be
    // compared because the cell was made from that same field of the result.
    const auto found = std::find_if(results_.begin(), results_.end(), [&](const auto& result) {
        return result.id == id && result.type == type;
    });
    if (found == results_.end()) {
        return;
    }
    // A copy, so the opener keeps a valid result even if results_ is replaced while it runs.
    const search::SearchResult chosen = *found;
    try {
        on_open_result_(chosen);
    } catch (...) {
        // The dialog closes even when opening fails, and the error goes on to the caller
        // afterwards.
        accept();
        throw;
    }
    accept();
}

QString GlobalSearchDialog::summary_text() const {
    return summary_->text();
}

// Up and Down in the text move through the results, so the keyboard alone picks one.
bool GlobalSearchDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == query_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // The event is delivered directly and the table handles it before the call returns,
            // while the focus remains in the text field. Returning true keeps the field from
            // handling the key as well.
            QCoreApplication::sendEvent(table_, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void GlobalSearchDialog::keyPressEvent(QKeyEvent* event) {
    // Handled here and not passed on, because QDialog would answer Enter by clicking its default
    // button. As a search with results selects the first row, Enter after typing opens that row;
    // with nothing selected it searches again.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (table_->selectionModel()->hasSelection()) {
            open_selected();
        } else {
            run_search();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace plumaris::ui
