/*
 * Drives the global search dialog through its real widgets, first alone and then from the main
 * window's top bar. Typing and filter choices trigger searches over a small set of records, the
 * table shows the results, and opening a row hands it to a callback before the dialog closes. In
 * the top bar tests a scripted interaction stands in for the user, so an answer has to be queued
 * before the action that opens the dialog. There the chosen result travels on as an event, which
 * the last test catches together with the state of the window at that moment.
 */
#include "ui/global_search_dialog.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "domain/birds/bird_service.h"
#include "domain/clutches/clutch_service.h"
#include "domain/pairs/pair_service.h"
#include "store/event_bus.h"
#include "support/records.h"
#include "support/test_support.h"
#include "support/ui/fake_modules.h"
#include "support/ui/scripted_interaction.h"
#include "ui/global_search.h"
#include "ui/main_window.h"
#include "ui/module_host.h"
#include "ui/row_table_model.h"
#include "ui/theme.h"
#include "util/clock.h"

namespace plumaris::testing {
namespace {

using search::SearchResult;
using ui::GlobalSearchDialog;

// One species with two birds, their pair and a clutch, and a sold bird.
class GlobalSearchUiTest : public ContextTest {
  protected:
    // Leaves five records for an empty search to find: three birds, one pair and one clutch. The
    // birds come first because the pair needs their ids, and the clutch needs the pair's.
    GlobalSearchUiTest() {
        add_species("Caturras");
        zeus_ = bird("Zeus", "M", "PT-M-1");
        hera_ = bird("Hera", "F", "PT-F-1");
        pair_ = *ctx().pair_service().create_pair(pair_input(zeus_, hera_)).id;
        ClutchInput clutch;
        clutch.pair_id = pair_;
        clutch.lay_date = "2025-06-01";
        clutch_ = *ctx().clutch_service().create_clutch(clutch).id;
        // With no ring and a sold status, this bird is the one that both the "sem anilha" and the
        // "histórico" filters can show.
        BirdData sold = bird_data("Ártemis", "F", "");
        sold.status = "Vendida";
        sold.sale_price = "40";
        sold.sale_date = "2025-05-02";
        ctx().bird_service().create_bird(sold);
    }

    std::int64_t bird(const std::string& name, const std::string& sex, const std::string& ring) {
        return *ctx().bird_service().create_bird(bird_data(name, sex, ring)).id;
    }

    // The dialog on its own, its opener recording what it was handed.
    std::unique_ptr<GlobalSearchDialog> dialog(const QString& query = {}) {
        auto shown = std::make_unique<GlobalSearchDialog>(
            nullptr, ctx(), [this](const SearchResult& r) { opened_.push_back(r); }, query);
        shown->show();
        return shown;
    }
    static QLineEdit& query(GlobalSearchDialog& d) {
        return *d.findChild<QLineEdit*>(QStringLiteral("search.query"));
    }
    static QComboBox& filter(GlobalSearchDialog& d) {
        return *d.findChild<QComboBox*>(QStringLiteral("search.filter"));
    }
    static QTreeView& table(GlobalSearchDialog& d) {
        return *d.findChild<QTreeView*>(QStringLiteral("search.results"));
    }
    // Joins type and title in result order, so that a comparison checks the order as well as the
    // content.
    static QStringList types_and_titles(GlobalSearchDialog& d) {
        QStringList out;
        for (const auto& r : d.results()) {
            out << QString::fromStdString(r.type + ":" + r.title);
        }
        return out;
    }
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user, so the signal is emitted by hand.
    static void choose(QComboBox& combo, const QString& text) {
        const int index = combo.findText(text);
        combo.setCurrentIndex(index);
        Q_EMIT combo.activated(index);
    }

