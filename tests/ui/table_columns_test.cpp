/*
 * Checks how a list shares its width among columns, sorts on heading clicks and remembers both
 * between openings. The pure width arithmetic is tested on plain numbers; the rest drives a real
 * table in a shown window with mouse events and then reads row order and column widths back. Each
 * fixture test starts with open(), which builds window, model and table together, and the helpers
 * work on whatever it built last. Widths and sort travel through a JSON file in the test's
 * temporary program directory, which is written by the time the window is gone, so a second open()
 * can read them.
 */
#include "ui/table_columns.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "support/test_support.h"
#include "support/ui/qt_printers.h"
#include "ui/row_table_model.h"

namespace plumaris::testing {
namespace {

using namespace plumaris::ui;
using Json = nlohmann::ordered_json;

// Each ColumnSpace gives width, minimum and whether it is fixed. At 320 the columns want 420, so
// 100 must go. The free ones can give 60 and 140, hence 30 and 70, leaving 70 and 130. At 100 the
// minimums alone add up to 220, so the result is wider than the room available.
TEST(ShareWidthTest, ColumnsGiveUpRoomInProportionDownToTheirMinimum) {
    struct Case {
        const char* what;
        std::vector<ColumnSpace> columns;
        int available;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {"all fit", {{100, 40, false}, {120, 120, true}, {200, 60, false}}, 500, {100, 120, 200}},
        {"the free ones shrink in proportion",
         {{100, 40, false}, {120, 120, true}, {200, 60, false}},
         320,
         {70, 120, 130}},
        {"never below the minimum",
         {{100, 40, false}, {120, 120, true}, {200, 60, false}},
         100,
         {40, 120, 60}},
        {"fixed ones keep their width", {{150, 150, true}, {90, 90, true}}, 100, {150, 90}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(share_width(c.columns, c.available), c.widths) << c.what;
    }
}

// A list of birds in a window of its own, in a temporary program directory so
// its memory goes to that directory's window-state file.
class TableColumnsTest : public ProgramDirTest {
  protected:
    // The widths add up to 775, which sets the window sizes in the tests: 1000 and above leaves
    // room for them, 660 forces them to shrink.
    static QList<TableColumn> columns() {
        return {{"ID", 60, Qt::AlignHCenter},     {"Anilha", 115, Qt::AlignLeft, true},
                {"Mutação", 170, Qt::AlignLeft},  {"Nascimento", 105, Qt::AlignHCenter},
                {"Estado", 95, Qt::AlignHCenter}, {"Indicadores", 230, Qt::AlignLeft}};
    }

    // Rows are given out of id order, 3, 11, 5, so that a sort by any tested heading is visible.
    // The window owns the table, and model_ and table_ are plain pointers into what was built for
    // it: do not use them after window_ is reset until open() has run again.
    void open(int width) {
        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        model_ = new RowTableModel(columns(), window_.get());
        table_ = make_table(window_.get(), model_, "aves.table");
        layout->addWidget(table_);
        model_->set_rows({{3, {"3", "PT 2024 3", "Verde", "2024-03-01", "Ativa", ""}, ""},
                          {11, {"11", "FOP 4R27 26 072 LONGA", "Lutino", "", "Ativa", ""}, ""},
                          {5, {"5", "PT 2024 11", "Ágata", "2023-01-09", "Vendida", ""}, ""}});
        window_->resize(width, 400);
        window_->show();
        QApplication::processEvents();
    }

    // Reads the model's rows from top to bottom rather than the view's, so a sort must reorder the
    // model itself to be seen here.
    std::vector<std::int64_t> ids() const {
        std::vector<std::int64_t> out;
        for (int row = 0; row < model_->rowCount(); ++row) {
            out.push_back(model_->index(row, 0).data(RowTableModel::IdRole).toLongLong());
        }
        return out;
    }

    int text_width(const QString& text) const {
        return table_->fontMetrics().horizontalAdvance(text);
    }

    // Aims at the middle of the heading, since a press near an edge would start a resize instead
    // of a sort.
    void click_heading(int column) {
        QHeaderView* header = table_->header();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    }

    // Drags the right edge of a column's heading by dx pixels, as a hand would.
    void drag_edge(int column, int dx) {
        QHeaderView* header = table_->header();
        // The section's last pixel lies within the zone where the header takes a press as the
        // start of a resize.
        const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
        QWidget* target = header->viewport();
        QTest::mousePress(target, Qt::LeftButton, {}, QPoint(edge, 5));
        // The event is built by hand to say that no button caused the move while the left one is
        // still held; without a held button the header drops the drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(edge + dx, 5),
                         target->mapToGlobal(QPointF(edge + dx, 5)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(edge + dx, 5));
    }

    // A missing file reads as an empty object, so looking up a list in it yields null and the
    // comparison fails instead of throwing.
    Json memory() const {
        std::ifstream in(dir_.path() / "data" / "window_state.json");
        return in ? Json::parse(in) : Json::object();
    }

    std::unique_ptr<QWidget> window_;
    RowTableModel* model_ = nullptr;
    QTreeView* table_ = nullptr;
};

TEST_F(TableColumnsTest, AClickOnAHeadingSortsNumbersAsNumbersAndNewRowsKeepTheOrder) {
    open(1000);
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{3, 11, 5}));  // as given until asked
    click_heading(0);
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{3, 5, 11}));  // 3, 5, 11: not "11" < "3"
    // A second click on the same heading turns the order to descending.
    click_heading(0);
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{11, 5, 3}));
    click_heading(1);
    // "PT 2024 3" before "PT 2024 11"; capitals and accents do not decide.
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{11, 3, 5}));
    click_heading(3);  // the empty date goes last
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{5, 3, 11}));

    table_->setCurrentIndex(model_->index(1, 0));  // the bird #3
    // The sort by Nascimento outlives the replaced rows: 8 has a date and 7 has none, so 8 comes
    // first although it was given second.
    model_->set_rows({{7, {"7", "A", "B", "", "Ativa", ""}, ""},
                      {8, {"8", "A", "B", "2020-01-01", "Ativa", ""}, ""}});
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{8, 7}));
    click_heading(2);  // sorting keeps the chosen row chosen
    model_->set_rows(
        {{1, {"1", "A", "Canela", "", "", ""}, ""}, {2, {"2", "A", "Ágata", "", "", ""}, ""}});
    // Ágata sorts before Canela, so the bird with id 1 is on row 1. The next click reverses the
    // order and moves it to row 0, and the selection has to follow the bird, not the row number.
    table_->setCurrentIndex(model_->index(1, 0));
    ASSERT_EQ(table_->currentIndex().data(RowTableModel::IdRole).toLongLong(), 1);
    click_heading(2);
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(table_->currentIndex().data(RowTableModel::IdRole).toLongLong(), 1);
}

