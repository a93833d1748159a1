/*
 * Prepares the context and services for tests of the birds page and gives them short ways to store
 * birds, work the page and read the result. Records go through the real services, so the rules for
 * saving apply to test data too. The helpers that touch the page work through pointers that open()
 * sets, so it has to be called before them. Dialogs and prompts are answered by the scripted
 * interaction handed to the controller.
 */
#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>
#include <string>

#include "domain/birds/bird_service.h"
#include "domain/birds/suggestion_list.h"
#include "domain/pairs/pair_service.h"
#include "screens/birds/birds_controller.h"
#include "screens/birds/birds_view.h"
#include "screens/birds/dialogs/bird_form_dialog.h"
#include "store/database.h"
#include "store/event_bus.h"
#include "support/records.h"
#include "support/test_support.h"
#include "support/ui/scripted_interaction.h"
#include "ui/row_table_model.h"
#include "ui/statusbar.h"
#include "util/clock.h"

namespace plumaris::testing {

// Reads the bytes as UTF-8, which the accented names and messages need.
inline QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// A species of birds over a production context on a frozen 15 March 2025, the
// program's species list in place, and the birds page on a window of its own
// once open() is called.
class BirdsUiTest : public ContextTest {
  protected:
    BirdsUiTest() : species_(add_species("Canários")) {
        namespace fs = std::filesystem;
        // copy_file() does not create the target's directory, so it is made first.
        fs::create_directories(paths_.ASSETS_DIR / "templates");
        fs::copy_file(
            fs::path(PLUMARIS_SOURCE_DIR) / "assets" / "templates" / birds::SPECIES_LIST_FILE,
            paths_.ASSETS_DIR / "templates" / birds::SPECIES_LIST_FILE);
    }
    // The controller goes first: it was given references to the view and the status bar, which are
    // deleted together with the window as its children.
    ~BirdsUiTest() override {
        controller_.reset();
        window_.reset();
    }

    BirdService& birds() { return ctx().bird_service(); }
    PairService& pairs() { return ctx().pair_service(); }

    std::int64_t add_bird(const std::string& name, const std::string& sex = "M",
                          const std::string& ring = "", const std::string& status = "Ativa") {
        BirdData data = bird_data(name, sex, ring);
        data.status = status;
        // A sale without a price is refused, so a sold bird gets one here, together with a date
        // before the frozen day.
        if (status == "Vendida") {
            data.sale_price = "50";
            data.sale_date = "2025-01-10";
        }
        // Relies on the save being accepted, since the id is dereferenced unchecked.
        return *birds().create_bird(data).id;
    }
    std::int64_t add_child(const std::string& name, std::int64_t father, std::int64_t mother,
                           const std::string& ring = "", const std::string& birth_date = "") {
        BirdData data = bird_data(name, "F", ring);
        data.father_bird_id = father;
        data.mother_bird_id = mother;
        data.birth_date = birth_date;
        return *birds().create_bird(data).id;
    }
    std::int64_t add_pair(std::int64_t male, std::int64_t female,
                          const std::string& start = "2024-01-01") {
        return *pairs().create_pair(pair_input(male, female, start)).id;
    }
    Bird stored(std::int64_t id) { return *birds().get_bird(id); }
    // Queries the database file directly and so does not depend on what the page or the services
    // report.
    std::int64_t count(const std::string& sql) { return query_int(paths_.DB_PATH, sql); }

    ui::BirdsView& open() {
        window_ = std::make_unique<QWidget>();
        window_->resize(1400, 900);
        auto* layout = new QVBoxLayout(window_.get());
        // The window owns both widgets; the plain pointers are valid only as long as it lives.
        view_ = new ui::BirdsView(window_.get());
        statusbar_ = new ui::StatusBar(window_.get());
        layout->addWidget(view_, 1);
        layout->addWidget(statusbar_);
        // Connected before the window is shown, so that the first showing of the page already has
        // a controller to fill it.
        controller_ = std::make_unique<ui::BirdsController>(*view_, ctx(), *statusbar_, ui_);
        window_->show();
        return *view_;
    }

    // Searches at any depth below the view, or below the widget given. A missing name fails the
    // test and returns null.
    template <class T = QWidget>
    T* find(const char* name, QWidget* within = nullptr) {
        T* found = (within ? within : view_)->template findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A real mouse click, so a disabled button does not react.
    void click(const char* name, QWidget* within = nullptr) {
        QTest::mouseClick(find<QPushButton>(name, within), Qt::LeftButton);
    }
    ui::RowTableModel& rows(ui::BirdsView::Mode mode) { return *view_->model(mode); }
    // Keeps the order of the model's rows, which the order checks compare.
    std::vector<std::int64_t> ids(ui::BirdsView::Mode mode) {
        std::vector<std::int64_t> out;
        for (const auto& row : rows(mode).rows()) {
            out.push_back(row.id);
        }
        return out;
    }
    // The bird must be listed in that tab; use rows().row_of() to ask whether it is.
    const ui::TableRow& row_of(ui::BirdsView::Mode mode, std::int64_t id) {
        return rows(mode).rows().at(static_cast<std::size_t>(*rows(mode).row_of(id)));
    }
    void select(ui::BirdsView::Mode mode, std::int64_t id) { view_->select_bird(mode, id); }
    QString status() const { return statusbar_->text(); }
    // Title and text joined as "title | text", or an empty string when no box has appeared.
    QString last_box() const {
        const auto boxes = ui_.boxes();
        return boxes.empty() ? QString()
                             : boxes.back().title + QStringLiteral(" | ") + boxes.back().text;
    }

    // Fills the form the scripted interaction was handed and saves it.
    static void fill(QDialog& dialog, const char* name, const QString& text) {
        dialog.findChild<QLineEdit*>(QLatin1String(name))->setText(text);
    }
    // Clicks the button instead of accepting the dialog, so the form's own checks run and may keep
    // it open.
    static void save(QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("dialog.save")),
                          Qt::LeftButton);
    }

    // Declared before the species, so the date is already frozen when the species is stored.
    clock::FrozenClock clock_{2025, 3, 15};
    std::int64_t species_;
    ScriptedInteraction ui_;
    std::unique_ptr<QWidget> window_;
    ui::BirdsView* view_ = nullptr;
    ui::StatusBar* statusbar_ = nullptr;
    std::unique_ptr<ui::BirdsController> controller_;
};

}  // namespace plumaris::testing
