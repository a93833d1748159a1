// Every window of the program on a scaled screen, where the windows' usual
// minimum sizes are larger than the screen: each one stays inside the screen's
// available area with its buttons in sight, and what does not fit scrolls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "app/app_context.h"
#include "domain/clutches/clutch_form.h"
#include "screens/birds/dialogs/bird_details_controller.h"
#include "screens/birds/dialogs/bird_details_dialog.h"
#include "screens/birds/dialogs/bird_form_dialog.h"
#include "screens/birds/dialogs/genealogy_controller.h"
#include "screens/births/breeding_fixture.h"
#include "screens/catalogue.h"
#include "screens/finance/dialogs/finance_entry_dialog.h"
#include "screens/pairs/dialogs/pair_details_controller.h"
#include "screens/pairs/dialogs/pair_details_dialog.h"
#include "screens/pairs/dialogs/pair_form_dialog.h"
#include "screens/pairs/dialogs/pair_terminate_dialog.h"
#include "ui/clutch_form/clutch_form_dialog.h"
#include "ui/date_picker.h"
#include "ui/global_search_dialog.h"
#include "ui/main_window.h"
#include "ui/screen_fit.h"
#include "ui/statusbar.h"
#include "ui/window_state.h"

namespace plumaris::testing {
namespace {

// The keys of every page of a species tab, from the catalogue, so a new screen
// is held to the same fit without a word here.
std::vector<const char*> species_pages() {
    std::vector<const char*> keys;
    // The registry ends with this function while the list keeps bare pointers, so the keys must
    // point to text that outlives it, such as string literals.
    const ui::ModuleRegistry catalogue = screens::catalogue();
    for (const ui::Module* page : catalogue.by_place()) {
        if (page->info.sidebar_label) {  // the general page has no button
            keys.push_back(page->info.key);
        }
    }
    return keys;
}

// Checks the arithmetic alone, with no window: the same screen and frame for each case, and a
// minimum and a geometry expected back.
TEST(ScreenFitRuleTest, AWindowGetsNoMoreThanTheScreenLessItsFrame) {
    const QRect laptop(0, 0, 1093, 614);
    // The frame takes 2 + 2 pixels of width and 30 + 2 of height, which leaves 1093 - 4 = 1089 by
    // 614 - 32 = 582 for the window itself.
    const QMargins frame(2, 30, 2, 2);
    struct Case {
        const char* what;
        QSize usual_minimum;
        QRect wanted;
        QSize minimum;
        QRect geometry;
    };
    // The limits follow from that room of 1089 by 582. An 800 by 500 window wanted at 900, 500 can
    // start no further than 1089 - 800 = 289 and 582 - 500 = 82, and its size is kept. A negative
    // position becomes 0, 0. A minimum of 1100 by 680 is itself cut to the room, since otherwise
    // the window could not shrink to fit.
    const Case cases[] = {
        {"fits: unchanged", {600, 400}, {50, 40, 800, 500}, {600, 400}, {50, 40, 800, 500}},
        {"the minimum and the size come down to the room",
         {1100, 680},
         {0, 0, 1180, 760},
         {1089, 582},
         {0, 0, 1089, 582}},
        {"moved back inside", {600, 400}, {900, 500, 800, 500}, {600, 400}, {289, 82, 800, 500}},
        {"never above the screen's top left",
         {600, 400},
         {-40, -10, 700, 400},
         {600, 400},
         {0, 0, 700, 400}},
    };
    for (const Case& c : cases) {
        const ui::ScreenFit fit = ui::fit_to_screen(c.usual_minimum, c.wanted, laptop, frame);
        EXPECT_EQ(fit.minimum, c.minimum) << c.what;
        EXPECT_EQ(fit.geometry, c.geometry) << c.what;
    }
}

// Holds one pair with one clutch, enough for the dialogs that open on a stored record.
// expect_fits() measures one window, and dialogs() lists how to build each dialog along with the
// buttons it must keep in sight.
class ScreenFitTest : public BreedingScreenTest {
  protected:
    // The order follows the records: the birds first, then the pair that joins them, then the
    // clutch of that pair.
    ScreenFitTest() {
        const auto male = add_bird("Zeus", "M", "FOP 4R27 25 001");
        const auto female = add_bird("Hera", "F", "FOP 4R27 25 002");
        pair_ = *ctx().pair_service().get_pair(add_pair(male, female));
        clutch_ = add_clutch(*pair_.id, {hatched("FOP 4R27 25 100")});
        bird_ = male;
    }

