/*
 * Checks that a row model hands its cells to Qt views by role, and that a tree view built on it
 * speaks in record ids instead of row positions. Columns are fixed when the model is built, rows
 * are replaced as a whole by set_rows, and the selection helpers then map between the current row
 * and its id. The second test also follows a selection across such a replacement.
 */
#include "ui/row_table_model.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTreeView>

#include "support/ui/qt_printers.h"

namespace plumaris::testing {
namespace {

using namespace plumaris::ui;

TEST(RowTableModelTest, RowsFillInOneResetAndKeepTheirIdsTagsAndAlignment) {
    RowTableModel model({{"Anilha", 120, Qt::AlignLeft}, {"Sexo", 60, Qt::AlignHCenter}});
    model.set_tag_colors("sold", QColor("#f8efd8"), QColor("#6b4d12"));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    // The ids 7, 9 and 12 differ from the positions 0, 1 and 2, so mixing up the two would fail
    // below.
    model.set_rows({{7, {"PT-001", "M"}, ""}, {9, {"PT-002", "F"}, "sold"}, {12, {"PT-003"}, ""}});

    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Sexo");
    EXPECT_EQ(model.index(1, 0).data().toString(), "PT-002");
    EXPECT_EQ(model.index(2, 1).data().toString(), "");  // a short row reads as empty
    EXPECT_EQ(model.index(1, 0).data(RowTableModel::IdRole).toLongLong(), 9);
    // The column asks for horizontal centring only; the vertical centring is added by the model.
    EXPECT_EQ(model.index(1, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(model.index(1, 0).data(Qt::BackgroundRole).value<QColor>().name(), "#f8efd8");
    EXPECT_EQ(model.index(1, 0).data(Qt::ForegroundRole).value<QColor>().name(), "#6b4d12");
    EXPECT_FALSE(model.index(0, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(model.row_of(12), 2);
    EXPECT_EQ(model.row_of(99), std::nullopt);
}

TEST(RowTableModelTest, TheTableSelectsAndReportsRowsById) {
    RowTableModel model({{"Nome", 150, Qt::AlignLeft}, {"Estado", 90, Qt::AlignHCenter}});
    // Declared after the model, the table is destroyed first, while its model still exists.
    std::unique_ptr<QTreeView> table(make_table(nullptr, &model, "aves.table", 10));
    EXPECT_EQ(table->objectName(), "aves.table");
    EXPECT_EQ(table->columnWidth(0), 150);
    EXPECT_EQ(selected_id(table.get()), std::nullopt);

    model.set_rows({{3, {"Kiwi", "Ativa"}, ""}, {5, {"Manga", "Vendida"}, ""}});
    EXPECT_TRUE(select_id(table.get(), 5));
    EXPECT_EQ(selected_id(table.get()), 5);
    // An unknown id is refused and the earlier selection stays.
    EXPECT_FALSE(select_id(table.get(), 8));
    EXPECT_EQ(selected_id(table.get()), 5);

    model.set_rows({});  // a refresh that empties the list leaves nothing selected
    EXPECT_EQ(selected_id(table.get()), std::nullopt);
}

}  // namespace
}  // namespace plumaris::testing
