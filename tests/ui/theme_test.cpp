/*
 * Checks what the theme really paints, by rendering widgets and comparing single pixels with the
 * palette, since a widget's properties do not tell which style rule won. The theme is already
 * applied to the application before the tests run, so the fixture only supplies a window with a
 * vertical layout. A test adds its widgets, calls show(), then changes pointer, focus, role or
 * tone and samples again. Pointer changes arrive through the event loop and are waited for before
 * a pixel is read. Fonts, row heights and margins are checked on the widgets directly.
 */
#include "ui/theme.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

#include "support/ui/qt_printers.h"
#include "ui/flat_widgets.h"
#include "ui/palette.h"
#include "ui/row_table_model.h"

namespace plumaris::testing {
namespace {

using namespace plumaris::ui;

// Renders the widget anew on each call, so the colour reflects its state at that moment. The
// result has the form "#rrggbb" in lower case, and expected colours must be written the same way.
// The point counts image pixels, which match widget coordinates at a device pixel ratio of 1.
QString pixel(QWidget* widget, QPoint at) {
    return widget->grab().toImage().pixelColor(at).name();
}

// Inside the button's padding, clear of its text and of the focus ring.
QString background_of(QWidget* widget) {
    return pixel(widget, QPoint(5, widget->height() / 2));
}

// The ring's room: the button's outermost pixels.
QString ring_of(QWidget* widget) {
    return pixel(widget, QPoint(0, widget->height() / 2));
}

// The WCAG contrast ratio of two colours.
double contrast(const QColor& a, const QColor& b) {
    // Undoes the sRGB curve for each channel, then weighs the channels by how bright they look;
    // the weights add up to 1, so white gives 1 and black 0.
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // With the lighter colour on top the order of the arguments does not matter. White on black
    // gives 1.05 / 0.05 = 21, equal colours give 1, and the 0.05 keeps the divisor above zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Widgets become children of window_ and are destroyed with it, so tests hold plain pointers and
// delete nothing.
class ThemeTest : public ::testing::Test {
  protected:
    ThemeTest() {
        new QVBoxLayout(&window_);
        window_.resize(420, 320);
    }
    // The window is passed after the caller's arguments, so W needs a constructor that takes its
    // parent last.
    template <class W, class... Args>
    W* add(Args&&... args) {
        auto* widget = new W(std::forward<Args>(args)..., &window_);
        window_.layout()->addWidget(widget);
        return widget;
    }
    void show() {
        window_.show();
        // Hover and focus need a window that is really on screen. A failed ASSERT leaves just this
        // function; the test itself runs on and reports its own failures as well.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    QWidget window_;
};

TEST_F(ThemeTest, AButtonUnderThePointerOrPressedTakesItsKindsHoverColour) {
    struct Case {
        FlatKind kind;
        const char* normal;
        const char* hover;
    };
    const Case cases[] = {
        {FlatKind::Primary, PALETTE.primary, PALETTE.primary_hover},
        {FlatKind::Secondary, PALETTE.secondary, PALETTE.secondary_hover},
        {FlatKind::Danger, PALETTE.danger, PALETTE.danger_hover},
    };
    std::vector<QPushButton*> buttons;
    for (const auto& c : cases) {
        buttons.push_back(make_flat_button(&window_, QStringLiteral("Botão"), c.kind, 16));
        window_.layout()->addWidget(buttons.back());
    }
    auto* still = add<QPushButton>(QStringLiteral("Fixo"));
    configure_flat_button(still, FlatKind::Primary, /*hover_colors=*/false);
    // Gives the pointer a place to go that is none of the buttons.
    auto* away = add<QLabel>(QStringLiteral("longe"));
    show();

    // Buttons were created in the order of the cases, so one index serves both.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(cases[i].normal);
        QPushButton* button = buttons[i];
        EXPECT_EQ(background_of(button), cases[i].normal);
        QTest::mouseMove(button);
        // The move reaches the button through the event loop; a pixel read before underMouse()
        // turns true could still show the old colour.
        EXPECT_TRUE(QTest::qWaitFor([&] { return button->underMouse(); }));
        EXPECT_EQ(background_of(button), cases[i].hover);
        QTest::mouseMove(away);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !button->underMouse(); }));
        EXPECT_EQ(background_of(button), cases[i].normal);

