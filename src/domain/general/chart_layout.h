#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "domain/general/general_overview.h"

// The two small charts of the general page, laid out as plain geometry so that
// what is drawn and what a click hits come from one computation. Coordinates are
// canvas pixels, y growing downwards.
namespace plumaris::charts {

// The smallest canvas the charts are laid out for; a smaller canvas is treated
// as this size.
inline constexpr double MONTH_CHART_MIN_WIDTH = 620;
inline constexpr double CATEGORY_CHART_MIN_WIDTH = 340;
inline constexpr double CHART_MIN_HEIGHT = 150;

struct Box {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    // Edges included.
    bool contains(double x, double y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
};

struct Line {
    double x1, y1, x2, y2;
    std::string colour;
};

struct Bar {
    Box box;
    std::string colour;
};

enum class Anchor { Centre, West };

struct Text {
    double x = 0;
    double y = 0;
    std::string text;
    std::string colour;
    int point_size = 8;  // "Segoe UI"
    bool bold = false;
    Anchor anchor = Anchor::Centre;
};

// A clickable rectangle with what it stands for: a month key, or an entry type
// and a category.
struct HitBox {
    Box box;
    std::string month_key;
    std::string entry_type;
    std::string category;
};

struct Drawing {
    double width = 0;
    double height = 0;
    std::vector<Line> lines;
    std::vector<Bar> bars;
    std::vector<Text> texts;
    std::vector<HitBox> hit_boxes;  // in drawing order
};

// The width in pixels a text takes when drawn.
using TextWidth = std::function<double(const Text&)>;

Drawing layout_month_chart(const std::vector<MonthRow>& months, double width, double height);
// With a text measure, a sum that would run past the canvas's right edge (the
// largest bar always reaches 20 pixels from it) is written inside the end of its
// bar, in white, so it stays readable.
Drawing layout_category_chart(const std::vector<CategoryRow>& rows, double width, double height,
                              const TextWidth& text_width = {});

// The first hit box, in drawing order, that contains the point.
std::optional<HitBox> hit_test(const Drawing& drawing, double x, double y);

}  // namespace plumaris::charts
