/*
 * Builds the general module for the page tests: a window holding the view and status bar, a
 * controller joining them to the context, and scripted replies in place of real dialogs. A test
 * first writes its rows with the helpers here, then calls open(), and afterwards works the widgets
 * and reads the database back. The desktop opener is global state that points into the running
 * test, so it is set on construction and cleared on destruction.
 */
#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QVBoxLayout>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "screens/general/general_controller.h"
#include "screens/general/general_view.h"
#include "store/database.h"
#include "support/test_support.h"
#include "support/ui/scripted_interaction.h"
#include "ui/statusbar.h"
#include "util/clock.h"
#include "util/desktop.h"

namespace plumaris::testing {

// The general module over a production context on a frozen 15 March 2025, with
// rows written straight into the tables it reads, the shipped declaration and
// one-bird sheet templates in the program directory and a recorder in place of the desktop opener.
class GeneralScreenTest : public ContextTest {
  protected:
    GeneralScreenTest() {
        namespace fs = std::filesystem;
        // The folder must not hold these files yet: copy_file without options fails if the target
        // exists.
        const fs::path templates = paths_.ASSETS_DIR / "templates";
        fs::create_directories(templates);
        for (const char* shipped : {"Declaracao_de_Cedencia.xlsx", "Ficha_de_Ave.xlsx"}) {
            fs::copy_file(fs::path(PLUMARIS_SOURCE_DIR) / "assets" / "templates" / shipped,
                          templates / shipped);
        }
        desktop::set_opener([this](const fs::path& path) { opened_.push_back(path); });
    }
    // The controller holds references to the view and the status bar, which the window owns, so it
    // must go before them. The opener captures this object and has to be cleared before opened_
    // disappears.
    ~GeneralScreenTest() override {
        controller_.reset();
        window_.reset();
        desktop::set_opener({});
    }

    // The view and status bar are children of the window, which deletes them; view_ and statusbar_
    // only point to them.
    ui::GeneralView& open() {
        window_ = std::make_unique<QWidget>();
        window_->resize(1400, 900);
        auto* layout = new QVBoxLayout(window_.get());
        view_ = new ui::GeneralView(window_.get());
        statusbar_ = new ui::StatusBar(window_.get());
        layout->addWidget(view_, 1);
        layout->addWidget(statusbar_);
        controller_ = std::make_unique<ui::GeneralController>(*view_, ctx(), *statusbar_, ui_);
        window_->show();
        return *view_;
    }

    // Runs any single statement in a transaction, but the returned id means something only after
    // an INSERT. Values are bound as text, from position 1, and SQLite converts them where the
    // column's type asks for it.
    std::int64_t exec_insert(const std::string& sql, const std::vector<std::string>& values) {
        return ctx().db().transaction([&](SQLite::Database& conn) {
            SQLite::Statement insert(conn, sql);
            for (std::size_t i = 0; i < values.size(); ++i) {
                insert.bind(static_cast<int>(i + 1), values[i]);
            }
            insert.exec();
            return conn.getLastInsertRowid();
        });
    }
    std::int64_t add_bird(std::int64_t collection, const std::string& ring,
                          const std::string& name = "Ave") {
        return exec_insert(
            "INSERT INTO birds (collection_id, ring_number, name, status) VALUES (?, ?, ?, "
            "'active')",
            {std::to_string(collection), ring, name});
    }
    // Only "expenses" selects expense_date; any other table name selects revenue_date. The amount
    // travels as text with six decimals, 100 as "100.000000".
    void add_money(const std::string& table_sql, std::int64_t collection, const std::string& date,
                   const std::string& category, double amount) {
        const std::string column = table_sql == "expenses" ? "expense_date" : "revenue_date";
        exec_insert("INSERT INTO " + table_sql + " (collection_id, " + column +
                        ", category, amount) VALUES (?, ?, ?, ?)",
                    {std::to_string(collection), date, category, std::to_string(amount)});
    }
    // A null field reads as an empty string, so a test cannot tell the two apart.
    std::string stored(const std::string& field) {
        return ctx().db().get_breeder_info()[field].value_or("");
    }
    std::filesystem::path default_template() const {
        return paths_.ASSETS_DIR / "templates" / "Declaracao_de_Cedencia.xlsx";
    }

    clock::FrozenClock clock_{2025, 3, 15};
    ScriptedInteraction ui_;
    std::unique_ptr<QWidget> window_;
    ui::GeneralView* view_ = nullptr;
    ui::StatusBar* statusbar_ = nullptr;
    std::unique_ptr<ui::GeneralController> controller_;
    std::vector<std::filesystem::path> opened_;
};

}  // namespace plumaris::testing