    // As a member it is built before the constructor's body runs, so the records are already
    // created under the frozen date.
    clock::FrozenClock clock_{2025, 6, 10};
    std::int64_t zeus_ = 0;
    std::int64_t hera_ = 0;
    std::int64_t pair_ = 0;
    std::int64_t clutch_ = 0;
    std::vector<SearchResult> opened_;
};

TEST_F(GlobalSearchUiTest, SearchesWhenItOpensAndOnEveryKeyStroke) {
    // The spaces around the text are dropped before it reaches the field, and the search has
    // already run when the dialog appears.
    auto d = dialog(QStringLiteral("  zeus "));
    EXPECT_EQ(d->windowTitle(), "Pesquisa global");
    EXPECT_EQ(query(*d).text(), "zeus");
    EXPECT_EQ(types_and_titles(*d),
              (QStringList{"Ave:Zeus", "Casal:Zeus × Hera",
                           QStringLiteral("Postura:Postura #%1 • Zeus × Hera").arg(clutch_)}));
    EXPECT_EQ(d->summary_text(), "3 resultado(s)");
    EXPECT_EQ(table(*d).currentIndex().row(), 0);

    // With the old text selected the first key replaces it, so the field goes through "h" and
    // "he", then "her" and "herx". "he" still finds Hera, her pair and its clutch; "herx" finds
    // nothing.
    query(*d).selectAll();
    QTest::keyClicks(&query(*d), "he");
    EXPECT_EQ(types_and_titles(*d).size(), 3);
    QTest::keyClicks(&query(*d), "rx");
    EXPECT_TRUE(d->results().empty());
    EXPECT_EQ(d->summary_text(), "0 resultado(s)");
    EXPECT_FALSE(table(*d).selectionModel()->hasSelection());
    EXPECT_EQ(table(*d).model()->rowCount(), 0);
}

// Typed key by key, accented letters too (QTest::keyClicks takes ASCII only).
void type_keys(QWidget& widget, const QString& text) {
    // The key code is the same for each letter, because the field inserts the text carried by the
    // event and not the key.
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_A, QString(c), Qt::NoModifier);
    }
}

// Case and accents aside, as typed: "artemis" and "ÁRTEMIS" find "Ártemis".
TEST_F(GlobalSearchUiTest, FindsATextWithoutRegardToCaseOrAccents) {
    auto d = dialog();
    for (const char* typed : {"artemis", "ÁRTEMIS", "ártemis"}) {
        query(*d).clear();
        type_keys(query(*d), QString::fromUtf8(typed));
        EXPECT_EQ(types_and_titles(*d), (QStringList{QStringLiteral("Ave:Ártemis")})) << typed;
    }
    query(*d).clear();
    // Here the accent is in the typed text and not in the stored name, so accents have to be
    // ignored on both sides.
    type_keys(query(*d), QStringLiteral("HÉRA"));
    EXPECT_EQ(types_and_titles(*d),
              (QStringList{"Ave:Hera", "Casal:Zeus × Hera",
                           QStringLiteral("Postura:Postura #%1 • Zeus × Hera").arg(clutch_)}));
}

// Each text and filter is searched once: on opening (with the top bar's text or
// without one), then once per key stroke and per filter chosen.
TEST_F(GlobalSearchUiTest, EachTextIsSearchedOnce) {
    for (const QString& initial : {QStringLiteral("zeus"), QStringLiteral("  zeus "), QString()}) {
        SCOPED_TRACE(initial.toStdString());
        std::vector<std::string> searched;
        // The last argument takes the place of the dialog's own search call. It notes each text
        // and filter, then passes them to the real service so that the results stay genuine.
        GlobalSearchDialog d(
            nullptr, ctx(), [](const SearchResult&) {}, initial,
            [&](const std::string& text, const std::string& filter) {
                searched.push_back(text + "|" + filter);
                return ctx().global_search_service().search_current_species(text, filter);
            });
        d.show();
        const std::string opened = initial.trimmed().toStdString();
        EXPECT_EQ(searched, std::vector<std::string>{opened + "|todos"});
        // An empty text lists all five records; "zeus" finds the bird, his pair and its clutch.
        EXPECT_EQ(d.results().size(), opened.empty() ? 5u : 3u);

        QTest::keyClicks(&query(d), "x");
        choose(filter(d), QStringLiteral("ativos"));
        EXPECT_EQ(searched, (std::vector<std::string>{opened + "|todos", opened + "x|todos",
                                                      opened + "x|ativos"}));
    }
}

