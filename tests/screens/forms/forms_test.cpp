// What every form does: it asks before Escape or its window's close button
// discards what was typed in it, with "Não" as the default answer (untouched, it
// just closes), and a laptop's screen holds it whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>

#include "domain/clutches/clutch_form.h"
#include "screens/birds/birds_controller.h"
#include "screens/birds/birds_view.h"
#include "screens/birds/dialogs/bird_form_dialog.h"
#include "screens/births/breeding_fixture.h"
#include "screens/finance/dialogs/finance_entry_dialog.h"
#include "screens/pairs/dialogs/pair_form_dialog.h"
#include "screens/pairs/dialogs/pair_terminate_dialog.h"
#include "ui/clutch_form/clutch_form_dialog.h"

namespace plumaris::testing {
namespace {

// Runs the same checks over a table of forms. A form is kept as a function that makes it, so a
// test can have a fresh dialog as often as it needs one.
class FormsTest : public BreedingScreenTest {
  protected:
    struct Form {
        // Printed with a failed check, to tell which form of the loop it came from.
        const char* what;
        std::function<std::unique_ptr<QDialog>()> make;
        const char* entry;  // where the breeder types
    };

    // The bird and pair lists are read when a form is made, not when this table is built, so a
    // test that needs them filled must seed them before calling make. The functions refer back to
    // the fixture and must not outlive it.
    std::vector<Form> forms() {
        return {
            {"bird form",
             [&] { return std::make_unique<ui::BirdFormDialog>(nullptr, ui_, "Nova Ave"); },
             "birds.form.notes"},
            {"pair form",
             [&] {
                 return std::make_unique<ui::PairFormDialog>(
                     nullptr, "Novo Casal", ctx().bird_service().list_birds_by_sex("M"),
                     ctx().bird_service().list_birds_by_sex("F"), PairInput{}, ui_);
             },
             "pairs.form.notes"},
            {"pair termination",
             [&] {
                 return std::make_unique<ui::PairTerminateDialog>(nullptr, "Zeus", "Hera", "", "",
                                                                  &ui_);
             },
             "pairs.terminate.male_cage"},
            {"clutch form",
             [&] {
                 // The typing goes into the eighth egg, at the far end of the form, so a change
                 // there has to count as well.
                 return std::make_unique<ui::ClutchFormDialog>(
                     nullptr, "Nova Postura", ctx().pair_service().list_pairs(),
                     clutch_form::ClutchFormValues{}, std::nullopt, ctx().clutch_service(), ui_);
             },
             "births.clutch_form.egg8.ring_number"},
            {"finance entry",
             [&] {
                 return std::make_unique<ui::FinanceEntryDialog>(nullptr, "Nova despesa",
                                                                 std::vector<ui::BirdChoice>{},
                                                                 "expense", std::nullopt, ui_);
             },
             "finance.entry.notes"},
        };
    }

    static std::unique_ptr<QDialog> shown(const Form& form) {
        auto dialog = form.make();
        dialog->show();
        QTest::qWait(200);  // the form settles (its rows complete) before it is judged
        return dialog;
    }

