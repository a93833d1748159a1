/*
 * Checks a bird's family tree from reading to drawing. FakeAviary keeps birds and parent links in
 * two maps, and its source() gives build_genealogy the two lookups it works with. The resulting
 * nodes go either to genealogy_warnings or to layout_genealogy, whose drawing tree_hit then
 * searches by point. The tree covers the bird, its parents and its grandparents, hence the seven
 * boxes in each full drawing.
 */
#include <gtest/gtest.h>

#include <map>

#include "domain/birds/genealogy.h"
#include "domain/birds/genealogy_layout.h"
#include "record_builders.h"

namespace plumaris::birds {
namespace {

// Birds and parent links in memory, counting the reads.
class FakeAviary {
  public:
    // The ring is "R" plus the id, so bird 9 shows up as [R9] in the warnings. A parents row is
    // written only when at least one parent is given; without one, the second lookup finds
    // nothing. Links are plain ids, so parents may be added before or after their children.
    void bird(std::int64_t id, const std::string& name, const std::string& sex = "M",
              std::optional<std::int64_t> father = std::nullopt,
              std::optional<std::int64_t> mother = std::nullopt) {
        birds_[id] = testing::bird_named(id, name, "R" + std::to_string(id), sex);
        if (father || mother) {
            parents_[id] = ParentsRow{id, id, father, mother, "", "", "", "", ""};
        }
    }
    // A parent link to a bird that is not stored.
    void dangling_parent(std::int64_t id, std::int64_t father) {
        // Replaces any links that bird() wrote for this id. The child itself has to be added
        // separately.
        parents_[id] = ParentsRow{id, id, father, std::nullopt, "", "", "", "", ""};
    }
    // Both lookups hold a pointer to this aviary, so it must outlive the source.
    GenealogySource source() {
        return {[this](std::int64_t id) -> std::optional<Bird> {
                    // Counted before the search, so a read that finds nothing counts as well.
                    ++reads;
                    auto it = birds_.find(id);
                    return it == birds_.end() ? std::nullopt : std::optional(it->second);
                },
                [this](std::int64_t id) -> std::optional<ParentsRow> {
                    ++reads;
                    auto it = parents_.find(id);
                    return it == parents_.end() ? std::nullopt : std::optional(it->second);
                }};
    }
    int reads = 0;

