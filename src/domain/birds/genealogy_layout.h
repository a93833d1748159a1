#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/birds/genealogy.h"

// The genealogy tree laid out as plain geometry, so that what is drawn and what
// a click hits come from one computation. Canvas pixels, y growing downwards.
namespace plumaris::birds {

// The smallest drawing (four grandparents side by side): a smaller canvas is
// laid out at this size and scrolls.
inline constexpr double TREE_MIN_WIDTH = 640;
inline constexpr double TREE_MIN_HEIGHT = 420;

struct TreeRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool contains(double x, double y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
};

struct TreeLine {
    double x1, y1, x2, y2;
    std::string colour;
    double width;
};

struct TreeBox {
    TreeRect rect;
    std::string fill;  // empty: no fill
    std::string outline;
    double outline_width;
    bool dashed;  // dashes and gaps of 3
};

// Centred on (x, y), in "Segoe UI". A text wider than `max_width` (0: no limit)
// is cut to it with "…" where it is drawn: a mutation that compounds over
// generations never runs out of its box.
struct TreeText {
    double x = 0;
    double y = 0;
    std::string text;
    std::string colour;
    int point_size = 9;
    bool bold = false;
    double max_width = 0;
};

// A bird's box: a click opens the bird, and the pointer over it shows its texts
// whole (`whole`, one line each).
struct TreeHitBox {
    TreeRect rect;
    std::int64_t bird_id = 0;
    std::string whole;
};

struct TreeDrawing {
    double width = 0;
    double height = 0;
    std::vector<TreeLine> lines;
    std::vector<TreeBox> boxes;
    std::vector<TreeText> texts;
    std::vector<TreeHitBox> hit_boxes;
};

// The bird, its parents and grandparents on a canvas of the given size (at
// least TREE_MIN_WIDTH by TREE_MIN_HEIGHT): lines first, then the boxes.
TreeDrawing layout_genealogy(const GenealogyNode& root, double width, double height);

// The bird whose box holds the point.
std::optional<std::int64_t> tree_hit(const TreeDrawing& drawing, double x, double y);

}  // namespace plumaris::birds