TEST_F(TableColumnsTest, ANarrowListKeepsEveryColumnInSightWithItsHeadingAndTheRingWhole) {
    open(1400);
    window_->resize(660, 400);
    QApplication::processEvents();
    EXPECT_EQ(table_->horizontalScrollBar()->maximum(), 0);
    const int viewport = table_->viewport()->width();
    int total = 0;
    for (int column = 0; column < model_->columnCount(); ++column) {
        total += table_->columnWidth(column);
    }
    EXPECT_LE(total, viewport);
    EXPECT_GE(table_->columnWidth(1), text_width("FOP 4R27 26 072 LONGA"));
    // The headings are measured in bold, which needs more room than the header's plain font.
    QFont bold = table_->header()->font();
    bold.setBold(true);
    // No heading is clipped: "Nascimento" takes its width, or two lines when it has a space.
    EXPECT_GE(table_->columnWidth(3), QFontMetrics(bold).horizontalAdvance("Nascimento") + 16);
    EXPECT_GE(table_->columnWidth(5), QFontMetrics(bold).horizontalAdvance("Indicadores") + 16);

    // Shrinking must not overwrite the widths the columns ask for, so widening the window brings
    // them back.
    window_->resize(1400, 400);
    QApplication::processEvents();
    EXPECT_EQ(table_->columnWidth(2), 170);  // room enough: the columns' own widths
}

TEST_F(TableColumnsTest, DraggedWidthsAndTheSortAreRememberedPerList) {
    open(1200);
    // Measured rather than assumed to be 170, so the check concerns just the 60 pixels dragged.
    const int before = table_->columnWidth(2);
    drag_edge(2, 60);
    EXPECT_EQ(table_->columnWidth(2), before + 60);
    click_heading(1);
    click_heading(1);
    window_.reset();  // the list closes: what was pending is written

    // The whole entry is compared: of the six columns just the dragged one has a stored width, and
    // the two clicks left the sort descending.
    EXPECT_EQ(memory()["table:aves.table"],
              Json::parse(R"({"widths": {"Mutação": )" + std::to_string(before + 60) +
                          R"(}, "sort": {"column": "Anilha", "order": "descending"}})"));

    open(1200);
    EXPECT_EQ(table_->columnWidth(2), before + 60);
    // The reverse of the ascending ring order 11, 3, 5, applied here without a click.
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{5, 3, 11}));
    EXPECT_EQ(table_->header()->sortIndicatorSection(), 1);
}

}  // namespace
}  // namespace plumaris::testing
