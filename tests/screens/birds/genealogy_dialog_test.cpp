/*
 * Checks a bird's family-tree window by what it computed instead of its pixels: the boxes, lines
 * and texts of the canvas drawing, the rows of the warning list and the labels. The tests on the
 * fixture store birds first, open the dialog through its factory with a bird's id, then read the
 * result back from the dialog the fixture holds. The last test builds the dialog without a
 * database and hands it trees directly.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QListWidget>
#include <algorithm>

#include "birds_ui_fixture.h"
#include "domain/birds/genealogy_layout.h"
#include "screens/birds/dialogs/genealogy_controller.h"
#include "screens/birds/genealogy_canvas.h"
#include "ui/theme.h"

namespace plumaris::testing {
namespace {

class GenealogyDialogTest : public BirdsUiTest {
  protected:
    // Ends the dialog while the context and the scripted ui_ it was given in open_tree, both
    // inherited, still exist.
    ~GenealogyDialogTest() override { dialog_.reset(); }

    // Assigning to dialog_ destroys the dialog of an earlier call, so a reference returned before
    // must not be used after the next call.
    ui::GenealogyDialog& open_tree(std::int64_t bird_id,
                                   ui::GenealogyDialog::OpenBird on_open = {}) {
        dialog_ = ui::make_genealogy(nullptr, ctx(), ui_, bird_id, std::move(on_open));
        dialog_->showNormal();  // it opens maximised the first time
        // The fixed size keeps the layout from depending on the screen the tests run on.
        dialog_->resize(1200, 700);
        return *dialog_;
    }
    // The rows keep their list order, so comparing with a QStringList checks the texts, their
    // order and that there is no further warning.
    QStringList warnings() {
        QStringList out;
        for (int i = 0; i < dialog_->warnings().count(); ++i) {
            out << dialog_->warnings().item(i)->text();
        }
        return out;
    }
    std::unique_ptr<ui::GenealogyDialog> dialog_;
};

TEST_F(GenealogyDialogTest, ABirdWithoutParentsShowsItselfAndSixUnknownSlots) {
    const auto alone = add_bird("Só", "F", "S-1");
    auto& dialog = open_tree(alone);
    EXPECT_EQ(dialog.windowTitle(), "Árvore genealógica");
    EXPECT_EQ(find<QLabel>("birds.genealogy.current", &dialog)->text(), "Ave atual: Só ♀ [S-1]");
    const auto& drawing = dialog.canvas().drawing();
    EXPECT_TRUE(drawing.lines.empty());
    // One bird, two parents and four grandparents make 1 + 2 + 4 = 7 boxes. With no known
    // ancestor, the six others are the dashed ones, and no line joins them to the bird.
    ASSERT_EQ(drawing.boxes.size(), 7u);
    EXPECT_EQ(std::count_if(drawing.boxes.begin(), drawing.boxes.end(),
                            [](const auto& box) { return box.dashed; }),
              6);
    EXPECT_EQ(warnings(), QStringList{"Faltam dados de pai e/ou mãe da ave atual."});
}

// A young's mutation compounds over generations: in its box it is cut to the
// box, and the pointer over the box shows it whole.
TEST_F(GenealogyDialogTest, ALongTextIsCutInsideItsBoxAndShownWholeInTheTooltip) {
    const std::string mutation = "Amarelo intenso × Verde × Amarelo intenso × Verde";
    BirdData data = bird_data("Filho com um nome comprido também", "M", "FOP 4R27 26 072");
    data.mutation_visual = mutation;
    const auto young = *birds().create_bird(data).id;
    auto& dialog = open_tree(young);
    // Lets the pending resize and layout events reach the canvas before its drawing is read.
    QApplication::processEvents();
    const auto& drawing = dialog.canvas().drawing();
    const auto& root = drawing.boxes.front();  // the bird itself
    for (const auto& text : drawing.texts) {
        if (text.max_width == 0) {
            continue;  // "Desconhecido" in an empty slot
        }
        const QFontMetricsF metrics(ui::ui_font(text.point_size, text.bold));
        // Measures the text as it is shown, in the size and weight it is drawn with. The extra 1
        // in the check leaves room for rounding.
        const double drawn = metrics.horizontalAdvance(ui::shown_text(text));
        EXPECT_LE(drawn, text.max_width + 1) << text.text;
    }
    // The drawing keeps the whole mutation in text and only shown_text cuts it, so the search by
    // the full string still finds the entry.
    const auto mutation_text =
        std::find_if(drawing.texts.begin(), drawing.texts.end(),
                     [&](const auto& text) { return text.text == mutation; });
    ASSERT_NE(mutation_text, drawing.texts.end());
    EXPECT_TRUE(ui::shown_text(*mutation_text).endsWith(QStringLiteral("…")));
    EXPECT_LE(mutation_text->max_width, root.rect.right - root.rect.left);
    // The middle of the bird's own box, in whole pixels as QPoint needs.
    const QPoint inside((root.rect.left + root.rect.right) / 2,
                        (root.rect.top + root.rect.bottom) / 2);
    EXPECT_TRUE(dialog.canvas().whole_text_at(inside).contains(qs(mutation)));
    EXPECT_TRUE(dialog.canvas().whole_text_at(inside).contains(qs("Filho com um nome comprido")));
}

TEST_F(GenealogyDialogTest, ParentsSharingAFatherAreWarnedOfAndACompleteTreeIsNot) {
    const auto grandfather = add_bird("Avô", "M", "GF");
    const auto grandmother_a = add_bird("Avó A", "F", "GA");
    const auto grandmother_b = add_bird("Avó B", "F", "GB");
    // Father and mother share their father but not their mother, so exactly one ancestor is
    // repeated and exactly one warning is due.
    const auto father = add_child("Pai", grandfather, grandmother_a, "P");
    const auto mother = add_child("Mãe", grandfather, grandmother_b, "M");
    const auto bird = add_child("Neto", father, mother, "N");
    open_tree(bird);
    EXPECT_EQ(warnings(),
              QStringList{qs("Consanguinidade possível: a ave #" + std::to_string(grandfather) +
                             " aparece repetida na árvore (Avô ♂ [GF]).")});
    // Two parents and four grandparents are known, which gives six lines: the shared grandfather
    // counts once on each side.
    EXPECT_EQ(dialog_->canvas().drawing().lines.size(), 6u);

    const auto other = add_bird("Outro avô", "M", "OG");
    // Name, sex, ring and mother are given again as they were, so the father is the difference
    // that makes the warning go away.
    BirdData changed = bird_data("Mãe", "F", "M");
    changed.father_bird_id = other;
    changed.mother_bird_id = grandmother_b;
    birds().update_bird(mother, changed);
    open_tree(bird);
    EXPECT_EQ(warnings(), QStringList{"Sem alertas de genealogia nesta árvore."});

    // A bird that is gone is no error: an empty tree.
    open_tree(987654);
    EXPECT_EQ(find<QLabel>("birds.genealogy.current", dialog_.get())->text(),
              "Ave atual: Ave atual");
    EXPECT_TRUE(ui_.boxes().empty());
}

TEST_F(GenealogyDialogTest, TheTreeIsLaidOutAgainWhenTheWindowGrowsAndClicksFollowIt) {
    const auto father = add_bird("Pai", "M", "P");
    const auto bird = add_child("Filha", father, add_bird("Mãe", "F", "M"), "F");
    std::vector<std::int64_t> opened;
    auto& dialog = open_tree(bird, [&](std::int64_t id) { opened.push_back(id); });
    auto& canvas = dialog.canvas();
    // Taken by value, because the layout after the resize is compared with this one.
    const double narrow = canvas.drawing().width;
    EXPECT_GE(narrow, birds::TREE_MIN_WIDTH);
    dialog.resize(1900, 1000);
    // Without this the resize might not have reached the canvas yet, and the old layout would be
    // read.
    QApplication::processEvents();
    const auto& drawing = canvas.drawing();
    EXPECT_GT(drawing.width, narrow);
    EXPECT_DOUBLE_EQ(drawing.width, canvas.width());
    EXPECT_DOUBLE_EQ(drawing.height, canvas.height());

    // The father's box where it now lies.
    const auto& father_box = drawing.hit_boxes[1];
    EXPECT_EQ(father_box.bird_id, father);
    // The two parents share the width, so the father's centre is at a quarter of it: on a canvas
    // 1600 wide, at 400.
    EXPECT_DOUBLE_EQ((father_box.rect.left + father_box.rect.right) / 2, 0.25 * canvas.width());
    // The click lands 3 pixels inside the top right corner, away from the centre, so it shows that
    // the box reacts near its edge and at its new place.
    QTest::mouseClick(&canvas, Qt::LeftButton, {},
                      QPoint(int(father_box.rect.right - 3), int(father_box.rect.top + 3)));
    EXPECT_EQ(opened, std::vector<std::int64_t>{father});
    EXPECT_FALSE(dialog.isVisible());

    // A click beside every box does nothing; a failing callback still closes.
    auto& again = open_tree(bird, [](std::int64_t) { throw std::runtime_error("falhou"); });
    QTest::mouseClick(&again.canvas(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(again.isVisible());
    // Called directly and not through a click, because Qt does not support exceptions that travel
    // through its event handling.
    EXPECT_THROW(again.open_bird(father), std::runtime_error);
    EXPECT_FALSE(again.isVisible());
}

// The window alone shows the tree it is given; the sentence about a broken
// record is there only while the record shown is broken.
TEST(GenealogyViewTest, TheBrokenRecordSentenceFollowsTheTreeShown) {
    ui::GenealogyDialog view(nullptr);
    // Must come before the labels are looked at, since isVisible() is false for a child of a
    // hidden window.
    view.show();
    const auto sentences = [&] {
        QStringList shown;
        for (const QLabel* label : view.findChildren<QLabel*>()) {
            if (label->isVisible() && label->text().startsWith("Dados inconsistentes")) {
                shown << label->text();
            }
        }
        return shown;
    };
    // Builds a fresh tree at each call: a single bird with no parents set.
    const auto kiwi = [] {
        birds::GenealogyNode tree;
        tree.bird = Bird{};
        tree.bird->id = 3;
        tree.bird->name = "Kiwi";
        return tree;
    };
    InbreedingReport broken;
    broken.repeated_bird = 3;
    broken.repeated_label = "Kiwi";
    view.show_tree(kiwi(), broken);
    EXPECT_EQ(sentences(), QStringList{qs(pedigree_text::inconsistency(broken))});
    EXPECT_EQ(view.tree().bird->name, "Kiwi");

    // The same view is used again, so a sentence left over from the broken report would show up
    // here.
    view.show_tree(kiwi(), InbreedingReport{});
    EXPECT_TRUE(sentences().isEmpty());
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("birds.genealogy.coi"))->text(),
              qs(pedigree_text::coi_summary(InbreedingReport{})));
}

}  // namespace
}  // namespace plumaris::testing
