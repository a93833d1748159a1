/*
 * Checks which key presses click a flat button placed on a plain page beside a line edit. The
 * table of presses runs against one shared click counter, so a row's expected count includes the
 * clicks of the rows before it.
 */
#include "ui/button_keys.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "support/ui/qt_printers.h"
#include "ui/flat_widgets.h"

namespace plumaris::testing {
namespace {

TEST(ButtonKeysTest, ReturnOnAFocusedButtonOfAPageClicksItOnce) {
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* entry = new QLineEdit;
    layout->addWidget(entry);
    int clicks = 0;
    QPushButton* button =
        ui::make_flat_button(&page, QStringLiteral("💾 Criar backup agora"), ui::FlatKind::Primary,
                             std::nullopt, [&] { ++clicks; });
    layout->addWidget(button);
    page.show();
    // Keyboard focus follows the active window, so without this wait the hasFocus() checks in the
    // loop could fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));

    struct Case {
        QWidget* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicks;
    };
    // The running totals are 1, 2, 2, 2: the first two rows add one click each and the last two
    // add none. Reordering rows means recomputing them.
    const Case cases[] = {
        {button, Qt::Key_Return, Qt::NoModifier, 1},
        {button, Qt::Key_Enter, Qt::KeypadModifier, 2},
        {button, Qt::Key_Return, Qt::ControlModifier, 2},  // not a plain Return
        {entry, Qt::Key_Return, Qt::NoModifier, 2},        // the button has no focus
    };
    for (const auto& c : cases) {
        c.focus->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(c.focus->hasFocus());
        QTest::keyClick(c.focus, c.key, c.modifiers);
        EXPECT_EQ(clicks, c.clicks) << c.focus->metaObject()->className() << " " << c.key;
    }

    button->setFocus(Qt::TabFocusReason);
    // The key then goes to the page, not to the button, and the total must stay at the table's
    // final 2.
    button->setEnabled(false);
    QTest::keyClick(&page, Qt::Key_Return);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace plumaris::testing