  private:
    std::map<std::int64_t, Bird> birds_;
    std::map<std::int64_t, ParentsRow> parents_;
};

std::vector<std::string> warnings_for(FakeAviary& aviary, std::int64_t id) {
    return genealogy_warnings(build_genealogy(aviary.source(), id));
}

TEST(Genealogy, WarningsNameRepeatedAncestorsThenMissingParentsInOrder) {
    struct Case {
        const char* what;
        // A plain function pointer will do, as the lambdas capture nothing: each case gets a new,
        // empty aviary as its argument.
        void (*lay_out)(FakeAviary&);
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"no parents recorded",
         [](FakeAviary& a) { a.bird(1, "Só"); },
         {"Faltam dados de pai e/ou mãe da ave atual."}},
        {"parents who share a father",
         [](FakeAviary& a) {
             // Bird 9 is reached through both 2 and 3 but reported once. Both parents have two
             // recorded parents, so neither line is called incomplete.
             a.bird(9, "Avô");
             a.bird(10, "Avó A", "F");
             a.bird(11, "Avó B", "F");
             a.bird(2, "Pai", "M", 9, 10);
             a.bird(3, "Mãe", "F", 9, 11);
             a.bird(1, "Neto", "U", 2, 3);
         },
         {"Consanguinidade possível: a ave #9 aparece repetida na árvore (Avô ♂ [R9])."}},
        {"the father is also the mother's father",
         [](FakeAviary& a) {
             // Bird 2 stands at two levels, as father and as grandfather, and that still counts as
             // a repeat. It has no parents of its own, which leaves the paternal line incomplete,
             // while the mother's line, 2 and 4, is whole.
             a.bird(2, "Pai");
             a.bird(4, "Avó", "F");
             a.bird(3, "Mãe", "F", 2, 4);
             a.bird(1, "Filho", "M", 2, 3);
         },
         {"Consanguinidade possível: a ave #2 aparece repetida na árvore (Pai ♂ [R2]).",
          "A linha paterna está incompleta."}},
        {"a father with only his mother recorded",
         [](FakeAviary& a) {
             // One known grandparent does not complete a line: father 2 has a mother but no
             // father. The absent mother of bird 1 brings the general warning only, not one about
             // the maternal line.
             a.bird(5, "Avó", "F");
             a.bird(2, "Pai", "M", std::nullopt, 5);
             a.bird(1, "Filho", "M", 2);
         },
         {"Faltam dados de pai e/ou mãe da ave atual.", "A linha paterna está incompleta."}},
        {"a father not recorded at all, a complete mother",
         [](FakeAviary& a) {
             // Without a father there is no paternal line to call incomplete, so the general
             // warning stands alone.
             a.bird(6, "Avô", "M");
             a.bird(7, "Avó", "F");
             a.bird(3, "Mãe", "F", 6, 7);
             a.bird(1, "Filho", "M", std::nullopt, 3);
         },
         {"Faltam dados de pai e/ou mãe da ave atual."}},
        {"a parent link to a bird that is gone",
         [](FakeAviary& a) {
             // The link to 99 is recorded, but no bird answers to it, so the result is the same as
             // with no link at all.
             a.bird(1, "Filho");
             a.dangling_parent(1, 99);
         },
         {"Faltam dados de pai e/ou mãe da ave atual."}},
    };
    for (const auto& c : cases) {
        FakeAviary aviary;
        c.lay_out(aviary);
        EXPECT_EQ(warnings_for(aviary, 1), c.warnings) << c.what;
    }
}

TEST(Genealogy, TheTreeStopsAtTheGrandparentsAndAMissingBirdIsAnEmptyNode) {
    FakeAviary aviary;
    aviary.bird(100, "Bisavô");
    aviary.bird(4, "Avô", "M", 100);
    aviary.bird(2, "Pai", "M", 4);
    aviary.bird(1, "Filho", "M", 2);
    const GenealogyNode root = build_genealogy(aviary.source(), 1);
    ASSERT_TRUE(root.father && root.father->father);
    EXPECT_EQ(root.father->father->id, 4);
    EXPECT_FALSE(root.father->father->father);  // the great-grandfather is not read
    // The mother's node exists although no mother is recorded; it is its bird that is empty. Code
    // that walks the tree has to test bird as well as the pointer, because below the grandparents
    // the pointers themselves are null.
    EXPECT_FALSE(root.mother->bird);
    EXPECT_FALSE(root.mother->father);

    const GenealogyNode gone = build_genealogy(aviary.source(), 404);
    EXPECT_FALSE(gone.bird);
    EXPECT_EQ(genealogy_label(gone.bird), "Desconhecido");
    EXPECT_EQ(genealogy_label(gone.bird, "Ave atual"), "Ave atual");
    // An unknown root stays silent: not even the warning about missing parents is given.
    EXPECT_TRUE(genealogy_warnings(gone).empty());
}

TEST(Genealogy, SevenDifferentBirdsGiveNoWarningsAndSixLines) {
    FakeAviary aviary;
    for (std::int64_t id = 4; id <= 7; ++id) {
        // Even ids are the grandfathers, 4 and 6, and odd ones the grandmothers, 5 and 7.
        aviary.bird(id, "Avo " + std::to_string(id), id % 2 ? "F" : "M");
    }
    aviary.bird(2, "Pai", "M", 4, 5);
    aviary.bird(3, "Mãe", "F", 6, 7);
    aviary.bird(1, "Filho", "U", 2, 3);
    const GenealogyNode root = build_genealogy(aviary.source(), 1);
    EXPECT_TRUE(genealogy_warnings(root).empty());
    // Looking up the links of the four grandparents too would make it 14.
    EXPECT_EQ(aviary.reads, 10);  // seven birds and the parents of three

    const TreeDrawing drawing = layout_genealogy(root, 900, 500);
    // One line for each parent link, two into the bird and four into its parents. All seven boxes
    // hold a bird, so all can be clicked.
    EXPECT_EQ(drawing.lines.size(), 6u);
    EXPECT_EQ(drawing.hit_boxes.size(), 7u);
    // (father's father, father): from 26 below the upper centre to 26 above the lower.
    const TreeLine& first = drawing.lines.front();
    // In numbers, the line runs from (108, 116) to (225, 174).
    EXPECT_DOUBLE_EQ(first.x1, 0.12 * 900);
    EXPECT_DOUBLE_EQ(first.y1, 0.18 * 500 + 26);
    EXPECT_DOUBLE_EQ(first.x2, 0.25 * 900);
    EXPECT_DOUBLE_EQ(first.y2, 0.40 * 500 - 26);
    EXPECT_EQ(first.colour, "#888");
}

TEST(GenealogyLayout, BoxesTextsAndClickAreasFollowTheCanvasSize) {
    FakeAviary aviary;
    aviary.bird(3, "Mãe", "F");
    aviary.bird(1, "", "U", std::nullopt, 3);
    const GenealogyNode root = build_genealogy(aviary.source(), 1);

    for (const auto& [width, height] : {std::pair{600.0, 300.0}, std::pair{1800.0, 1000.0}}) {
        const TreeDrawing drawing = layout_genealogy(root, width, height);
        // A canvas below the minimum is laid out at the minimum, so the expected positions are
        // fractions of the raised size and not of the size passed in.
        const double w = std::max(width, TREE_MIN_WIDTH);
        const double h = std::max(height, TREE_MIN_HEIGHT);
        EXPECT_DOUBLE_EQ(drawing.width, w);
        ASSERT_EQ(drawing.boxes.size(), 7u);
        // Root first, centred on its slot, with its own colours.
        const TreeBox& root_box = drawing.boxes[0];
        // Half the root's box is 115 by 36. At 1800 by 1000 its centre is (900, 580) and its
        // corner (785, 544).
        EXPECT_DOUBLE_EQ(root_box.rect.left, 0.5 * w - 115);
        EXPECT_DOUBLE_EQ(root_box.rect.top, 0.58 * h - 36);
        EXPECT_EQ(root_box.fill, "#eef4ff");
        EXPECT_EQ(root_box.outline, "#5b7db1");
        // The father's slot is empty: dashed, unfilled.
        EXPECT_TRUE(drawing.boxes[1].dashed);
        EXPECT_EQ(drawing.boxes[1].fill, "");
        EXPECT_EQ(drawing.boxes[2].fill, "#f7f7f7");
        // Only the mother is joined to the bird.
        ASSERT_EQ(drawing.lines.size(), 1u);
        EXPECT_DOUBLE_EQ(drawing.lines[0].x1, 0.75 * w);

        // The mother's box is centred on (0.75 w, 0.40 h). A point 89 to the side hits it and one
        // 92 to the side misses, so her box is narrower than the root's, which reaches 115.
        EXPECT_EQ(tree_hit(drawing, 0.75 * w + 89, 0.40 * h + 30), 3);
        EXPECT_EQ(tree_hit(drawing, 0.75 * w + 92, 0.40 * h), std::nullopt);
        EXPECT_EQ(tree_hit(drawing, 0.5 * w, 0.58 * h), 1);
        EXPECT_EQ(tree_hit(drawing, 0.25 * w, 0.40 * h), std::nullopt);  // "Desconhecido"
    }

    const TreeDrawing drawing = layout_genealogy(root, 900, 500);
    std::vector<std::string> texts;
    for (const auto& text : drawing.texts) {
        texts.push_back(text.text);
    }
    // Texts follow the order of the boxes. A bird gives its label and then its ring, an empty slot
    // a single line, so 0 and 1 belong to the root, 2 to the father and 3 to the mother.
    EXPECT_EQ(texts[0], "#1 • Sem nome ?");
    EXPECT_EQ(texts[1], "[R1]");
    EXPECT_EQ(texts[2], "Desconhecido");
    EXPECT_EQ(texts[3], "#3 • Mãe ♀");
    EXPECT_EQ(drawing.texts[0].point_size, 10);
    EXPECT_EQ(drawing.texts[3].point_size, 9);
    EXPECT_TRUE(drawing.texts[3].bold);
}

TEST(GenealogyLayout, TheThirdLineShowsTheMutationElseTheSpecies) {
    FakeAviary aviary;
    aviary.bird(1, "Ave");
    // The lambda below refers to this node, so each change to its bird shows in the next drawing
    // without building the tree again.
    GenealogyNode root = build_genealogy(aviary.source(), 1);
    auto third_line = [&root]() -> std::optional<TreeText> {
        const TreeDrawing drawing = layout_genealogy(root, 900, 500);
        for (const auto& text : drawing.texts) {
            // The line is found by its height, 22 below the root's centre: 290 + 22 = 312. The
            // comparison is exact, so a line moved by the layout counts as not there.
            if (text.y == 0.58 * 500 + 22) {
                return text;
            }
        }
        return std::nullopt;
    };
    EXPECT_FALSE(third_line());
    root.bird->species = "  Serinus canaria ";
    EXPECT_EQ(third_line()->text, "Serinus canaria");
    // The species is still set, so this shows that the mutation takes precedence over it.
    root.bird->mutation_visual = "Lutino";
    EXPECT_EQ(third_line()->text, "Lutino");
    EXPECT_EQ(third_line()->point_size, 8);
}

}  // namespace
}  // namespace plumaris::birds
