/*
 * Serves a flat list of rows to a tree view used as a table, with each row carrying an id and a
 * tag besides its texts. The tag is looked up in a colour map at paint time, so rows and colours
 * can be set in either order. The free functions build the view and translate between its
 * selection and row ids, which stay meaningful when a new set of rows changes the positions.
 */
#include "shared/ui/row_table_model.h"

#include <QHeaderView>
#include <QTreeView>

namespace plumaris::ui {

RowTableModel::RowTableModel(QList<TableColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

void RowTableModel::set_rows(std::vector<TableRow> rows) {
    // The reset pair must enclose the swap so that views drop their old indexes. The selection
    // goes with them; a caller that wants it back reads selected_id before and calls select_id
    // after.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void RowTableModel::set_tag_colors(const QString& tag, const QColor& background,
                                   const std::optional<QColor>& foreground) {
    tags_.insert(tag, TagColors{background, foreground});
    // With no rows the lower corner would be row -1, which is no valid index. Otherwise only the
    // two colour roles are announced, so views repaint without a reset.
    if (!rows_.empty()) {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                           {Qt::BackgroundRole, Qt::ForegroundRole});
    }
}

// Searches from the top, so the first row wins if an id occurs twice.
std::optional<int> RowTableModel::row_of(std::int64_t id) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

int RowTableModel::rowCount(const QModelIndex& parent) const {
    // Rows have no children; a valid parent must report zero or the tree view would find nested
    // rows.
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
            // A row may hold fewer texts than there are columns; the cells left over are empty.
            return index.column() < row.values.size() ? row.values[index.column()] : QString();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(columns_[index.column()].alignment | Qt::AlignVCenter);
        case IdRole:
            // Stored as qlonglong, which selected_id reads back with toLongLong.
            return QVariant::fromValue<qlonglong>(row.id);
        case TagRole:
            return row.tag;
        case Qt::BackgroundRole:
            if (auto it = tags_.find(row.tag); it != tags_.end()) {
                return it->background;
            }
            return {};
        case Qt::ForegroundRole:
            // A tag may set only a background; the empty result then leaves the text colour to the
            // view.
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
        return columns_[section].heading;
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
    for (int column = 0; column < model->columns().size(); ++column) {
        table->setColumnWidth(column, model->columns()[column].width);
    }
    // Ten rows give a minimum of 336 pixels; zero or less sets no minimum.
    if (height_rows > 0) {
        // Heading plus rows of 30 pixels.
        table->setMinimumHeight(36 + 30 * height_rows);
    }
    return table;
}

std::optional<std::int64_t> selected_id(const QTreeView* table) {
    // A view without a model has no selection model, which counts as nothing selected.
    const QModelIndexList rows =
        table->selectionModel() ? table->selectionModel()->selectedRows() : QModelIndexList();
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return rows.first().data(RowTableModel::IdRole).toLongLong();
}

bool select_id(QTreeView* table, std::int64_t id) {
    // Works only when the view holds this model directly; behind a proxy the cast gives null and
    // the result is false.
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
    // The current index moves along with the selection, so the arrow keys continue from this row.
    table->setCurrentIndex(index);
    table->scrollTo(index);
    return true;
}

}  // namespace plumaris::ui
