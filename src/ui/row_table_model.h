#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class QTreeView;
class QWidget;

// The one table model of the program's lists. Columns have a heading, a width and
// an alignment; rows an id, their texts and an optional colour tag. Filling a
// table of thousands of rows is one model reset (set_rows).
//
// A view shows it in a QTreeView made by make_table and reads the choice back with
// selected_id; controllers hand it rows, never widgets. A click on a heading sorts
// the rows by that column (numbers inside the texts compared as numbers, case and
// accents as a Portuguese reader expects, empty cells last); rows handed in later
// keep that order. Until then rows stay in the order they were given.
namespace plumaris::ui {

struct TableColumn {
    QString heading;
    int width = 100;
    Qt::Alignment alignment = Qt::AlignLeft;
    // The column is as wide as its longest text (a ring), never cut.
    bool fits_content = false;
    // Where a text too long for the column is cut: ElideLeft keeps its end.
    Qt::TextElideMode elide = Qt::ElideRight;
    // A text the column always holds whole ("100.00 %"), however narrow the list.
    QString always_holds = {};
};

struct TableRow {
    std::int64_t id = 0;
    QStringList values;
    QString tag;  // empty: the table's plain colours
};

class RowTableModel : public QAbstractTableModel {
  public:
    // The row's id, for Qt::UserRole readers.
    static constexpr int IdRole = Qt::UserRole + 1;
    static constexpr int TagRole = Qt::UserRole + 2;

    explicit RowTableModel(QList<TableColumn> columns, QObject* parent = nullptr);

    void set_rows(std::vector<TableRow> rows);
    void set_tag_colors(const QString& tag, const QColor& background,
                        const std::optional<QColor>& foreground = std::nullopt);

    const std::vector<TableRow>& rows() const { return rows_; }
    const QList<TableColumn>& columns() const { return columns_; }
    std::optional<int> row_of(std::int64_t id) const;

    // The column the rows are sorted by (-1: as given) and in which order.
    int sort_column() const { return sort_column_; }
    Qt::SortOrder sort_order() const { return sort_order_; }
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // The heading as the list shows it, broken over two lines where its column is
    // narrow; empty: the heading itself.
    void set_shown_heading(int column, const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    struct TagColors {
        QColor background;
        std::optional<QColor> foreground;
    };

    // The display order of rows_ by the sort column (stable: equal texts keep
    // the order they were given in).
    std::vector<int> sorted_positions() const;

    QList<TableColumn> columns_;
    QStringList shown_headings_;
    std::vector<TableRow> rows_;
    int sort_column_ = -1;
    Qt::SortOrder sort_order_ = Qt::AscendingOrder;
    QHash<QString, TagColors> tags_;
};

// A flat, single-selection QTreeView over the model with its column widths;
// height_rows (when not 0) asks for room for that many rows.
QTreeView* make_table(QWidget* parent, RowTableModel* model, const QString& object_name,
                      int height_rows = 0);

std::optional<std::int64_t> selected_id(const QTreeView* table);
// Selects and shows the row with that id; false when no row has it.
bool select_id(QTreeView* table, std::int64_t id);

}  // namespace plumaris::ui
