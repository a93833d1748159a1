/*
 * Exercises the calendar popup and the text conversion that bind_datepicker() attaches to a line
 * edit, after checking the month grid by itself. The popup tests put text in the fixture's entry,
 * trigger the calendar action inside it and fetch the popup through open_date_picker(), which
 * gives null when none is open. Widgets are looked up by object name, so those names are part of
 * what is tested. Relative dates rest on a clock frozen at 15 June 2025, and loops that reopen the
 * picker close it before the next round.
 */
#include "ui/date_picker.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <set>

#include "support/test_support.h"
#include "support/ui/qt_printers.h"
#include "ui/form_style.h"
#include "ui/window_state.h"
#include "util/clock.h"

namespace plumaris::testing {
namespace {

using namespace plumaris::ui;

TEST(MonthWeeksTest, WeeksStartOnMondayAndCoverTheMonth) {
    // February 2021 starts on a Monday and has 28 days: exactly four rows.
    auto february = month_weeks(2021, 2);
    ASSERT_EQ(february.size(), 4u);
    EXPECT_EQ(february.front(), (std::array<int, 7>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(february.back(), (std::array<int, 7>{22, 23, 24, 25, 26, 27, 28}));

    // August 2021 starts on a Sunday and has 31 days: six rows.
    auto august = month_weeks(2021, 8);
    ASSERT_EQ(august.size(), 6u);
    // Cells outside the month hold 0: six of them stand before Sunday the 1st here, and five
    // follow Tuesday the 31st in the last row.
    EXPECT_EQ(august.front(), (std::array<int, 7>{0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(august.back(), (std::array<int, 7>{30, 31, 0, 0, 0, 0, 0}));

    // The last row of February 2024 starts on Monday the 26th, so index 3 is the 29th.
    EXPECT_EQ(month_weeks(2024, 2).back()[3], 29);  // leap day on a Thursday
    EXPECT_EQ(month_title(2024, 2), "Fevereiro 2024");
    EXPECT_EQ(month_title(2025, 3), "Março 2025");
    EXPECT_EQ(month_title(2025, 12), "Dezembro 2025");
}

class DatePickerTest : public ProgramDirTest {
  protected:
    DatePickerTest() {
        entry_.setObjectName("form.date");
        bind_datepicker(&entry_);
    }

    // The entry's calendar button, inside it at its right end.
    QAction* calendar() { return entry_.findChild<QAction*>("form.date.calendar"); }

    // Goes through the calendar action rather than building a popup, so the text is read by the
    // same path a user takes. The reference stays usable only while that popup exists; tests that
    // close it look the popup up again.
    DatePickerPopup& open_on(const QString& text) {
        entry_.setText(text);
        window_.show();
        calendar()->trigger();
        DatePickerPopup* popup = open_date_picker(&entry_);
        EXPECT_NE(popup, nullptr);
        return *popup;
    }

    static QString title(DatePickerPopup& popup) {
        return popup.findChild<QLabel*>("date_picker.title")->text();
    }
    static QPushButton* button(DatePickerPopup& popup, const QString& name) {
        return popup.findChild<QPushButton*>(name);
    }
    static std::vector<QPushButton*> day_buttons(DatePickerPopup& popup) {
        std::vector<QPushButton*> days;
        for (auto* b : popup.findChildren<QPushButton*>()) {
            // isVisibleTo() leaves out day buttons hidden within the popup, so the result has one
            // button per day of the month shown, such as 28 for February 2021.
            if (b->objectName().startsWith("date_picker.day.") && b->isVisibleTo(&popup)) {
                days.push_back(b);
            }
        }
        return days;
    }
    // The highlighted day, 0 when none.
    static int highlighted(DatePickerPopup& popup) {
        for (auto* b : day_buttons(popup)) {
            // The popup marks the day through a dynamic property, and the first visible button
            // carrying it gives the number.
            if (b->property("remembered").toBool()) {
                return b->text().toInt();
            }
        }
        return 0;
    }
    static std::size_t week_rows(DatePickerPopup& popup) {
        std::set<int> rows;
        for (auto* b : day_buttons(popup)) {
            // Buttons of one week share a y position, so the distinct values count the rows. The
            // layout must have run first, which is why callers process events before asking.
            rows.insert(b->y());
        }
        return rows.size();
    }

    // Today for the whole fixture: the "today" button, the quick dates and the fallback for
    // unreadable text are expected relative to this day.
    clock::FrozenClock clock_{2025, 6, 15};
    QWidget window_;
    // Declared after window_, its parent, so it is destroyed first and detaches itself. In the
    // opposite order the window would try to delete a member that is not on the heap.
    QLineEdit entry_{&window_};
};

TEST_F(DatePickerTest, OpensOnTheEntrysDateAndKeepsTheDayAcrossMonths) {
    DatePickerPopup& popup = open_on("2024-02-10");
    EXPECT_EQ(popup.windowTitle(), "Selecionar data");
    EXPECT_TRUE(popup.isModal());
    EXPECT_EQ(title(popup), "Fevereiro 2024");
    EXPECT_EQ(highlighted(popup), 10);

    QTest::mouseClick(button(popup, "date_picker.next"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(title(popup), "Março 2024");
    EXPECT_EQ(highlighted(popup), 10);

    // The button again raises the same popup instead of a new one.
    calendar()->trigger();
    EXPECT_EQ(open_date_picker(&entry_), &popup);
}

TEST_F(DatePickerTest, TheGridHasOneRowPerWeek) {
    DatePickerPopup& popup = open_on("2021-02-03");
    QApplication::processEvents();
    EXPECT_EQ(day_buttons(popup).size(), 28u);
    EXPECT_EQ(week_rows(popup), 4u);
    popup.show_next_month();
    popup.show_next_month();
    popup.show_next_month();
    popup.show_next_month();
    popup.show_next_month();
    popup.show_next_month();  // August 2021
    QApplication::processEvents();
    EXPECT_EQ(day_buttons(popup).size(), 31u);
    EXPECT_EQ(week_rows(popup), 6u);
}

TEST_F(DatePickerTest, PreviousAndNextCrossTheYear) {
    // Starting on the 31st, one step back gives December 2024 and two steps forward give February
    // 2025, which has no such day to highlight.
    DatePickerPopup& popup = open_on("2025-01-31");
    popup.show_previous_month();
    EXPECT_EQ(title(popup), "Dezembro 2024");
    popup.show_next_month();
    popup.show_next_month();
    EXPECT_EQ(title(popup), "Fevereiro 2025");
    EXPECT_EQ(highlighted(popup), 0);  // February has no 31st
}

TEST_F(DatePickerTest, TextThatIsNoDateOpensOnToday) {
    // The last text has the shape of a date but names a day that does not exist, so it falls back
    // to today just like the empty one.
    for (const char* text : {"", "amanhã", "2024-02-30"}) {
        DatePickerPopup& popup = open_on(QString::fromUtf8(text));
        EXPECT_EQ(title(popup), "Junho 2025") << text;
        EXPECT_EQ(popup.day(), 15) << text;
        // An open popup would be raised again by the calendar action, so it is closed for the next
        // text to open a new one.
        popup.reject();
        QApplication::processEvents();
    }
}

TEST_F(DatePickerTest, PickingWritesAPaddedDateAndCloses) {
    DatePickerPopup& popup = open_on("2024-3-5");  // unpadded
    EXPECT_EQ(title(popup), "Março 2024");
    QTest::mouseClick(button(popup, "date_picker.day.7"), Qt::LeftButton);
    EXPECT_EQ(entry_.text(), "2024-03-07");
    EXPECT_EQ(open_date_picker(&entry_), nullptr);
}

TEST_F(DatePickerTest, FooterActionsAndEscape) {
    struct Case {
        const char* action;  // a button's name, or "escape"
        QString expected;
    };
    // Today and clear write to the entry, while close and Escape must leave its text as it was.
    // All four end with the popup closed.
    const Case cases[] = {{"date_picker.today", "2025-06-15"},
                          {"date_picker.clear", ""},
                          {"date_picker.close", "2024-02-10"},
                          {"escape", "2024-02-10"}};
    for (const auto& c : cases) {
        DatePickerPopup& popup = open_on("2024-02-10");
        if (std::string(c.action) == "escape") {
            QTest::keyClick(&popup, Qt::Key_Escape);
        } else {
            QTest::mouseClick(button(popup, c.action), Qt::LeftButton);
        }
        EXPECT_EQ(entry_.text(), c.expected) << c.action;
        // Asked before events are processed: the picker has to count as closed as soon as the
        // action returns, not after a later turn of the event loop.
        EXPECT_EQ(open_date_picker(&entry_), nullptr) << c.action;
        QApplication::processEvents();
    }
}

// A click or a key in the entry is the entry's: typing starts at once, and only
// the calendar button opens the calendar.
TEST_F(DatePickerTest, TheEntryTakesTypingAtOnceAndTheButtonOpensTheCalendar) {
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    ASSERT_NE(calendar(), nullptr);
    EXPECT_TRUE(entry_.actions().contains(calendar()));
    // Six pixels from the left edge keeps the click on the text area, away from the calendar
    // button at the right end.
    QTest::mouseClick(&entry_, Qt::LeftButton, {}, QPoint(6, entry_.height() / 2));
    QTest::keyClick(&entry_, Qt::Key_Down);
    QTest::keyClicks(&entry_, "15/1");
    EXPECT_EQ(open_date_picker(&entry_), nullptr);
    // The text is still as typed because the entry has neither lost the focus nor received Return,
    // the two moments that convert it.
    EXPECT_EQ(entry_.text(), "15/1");
    EXPECT_TRUE(entry_.hasFocus());

    calendar()->trigger();
    EXPECT_NE(open_date_picker(&entry_), nullptr);
}

TEST_F(DatePickerTest, ItRemembersItsSize) {
    entry_.setText("2024-02-10");
    window_.show();
    calendar()->trigger();
    DatePickerPopup* popup = open_date_picker(&entry_);
    ASSERT_NE(popup, nullptr);
    // The size used when no geometry has been saved yet; the last check shows the saved size
    // replacing it.
    EXPECT_EQ(popup->size(), QSize(680, 520));
    popup->resize(700, 540);
    popup->reject();
    QApplication::processEvents();

    auto entry = read_window_state(window_state_file(), "date_picker_popup");
    ASSERT_TRUE(entry.geometry);
    // The saved text begins with width and height and goes on with the position, which is left
    // unchecked because it depends on where the window was placed.
    EXPECT_TRUE(entry.geometry->startsWith("700x540+"));
    calendar()->trigger();
    EXPECT_EQ(open_date_picker(&entry_)->size(), QSize(700, 540));
}

// A quick date becomes its ISO date when the entry loses the focus or Return is
// pressed in it; any other text is left for the form's own validation.
TEST_F(DatePickerTest, QuickDatesBecomeIsoDatesOnFocusOutAndReturn) {
    // Gives the focus somewhere to go, so that the entry can lose it without the window being
    // closed.
    QLineEdit other(&window_);
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    struct Case {
        const char* typed;
        bool by_return;
        const char* expected;
    };
    // Offsets count from 15 June 2025: "+18" passes 30 June after 15 days and lands on 3 July. For
    // "15/12", December 2024 is 182 days back and December 2025 is 183 ahead, so the past one
    // wins; "10/12" is 187 back against 178 ahead, so the future one does. The impossible "31/2"
    // and the word "amanhã" stay as typed.
    const Case cases[] = {{"h", false, "2025-06-15"},
                          {"ontem", true, "2025-06-14"},
                          {"-5", true, "2025-06-10"},
                          {"+18", false, "2025-07-03"},
                          {"1/5", false, "2025-05-01"},
                          {"01052024", true, "2024-05-01"},
                          {"31/2", false, "31/2"},
                          {"amanhã", true, "amanhã"},
                          // Without a year, the nearest such day: half a year back or ahead.
                          {"15/12", true, "2024-12-15"},
                          {"10/12", false, "2025-12-10"}};
    for (const Case& c : cases) {
        // The entry must hold the focus before the text is set, or moving to the other field would
        // cause no focus loss and so no conversion.
        entry_.setFocus();
        entry_.setText(QString::fromUtf8(c.typed));
        if (c.by_return) {
            QTest::keyClick(&entry_, Qt::Key_Return);
        } else {
            other.setFocus();
        }
        EXPECT_EQ(entry_.text(), QString::fromUtf8(c.expected)) << c.typed;
    }
}

// A form's Return shortcut saves what the validation will see: the ISO date.
TEST_F(DatePickerTest, ReturnConvertsTheDateBeforeTheFormSaves) {
    QDialog form;
    auto* layout = new QVBoxLayout(&form);
    auto* date = new QLineEdit(&form);
    layout->addWidget(date);
    bind_datepicker(date);
    QString saved;
    // The save callback copies the text at the moment it runs. Were the shortcut handled before
    // the conversion, saved would hold the typed "o" instead of yesterday's date.
    bind_dialog_shortcuts(
        &form, [&] { saved = date->text(); }, [] {});
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    date->setFocus();
    QTest::keyClicks(date, QStringLiteral("o"));
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(saved, "2025-06-14");
}

// Opening the calendar on a quick date shows that date's month, and says what
// may be typed.
TEST_F(DatePickerTest, TheCalendarOpensOnAQuickDateAndNamesTheShortcuts) {
    DatePickerPopup& popup = open_on("1/2/24");
    // Day comes first and the two-digit year is read as 2024. Opening the calendar rewrites the
    // entry too, without waiting for a focus change.
    EXPECT_EQ(entry_.text(), "2024-02-01");
    EXPECT_EQ(title(popup), "Fevereiro 2024");
    EXPECT_EQ(highlighted(popup), 1);
    const auto* hint = popup.findChild<QLabel*>("date_picker.hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->text().contains("h (hoje)")) << hint->text().toStdString();
    EXPECT_TRUE(
        hint->text().contains("1/5 ou 0105 (o 1 de maio mais próximo de hoje, antes ou "
                              "depois)"))
        << hint->text().toStdString();
}

}  // namespace
}  // namespace plumaris::testing
