#include "shared/ui/theme.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include "shared/ui/flat_widgets.h"
#include "shared/ui/palette.h"
#include "shared/ui/row_table_model.h"
#include "ui/support/qt_printers.h"

namespace plumaris::testing {
namespace {

using namespace plumaris::ui;

QString background_of(QWidget* widget) {
    return widget->grab().toImage().pixelColor(3, 3).name();
}

template <class W>
W* add(QWidget* root, const char* role) {
    auto* widget = new W(QStringLiteral("Texto"), root);
    root->layout()->addWidget(widget);
    if (role) {
        set_role(widget, role);
    }
    return widget;
}

TEST(ThemeTest, NamedStylesAreAppliedByRole) {
    QWidget root;
    new QVBoxLayout(&root);
    auto* title = add<QLabel>(&root, "title");
    auto* subtitle = add<QLabel>(&root, "subtitle");
    auto* card_title = add<QLabel>(&root, "card-title");
    auto* own_font = add<QLabel>(&root, nullptr);
    own_font->setFont(ui_font(12, true));
    auto* plain = add<QPushButton>(&root, nullptr);
    auto* primary = add<QPushButton>(&root, "primary");
    auto* danger = add<QPushButton>(&root, "danger");

    apply_theme(&root);
    root.show();
    QApplication::processEvents();

    EXPECT_EQ(root.palette().color(QPalette::Window).name(), PALETTE.bg);
    EXPECT_EQ(title->font().pointSize(), 18);
    EXPECT_TRUE(title->font().bold());
    EXPECT_EQ(subtitle->font().pointSize(), 10);
    EXPECT_EQ(subtitle->palette().color(QPalette::WindowText).name(), PALETTE.muted);
    EXPECT_EQ(card_title->font().pointSize(), 11);
    EXPECT_EQ(background_of(card_title), PALETTE.card);
    // A widget without a role keeps the font its screen gave it.
    EXPECT_EQ(own_font->font().pointSize(), 12);
    EXPECT_TRUE(own_font->font().bold());
    EXPECT_EQ(background_of(plain), PALETTE.secondary);
    EXPECT_EQ(background_of(primary), PALETTE.primary);
    EXPECT_EQ(primary->palette().color(QPalette::ButtonText).name(), "#ffffff");
    EXPECT_EQ(background_of(danger), PALETTE.danger);
}

TEST(ThemeTest, FlatButtonsTakeTheirHoverColoursAndGiveThemBack) {
    QWidget root;
    auto* button = make_flat_button(&root, QStringLiteral("➕ Nova espécie"), FlatKind::Primary, 16);
    root.show();
    EXPECT_EQ(background_of(button), PALETTE.primary);
    EXPECT_GE(button->minimumWidth(), char_width(button, 16));

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(background_of(button), PALETTE.primary_hover);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(background_of(button), PALETTE.primary);

    // A classic button given other colours follows them.
    auto* sidebar_style = make_flat_button(&root, QStringLiteral("Aves"), FlatKind::Secondary);
    apply_button_hover(sidebar_style, "#112233", "#445566");
    QApplication::sendEvent(sidebar_style, &enter);
    EXPECT_EQ(background_of(sidebar_style), "#445566");
}

TEST(ThemeTest, TablesKeepTheirRowColoursAndGroupBoxesABoldCaptionOnly) {
    QWidget root;
    auto* layout = new QVBoxLayout(&root);
    auto* group = new QGroupBox(QStringLiteral("Espécie atual"));
    auto* inside = new QLabel(QStringLiteral("Caturras"));
    (new QVBoxLayout(group))->addWidget(inside);
    layout->addWidget(group);
    RowTableModel model({{"Anilha", 120, Qt::AlignLeft}});
    model.set_tag_colors("sold", QColor("#f8efd8"));
    model.set_rows({{1, {"PT-001"}, ""}, {2, {"PT-002"}, "sold"}});
    QTreeView* table = make_table(&root, &model, "teste.table", 3);
    layout->addWidget(table);
    apply_theme(&root);
    root.resize(400, 300);
    root.show();
    QApplication::processEvents();

    EXPECT_TRUE(group->font().bold());
    EXPECT_FALSE(inside->font().bold());
    const QRect row = table->visualRect(model.index(1, 0));
    EXPECT_EQ(row.height(), 30);
    const QImage pixels = table->viewport()->grab().toImage();
    EXPECT_EQ(pixels.pixelColor(row.right() - 4, row.center().y()).name(), "#f8efd8");
}

TEST(ThemeTest, AmpersandsInUserTextAreShownAsSuch) {
    EXPECT_EQ(escape_mnemonic(QStringLiteral("Agapornis & Cia")), "Agapornis && Cia");
}

}  // namespace
}  // namespace plumaris::testing
