/*
 * Runs the form helpers on real widgets and checks what a user would meet: which keys save or
 * cancel, where the first focus lands, and how the button bar and the scrolling body lay
 * themselves out. FormDialog builds one dialog from the helpers and counts its two callbacks, so
 * the keyboard test reads behaviour from the counters. Keys need an active window before they are
 * sent, and geometry needs a shown window with its pending events processed before it is read.
 */
#include "ui/form_style.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "support/ui/qt_printers.h"

namespace plumaris::testing {
namespace {

using namespace plumaris::ui;

class FormDialog : public QDialog {
  public:
    // The member initialisers run before this body, so entry, combo and notes already exist here.
    // Adding them to the grid gives them a parent widget, which then owns and deletes them.
    FormDialog() {
        auto shell = create_dialog_shell(this, QStringLiteral("Nova ave"), QString());
        auto* grid = new QGridLayout(shell.body);
        configure_form_grid(grid);
        grid->addWidget(entry, 0, 1);
        combo->addItems({"M", "F"});
        grid->addWidget(combo, 1, 1);
        grid->addWidget(notes, 2, 1);
        auto* bar = create_button_bar(shell.card);
        buttons = add_action_buttons(
            bar, [this] { ++saves; }, [this] { ++cancels; });
        bind_dialog_shortcuts(
            this, [this] { ++saves; }, [this] { ++cancels; }, entry);
        title = shell.title;
        subtitle = shell.subtitle;
    }

    void focus(QWidget* widget) {
        show();
        activateWindow();
        // A widget takes the keyboard focus only in the active window, so activation is awaited
        // before setFocus; otherwise the key clicks could be tried without focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
        widget->setFocus();
    }

    QLineEdit* entry = new QLineEdit(QStringLiteral("Kiwi"));
    QComboBox* combo = new QComboBox;
    QPlainTextEdit* notes = new QPlainTextEdit;
    ActionButtons buttons{};
    QLabel* title = nullptr;
    QLabel* subtitle = nullptr;
    int saves = 0;
    int cancels = 0;
};

// One dialog serves all the rows, so the expected counts are running totals and the order of the
// rows matters. Keypad Enter expects 2 because the Return before it already made 1.
TEST(FormStyleTest, ReturnSavesExceptInAComboBoxOrOnAButtonAndEscapeAndCloseCancel) {
    FormDialog dialog;
    struct Case {
        QWidget* widget;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int saves;
        int cancels;
    };
    const Case cases[] = {
        {dialog.entry, Qt::Key_Return, Qt::NoModifier, 1, 0},
        {dialog.entry, Qt::Key_Enter, Qt::KeypadModifier, 2, 0},
        {dialog.entry, Qt::Key_Return, Qt::ControlModifier, 3, 0},
        {dialog.combo, Qt::Key_Return, Qt::NoModifier, 3, 0},
        {dialog.notes, Qt::Key_Return, Qt::NoModifier, 3, 0},  // a new line instead
        {dialog.notes, Qt::Key_Return, Qt::ControlModifier, 4, 0},
        {dialog.entry, Qt::Key_Escape, Qt::NoModifier, 4, 1},
        // Return on a focused button clicks that button, once.
        {dialog.buttons.cancel, Qt::Key_Return, Qt::NoModifier, 4, 2},
        {dialog.buttons.save, Qt::Key_Return, Qt::NoModifier, 5, 2},
    };
    for (const auto& c : cases) {
        dialog.focus(c.widget);
        QTest::keyClick(c.widget, c.key, c.modifiers);
        EXPECT_EQ(dialog.saves, c.saves) << c.widget->metaObject()->className() << " " << c.key;
        EXPECT_EQ(dialog.cancels, c.cancels) << c.widget->metaObject()->className();
    }
    // The plain Return in the notes added this one line break. Ctrl+Return saved without adding
    // another, or there would be two.
    EXPECT_EQ(dialog.notes->toPlainText(), "\n");
    EXPECT_TRUE(dialog.isVisible());  // the callbacks decide; the shortcuts only call them

    dialog.close();  // the window manager's close button
    // Escape and the cancel button made two; closing the window goes through the same callback and
    // makes the third.
    EXPECT_EQ(dialog.cancels, 3);
}

TEST(FormStyleTest, TheFirstFocusArrivesLaterWithTheCursorAtTheEnd) {
    FormDialog dialog;
    dialog.focus(dialog.combo);
    // Starting from 0 means that the final position 4, the length of "Kiwi", has to come from the
    // delayed focus.
    dialog.entry->setCursorPosition(0);
    bind_dialog_shortcuts(&dialog, {}, {}, dialog.entry);
    EXPECT_FALSE(dialog.entry->hasFocus());  // not at once
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.entry->hasFocus(); }));
    EXPECT_EQ(dialog.entry->cursorPosition(), 4);
}