    // A pixel of slack on each side: at 125 % a maximised window's logical size is
    // rounded up from the screen's 1366 / 1.25 = 1092.8 pixels.
    static QRect available() {
        return QGuiApplication::primaryScreen()->availableGeometry().adjusted(-1, -1, 1, 1);
    }

    // Inside the screen, and each named button drawn whole (not scrolled or cut away).
    static void expect_fits(QWidget& window, const std::vector<const char*>& buttons) {
        // The window has to be on show and its frame known before measuring, as frameGeometry()
        // includes the title bar and the borders.
        window.show();
        QTest::qWait(260);  // the second look, once the frame is known
        const QString name = window.objectName();
        EXPECT_TRUE(available().contains(window.frameGeometry()))
            << name.toStdString() << " " << window.frameGeometry().width() << "x"
            << window.frameGeometry().height();
        // A minimum larger than the screen would keep the window from ever being made small
        // enough, even if its present size happened to fit.
        EXPECT_LE(window.minimumWidth(), available().width()) << name.toStdString();
        EXPECT_LE(window.minimumHeight(), available().height()) << name.toStdString();
        for (const char* button_name : buttons) {
            auto* button = window.findChild<QPushButton*>(QLatin1String(button_name));
            // A missing button ends this helper, not the calling test, which goes on with its next
            // dialog.
            ASSERT_NE(button, nullptr) << button_name;
            EXPECT_TRUE(button->isVisible()) << name.toStdString() << " " << button_name;
            // isVisible() stays true for a button scrolled out of sight. The visible region is
            // clipped by the parents, so its bounds equal the button's own rectangle only when no
            // edge is cut away.
            EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect())
                << name.toStdString() << " " << button_name;
        }
        window.close();
    }

    using Make = std::function<std::unique_ptr<QDialog>()>;
    // Every dialog of the program, with the buttons that must stay in sight.
    std::vector<std::pair<Make, std::vector<const char*>>> dialogs() {
        // The list holds functions rather than dialogs, so each dialog is built when its turn
        // comes and from the records as they are then. The functions use the fixture's members and
        // must run while it lives. An empty list of buttons means that only the size and position
        // are checked.
        return {
            {[&] { return std::make_unique<ui::BirdFormDialog>(nullptr, ui_, "Nova Ave"); },
             {"dialog.save", "dialog.cancel"}},
            {[&] { return ui::make_bird_record(nullptr, ctx(), ui_, bird_, nullptr); },
             {"birds.record.close", "birds.record.edit"}},
            {[&] { return ui::make_genealogy(nullptr, ctx(), ui_, bird_); }, {}},
            {[&] {
                 return std::make_unique<ui::PairFormDialog>(
                     nullptr, "Novo Casal", ctx().bird_service().list_birds_by_sex("M"),
                     ctx().bird_service().list_birds_by_sex("F"), PairInput{}, ui_);
             },
             {"dialog.save", "dialog.cancel"}},
            {[&] {
                 return std::make_unique<ui::PairTerminateDialog>(nullptr, "Zeus", "Hera", "", "");
             },
             {"dialog.save", "dialog.cancel"}},
            {[&] { return ui::make_pair_sheet(nullptr, ctx(), pair_, nullptr, ui_); },
             {"pairs.sheet.close", "pairs.sheet.edit"}},
            {[&] {
                 // The clutch is read again by its id, and the form opens on an existing record;
                 // this is the case in which dialog.danger is expected beside save and cancel.
                 const Clutch clutch = *ctx().clutch_service().get_clutch(clutch_);
                 return std::make_unique<ui::ClutchFormDialog>(
                     nullptr, "Editar Postura", ctx().pair_service().list_pairs(),
                     clutch_form::values_of(clutch), clutch_, ctx().clutch_service(), ui_);
             },
             {"dialog.save", "dialog.cancel", "dialog.danger"}},
            {[&] {
                 return std::make_unique<ui::FinanceEntryDialog>(nullptr, "Nova despesa",
                                                                 std::vector<ui::BirdChoice>{},
                                                                 "expense", std::nullopt, ui_);
             },
             {"dialog.save", "dialog.cancel"}},
            {[&] {
                 return std::make_unique<ui::GlobalSearchDialog>(
                     nullptr, ctx(), [](const search::SearchResult&) {}, "");
             },
             {"search.open", "search.close"}},
        };
    }

