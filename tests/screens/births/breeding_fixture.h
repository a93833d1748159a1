/*
 * Provides the shared ground for tests of the breeding screens. Helpers add records through the
 * real services and return their ids, open() builds a window around any view and controller pair,
 * and static helpers find and operate widgets by object name. Records can be added before or after
 * open(), but status() and the controller need it to have run.
 */
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "domain/birds/bird_service.h"
#include "domain/clutches/clutch_service.h"
#include "domain/pairs/pair_service.h"
#include "store/event_bus.h"
#include "support/records.h"
#include "support/test_support.h"
#include "support/ui/scripted_interaction.h"
#include "ui/statusbar.h"
#include "util/clock.h"

namespace plumaris::testing {

// A production context on 10 June 2025 with one species and helpers to add its
// birds, pairs and clutches, and a window holding a module's view, its status bar
// and its controller over the scripted interaction.
class BreedingScreenTest : public ContextTest {
  protected:
    BreedingScreenTest() { species_ = add_species("Caturras"); }
    // The controller goes first, because it was built on the view and status bar that the window
    // deletes as its children. In a test that never calls open() both are null, and deleting null
    // does nothing.
    ~BreedingScreenTest() override {
        controller_.reset();
        delete window_.data();
    }

    // Dereferences the returned id, so the helpers expect the creation to succeed; a refusal is
    // tested through the screen instead.
    std::int64_t add_bird(const std::string& name, const std::string& sex,
                          const std::string& ring = "") {
        BirdData data = bird_data(name, sex, ring);
        data.species = "Nymphicus hollandicus";
        return *ctx().bird_service().create_bird(data).id;
    }
    std::int64_t add_pair(std::int64_t male, std::int64_t female,
                          const std::string& start = "2025-01-01") {
        return *ctx().pair_service().create_pair(pair_input(male, female, start)).id;
    }
    // A pair of two new birds named after the tag.
    std::int64_t new_pair(const std::string& tag, const std::string& start = "2025-01-01") {
        // C++ leaves the order of the two add_bird calls open, so no test should rely on which
        // bird gets the lower id.
        return add_pair(add_bird("M " + tag, "M", "RM-" + tag),
                        add_bird("F " + tag, "F", "RF-" + tag), start);
    }
    std::int64_t add_clutch(std::int64_t pair_id, std::vector<EggInput> eggs = {},
                            const std::string& lay_date = "2025-05-01") {
        ClutchInput input;
        input.pair_id = pair_id;
        input.lay_date = lay_date;
        input.eggs = std::move(eggs);
        return *ctx().clutch_service().create_clutch(input).id;
    }
    static EggInput expected_on(const std::string& date) {
        return EggInput{.lay_date = "2025-05-01", .expected_hatch_date = date};
    }
    // An egg complete enough to yield a bird: ring, sex, both statuses, and a hatch on 19 May, 18
    // days after being laid.
    static EggInput hatched(const std::string& ring, const std::string& status = "Nasceu") {
        return EggInput{.lay_date = "2025-05-01",
                        .hatch_date = "2025-05-19",
                        .ring_number = ring,
                        .sex = "M",
                        .egg_status = "Fecundado",
                        .bird_status = status};
    }

    // Call it once in a test, since window_ is deleted only by the destructor. The view and status
    // bar must exist before the controller, which takes references to them.
    template <class View, class Controller>
    View& open() {
        window_ = new QWidget;
        auto* layout = new QVBoxLayout(window_.data());
        auto* view = new View(window_.data());
        statusbar_ = new ui::StatusBar(window_.data());
        layout->addWidget(view);
        layout->addWidget(statusbar_);
        controller_ = std::make_unique<Controller>(*view, ctx(), *statusbar_, ui_);
        window_->resize(1300, 800);
        window_->show();
        return *view;
    }

    // A missing widget fails the test with its name but does not stop it, so the caller then
    // receives null.
    template <class W = QPushButton>
    static W* find(QWidget& root, const char* name) {
        auto* widget = root.findChild<W*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static void click(QWidget& root, const char* name) {
        QTest::mouseClick(find(root, name), Qt::LeftButton);
    }
    // setText replaces the whole text and leaves the field unmodified, as if finished; tests of
    // half-typed values send keys instead.
    static void type(QWidget& root, const char* name, const QString& text) {
        auto* entry = find<QLineEdit>(root, name);
        entry->setText(text);
    }
    // findText gives -1 for an unknown text, and the combo box is then left with nothing chosen.
    static void choose(QWidget& root, const char* name, const QString& text) {
        auto* combo = find<QComboBox>(root, name);
        combo->setCurrentIndex(combo->findText(text));
    }
    QString status() const { return statusbar_->text(); }
    // Reads the database file directly, so it checks what was stored and not what a service
    // reports.
    std::int64_t count(const std::string& sql) { return query_int(paths_.DB_PATH, sql); }

    std::vector<Shown> errors() const {
        std::vector<Shown> found;
        for (const auto& box : ui_.boxes()) {
            if (box.kind == Shown::Error) {
                found.push_back(box);
            }
        }
        return found;
    }

    clock::FrozenClock clock_{2025, 6, 10};
    ScriptedInteraction ui_;
    std::int64_t species_ = 0;
    QPointer<QWidget> window_;
    // Owned by window_ through its Qt parent, so it is not deleted here.
    ui::StatusBar* statusbar_ = nullptr;
    std::unique_ptr<QObject> controller_;
};

}  // namespace plumaris::testing