TEST(FormStyleTest, ShellAndButtonBarFollowTheLayoutRules) {
    FormDialog dialog;
    EXPECT_EQ(dialog.title->text(), "Nova ave");
    EXPECT_EQ(dialog.title->font().pointSize(), 16);
    EXPECT_TRUE(dialog.title->font().bold());
    EXPECT_EQ(dialog.subtitle, nullptr);
    EXPECT_EQ(dialog.buttons.save->text(), "💾 Guardar");
    EXPECT_EQ(dialog.buttons.cancel->text(), "✖ Cancelar");
    EXPECT_EQ(dialog.buttons.danger, nullptr);

    auto* grid = dialog.findChild<QGridLayout*>();
    EXPECT_EQ(grid->columnMinimumWidth(0), 170);
    EXPECT_EQ(grid->columnStretch(1), 1);
    // The dialog's grid took the default width of 170; this one shows that an explicit width
    // replaces it.
    QGridLayout own;
    configure_form_grid(&own, 220);
    EXPECT_EQ(own.columnMinimumWidth(0), 220);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("conteúdo")));
    QFrame* bar = create_button_bar(&window);
    int deleted = 0;
    // The danger button appears here because a label and a callback are given for it; the dialog
    // above gave neither and got a null pointer.
    auto buttons = add_action_buttons(
        bar, [] {}, [] {}, {.save = "Guardar", .cancel = "Cancelar", .danger = "Apagar"},
        [&] { ++deleted; });
    window.resize(600, 200);
    window.show();
    QApplication::processEvents();
    ASSERT_NE(buttons.danger, nullptr);
    EXPECT_EQ(buttons.danger->x(), 0);
    EXPECT_LT(buttons.danger->geometry().right(), buttons.save->x());
    // QRect::right() is the last pixel inside the rectangle, hence the extra 1: if save ends at
    // 499 and cancel starts at 508, the gap is 508 - 499 - 1 = 8.
    EXPECT_EQ(buttons.cancel->x() - buttons.save->geometry().right() - 1, 8);
    EXPECT_EQ(buttons.cancel->geometry().right(), bar->width() - 1);
    QTest::mouseClick(buttons.danger, Qt::LeftButton);
    EXPECT_EQ(deleted, 1);
}

TEST(FormStyleTest, TheScrollableBodyFollowsTheCanvasWidth) {
    QWidget window;
    new QVBoxLayout(&window);
    auto body = create_scrollable_body(&window);
    auto* inner_layout = new QVBoxLayout(body.inner);
    // Forty lines need far more than the window's 300 pixels of height, so the body has to outgrow
    // the viewport.
    for (int i = 0; i < 40; ++i) {
        inner_layout->addWidget(new QLabel(QStringLiteral("Linha %1").arg(i)));
    }
    window.resize(500, 300);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(body.inner->width(), body.canvas->viewport()->width());
    EXPECT_GT(body.inner->height(), body.canvas->viewport()->height());
    EXPECT_FALSE(body.canvas->horizontalScrollBar()->isVisible());
}

TEST(FormStyleTest, AWindowNarrowerThanTheFormScrollsItSidewaysRatherThanCutIt) {
    QWidget window;
    new QVBoxLayout(&window);
    auto body = create_scrollable_body(&window);
    auto* wide = new QLabel(QStringLiteral("Campo largo"));
    // The minimum of 800 cannot fit a window 500 wide, so the body must either be squeezed or
    // scroll sideways.
    wide->setMinimumWidth(800);
    (new QVBoxLayout(body.inner))->addWidget(wide);
    window.resize(500, 300);
    window.show();
    QApplication::processEvents();
    EXPECT_GE(body.inner->width(), 800);
    EXPECT_TRUE(body.canvas->horizontalScrollBar()->isVisible());
}

}  // namespace
}  // namespace plumaris::testing
