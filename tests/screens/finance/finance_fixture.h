/*
 * Puts the finance screen into a window for tests and gives them short ways to seed entries, drive
 * widgets by object name and read back what is shown. A test seeds data through the services,
 * calls open() to build the view, status bar and controller, then clicks or chooses and compares
 * rows and status text. The helpers that look widgets up or read the status need open() first,
 * since they go through the window it creates. Dialogs take replies queued beforehand in the
 * scripted interaction, because they are answered while the click that opens them is still
 * running.
 */
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "domain/birds/bird_service.h"
#include "domain/finance/expense_service.h"
#include "domain/finance/revenue_service.h"
#include "screens/finance/dialogs/finance_entry_dialog.h"
#include "screens/finance/finance_controller.h"
#include "screens/finance/finance_view.h"
#include "support/records.h"
#include "support/test_support.h"
#include "support/ui/scripted_interaction.h"
#include "ui/row_table_model.h"
#include "ui/statusbar.h"
#include "util/clock.h"

namespace plumaris::testing {

// The finance module over a production context on a frozen 15 March 2025, with
// one current species; its dialogs are answered by the scripted interaction.
class FinanceScreenTest : public ContextTest {
  protected:
    FinanceScreenTest() : species_(add_species("Caturras")) {}
    ~FinanceScreenTest() override {
        // The controller was built on the view and status bar, which are children of the window,
        // so it goes first and the window then deletes them.
        controller_.reset();
        window_.reset();
    }

    // Entries seeded before this call are there when the screen first loads; those added after it
    // reach the screen as changes.
    ui::FinanceView& open() {
        window_ = std::make_unique<QWidget>();
        window_->resize(1400, 900);
        auto* layout = new QVBoxLayout(window_.get());
        // The window is the parent of both widgets and deletes them; view_ and statusbar_ only
        // point at them.
        view_ = new ui::FinanceView(window_.get());
        statusbar_ = new ui::StatusBar(window_.get());
        layout->addWidget(view_, 1);
        layout->addWidget(statusbar_);
        controller_ = std::make_unique<ui::FinanceController>(*view_, ctx(), *statusbar_, ui_);
        window_->show();
        return *view_;
    }

    ExpenseService& expenses() { return ctx().expense_service(); }
    RevenueService& revenues() { return ctx().revenue_service(); }

    // The id is read without a check, so the entry must be one the service accepts.
    std::int64_t add_expense(const std::string& date, const std::string& category,
                             const std::string& amount, const std::string& description = "",
                             std::optional<std::int64_t> bird = std::nullopt) {
        EntryInput input = entry(date, category, amount, description);
        input.related_bird_id = bird;
        return *expenses().create_expense(input).id;
    }
    std::int64_t add_revenue(const std::string& date, const std::string& category,
                             const std::string& amount, const std::string& description = "",
                             std::optional<std::int64_t> bird = std::nullopt) {
        EntryInput input = entry(date, category, amount, description);
        input.related_bird_id = bird;
        return *revenues().create_revenue(input).id;
    }
    std::int64_t add_bird(const std::string& name, const std::string& ring = "") {
        return *ctx().bird_service().create_bird(bird_data(name, "M", ring)).id;
    }

    template <class T>
    T& child(const char* name) const {
        // Searches the whole window by type and object name. Throwing on a miss ends the test with
        // the missing name instead of a null dereference.
        T* found = window_->findChild<T*>(QLatin1String(name));
        if (!found) {
            throw std::runtime_error(std::string("no widget ") + name);
        }
        return *found;
    }
    void click(const char* name) { QTest::mouseClick(&child<QPushButton>(name), Qt::LeftButton); }
    // Chooses the item as the user does, so the combo box reports an activation.
    static void choose(QComboBox& combo, const QString& text) {
        // findText gives -1 for a text not in the list. The ASSERT below leaves only this
        // function, so the test is marked failed but runs on.
        const int index = combo.findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo.setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so
        // it is emitted by hand.
        Q_EMIT combo.activated(index);
    }
    QString status() const { return statusbar_->text(); }

    ui::RowTableModel& model(const char* table) {
        // The cast is unchecked: name only tables whose model is a RowTableModel.
        return *static_cast<ui::RowTableModel*>(child<QTreeView>(table).model());
    }
    // One line per row: its texts joined by " | ".
    QStringList rows(const char* table) {
        QStringList out;
        for (const auto& row : model(table).rows()) {
            out << row.values.join(QStringLiteral(" | "));
        }
        return out;
    }
    void select_row(int index) {
        QTreeView& table = child<QTreeView>("finance.movements");
        table.setCurrentIndex(table.model()->index(index, 0));
    }

    // Fills the next entry dialog and saves it (or cancels it); returns the dialog's result code.
    using Fill = std::function<void(ui::FinanceEntryDialog&)>;
    // Queue this before the click that opens the dialog.
    void answer_entry(Fill fill, bool save = true) {
        ui_.answer_dialog([fill = std::move(fill), save](QDialog& shown) {
            // Casting to a reference throws std::bad_cast if a dialog of another type turns up.
            auto& dialog = dynamic_cast<ui::FinanceEntryDialog&>(shown);
            dialog.show();
            fill(dialog);
            auto* button = dialog.findChild<QPushButton*>(save ? QStringLiteral("dialog.save")
                                                               : QStringLiteral("dialog.cancel"));
            QTest::mouseClick(button, Qt::LeftButton);
            return dialog.result();
        });
    }
    static QLineEdit& field(ui::FinanceEntryDialog& dialog, const char* name) {
        return *dialog.findChild<QLineEdit*>(QLatin1String(name));
    }
    static QComboBox& combo(ui::FinanceEntryDialog& dialog, const char* name) {
        return *dialog.findChild<QComboBox*>(QLatin1String(name));
    }
    // Types the text over the field's; text beyond ASCII, which the test keyboard
    // cannot type, is pasted.
    static void type_into(ui::FinanceEntryDialog& dialog, const char* name, const QString& text) {
        QLineEdit& line = field(dialog, name);
        // Select and delete first, so that the new text replaces the old; an empty text just
        // clears the field.
        line.selectAll();
        QTest::keyClick(&line, Qt::Key_Delete);
        bool ascii = true;
        for (QChar c : text) {
            // One character beyond ASCII sends the whole text to insert(): the "ç" of "Ração" is
            // 231, so none of that word is typed key by key.
            ascii = ascii && c.unicode() < 128;
        }
        if (ascii) {
            QTest::keyClicks(&line, text);
        } else {
            line.insert(text);
        }
    }

    // Stands before species_ because members are initialised in this order: the date is already
    // frozen when the species is added.
    clock::FrozenClock clock_{2025, 3, 15};
    ScriptedInteraction ui_;
    std::int64_t species_;
    std::unique_ptr<QWidget> window_;
    ui::FinanceView* view_ = nullptr;
    ui::StatusBar* statusbar_ = nullptr;
    std::unique_ptr<ui::FinanceController> controller_;
};

}  // namespace plumaris::testing
