/*
 * Holds rows of text in memory for a flat QTreeView, with sorting, colours by tag and a 64-bit id
 * for each row. Sorting physically reorders the stored rows, so a row number is valid only until
 * the next sort or set_rows, and callers keep hold of a row by its id instead. The chosen sort
 * column is remembered and applied again to newly set rows. The free functions at the end build
 * the view and translate between its selection and those ids.
 */
#include "ui/row_table_model.h"

#include <QCollator>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <algorithm>
#include <numeric>

#include "ui/table_columns.h"

namespace plumaris::ui {

RowTableModel::RowTableModel(QList<TableColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

namespace {

// A lone dash counts as empty too, so cells that show "—" for a missing value sort together with
// the truly empty ones.
bool blank(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() || trimmed == QStringLiteral("—");
}

// Cuts each column's texts where the column says.
class ColumnElideDelegate final : public QStyledItemDelegate {
  public:
    ColumnElideDelegate(const RowTableModel* model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model) {}

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() < model_->columns().size()) {
            // Replaces the view's single elide mode, which would otherwise apply to every column
            // alike.
            option->textElideMode = model_->columns()[index.column()].elide;
        }
    }

  private:
    const RowTableModel* model_;
};

QCollator table_collator() {
    QCollator collator(QLocale(QLocale::Portuguese, QLocale::Portugal));
    collator.setNumericMode(true);  // "#3" before "#11", "FOP 9" before "FOP 10"
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

}  // namespace

void RowTableModel::set_rows(std::vector<TableRow> rows) {
    // A reset makes views drop their selection and invalidates persistent indexes; a caller that
    // wants to keep the selection has to read the id before and select it again afterwards.
    beginResetModel();
    rows_ = std::move(rows);
    // Rows arrive in the caller's order, so the last sort is applied again inside the same reset
    // and the view never sees them unsorted.
    if (sort_column_ >= 0) {
        const std::vector<int> order = sorted_positions();
        std::vector<TableRow> sorted;
        sorted.reserve(rows_.size());
        for (int position : order) {
            sorted.push_back(std::move(rows_[static_cast<std::size_t>(position)]));
        }
        rows_ = std::move(sorted);
    }
    endResetModel();
}

// Gives, for each new place, the old row that belongs there, without moving anything. For the
// cells "b", "—", "a" the result is {2, 0, 1} ascending and {0, 2, 1} descending.
std::vector<int> RowTableModel::sorted_positions() const {
    std::vector<int> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    if (sort_column_ < 0 || rows_.size() < 2) {
        return order;
    }
    const QCollator collator = table_collator();
    struct Key {
        bool blank;
        QCollatorSortKey key;
    };
    // Each cell's collation key is computed once, not at every comparison. The keys stay in the
    // old row order, which is what the positions being sorted refer to.
    std::vector<Key> keys;
    keys.reserve(rows_.size());
    for (const TableRow& row : rows_) {
        // A row with fewer values than columns yields an empty text here and so sorts among the
        // blanks.
        const QString text = row.values.value(sort_column_);
        keys.push_back({blank(text), collator.sortKey(text)});
    }
    const bool descending = sort_order_ == Qt::DescendingOrder;
    // Stability keeps equal cells in their present order, so sorting by one column and then by
    // another leaves the first as the tie-breaker.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Key& first = keys[static_cast<std::size_t>(a)];
        const Key& second = keys[static_cast<std::size_t>(b)];
        if (first.blank != second.blank) {
            return second.blank;  // empty cells last, whichever the order
        }
        const int compared = first.key.compare(second.key);
        // Descending swaps the comparison instead of reversing the finished list, which would put
        // the blanks first and turn ties around.
        return descending ? compared > 0 : compared < 0;
    });
    return order;
}