TEST_F(GlobalSearchUiTest, TheQuickFilterNarrowsAndClearingStartsAgain) {
    auto d = dialog();
    EXPECT_EQ(filter(*d).count(), 7);
    EXPECT_EQ(d->results().size(), 5u);

    // Of the five records only Zeus and Hera, the two birds with rings, drop out; the pair and the
    // clutch stay.
    choose(filter(*d), QStringLiteral("sem anilha"));
    EXPECT_EQ(types_and_titles(*d),
              (QStringList{"Ave:Ártemis", "Casal:Zeus × Hera",
                           QStringLiteral("Postura:Postura #%1 • Zeus × Hera").arg(clutch_)}));
    choose(filter(*d), QStringLiteral("histórico"));
    EXPECT_EQ(types_and_titles(*d), (QStringList{"Ave:Ártemis"}));

    // The text is typed while "histórico" is still chosen, so getting back to five results needs
    // both the field and the filter to be reset.
    QTest::keyClicks(&query(*d), "zz");
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("search.clear")), Qt::LeftButton);
    EXPECT_EQ(query(*d).text(), "");
    EXPECT_EQ(filter(*d).currentText(), "todos");
    EXPECT_EQ(d->results().size(), 5u);
}

TEST_F(GlobalSearchUiTest, ReturnOpensTheChosenResultAndClosesAfterwards) {
    auto d = dialog(QStringLiteral("Zeus"));
    // Down in the text moves to the next result.
    QTest::keyClick(&query(*d), Qt::Key_Down);
    EXPECT_EQ(table(*d).currentIndex().row(), 1);
    // The key goes to the text field, not the table: Return there opens the row that Down made
    // current, which is the pair.
    QTest::keyClick(&query(*d), Qt::Key_Return);
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].type, "Casal");
    EXPECT_EQ(opened_[0].id, pair_);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

TEST_F(GlobalSearchUiTest, WithoutAResultReturnSearchesAgain) {
    auto d = dialog(QStringLiteral("ninguém"));
    // Created after the opening search has found nothing, so the bird can only appear if Return
    // searches again.
    bird("Ninguém", "U", "");
    QTest::keyClick(&query(*d), Qt::Key_Return);
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(types_and_titles(*d), (QStringList{"Ave:Ninguém"}));
}

// The detail ends with the ring that matched: it is never cut, and a result
// sorted by its column follows its row (clutches by number: #3 before #11).
TEST_F(GlobalSearchUiTest, TheDetailKeepsTheRingAndSortedRowsOpenTheirOwnResult) {
    // The long species and mutation make a detail text wide enough to be cut if the column did not
    // grow with it.
    BirdData long_one = bird_data("Rainha", "F", "FOP 4R27 26 072");
    long_one.species = "Nymphicus hollandicus";
    long_one.mutation_visual = "Amarelo intenso × Verde × Pérola";
    ctx().bird_service().create_bird(long_one);
    // The first clutch is closed before the others are made, and each of those is closed before
    // the next, so the pair never has two open at once.
    ctx().clutch_service().close_clutch(clutch_);
    for (int i = 0; i < 10; ++i) {  // clutches #2 to #11, one after the other
        ClutchInput clutch;
        clutch.pair_id = pair_;
        ctx().clutch_service().close_clutch(*ctx().clutch_service().create_clutch(clutch).id);
    }
    auto d = dialog();
    QTreeView& results = table(*d);
    const auto* model = static_cast<ui::RowTableModel*>(results.model());
    int detail_width = 0;
    for (const auto& row : model->rows()) {
        // Measures the third column's texts in the table's own font; the widest one sets the least
        // width the column may have.
        detail_width =
            std::max(detail_width, results.fontMetrics().horizontalAdvance(row.values[2]));
    }
    EXPECT_GE(results.columnWidth(2), detail_width);

    QStringList clutches;
    for (const auto& r : d->results()) {
        if (r.type == "Postura") {
            clutches << QString::fromStdString(r.title).section(QStringLiteral(" •"), 0, 0);
        }
    }
    // Eleven clutches are enough to tell the two orders apart: sorted as text, #10 and #11 would
    // come before #2.
    EXPECT_EQ(clutches.mid(0, 3), (QStringList{"Postura #1", "Postura #2", "Postura #3"}));
    EXPECT_EQ(clutches.back(), "Postura #11");

    // Sorting moves the rows away from the order of the search. The title is read from the row now
    // on top, and opening must give that same record, not the one first found.
    results.sortByColumn(2, Qt::AscendingOrder);  // a click on "Detalhe"
    const QModelIndex first = results.model()->index(0, 1);
    results.setCurrentIndex(first);
    const QString title = first.data().toString();
    d->open_selected();
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(QString::fromStdString(opened_[0].title), title);
}