        // The pointer is on the label by now, so the colour can come from the pressed state alone.
        button->setDown(true);
        EXPECT_EQ(background_of(button), cases[i].hover);
        button->setDown(false);
    }
    // The last argument given to make_flat_button, 16, is a width in characters: the button may be
    // wider than that but not narrower.
    EXPECT_GE(buttons[0]->minimumWidth(), char_width(buttons[0], 16));

    // A flat button configured without hover colours keeps its own.
    QTest::mouseMove(still);
    EXPECT_TRUE(QTest::qWaitFor([&] { return still->underMouse(); }));
    EXPECT_EQ(background_of(still), PALETTE.primary);
}

TEST_F(ThemeTest, EveryButtonShowsTheFocusAsARingAndOnlyThen) {
    auto* flat = make_flat_button(&window_, QStringLiteral("Plano"), FlatKind::Primary);
    window_.layout()->addWidget(flat);
    auto* plain = add<QPushButton>(QStringLiteral("Simples"));
    auto* toned = add<QPushButton>(QStringLiteral("Tom"));
    set_tone(toned, "leaf");
    // Takes the focus at the start of each round, so that the button under test is sure to be
    // without it.
    auto* entry = add<QLineEdit>(QString());
    show();

    for (QPushButton* button : {flat, plain, toned}) {
        SCOPED_TRACE(button->text().toStdString());
        entry->setFocus();
        const QString normal = background_of(button);
        EXPECT_EQ(ring_of(button), normal);  // no ring without the focus
        // The focus is given with the reason the Tab key would give, as for someone moving by
        // keyboard.
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button->hasFocus());
        EXPECT_EQ(ring_of(button), FOCUS_RING);
        EXPECT_EQ(background_of(button), normal);
    }
    // The ring takes its room from the inner spacing: 12 x 8 pixels in all.
    EXPECT_EQ(flat->sizeHint().height(), QFontMetrics(flat->font()).height() + 2 * 8);
}

TEST_F(ThemeTest, TheSidebarsCurrentModuleStaysPrimaryWhileTheOthersTakeTheHover) {
    auto* current = make_flat_button(&window_, QStringLiteral("Aves"), FlatKind::Secondary);
    auto* other = make_flat_button(&window_, QStringLiteral("Casais"), FlatKind::Secondary);
    for (QPushButton* b : {current, other}) {
        set_role(b, "module");
        window_.layout()->addWidget(b);
    }
    set_active(current, true);
    set_active(other, false);
    show();

    EXPECT_EQ(background_of(current), PALETTE.primary);
    EXPECT_EQ(background_of(other), PALETTE.secondary);
    QTest::mouseMove(current);
    EXPECT_TRUE(QTest::qWaitFor([&] { return current->underMouse(); }));
    // The hover rule matches here too, so the active state has to win over it.
    EXPECT_EQ(background_of(current), PALETTE.primary);
    QTest::mouseMove(other);
    EXPECT_TRUE(QTest::qWaitFor([&] { return other->underMouse(); }));
    EXPECT_EQ(background_of(other), PALETTE.secondary_hover);

    // A module switch moves the colour at once.
    set_active(current, false);
    set_active(other, true);
    // The pointer still rests on the second button, which must now show primary instead of its
    // hover colour, while the first falls back to secondary. No events are processed in between,
    // so set_active itself has to refresh the style.
    EXPECT_EQ(background_of(current), PALETTE.secondary);
    EXPECT_EQ(background_of(other), PALETTE.primary);
}

