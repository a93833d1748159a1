/*
 * Fixes the geometry of the month and category charts as plain numbers, with no window needed.
 * Each layout function turns rows into a drawing of bars, texts and hit boxes, and hit_test then
 * finds the hit box under a point. The expected positions are worked out from the canvas size and
 * fixed margins, so a changed margin, bar height or row step has to be changed here as well.
 */
#include <gtest/gtest.h>

#include "domain/general/chart_layout.h"

namespace plumaris::charts {
namespace {

// Builds the twelve rows of a year from (expense, revenue) pairs, January first; months past the
// end of the list get zero sums. For 2025 the third pair lands under the key "2025-03".
std::vector<MonthRow> months_of(int year, const std::vector<std::pair<double, double>>& sums) {
    std::vector<MonthRow> rows;
    for (std::size_t i = 0; i < 12; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "%d-%02zu", year, i + 1);
        auto [expense, revenue] = i < sums.size() ? sums[i] : std::pair{0.0, 0.0};
        rows.push_back({key, MONTH_NAMES[i], expense, revenue});
    }
    return rows;
}

double width_of(const Box& box) {
    return box.right - box.left;
}

TEST(MonthChart, OneActiveMonthStartsEighteenPercentInWithFourteenPixelBars) {
    auto rows = months_of(2025, {{0, 0}, {0, 0}, {50, 100}});
    auto drawing = layout_month_chart(rows, 620, 150);

    // The lone active month gets all 582 pixels as its slot. The expense bar starts at 28 + 104.76
    // = 132.76 and ends at 146.76; the revenue bar follows after a gap of 3, from 149.76 to
    // 163.76.
    const double usable_width = 620 - 38;
    ASSERT_EQ(drawing.bars.size(), 2u);
    const auto& expense = drawing.bars[0];
    const auto& revenue = drawing.bars[1];
    EXPECT_DOUBLE_EQ(expense.box.left, 28 + usable_width * 0.18);
    EXPECT_DOUBLE_EQ(width_of(expense.box), 14);
    EXPECT_DOUBLE_EQ(revenue.box.left, expense.box.right + 3);
    EXPECT_DOUBLE_EQ(width_of(revenue.box), 14);
    EXPECT_EQ(expense.colour, "#ef4444");
    EXPECT_EQ(revenue.colour, "#22c55e");

    // Revenue is the larger sum and reaches the full usable height.
    const double base = 150 - 24;
    // The base is at y = 126 and the usable height is 116, so revenue 100 reaches up to 10 and
    // expense 50 up to 68. Smaller y values are higher on the canvas.
    EXPECT_DOUBLE_EQ(revenue.box.top, base - (150 - 34));
    EXPECT_DOUBLE_EQ(expense.box.top, base - (150 - 34) / 2.0);

    ASSERT_EQ(drawing.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(drawing.lines[1].x2, 620 - 6);

    ASSERT_EQ(drawing.texts.size(), 1u);
    EXPECT_EQ(drawing.texts[0].text, "Mar");
    EXPECT_DOUBLE_EQ(drawing.texts[0].x, expense.box.left + 14);
    EXPECT_DOUBLE_EQ(drawing.texts[0].y, 150 - 9);

    ASSERT_EQ(drawing.hit_boxes.size(), 1u);
    const auto& hit = drawing.hit_boxes[0];
    EXPECT_EQ(hit.month_key, "2025-03");
    // One hit box covers both bars and the gap between them, from the taller bar's top down to the
    // base.
    EXPECT_DOUBLE_EQ(hit.box.left, expense.box.left);
    EXPECT_DOUBLE_EQ(hit.box.right, revenue.box.right);
    EXPECT_DOUBLE_EQ(hit.box.top, revenue.box.top);
    EXPECT_DOUBLE_EQ(hit.box.bottom, base);
}

TEST(MonthChart, TwelveMonthsOn620PixelsGiveBarsOf1164Hundredths) {
    std::vector<std::pair<double, double>> sums(12, {10.0, 0.0});
    auto drawing = layout_month_chart(months_of(2025, sums), 620, 150);
    // Revenue is zero in each month, yet an active month still gets both of its bars, hence 24 and
    // not 12.
    ASSERT_EQ(drawing.bars.size(), 24u);
    for (const auto& bar : drawing.bars) {
        // Each slot is 582 / 12 = 48.5 wide, and 24% of that is 11.64, less than the 14 pixels of
        // a lone month's bars.
        EXPECT_NEAR(width_of(bar.box), 11.64, 1e-9);
    }
    // Bars alternate expense and revenue, so indexes 0 and 2 are the expense bars of January and
    // February, one slot apart.
    EXPECT_NEAR(drawing.bars[2].box.left - drawing.bars[0].box.left, 48.5, 1e-9);
}

TEST(MonthChart, ASmallerCanvasIsLaidOutAtTheMinimumAndAWiderOneUsesItsWidth) {
    auto rows = months_of(2025, {{10, 5}});
    auto small = layout_month_chart(rows, 300, 90);
    // The drawing reports the size it was laid out for, which here is larger than the 300 by 90
    // asked for.
    EXPECT_DOUBLE_EQ(small.width, 620);
    EXPECT_DOUBLE_EQ(small.height, 150);
    EXPECT_DOUBLE_EQ(small.bars[0].box.left, 28 + 582 * 0.18);

    auto wide = layout_month_chart(rows, 1000, 200);
    EXPECT_DOUBLE_EQ(wide.bars[0].box.left, 28 + 962 * 0.18);
    EXPECT_DOUBLE_EQ(wide.bars[0].box.bottom, 200 - 24);
    EXPECT_DOUBLE_EQ(wide.lines[1].x2, 1000 - 6);
}

TEST(MonthChart, TheScaleMaximumIsNeverBelowOneEuro) {
    auto tiny = layout_month_chart(months_of(2025, {{0.25, 0}}), 620, 150);
    // Measured against 1 and not against its own 0.25, the bar is 29 pixels high, with its top at
    // 97; otherwise a few cents would fill the chart.
    EXPECT_DOUBLE_EQ(tiny.bars[0].box.top, 126 - 116 * 0.25);
    EXPECT_DOUBLE_EQ(tiny.bars[1].box.top, 126);
}

TEST(MonthChart, AClickFindsTheMonthUnderThePointer) {
    auto drawing = layout_month_chart(months_of(2025, {{10, 0}, {0, 0}, {0, 20}}), 620, 150);
    ASSERT_EQ(drawing.hit_boxes.size(), 2u);
    const auto& march = drawing.hit_boxes[1].box;

    // The middle of the box falls in the gap between the two bars, and the click still counts for
    // March.
    auto inside = hit_test(drawing, (march.left + march.right) / 2, march.bottom - 1);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->month_key, "2025-03");

    auto on_edge = hit_test(drawing, march.left, march.top);
    ASSERT_TRUE(on_edge);
    EXPECT_EQ(on_edge->month_key, "2025-03");

    // Each of these points misses by half a pixel in one direction only, so both the right and the
    // top limit are tested by themselves.
    EXPECT_FALSE(hit_test(drawing, march.right + 0.5, march.bottom));
    EXPECT_FALSE(hit_test(drawing, march.left, march.top - 0.5));

    // January has no revenue, so only its expense bar, from y = 68 to 126, can answer for y = 120;
    // the hit box has to follow the taller bar, whichever type that is.
    auto january = hit_test(drawing, drawing.hit_boxes[0].box.left + 1, 120);
    ASSERT_TRUE(january);
    EXPECT_EQ(january->month_key, "2025-01");
}

TEST(CategoryChart, FourLargestBarsMixingTypesWithCutNames) {
    std::vector<CategoryRow> rows = {
        {"expense", "Ração", 3, 40},  {"expense", "Veterinário e medicação", 1, 100},
        {"expense", "Gaiolas", 1, 5}, {"revenue", "Venda de aves", 2, 80},
        {"revenue", "", 1, 40},
    };
    // Of the five rows, "Gaiolas" with 5 is dropped. The rest are drawn by falling sum: 100, 80,
    // 40, 40.
    auto drawing = layout_category_chart(rows, 340, 150);
    ASSERT_EQ(drawing.bars.size(), 4u);
    ASSERT_EQ(drawing.hit_boxes.size(), 4u);

    const double usable = 340 - 120;
    EXPECT_EQ(drawing.hit_boxes[0].category, "Veterinário e medicação");
    EXPECT_DOUBLE_EQ(width_of(drawing.bars[0].box), usable);
    EXPECT_EQ(drawing.bars[0].colour, "#f59e0b");
    EXPECT_EQ(drawing.hit_boxes[1].entry_type, "revenue");
    EXPECT_EQ(drawing.bars[1].colour, "#2563eb");
    EXPECT_DOUBLE_EQ(width_of(drawing.bars[1].box), usable * 0.8);
    // Equal sums keep the input order: the expense first.
    EXPECT_EQ(drawing.hit_boxes[2].category, "Ração");
    // The hit box keeps the stored empty category, while the text drawn for the same row reads
    // "Sem categoria".
    EXPECT_EQ(drawing.hit_boxes[3].category, "");
    EXPECT_DOUBLE_EQ(drawing.bars[3].box.top, 14 + 28 * 3);
    EXPECT_DOUBLE_EQ(drawing.bars[3].box.bottom - drawing.bars[3].box.top, 18);

    // Texts come in pairs per row: the name at x = 8, the value after the bar.
    ASSERT_EQ(drawing.texts.size(), 8u);
    // Cut after 14 characters, not bytes: "á" takes two bytes in UTF-8, so a cut at 14 bytes would
    // lose the final blank.
    EXPECT_EQ(drawing.texts[0].text, "Veterinário e ");
    EXPECT_DOUBLE_EQ(drawing.texts[0].x, 8);
    EXPECT_EQ(drawing.texts[0].anchor, Anchor::West);
    EXPECT_DOUBLE_EQ(drawing.texts[0].y, 14 + 9);
    EXPECT_EQ(drawing.texts[1].text, "€100");
    EXPECT_TRUE(drawing.texts[1].bold);
    EXPECT_DOUBLE_EQ(drawing.texts[1].x, drawing.bars[0].box.right + 6);
    EXPECT_EQ(drawing.texts[6].text, "Sem categoria");
}

TEST(CategoryChart, AClickOnABarOrOnTheLeftEdgeOfAnEmptyOne) {
    std::vector<CategoryRow> rows = {{"expense", "Ração", 1, 30}, {"revenue", "Venda", 1, 0}};
    auto drawing = layout_category_chart(rows, 500, 150);
    EXPECT_DOUBLE_EQ(width_of(drawing.bars[0].box), (500 - 120) * 30.0 / 30.0);

    auto food = hit_test(drawing, 150, 14 + 9);
    ASSERT_TRUE(food);
    EXPECT_EQ(food->entry_type, "expense");
    EXPECT_EQ(food->category, "Ração");

    // A zero sum gives a bar without width at x = 100. The second row starts at y = 14 + 28 = 42,
    // and only a click exactly on that left edge finds it.
    auto empty = hit_test(drawing, 100, 42 + 5);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->category, "Venda");
    EXPECT_FALSE(hit_test(drawing, 101, 42 + 5));
    // At x = 50 the pointer is left of the bars, over the name column, which does not react to
    // clicks.
    EXPECT_FALSE(hit_test(drawing, 50, 14 + 9));
}

TEST(CategoryChart, ASumThatWouldRunPastTheEdgeIsWrittenInsideItsBar) {
    std::vector<CategoryRow> rows = {{"revenue", "Venda", 1, 5504}, {"expense", "Ração", 1, 100}};
    // Stands in for a font's text measuring. size() counts bytes and "€" has three in UTF-8, so
    // "€5504" measures 7 * 6 = 42.
    auto six_per_character = [](const Text& text) { return 6.0 * text.text.size(); };
    auto drawing = layout_category_chart(rows, 340, 150, six_per_character);
    const auto& largest = drawing.texts[1];
    EXPECT_EQ(largest.text, "€5504");
    const double width = six_per_character(largest);
    // Written inside, the sum ends 6 pixels before the bar's end and turns white to stand out from
    // the bar's colour.
    EXPECT_DOUBLE_EQ(largest.x, drawing.bars[0].box.right - 6 - width);
    EXPECT_EQ(largest.colour, "#ffffff");
    // A short bar keeps its sum outside, after its end.
    EXPECT_DOUBLE_EQ(drawing.texts[3].x, drawing.bars[1].box.right + 6);
    EXPECT_EQ(drawing.texts[3].colour, "#0f172a");
}

}  // namespace
}  // namespace plumaris::charts