void RowTableModel::sort(int column, Qt::SortOrder order) {
    if (column >= columnCount()) {
        return;
    }
    // The choice is stored before the early return below, so it also counts for rows set later. A
    // negative column leaves the present rows as they are and makes later set_rows calls keep the
    // order given.
    sort_column_ = column;
    sort_order_ = order;
    if (column < 0 || rows_.size() < 2) {
        return;
    }
    // Must be emitted before any row moves: views answer it by saving their selection and current
    // row as persistent indexes, which are remapped further down.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::vector<int> positions = sorted_positions();
    // The inverse of positions, from old row to new row: positions {2, 0, 1} give {1, 2, 0}.
    std::vector<int> new_row_of(positions.size());
    std::vector<TableRow> sorted;
    sorted.reserve(rows_.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        new_row_of[static_cast<std::size_t>(positions[i])] = static_cast<int>(i);
        sorted.push_back(std::move(rows_[static_cast<std::size_t>(positions[i])]));
    }
    rows_ = std::move(sorted);
    // Moving the persistent indexes along with their rows keeps the selection on the same record
    // instead of on the same line number.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before) {
        after.append(
            index.isValid()
                ? createIndex(new_row_of[static_cast<std::size_t>(index.row())], index.column())
                : QModelIndex());
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void RowTableModel::set_shown_heading(int column, const QString& text) {
    if (column < 0 || column >= columnCount() || shown_headings_.value(column) == text) {
        return;
    }
    // The list is padded only when a heading is first replaced. Empty entries mean "use the
    // column's own heading", so setting an empty text restores it.
    while (shown_headings_.size() < columnCount()) {
        shown_headings_.append(QString());
    }
    shown_headings_[column] = text;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void RowTableModel::set_tag_colors(const QString& tag, const QColor& background,
                                   const std::optional<QColor>& foreground) {
    tags_.insert(tag, TagColors{background, foreground});
    // Without rows index(0, 0) would be invalid, and there would be nothing to repaint.
    if (!rows_.empty()) {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                           {Qt::BackgroundRole, Qt::ForegroundRole});
    }
}

std::optional<int> RowTableModel::row_of(std::int64_t id) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

// Items have no children: answering with the full count for a valid parent would make the tree
// view see the whole table again beneath each row.
int RowTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RowTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant RowTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const TableRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            // The tooltip repeats the cell's text, so a text cut short in a narrow column can
            // still be read whole.
            return index.column() < row.values.size() ? row.values[index.column()] : QString();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(columns_[index.column()].alignment | Qt::AlignVCenter);
        case IdRole:
            return QVariant::fromValue<qlonglong>(row.id);
        case TagRole:
            return row.tag;
        case Qt::BackgroundRole:
            if (auto it = tags_.find(row.tag); it != tags_.end()) {
                return it->background;
            }
            return {};
        case Qt::ForegroundRole:
            // A tag may set a background alone; the text then keeps the view's own colour.
            if (auto it = tags_.find(row.tag); it != tags_.end() && it->foreground) {
                return *it->foreground;
            }
            return {};
        default:
            return {};
    }
}

QVariant RowTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        const QString shown = shown_headings_.value(section);
        return shown.isEmpty() ? columns_[section].heading : shown;
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(columns_[section].alignment | Qt::AlignVCenter);
    }
    return {};
}

QTreeView* make_table(QWidget* parent, RowTableModel* model, const QString& object_name,
                      int height_rows) {
    auto* table = new QTreeView(parent);
    table->setObjectName(object_name);
    table->setModel(model);
    table->setRootIsDecorated(false);
    table->setItemsExpandable(false);
    table->setUniformRowHeights(true);
    table->setAllColumnsShowFocus(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->header()->setStretchLastSection(true);
    table->header()->setSectionsMovable(false);
    // Widths can be set only once the model is in place, because the header has no sections before
    // that.
    for (int column = 0; column < model->columns().size(); ++column) {
        table->setColumnWidth(column, model->columns()[column].width);
    }
    // ElideRight is already the view's default, so the delegate is installed only if some column
    // differs. One delegate serves all the columns, hence the break.
    for (const TableColumn& column : model->columns()) {
        if (column.elide != Qt::ElideRight) {
            table->setItemDelegate(new ColumnElideDelegate(model, table));
            break;
        }
    }
    manage_table_columns(table, model);
    // Ten rows give a minimum height of 336 pixels; zero or less sets no minimum.
    if (height_rows > 0) {
        // Heading plus rows of 30 pixels.
        table->setMinimumHeight(36 + 30 * height_rows);
    }
    return table;
}

std::optional<std::int64_t> selected_id(const QTreeView* table) {
    const QModelIndexList rows =
        table->selectionModel() ? table->selectionModel()->selectedRows() : QModelIndexList();
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return rows.first().data(RowTableModel::IdRole).toLongLong();
}

// Works only on a view whose model is a RowTableModel itself; with a proxy model in between the
// cast fails and the answer is false. It is also false for an unknown id, and the selection then
// stays as it was.
bool select_id(QTreeView* table, std::int64_t id) {
    auto* model = dynamic_cast<RowTableModel*>(table->model());
    if (!model) {
        return false;
    }
    auto row = model->row_of(id);
    if (!row) {
        return false;
    }
    QModelIndex index = model->index(*row, 0);
    table->selectionModel()->select(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The current index is set as well, so keyboard movement continues from the selected row.
    table->setCurrentIndex(index);
    table->scrollTo(index);
    return true;
}

}  // namespace plumaris::ui