TEST_F(ThemeTest, ACardTakesOnlyNamedColoursAndARoleOrToneReplacesThem) {
    auto* sidebar_like = new Card(&window_, QString::fromLatin1(PALETTE.sidebar),
                                  QString::fromLatin1(PALETTE.border));
    auto* figure = new Card(&window_);
    for (Card* card : {sidebar_like, figure}) {
        // A fixed height of 40 puts y = 20 halfway down the left edge, away from the corners;
        // there x = 0 is the border and x = 5 the fill.
        card->setFixedHeight(40);
        window_.layout()->addWidget(card);
    }
    set_role(figure, "figure");
    set_tone(figure, "blue");
    show();

    EXPECT_EQ(pixel(sidebar_like, QPoint(0, 20)), PALETTE.border);
    EXPECT_EQ(pixel(sidebar_like, QPoint(5, 20)), PALETTE.sidebar);
    EXPECT_EQ(pixel(figure, QPoint(0, 20)), "#254d8c");
    EXPECT_EQ(pixel(figure, QPoint(5, 20)), "#e8f1ff");

    // A colour outside the palette is refused at construction, so a card cannot bring in one the
    // theme does not know.
    EXPECT_THROW(Card(&window_, QStringLiteral("#123456")), std::invalid_argument);

    // The margins lie inside the border.
    auto* inside = new QLabel(QStringLiteral("Caturras"));
    sidebar_like->layout()->addWidget(inside);
    sidebar_like->setFixedHeight(60);
    // The layout places the label only when its events are handled; before that pos() would be
    // stale.
    QApplication::processEvents();
    // One pixel of border plus the margin on each axis: 12 from the left and 10 from the top, so
    // (13, 11).
    EXPECT_EQ(inside->pos(), QPoint(1 + 12, 1 + 10));
}

TEST_F(ThemeTest, TheScrollBarThumbStandsOutFromItsGroove) {
    auto* bar = add<QScrollBar>(Qt::Vertical);
    // The thumb's share is page / (range + page) = 25 / 125, a fifth: 48 pixels on a track of the
    // full 240. With the value at 0 it sits at the top, so y = 20 hits the thumb and y = 230 the
    // groove.
    bar->setRange(0, 100);
    bar->setPageStep(25);
    bar->setFixedHeight(240);
    show();

    const QImage image = bar->grab().toImage();
    const QColor thumb = image.pixelColor(bar->width() / 2, 20);
    const QColor groove = image.pixelColor(bar->width() / 2, bar->height() - 10);
    EXPECT_GE(contrast(thumb, groove), 2.0)
        << thumb.name().toStdString() << " on " << groove.name().toStdString();
    // As strong against the page behind the bar.
    EXPECT_GE(contrast(thumb, QColor(QLatin1String(PALETTE.bg))), 2.0);
}

TEST_F(ThemeTest, TablesKeepTheirRowColoursAndGroupBoxesABoldCaptionOnly) {
    auto* group = add<QGroupBox>(QStringLiteral("Espécie atual"));
    auto* inside = new QLabel(QStringLiteral("Caturras"));
    (new QVBoxLayout(group))->addWidget(inside);
    RowTableModel model({{"Anilha", 120, Qt::AlignLeft}});
    model.set_tag_colors("sold", QColor("#f8efd8"));
    // The third member of a row is its tag, and just the second row has one, so its colour must
    // come from set_tag_colors.
    model.set_rows({{1, {"PT-001"}, ""}, {2, {"PT-002"}, "sold"}});
    QTreeView* table = make_table(&window_, &model, "teste.table", 3);
    window_.layout()->addWidget(table);
    show();

    // Children inherit their parent's font in Qt, so a bold caption would make the label inside
    // bold as well unless the theme prevents it.
    EXPECT_TRUE(group->font().bold());
    EXPECT_FALSE(inside->font().bold());
    EXPECT_EQ(inside->font().pointSize(), 10);  // the body text of every screen
    const QRect row = table->visualRect(model.index(1, 0));
    EXPECT_EQ(row.height(), 30);
    // visualRect() answers in viewport coordinates, so the viewport is rendered and not the whole
    // table.
    const QImage pixels = table->viewport()->grab().toImage();
    // Four pixels from the right end, clear of the left-aligned text.
    EXPECT_EQ(pixels.pixelColor(row.right() - 4, row.center().y()).name(), "#f8efd8");
}

// Qt reads a single & in a button or menu text as the mark of a shortcut letter; doubled, it is
// drawn as one.
TEST(EscapeMnemonicTest, AmpersandsInUserTextAreShownAsSuch) {
    EXPECT_EQ(escape_mnemonic(QStringLiteral("Agapornis & Cia")), "Agapornis && Cia");
}

}  // namespace
}  // namespace plumaris::testing