    // Filled by the constructor. The pair is kept whole because its sheet takes the record, the
    // clutch and the bird by their ids.
    Pair pair_;
    std::int64_t clutch_ = 0;
    std::int64_t bird_ = 0;
};

TEST_F(ScreenFitTest, EveryDialogStaysInsideTheScreenWithItsButtonsInSight) {
    for (const auto& [make, buttons] : dialogs()) {
        // The dialog is destroyed at the end of each round, so the next one is measured on its
        // own.
        auto dialog = make();
        expect_fits(*dialog, buttons);
    }
    // Declared before the picker that points to it, so the field is destroyed after the picker.
    QLineEdit entry;
    ui::DatePickerPopup picker(&entry, "2025-06-10");
    expect_fits(picker, {});
}

TEST_F(ScreenFitTest, AtTheMainWindowsSmallestSizeEveryDialogKeepsItsButtonsInSight) {
    for (const auto& [make, buttons] : dialogs()) {
        auto dialog = make();
        // Leaves a maximised state first, so that the size set next is the one in force when the
        // buttons are measured.
        dialog->showNormal();
        dialog->resize(1100, 680);
        QTest::qWait(260);
        const std::string name = dialog->objectName().toStdString();
        // Qt does not resize a widget below its minimum, so a larger minimum would quietly leave
        // the dialog bigger than 1100 by 680 and make the button checks meaningless.
        EXPECT_LE(dialog->minimumWidth(), 1100) << name;
        EXPECT_LE(dialog->minimumHeight(), 680) << name;
        for (const char* button_name : buttons) {
            auto* button = dialog->findChild<QPushButton*>(QLatin1String(button_name));
            ASSERT_NE(button, nullptr) << button_name;
            EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect())
                << name << " " << button_name;
        }
    }
}

TEST_F(ScreenFitTest, ASizeRememberedOnALargerScreenComesBackInside) {
    ui::WindowStateEntry remembered;
    remembered.state = "normal";
    // Width by height, then the position: the right edge would lie at 300 + 1600 = 1900 and the
    // bottom at 200 + 1000 = 1200. It is written before the form is built, so that the form finds
    // it.
    remembered.geometry = "1600x1000+300+200";
    ui::write_window_state(ui::window_state_file(), "bird_form_dialog", remembered);
    ui::BirdFormDialog form(nullptr, ui_, "Nova Ave");
    expect_fits(form, {"dialog.save"});
}

TEST_F(ScreenFitTest, TheMainWindowFitsAndItsPagesScrollWithTheStatusBarInSight) {
    ui::MainWindow window(ctx(), ui_, screens::catalogue());
    window.show();
    QTest::qWait(260);
    EXPECT_TRUE(available().contains(window.frameGeometry()));
    auto* pages = window.findChild<QScrollArea*>("main.page_scroll");
    ASSERT_NE(pages, nullptr);
    // The pages listed by species_pages() belong to a species tab, so one is selected before they
    // are shown.
    window.species_tabs().setCurrentIndex(1);
    for (const char* key : species_pages()) {
        window.show_module(key);
        // Lets the layout settle after the change of page; the sizes read below would otherwise be
        // those of the page before.
        QApplication::processEvents();
        QWidget& status = window.statusbar();
        EXPECT_EQ(status.visibleRegion().boundingRect(), status.rect()) << key;
        // Whatever of the page the window cannot hold is reached by scrolling.
        QWidget* page = window.module_view(key);
        const QSize needed = page->minimumSizeHint();
        // Read again for each page, because a scroll bar that appears takes its width or height
        // from the viewport. A page that needs 700 pixels of height in a room of 500 must show the
        // vertical bar and still be at least 700 high.
        const QSize room = pages->viewport()->size();
        if (needed.height() > room.height()) {
            EXPECT_TRUE(pages->verticalScrollBar()->isVisible()) << key;
        }
        if (needed.width() > room.width()) {
            EXPECT_TRUE(pages->horizontalScrollBar()->isVisible()) << key;
        }
        // …and never crushed below its minimum.
        EXPECT_GE(page->height(), needed.height()) << key;
        EXPECT_GE(page->width(), needed.width()) << key;
    }
}

}  // namespace
}  // namespace plumaris::testing
