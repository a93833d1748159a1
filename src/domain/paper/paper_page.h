#pragma once

#include <string>
#include <vector>

#include "store/database.h"

// The program's printed documents as plain geometry, so that what goes on paper
// is one computation the tests read and a thin painter writes into a PDF file.
// Units are millimetres on an A4 sheet, y growing downwards.
namespace plumaris::paper {

inline constexpr double A4_SHORT = 210.0;
inline constexpr double A4_LONG = 297.0;

// The inks of the paper: near-black text, a muted grey for labels and hints,
// a grey for rules and frames, a light shade behind headings.
inline constexpr const char* INK = "#1f1a12";
inline constexpr const char* MUTED = "#5f5646";
inline constexpr const char* RULE = "#8a8170";
inline constexpr const char* SHADE = "#f1ece1";

// Written where a value is not recorded.
inline constexpr const char* NOTHING = "—";

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
};

enum class Align { left, centre, right };

// One line of text inside its box, centred on the box's height; the painter
// shortens it with "…" when it does not fit the box's width.
struct Text {
    Rect box;
    std::string text;
    double point_size = 10;
    bool bold = false;
    Align align = Align::left;
    const char* colour = INK;
};

struct Frame {
    Rect box;
    double line_width = 0.3;
    bool dashed = false;
    const char* colour = RULE;
    const char* fill = nullptr;  // none
};

struct Line {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double line_width = 0.3;
    bool dashed = false;
    const char* colour = RULE;
};

struct Page {
    std::vector<Frame> frames;  // drawn first
    std::vector<Line> lines;
    std::vector<Text> texts;
};

enum class Orientation { portrait, landscape };

struct Document {
    std::string title;
    Orientation orientation = Orientation::portrait;
    std::vector<Page> pages;
    double width() const { return orientation == Orientation::portrait ? A4_SHORT : A4_LONG; }
    double height() const { return orientation == Orientation::portrait ? A4_LONG : A4_SHORT; }
};

// The value, or "—" when it is empty.
std::string or_nothing(const std::string& value);

// The breeder at the top of a page, from the breeder page's record: the name,
// then a line of the numbers (NIF, BI/CC, the national CITES registration),
// then, with `contacts`, the address and the phone and e-mail. Returns the y
// below the block.
double add_breeder_header(Page& page, const BreederInfo& breeder, const Rect& area, bool contacts);

}  // namespace plumaris::paper
