/*
 * Turns month and category totals into lines, bars, texts and hit boxes for a canvas of a given
 * size, without drawing anything. Each layout function first raises the size to its minimum, then
 * scales its bars to the largest amount shown. Clickable rectangles are computed from the same
 * coordinates as the bars, and hit_test later searches them in the finished drawing. When there is
 * nothing to chart, the drawing holds one centred message and no hit boxes, so a click on it finds
 * nothing.
 */
#include "domain/general/chart_layout.h"

#include <algorithm>
#include <cstddef>

namespace plumaris::charts {

namespace {

constexpr const char* EMPTY_TEXT_COLOUR = "#64748b";
constexpr const char* AXIS_COLOUR = "#94a3b8";
constexpr const char* LABEL_COLOUR = "#334155";
constexpr const char* VALUE_COLOUR = "#0f172a";
constexpr const char* VALUE_INSIDE_COLOUR = "#ffffff";
constexpr const char* EXPENSE_BAR_COLOUR = "#ef4444";
constexpr const char* REVENUE_BAR_COLOUR = "#22c55e";
constexpr const char* EXPENSE_CATEGORY_COLOUR = "#f59e0b";
constexpr const char* REVENUE_CATEGORY_COLOUR = "#2563eb";

Drawing empty_drawing(double width, double height, const char* message) {
    Drawing drawing{width, height, {}, {}, {}, {}};
    drawing.texts.push_back(
        {width / 2, height / 2, message, EMPTY_TEXT_COLOUR, 10, false, Anchor::Centre});
    return drawing;
}

// The first `count` characters of a UTF-8 text.
std::string first_characters(const std::string& text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t seen = 0; pos < text.size() && seen < count; ++seen) {
        ++pos;
        // Bytes of the form 10xxxxxx continue a character, so they are taken along with its first
        // byte and a cut never splits it. The first 3 characters of "Prémios" are 4 bytes, as "é"
        // takes two.
        while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) {
            ++pos;
        }
    }
    return text.substr(0, pos);
}

}  // namespace

Drawing layout_month_chart(const std::vector<MonthRow>& months, double width, double height) {
    const double W = std::max(width, MONTH_CHART_MIN_WIDTH);
    const double H = std::max(height, CHART_MIN_HEIGHT);

    std::vector<const MonthRow*> kept;
    for (const auto& month : months) {
        // Months without money are dropped and the others close up, so a bar's position follows
        // its place among the kept months, not the calendar. The hit box therefore carries the
        // month key.
        if (month.expenses_total != 0.0 || month.revenues_total != 0.0) {
            kept.push_back(&month);
        }
    }
    if (kept.empty()) {
        return empty_drawing(W, H, "Sem dados anuais.");
    }

    constexpr double left = 28;
    constexpr double top = 10;
    // This is the distance from the base line up to the top margin: at a height of 150 the base is
    // 126 and the usable height 116, so the largest amount reaches y = 10.
    const double usable_height = H - 34;
    const double usable_width = W - 38;
    const double base = H - 24;

    Drawing drawing{W, H, {}, {}, {}, {}};
    drawing.lines.push_back({left, top, left, base, AXIS_COLOUR});
    drawing.lines.push_back({left, base, W - 6, base, AXIS_COLOUR});

    // Starting at 1 keeps the divisor above zero. Amounts that all lie below one euro are drawn
    // against 1, not stretched to full height.
    double maximum = 1.0;
    for (const auto* month : kept) {
        maximum = std::max({maximum, month->expenses_total, month->revenues_total});
    }
    const double group = usable_width / static_cast<double>(kept.size());
    // Twelve months on a width of 620 get 48.5 pixels each and bars of 11.64; three months get 194
    // each, and the bar stops at 14.
    const double bar = std::clamp(group * 0.24, 6.0, 14.0);

    for (std::size_t i = 0; i < kept.size(); ++i) {
        const MonthRow& month = *kept[i];
        const double x0 = left + static_cast<double>(i) * group + group * 0.18;
        const double expense_top = base - month.expenses_total / maximum * usable_height;
        const double revenue_top = base - month.revenues_total / maximum * usable_height;
        drawing.bars.push_back({{x0, expense_top, x0 + bar, base}, EXPENSE_BAR_COLOUR});
        drawing.bars.push_back(
            {{x0 + bar + 3, revenue_top, x0 + 2 * bar + 3, base}, REVENUE_BAR_COLOUR});
        drawing.texts.push_back(
            {x0 + bar, H - 9, month.month_label, LABEL_COLOUR, 8, false, Anchor::Centre});
        // One box covers both bars and the 3-pixel gap between them, up to the taller one. As y
        // grows downwards, the taller bar has the smaller top.
        drawing.hit_boxes.push_back(
            {{x0, std::min(expense_top, revenue_top), x0 + 2 * bar + 3, base},
             month.month_key,
             "",
             ""});
    }
    return drawing;
}