TEST_F(GlobalSearchUiTest, ADoubleClickOpensThatRow) {
    auto d = dialog();
    QTreeView& results = table(*d);
    // Hera, Zeus, then Ártemis: an accented capital sorts after the plain letters.
    const QRect second = results.visualRect(results.model()->index(1, 1));
    // A real double click begins with a single one, so both are sent. The positions are in
    // viewport coordinates, which is what visualRect returns.
    QTest::mouseClick(results.viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(results.viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].title, "Zeus");
    EXPECT_FALSE(d->isVisible());
}

TEST_F(GlobalSearchUiTest, AFailingOpenerStillClosesTheDialog) {
    // The empty text finds all the records, so there is a row to open and the throwing callback is
    // reached.
    GlobalSearchDialog d(nullptr, ctx(),
                         [](const SearchResult&) { throw std::runtime_error("falhou"); }, {});
    d.show();
    // The exception must still reach the caller, and the dialog must be hidden by the time it
    // does.
    EXPECT_THROW(d.open_selected(), std::runtime_error);
    EXPECT_FALSE(d.isVisible());
}

// The top bar of the real main window, with stand-in modules.
class TopBarSearchTest : public GlobalSearchUiTest {
  protected:
    ui::MainWindow& open_window() {
        window_ = std::make_unique<ui::MainWindow>(ctx(), ui_, stand_in_modules(log_));
        ui::apply_theme(window_.get());
        window_->show();
        // The first module becomes current only once the event loop has run, so the wait keeps a
        // test from acting on a window with no module.
        EXPECT_TRUE(QTest::qWaitFor([this] { return window_->current_module_key().has_value(); }));
        return *window_;
    }
    QLineEdit& top_field() {
        return *window_->findChild<QLineEdit*>(QStringLiteral("search.top_field"));
    }

    // The next search dialog: checks it, then lets `act` drive it.
    void answer_search(std::function<void(GlobalSearchDialog&)> act) {
        ui_.answer_dialog([act = std::move(act)](QDialog& shown) {
            // Casting to a reference throws if another kind of dialog turns up, so the test fails
            // there instead of driving the wrong window.
            auto& d = dynamic_cast<GlobalSearchDialog&>(shown);
            // The dialog is shown here so that the later visibility checks tell an open search
            // from a closed one.
            d.show();
            act(d);
            return d.result();
        });
    }

    ScriptedInteraction ui_;
    std::shared_ptr<ModuleLog> log_ = std::make_shared<ModuleLog>();
    // Declared last, the window is destroyed first, while the interaction and the log it was given
    // still exist.
    std::unique_ptr<ui::MainWindow> window_;
};