    // Picks the questions out of the record of what was shown, in order. The list grows until
    // ui_.clear(), so the counts in a test add up over its steps.
    std::vector<Shown> questions() const {
        std::vector<Shown> found;
        for (const Shown& shown : ui_.shown()) {
            if (shown.kind == Shown::Question) {
                found.push_back(shown);
            }
        }
        return found;
    }
};

TEST_F(FormsTest, EscapeAndTheCloseButtonAskBeforeDiscardingWhatWasTyped) {
    // Gives the pair form birds to offer and the clutch form a pair.
    add_pair(add_bird("Zeus", "M", "PT-1"), add_bird("Hera", "F", "PT-2"));
    for (const Form& form : forms()) {
        // The question counts below start from zero for each form.
        ui_.clear();
        {  // untouched: no question
            // This dialog has its own scope, so it is gone before the one that gets typed into is
            // made.
            auto dialog = shown(form);
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
            EXPECT_FALSE(dialog->isVisible()) << form.what;
            EXPECT_TRUE(questions().empty()) << form.what;
        }
        auto dialog = shown(form);
        auto* entry = dialog->findChild<QLineEdit*>(QLatin1String(form.entry));
        ASSERT_NE(entry, nullptr) << form.what;
        entry->setFocus();
        QTest::keyClicks(entry, "G12");

        // The reply is queued before the key press, as the question is asked while the key is
        // being handled.
        ui_.answer_yes_no(false);  // "Não": keep editing
        QTest::keyClick(entry, Qt::Key_Escape);
        ASSERT_EQ(questions().size(), 1u) << form.what;
        EXPECT_EQ(questions()[0].title, "Confirmar ação — Descartar alterações") << form.what;
        EXPECT_EQ(questions()[0].default_answer, ui::DefaultAnswer::No) << form.what;
        EXPECT_TRUE(dialog->isVisible()) << form.what;
        // Compares only the end of the text, so anything the form put in the field beforehand does
        // not matter.
        EXPECT_EQ(entry->text().right(3), "G12") << form.what;

        ui_.answer_yes_no(false);
        dialog->close();  // the window's close button
        // After "Não" the close request is refused and the window stays open, just as with Escape.
        EXPECT_TRUE(dialog->isVisible()) << form.what;
        ui_.answer_yes_no(true);
        dialog->close();
        EXPECT_FALSE(dialog->isVisible()) << form.what;
        // To the caller, discarding looks the same as cancelling.
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << form.what;
        // Escape, the close that was refused and the close that was confirmed: three attempts, one
        // question for each.
        EXPECT_EQ(questions().size(), 3u) << form.what;
    }
}

TEST_F(FormsTest, CancelDiscardsWithoutAQuestionAndTypingBackTheSameTextIsNoChange) {
    // The first of the table is the bird form, which takes no bird or pair lists, so nothing is
    // seeded here.
    const Form form = forms().front();
    auto dialog = shown(form);
    auto* entry = dialog->findChild<QLineEdit*>(QLatin1String(form.entry));
    entry->setFocus();
    QTest::keyClicks(entry, "x");
    // The text is back to what it was, so Escape closes at once: what counts is the content, not
    // whether a key was pressed.
    QTest::keyClick(entry, Qt::Key_Backspace);
    QTest::keyClick(entry, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(questions().empty());

    // The assignment deletes the first dialog, and its field with it, so the field is looked up
    // again instead of using entry.
    dialog = shown(form);
    QTest::keyClicks(dialog->findChild<QLineEdit*>(QLatin1String(form.entry)), "x");
    QTest::mouseClick(dialog->findChild<QPushButton*>("dialog.cancel"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    // Here the text did change, but Cancel is itself a clear choice and asks nothing.
    EXPECT_TRUE(questions().empty());
}

// A maximised window on a 1366x768 laptop holds every form whole: nothing of
// the body is left to scroll to (the clutch form's eight eggs included).
TEST_F(FormsTest, ALaptopScreenHoldsEveryFormWhole) {
    add_pair(add_bird("Zeus", "M", "PT-1"), add_bird("Hera", "F", "PT-2"));
    for (const Form& form : forms()) {
        auto dialog = form.make();
        // Shown as a normal window so that the size set next is the one it gets.
        dialog->showNormal();
        // The height stays 28 pixels under the screen's 768.
        dialog->resize(1366, 740);
        // The layout follows the resize through events; read too early, the scroll bars would
        // still show the old size.
        QTest::qWait(50);
        auto* body = dialog->findChild<QScrollArea*>("dialog.scroll_canvas");
        if (!body) {
            continue;  // a form without a scrolling body (the pair's ending) is small
        }
        // A scroll bar with a maximum of 0 has nowhere to go, so the whole body is in view.
        EXPECT_EQ(body->verticalScrollBar()->maximum(), 0) << form.what;
        EXPECT_EQ(body->horizontalScrollBar()->maximum(), 0) << form.what;
    }
}

// A form opened again after a refused save holds what was typed before: Escape
// asks even before anything more is typed.
TEST_F(FormsTest, AFormOpenedAgainAfterARefusalAsksBeforeDiscarding) {
    // Declared before the controller, so the controller is destroyed first, while the view and
    // status bar it was given still exist.
    auto window = std::make_unique<QWidget>();
    auto* view = new ui::BirdsView(window.get());
    auto* statusbar = new ui::StatusBar(window.get());
    ui::BirdsController controller(*view, ctx(), *statusbar, ui_);
    add_bird("Primeira", "M", "PT-1");
    // The first of two replies to the one click below: this save fails and the form is opened
    // again, which the second reply answers.
    ui_.answer_dialog([](QDialog& dialog) {  // a ring already taken: the service refuses
        dialog.findChild<QLineEdit*>("birds.form.ring_number")->setText("PT-1");
        QTest::mouseClick(dialog.findChild<QPushButton*>("dialog.save"), Qt::LeftButton);
        return dialog.result();
    });
    bool asked = false;
    ui_.answer_dialog([&](QDialog& dialog) {
        dialog.show();
        // Queued inside the reply, just before the key that raises the question; "yes" lets the
        // form close and ends the round of reopening.
        ui_.answer_yes_no(true);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        // Nothing is typed into this second form, so a question can only come from the text
        // carried over from the refused one.
        asked = !questions().empty();
        return dialog.result();
    });
    QTest::mouseClick(view->findChild<QPushButton*>("birds.new"), Qt::LeftButton);
    EXPECT_TRUE(asked);
    // An answer left over would mean that a dialog or question the test counted on never came,
    // such as the form not being opened again.
    EXPECT_FALSE(ui_.answers_left());
}

}  // namespace
}  // namespace plumaris::testing