Drawing layout_category_chart(const std::vector<CategoryRow>& rows, double width, double height,
                              const TextWidth& text_width) {
    const double W = std::max(width, CATEGORY_CHART_MIN_WIDTH);
    const double H = std::max(height, CHART_MIN_HEIGHT);
    if (rows.empty()) {
        return empty_drawing(W, H, "Sem categorias.");
    }

    std::vector<const CategoryRow*> largest;
    largest.reserve(rows.size());
    for (const auto& row : rows) {
        largest.push_back(&row);
    }
    // The sort works on pointers, so the caller's rows keep their order. Being stable, it leaves
    // equal totals in the order given, which also decides who stays among the four kept.
    std::stable_sort(largest.begin(), largest.end(),
                     [](const CategoryRow* a, const CategoryRow* b) {
                         return a->total_amount > b->total_amount;
                     });
    largest.resize(std::min<std::size_t>(largest.size(), 4));

    double maximum = 1.0;
    for (const auto* row : largest) {
        maximum = std::max(maximum, row->total_amount);
    }
    constexpr double bar_left = 100;
    constexpr double bar_height = 18;
    const double usable_width = W - 120;

    Drawing drawing{W, H, {}, {}, {}, {}};
    for (std::size_t i = 0; i < largest.size(); ++i) {
        const CategoryRow& row = *largest[i];
        // The four rows start at 14, 42, 70 and 98, so the last bar ends at 116, within the
        // minimum height of 150.
        const double y = 14 + 28 * static_cast<double>(i);
        const double length = row.total_amount / maximum * usable_width;
        const Box box{bar_left, y, bar_left + length, y + bar_height};
        drawing.bars.push_back(
            {box, row.entry_type == "revenue" ? REVENUE_CATEGORY_COLOUR : EXPENSE_CATEGORY_COLOUR});
        const std::string name = row.category.empty() ? "Sem categoria" : row.category;
        drawing.texts.push_back({8, y + bar_height / 2, first_characters(name, 14), LABEL_COLOUR, 8,
                                 false, Anchor::West});
        Text value{box.right + 6,
                   y + bar_height / 2,
                   format_whole_euros(row.total_amount),
                   VALUE_COLOUR,
                   8,
                   true,
                   Anchor::West};
        // Without a measuring function the sum stays to the right of its bar, even where it may
        // run off the canvas.
        if (text_width) {
            const double needed = text_width(value);
            const double inside = box.right - 6 - needed;
            // On a width of 340 the longest bar ends at 320 and its sum starts at 326. A sum 30
            // pixels wide would end at 356, so it moves to 284, inside the bar. The second test
            // leaves it outside when the bar is too short to hold it, since it would otherwise
            // spill over the category name.
            if (value.x + needed > W && inside >= bar_left + 2) {
                value.x = inside;
                value.colour = VALUE_INSIDE_COLOUR;
            }
        }
        drawing.texts.push_back(std::move(value));
        // The category goes in as the row has it, neither shortened to 14 characters nor replaced
        // by "Sem categoria", so a click yields the row's own value.
        drawing.hit_boxes.push_back({box, "", row.entry_type, row.category});
    }
    return drawing;
}

// Returns a copy, so the result stays valid after the drawing is replaced. A point outside every
// box gives no value.
std::optional<HitBox> hit_test(const Drawing& drawing, double x, double y) {
    for (const auto& hit : drawing.hit_boxes) {
        if (hit.box.contains(x, y)) {
            return hit;
        }
    }
    return std::nullopt;
}

}  // namespace plumaris::charts
