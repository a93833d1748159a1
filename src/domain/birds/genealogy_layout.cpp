/*
 * Turns a bird's ancestry into plain drawing data: seven fixed slots, for the bird, its parents
 * and its grandparents, are placed as fractions of the canvas and filled with either a bird's box
 * or a dashed placeholder. layout_genealogy settles the canvas size first, because every position
 * is scaled from it, then emits the links and last the boxes with their texts. Slots that hold a
 * bird also yield a hit box, and tree_hit searches those, so its point must be in the coordinates
 * of that same drawing.
 */
#include "domain/birds/genealogy_layout.h"

#include <algorithm>
#include <array>

#include "domain/birds/bird_texts.h"
#include "util/validation.h"

namespace plumaris::birds {

namespace {

constexpr const char* LINE_COLOUR = "#888";
constexpr const char* ROOT_FILL = "#eef4ff";
constexpr const char* ROOT_OUTLINE = "#5b7db1";
constexpr const char* ANCESTOR_FILL = "#f7f7f7";
constexpr const char* ANCESTOR_OUTLINE = "#999";
constexpr const char* EMPTY_OUTLINE = "#ccc";
constexpr const char* EMPTY_TEXT = "#777";
constexpr const char* BOX_TEXT = "#000000";
// The room a box keeps between its border and its texts.
constexpr double TEXT_MARGIN = 6;

// Where each generation sits, as fractions of the drawing, and its box size.
struct Slot {
    // Borrowed from the tree given to layout_genealogy; null where that ancestor is absent.
    const GenealogyNode* node;
    double fx;
    double fy;
    double box_width;
    double box_height;
    bool root;
};

// These values index the array slots_of returns, so their order must match its rows.
enum SlotIndex { ROOT, F, M, FF, FM, MF, MM, SLOT_COUNT };

// A null node gives null, so slots_of can ask for grandparents through a missing parent.
const GenealogyNode* child(const GenealogyNode* node, bool father) {
    if (!node) {
        return nullptr;
    }
    return father ? node->father.get() : node->mother.get();
}

// Positions scale with the canvas but box sizes do not. At the minimum width of 640 the
// grandparents' boxes span 1.8 to 151.8, 168.2 to 318.2, 321.8 to 471.8 and 488.2 to 638.2, so
// wider ones would soon overlap or leave the canvas.
std::array<Slot, SLOT_COUNT> slots_of(const GenealogyNode& root) {
    const GenealogyNode* f = child(&root, true);
    const GenealogyNode* m = child(&root, false);
    return {{
        {&root, 0.50, 0.58, 230, 72, true},
        {f, 0.25, 0.40, 180, 62, false},
        {m, 0.75, 0.40, 180, 62, false},
        {child(f, true), 0.12, 0.18, 150, 54, false},
        {child(f, false), 0.38, 0.18, 150, 54, false},
        {child(m, true), 0.62, 0.18, 150, 54, false},
        {child(m, false), 0.88, 0.18, 150, 54, false},
    }};
}

bool holds_bird(const Slot& slot) {
    return slot.node && slot.node->bird;
}

// Call only when holds_bird(slot) is true, as node and bird are dereferenced unchecked.
void draw_bird(const Slot& slot, double x, double y, TreeDrawing& out) {
    const Bird& bird = *slot.node->bird;
    const TreeRect rect{x - slot.box_width / 2, y - slot.box_height / 2, x + slot.box_width / 2,
                        y + slot.box_height / 2};
    out.boxes.push_back({rect, slot.root ? ROOT_FILL : ANCESTOR_FILL,
                         slot.root ? ROOT_OUTLINE : ANCESTOR_OUTLINE, 2, false});
    const double room = slot.box_width - 2 * TEXT_MARGIN;
    const std::string title = "#" + std::to_string(slot.node->id.value_or(0)) + " • " +
                              or_text(bird.name, "Sem nome") + " " + sex_sign(bird.sex);
    const std::string ring = "[" + or_text(bird.ring_number, "sem anilha") + "]";
    out.texts.push_back({x, y - 12, title, BOX_TEXT, slot.root ? 10 : 9, true, room});
    out.texts.push_back({x, y + 6, ring, BOX_TEXT, 9, false, room});
    // The visual mutation, or the species when that field is empty; if trimming leaves nothing,
    // the third line is omitted here and in the hit box.
    const std::string kind(
        validation::trimmed(bird.mutation_visual.empty() ? bird.species : bird.mutation_visual));
    if (!kind.empty()) {
        out.texts.push_back({x, y + 22, kind, BOX_TEXT, 8, false, room});
    }
    out.hit_boxes.push_back(
        {rect, slot.node->id.value_or(0), title + "\n" + ring + (kind.empty() ? "" : "\n" + kind)});
}

// Adds no hit box, so a point on a placeholder finds no bird in tree_hit.
void draw_unknown(const Slot& slot, double x, double y, TreeDrawing& out) {
    const TreeRect rect{x - slot.box_width / 2, y - slot.box_height / 2, x + slot.box_width / 2,
                        y + slot.box_height / 2};
    out.boxes.push_back({rect, "", EMPTY_OUTLINE, 1, true});
    out.texts.push_back({x, y, "Desconhecido", EMPTY_TEXT, 9, false});
}

}  // namespace

TreeDrawing layout_genealogy(const GenealogyNode& root, double width, double height) {
    TreeDrawing out;
    out.width = std::max(width, TREE_MIN_WIDTH);
    out.height = std::max(height, TREE_MIN_HEIGHT);
    const auto slots = slots_of(root);
    auto x_of = [&](const Slot& slot) { return slot.fx * out.width; };
    auto y_of = [&](const Slot& slot) { return slot.fy * out.height; };

    constexpr std::pair<SlotIndex, SlotIndex> links[] = {{FF, F}, {FM, F},   {MF, M},
                                                         {MM, M}, {F, ROOT}, {M, ROOT}};
    for (const auto& [upper_index, lower_index] : links) {
        const Slot& upper = slots[upper_index];
        const Slot& lower = slots[lower_index];
        if (holds_bird(upper) && holds_bird(lower)) {
            // The ends lie 26 from the centres, inside even the lowest box (half of 54 is 27), so
            // the boxes added later cover them and no gap shows.
            out.lines.push_back(
                {x_of(upper), y_of(upper) + 26, x_of(lower), y_of(lower) - 26, LINE_COLOUR, 2});
        }
    }
    for (const Slot& slot : slots) {
        if (holds_bird(slot)) {
            draw_bird(slot, x_of(slot), y_of(slot), out);
        } else {
            draw_unknown(slot, x_of(slot), y_of(slot), out);
        }
    }
    return out;
}

// Edges count as inside. A bird without an id answers 0, which differs from the nullopt of a point
// outside all the boxes.
std::optional<std::int64_t> tree_hit(const TreeDrawing& drawing, double x, double y) {
    for (const TreeHitBox& hit : drawing.hit_boxes) {
        if (hit.rect.contains(x, y)) {
            return hit.bird_id;
        }
    }
    return std::nullopt;
}

}  // namespace plumaris::birds