TEST_F(TopBarSearchTest, TheFieldTheButtonAndControlKOpenTheSearchWithTheFieldsText) {
    open_window();
    std::vector<QString> opened_with;
    // One answer for each of the three ways in. Rejecting the dialog leaves the top field alone,
    // so "hera" must arrive every time.
    for (int i = 0; i < 3; ++i) {
        answer_search([&](GlobalSearchDialog& d) {
            opened_with.push_back(query(d).text());
            d.reject();
        });
    }
    QTest::keyClicks(&top_field(), "hera");
    QTest::keyClick(&top_field(), Qt::Key_Return);
    QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("search.top_button")),
                      Qt::LeftButton);
    window_->activateWindow();
    // A window shortcut is only delivered to the active window, so Control+K has to wait for the
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_K, Qt::ControlModifier);

    EXPECT_EQ(opened_with, (std::vector<QString>{"hera", "hera", "hera"}));
    EXPECT_FALSE(ui_.answers_left());
}

TEST_F(TopBarSearchTest, WithoutASpeciesItWarnsAndOpensNothing) {
    open_window();
    ctx().set_current_collection(std::nullopt);
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_K, Qt::ControlModifier);
    // A single entry means that the warning was shown and no dialog followed it.
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].kind, Shown::Warning);
    EXPECT_EQ(ui_.shown()[0].title, "⚠️ Atenção — Pesquisa global");
    EXPECT_EQ(ui_.shown()[0].text,
              "Seleciona primeiro uma espécie para pesquisar aves, casais e posturas.");
}

// A result shows its module and asks for its record while the search is still
// open behind it; the search closes afterwards.
TEST_F(TopBarSearchTest, AResultOpensInItsModuleWhileTheSearchIsBehindIt) {
    ui::MainWindow& window = open_window();
    window.species_tabs().setCurrentIndex(1);
    // What was true at the moment an event arrived, noted then because the search has closed by
    // the time the checks run.
    struct Seen {
        std::string event;
        std::int64_t id;
        QString module;
        bool search_open;
    };
    std::vector<Seen> seen;
    // Turns null when the dialog is destroyed, so the subscribers below never touch a dead one.
    QPointer<GlobalSearchDialog> search;
    for (const char* event :
         {events::OPEN_BIRD_DETAILS, events::OPEN_PAIR_DETAILS, events::OPEN_CLUTCH_DETAILS}) {
        // The event name is captured by value because the loop variable changes while the
        // subscription lives on; the rest is captured by reference and outlives the loop.
        ctx().event_bus().subscribe(event, [&, event](const EventPayload& payload) {
            seen.push_back({event, std::get<std::int64_t>(payload),
                            window.module_host().current()->objectName(),
                            search && search->isVisible()});
        });
    }
    for (const char* wanted : {"Ave", "Casal", "Postura"}) {
        answer_search([&, wanted](GlobalSearchDialog& d) {
            search = &d;
            // "Zeus" finds one result of each type, so the loop below can pick the wanted row by
            // type. The table is unsorted here, so a result's index is also its row.
            QTest::keyClicks(&query(d), "Zeus");
            for (std::size_t row = 0; row < d.results().size(); ++row) {
                if (d.results()[row].type == wanted) {
                    table(d).setCurrentIndex(table(d).model()->index(static_cast<int>(row), 0));
                }
            }
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("search.open")),
                              Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
        });
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("search.top_button")),
                          Qt::LeftButton);
    }

    // Exactly three: each opened result must send one event, and only its own.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].event, events::OPEN_BIRD_DETAILS);
    EXPECT_EQ(seen[0].id, zeus_);
    EXPECT_EQ(seen[0].module, "birds.view");
    EXPECT_EQ(seen[1].event, events::OPEN_PAIR_DETAILS);
    EXPECT_EQ(seen[1].id, pair_);
    EXPECT_EQ(seen[1].module, "pairs.view");
    EXPECT_EQ(seen[2].event, events::OPEN_CLUTCH_DETAILS);
    EXPECT_EQ(seen[2].id, clutch_);
    // Clutches open in the births module, whose name does not match the record's type.
    EXPECT_EQ(seen[2].module, "births.view");
    for (const auto& s : seen) {
        EXPECT_TRUE(s.search_open) << s.event;
    }
}

}  // namespace
}  // namespace plumaris::testing
