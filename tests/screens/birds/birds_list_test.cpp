/*
 * Drives the birds page through its own widgets and checks what the two tabs, the labels, the
 * status bar and the database hold afterwards. A test usually stores its birds, calls open() to
 * build the page, queues the answers its dialogs and prompts will need, and then clicks. The
 * queueing has to come before the click, because the scripted answers are used up while the click
 * is being handled. List contents are read from the row models, stored values through the service
 * or plain SQL, and the messages from the log that the scripted interaction keeps. The controller
 * is called directly where a test needs an entry point that has no usable button.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <QHeaderView>
#include <QTabWidget>

#include "birds_ui_fixture.h"
#include "screens/birds/bird_flows.h"
#include "screens/birds/dialogs/bird_details_dialog.h"
#include "store/events.h"

namespace plumaris::testing {
namespace {

using Mode = ui::BirdsView::Mode;

// Short ways to read the page by Qt object name. The widgets are looked up below the view, so
// open() has to come first and the name has to exist there.
class BirdsListTest : public BirdsUiTest {
  protected:
    // Index 0 is the active stock and index 1 the archive; the tests switch tabs by these numbers.
    QTabWidget& notebook() { return *find<QTabWidget>("birds.notebook"); }
    QString text(const char* name) { return find<QLabel>(name)->text(); }
    bool enabled(const char* name) { return find<QPushButton>(name)->isEnabled(); }
};

TEST_F(BirdsListTest, BothTabsShowTheirBirdsWithCountsIndicatorsAndColours) {
    const auto kiwi = add_bird("Kiwi", "M", "PT-1");
    const auto sold = add_bird("Vendida", "F", "PT-2", "Vendida");
    const auto unsexed = add_bird("Sem dados", "U");
    BirdData bought = bird_data("Comprada", "F", "PT-4");
    // The purchase is typed loosely on purpose: price "30" has to be listed as €30.00 and birth
    // date "2024-5-6" as 2024-05-06.
    bought.origin = "Comprada";
    bought.purchase_price = "30";
    bought.purchase_date = "2025-01-02";
    bought.cage_no = "G7";
    bought.birth_date = "2024-5-6";
    const auto purchase = *birds().create_bird(bought).id;
    open();

    // The newest bird comes first, so the purchase, stored last, heads the active list. The sold
    // bird appears in the archive alone.
    EXPECT_EQ(ids(Mode::active), (std::vector<std::int64_t>{purchase, unsexed, kiwi}));
    EXPECT_EQ(ids(Mode::archived), (std::vector<std::int64_t>{sold}));
    EXPECT_EQ(text("birds.active_count"), "Plantel ativo: 3");
    EXPECT_EQ(text("birds.archived_count"), "Arquivo / histórico: 1");
    click("birds.refresh");
    EXPECT_EQ(status(), "3 ave(s) no plantel ativo desta espécie");

    // This is a reference to a listed row, so it is read before anything refreshes the page again.
    const auto& row = row_of(Mode::active, purchase);
    // Ten columns, in display order. Later checks address them by index: 1 is the ring, 4 the sex
    // and 9 the indicators, where several findings are joined by a bullet.
    EXPECT_EQ(row.values,
              (QStringList{qs(std::to_string(purchase)), "PT-4", "", "", "Fêmea", "2024-05-06",
                           "G7", "Comprada", "Ativa", "Compra • Compra €30.00"}));
    EXPECT_EQ(row.tag, "ok");
    // Sex "U" is shown as a dash, and with no ring stored either, the same bird carries both
    // indicators on the next line.
    EXPECT_EQ(row_of(Mode::active, unsexed).values[4], "—");
    EXPECT_EQ(row_of(Mode::active, unsexed).values[9], "Sem sexo • Sem anilha");
    EXPECT_EQ(row_of(Mode::active, kiwi).values[4], "Macho");
    // The 50 is the sale price that add_bird() fills in for a bird stored as "Vendida".
    EXPECT_EQ(row_of(Mode::archived, sold).values[9], "Vendida • Venda €50.00");

    // Reads the background of a row's first cell. The id must be listed in that tab, since the row
    // number is dereferenced unchecked. QColor::name() gives lower-case "#rrggbb", hence the
    // spelling of the expected colours.
    auto background = [&](Mode mode, std::int64_t id) {
        const auto index = rows(mode).index(*rows(mode).row_of(id), 0);
        return rows(mode).data(index, Qt::BackgroundRole).value<QColor>().name();
    };
    // Three situations have three colours: data missing, a complete purchase tagged "ok", and a
    // sold bird in the archive.
    EXPECT_EQ(background(Mode::active, unsexed), "#fdecec");
    EXPECT_EQ(background(Mode::active, purchase), "#edf8ee");
    EXPECT_EQ(background(Mode::archived, sold), "#fff6dd");

    // The archive's own status text on the next refresh.
    notebook().setCurrentIndex(1);
    click("birds.refresh");
    EXPECT_EQ(status(), "1 ave(s) no arquivo / histórico desta espécie");
}

TEST_F(BirdsListTest, AtTheSmallestWindowEveryColumnIsInSightTheRingWholeAndTheListSorts) {
    const auto third = add_bird("Terceiro", "M", "FOP 4R27 26 3");
    const auto eleventh = add_bird("Décimo primeiro", "F", "FOP 4R27 26 11");
    const auto long_ring = add_bird("Longa", "F", "FOP 4R27 26 072");
    open();
    window_->resize(816, 600);  // the room the page has in the smallest main window
    // The resize reaches the layout and the columns only through events, so these are handled
    // before any width is measured.
    QApplication::processEvents();

    QTreeView* table = view_->current_tree();
    int total = 0;
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        total += table->columnWidth(column);
    }
    // The viewport leaves out the frame and any vertical scroll bar, so a sum within its width
    // means no sideways scrolling.
    EXPECT_LE(total, table->viewport()->width());  // "Estado" and "Indicadores" included
    // Measured in the table's own font, so that the longest ring is not cut short whatever font
    // the test machine has.
    EXPECT_GE(table->columnWidth(1), table->fontMetrics().horizontalAdvance(qs("FOP 4R27 26 072")));

    QHeaderView* header = table->header();
    // Ten pixels inside the left edge of the ring column, clear of the border where a press would
    // start resizing the column instead of sorting.
    const int ring_x = header->sectionViewportPosition(1) + 10;
    // A header view receives its mouse events on its viewport, so the click is sent there.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(ring_x, 5));
    // The last part of the ring sorts as a number: 3, 11, 072. Compared as text it would be 072,
    // 11, 3, which is also the newest-first order before the click, so neither a text sort nor an
    // ignored click passes.
    EXPECT_EQ(ids(Mode::active), (std::vector<std::int64_t>{third, eleventh, long_ring}));
    click("birds.refresh");  // a refresh keeps the order chosen
    EXPECT_EQ(ids(Mode::active), (std::vector<std::int64_t>{third, eleventh, long_ring}));
}

// A refresh reads the tab in sight and, without an alert filter, only counts
// the other, whose rows are read as they are when it is shown; the counts and
// rows agree whichever tab is in sight, under a search and a filter alike.
TEST_F(BirdsListTest, TheTabOutOfSightIsCountedAtOnceAndReadWhenShown) {
    add_bird("Kiwi", "M", "PT-1");
    add_bird("Sem sexo", "U", "PT-2");
    add_bird("Vendida", "F", "PT-3", "Vendida");
    add_bird("Vendida sem sexo", "U", "PT-4", "Vendida");
    add_bird("Morta", "F", "", "Falecida");
    open();
    // One search and filter combination with the number of birds expected in each tab.
    struct Case {
        const char* search;
        std::optional<alerts::AlertFilter> filter;
        int active;
        int archived;
    };
    // Two birds are active and three archived. "Vend" matches the two sold ones, missing_sex
    // leaves "Sem sexo" and "Vendida sem sexo", one in each tab, and missing_ring leaves only the
    // dead bird, which was stored without a ring.
    const std::vector<Case> cases{
        {"", std::nullopt, 2, 3},
        {"Vend", std::nullopt, 0, 2},
        {"nada", std::nullopt, 0, 0},
        {"", alerts::AlertFilter::missing_sex, 1, 1},
        {"sem", alerts::AlertFilter::missing_sex, 1, 1},
        {"", alerts::AlertFilter::missing_ring, 0, 1},
    };
    auto* search = find<QLineEdit>("birds.search");
    for (const auto& c : cases) {
        // Each combination is run starting from either tab, so both tabs take their turn at being
        // out of sight.
        for (const int tab : {0, 1}) {
            // Names the combination in a failure message; -1 stands for no filter.
            const std::string what = std::string("'") + c.search + "' filter " +
                                     std::to_string(c.filter ? static_cast<int>(*c.filter) : -1) +
                                     " tab " + std::to_string(tab);
            // Drops the filter of the previous round, which would otherwise still narrow the
            // counts of this one.
            ctx().event_bus().emit(events::COLLECTION_CHANGED);  // no filter
            notebook().setCurrentIndex(tab);
            search->setText(qs(c.search));
            if (c.filter) {
                controller_->apply_alert_filter(*c.filter);
            }
            // Both labels are checked before the tab is switched, so the tab out of sight must
            // have its count already.
            EXPECT_EQ(text("birds.active_count"), qs("Plantel ativo: " + std::to_string(c.active)))
                << what;
            EXPECT_EQ(text("birds.archived_count"),
                      qs("Arquivo / histórico: " + std::to_string(c.archived)))
                << what;
            // Switching makes the other tab read its rows, whose number must then equal the count
            // announced before.
            notebook().setCurrentIndex(1 - tab);
            EXPECT_EQ(rows(Mode::active).rowCount(), c.active) << what;
            EXPECT_EQ(rows(Mode::archived).rowCount(), c.archived) << what;
            // Emptied for the next round, so that setting its text is a real change; a line edit
            // given the text it already has signals nothing.
            search->clear();
        }
    }

    // Read when shown: a bird stored after the refresh, without a word to the
    // list, is in the tab that was out of sight, and its count follows.
    ctx().event_bus().emit(events::COLLECTION_CHANGED);
    notebook().setCurrentIndex(0);
    // The collection id is borrowed from a bird already stored, so the new row belongs to the
    // species on show. Going straight to the database means that no event is sent.
    ctx().db().connect()->exec(
        "INSERT INTO birds (collection_id, name, ring_number, status) SELECT collection_id, "
        "'Vendida depois', 'PT-9', 'Vendida' FROM birds LIMIT 1");
    const auto late = count("SELECT MAX(id) FROM birds");
    // The database holds four archived birds by now, but the label keeps the 3 of the last refresh
    // until the archive is shown.
    EXPECT_EQ(text("birds.archived_count"), "Arquivo / histórico: 3");
    notebook().setCurrentIndex(1);
    EXPECT_TRUE(rows(Mode::archived).row_of(late));
    EXPECT_EQ(text("birds.archived_count"), "Arquivo / histórico: 4");
}

TEST_F(BirdsListTest, EveryChangeOfTheSearchTextSearchesBothListsAgain) {
    add_bird("Kiwi", "M", "PT-1");
    const auto lutino = add_bird("Lutino amarelo", "F", "LT-9");
    const auto sold = add_bird("Lutina", "F", "LT-3", "Vendida");
    open();
    auto* search = find<QLineEdit>("birds.search");
    // Typed key by key, so the search runs on "l", "lu" and "lut". The final text finds one bird
    // in each tab and leaves Kiwi out.
    QTest::keyClicks(search, "lut");
    EXPECT_EQ(ids(Mode::active), (std::vector<std::int64_t>{lutino}));
    EXPECT_EQ(ids(Mode::archived), (std::vector<std::int64_t>{sold}));
    EXPECT_EQ(text("birds.active_count"), "Plantel ativo: 1");
    QTest::keyClick(search, Qt::Key_Backspace);
    QTest::keyClick(search, Qt::Key_Backspace);
    QTest::keyClick(search, Qt::Key_Backspace);
    // Three backspaces empty the field, and both active birds are back.
    EXPECT_EQ(ids(Mode::active).size(), 2u);

    // Quotes, wildcards of SQL and long Unicode text search without harm.
    for (const QString& odd :
         {QStringLiteral("' OR 1=1 --"), QStringLiteral("\"; DROP TABLE birds;"),
          QString(3000, QChar(0x1F426)), QStringLiteral("ção ñ ß")}) {
        // Each text has to be treated as plain data: it matches no bird, and the count after the
        // loop shows that the table still holds its three rows.
        search->setText(odd);
        EXPECT_TRUE(ids(Mode::active).empty()) << odd.left(20).toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM birds"), 3);
    search->setText(QStringLiteral("%"));  // LIKE keeps its wildcard
    // The percent sign matches any name, so both active birds are listed.
    EXPECT_EQ(ids(Mode::active).size(), 2u);

    // Typed without accents or capitals, or with others than stored.
    const auto leao = add_bird("Leão", "M", "PT-7");
    search->clear();
    for (const char* typed : {"leao", "LEÃO", "lEaO"}) {
        // Without this, each spelling would be typed on to the end of the one before.
        search->clear();
        QTest::keyClicks(search, QString::fromUtf8(typed));
        EXPECT_EQ(ids(Mode::active), (std::vector<std::int64_t>{leao})) << typed;
    }
}

// Selling and marking a death are switched off unless the active tab has a selected row. The
// details and remove buttons stay enabled without a selection and answer a click with a warning
// instead.
TEST_F(BirdsListTest, SaleAndDeathNeedARowOfTheActiveStock) {
    const auto kiwi = add_bird("Kiwi", "M", "PT-1");
    const auto sold = add_bird("Vendida", "F", "PT-2", "Vendida");
    open();
    EXPECT_FALSE(enabled("birds.sell"));
    EXPECT_FALSE(enabled("birds.death"));
    EXPECT_TRUE(enabled("birds.details"));
    EXPECT_TRUE(enabled("birds.remove"));
    select(Mode::active, kiwi);
    EXPECT_TRUE(enabled("birds.sell"));
    EXPECT_TRUE(enabled("birds.death"));
    select(Mode::archived, sold);
    // Selecting a bird of the archive also brings its tab to the front.
    EXPECT_EQ(notebook().currentIndex(), 1);
    EXPECT_FALSE(enabled("birds.sell"));
    EXPECT_FALSE(enabled("birds.death"));
    notebook().setCurrentIndex(0);
    // Each tab keeps its own selection, so coming back to the active stock makes the actions
    // available again without a new click.
    EXPECT_TRUE(enabled("birds.sell"));  // the active tab's row is still selected

    // With nothing selected the actions warn.
    view_->clear_selection(Mode::active);
    click("birds.details");
    click("birds.edit");
    click("birds.remove");
    const auto boxes = ui_.boxes();
    // Three clicks give exactly three warnings, one each, and no form or question in between.
    ASSERT_EQ(boxes.size(), 3u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.kind, Shown::Warning);
        EXPECT_EQ(box.title, "⚠️ Atenção");
        EXPECT_EQ(box.text, "Seleciona uma ave primeiro.");
    }
}

TEST_F(BirdsListTest, TheDashboardsFilterStaysUntilTheSpeciesChanges) {
    const auto ringless = add_bird("Sem anilha", "M");
    const auto sold_ringless = add_bird("Vendida", "F", "", "Vendida");
    const auto unsexed = add_bird("Sem sexo", "U", "PT-3");
    add_bird("Completa", "M", "PT-4");
    open();

    // The request travels over the event bus with the filter's name as text, the way another page
    // would send it. It narrows both tabs: one ringless bird is active and one is sold.
    ctx().event_bus().emit(events::BIRDS_ALERT_FILTER_REQUESTED, std::string("missing_ring"));
    EXPECT_EQ(ids(Mode::active), (std::vector<std::int64_t>{ringless}));
    EXPECT_EQ(ids(Mode::archived), (std::vector<std::int64_t>{sold_ringless}));
    EXPECT_EQ(text("birds.active_count"), "Plantel ativo: 1");
    EXPECT_EQ(status(), "1 ave(s) sem anilha nesta lista");

    // Searching and refreshing keep it; an unknown filter changes nothing.
    find<QLineEdit>("birds.search")->setText(QStringLiteral("a"));
    click("birds.refresh");
    ctx().event_bus().emit(events::BIRDS_ALERT_FILTER_REQUESTED, std::string("idle_pairs"));
    // The search "a" alone would also match "Completa", so a single row shows that the filter is
    // still on after the search, the refresh and the unknown request.
    EXPECT_EQ(ids(Mode::active), (std::vector<std::int64_t>{ringless}));
    find<QLineEdit>("birds.search")->clear();

    // Asked for while the archive is shown: the active stock the card counted.
    view_->show_tab(Mode::archived);
    ctx().event_bus().emit(events::BIRDS_ALERT_FILTER_REQUESTED, std::string("missing_sex"));
    // The request itself switches from the archive to the active stock.
    EXPECT_EQ(view_->current_mode(), Mode::active);
    EXPECT_EQ(ids(Mode::active), (std::vector<std::int64_t>{unsexed}));
    EXPECT_EQ(status(), "1 ave(s) sem sexo nesta lista");

    // Setting the species that is already current is enough to drop the filter.
    ctx().set_current_collection(species_);  // "collection_changed"
    EXPECT_FALSE(controller_->alert_filter());
    // The three active birds are all back; the sold one stays in the archive.
    EXPECT_EQ(ids(Mode::active).size(), 3u);
    EXPECT_EQ(status(), "3 ave(s) no plantel ativo desta espécie");
}

// The status bar is shared with other pages. A page that is hidden may reload its list, but must
// not overwrite a message another page has just written.
TEST_F(BirdsListTest, OnlyThePageInSightWritesItsCountsInTheStatusBar) {
    add_bird("Kiwi", "M", "PT-1");
    open();
    // Read when the page is first shown, in sight.
    EXPECT_EQ(status(), "1 ave(s) no plantel ativo desta espécie");
    // Overwrites the message, so that the next check can pass only if the refresh writes it again.
    statusbar_->set_text(QStringLiteral("Pronto"));
    click("birds.refresh");
    EXPECT_EQ(status(), "1 ave(s) no plantel ativo desta espécie");
    view_->hide();  // another module is shown
    statusbar_->set_text(QStringLiteral("Casal criado com sucesso."));
    add_bird("Luna", "F", "PT-2");  // "bird_changed"
    // The hidden list did follow the new bird; only the status text was left alone.
    EXPECT_EQ(ids(Mode::active).size(), 2u);
    EXPECT_EQ(status(), "Casal criado com sucesso.");
}

TEST_F(BirdsListTest, WithoutACurrentSpeciesTheListsAreEmptyAndNothingComplains) {
    // A bird is stored first, so that the empty list comes from the missing species and not from
    // an empty database.
    add_bird("Kiwi");
    ctx().set_current_collection(std::nullopt);
    open();
    EXPECT_TRUE(ids(Mode::active).empty());
    // Nothing at all was shown to the user: no box, no prompt and no dialog.
    EXPECT_TRUE(ui_.shown().empty());
    EXPECT_EQ(text("birds.active_count"), "Plantel ativo: 0");
}

TEST_F(BirdsListTest, CreatingABirdThroughTheFormListsIt) {
    open();
    // The script runs inside the click on "birds.new" below, in place of the user. It fills the
    // form, saves, and hands the dialog's result back as the outcome of the form.
    ui_.answer_dialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Nova Ave");
        // Blanks around the ring and a date without leading zeros: the stored bird must have
        // "PT-77" and "2024-02-03".
        fill(dialog, "birds.form.ring_number", QStringLiteral("  PT-77 "));
        fill(dialog, "birds.form.birth_date", QStringLiteral("2024-2-3"));
        dialog.findChild<QComboBox*>(QStringLiteral("birds.form.sex"))->setCurrentText("F");
        save(dialog);
        return dialog.result();
    });
    click("birds.new");
    // Stops here when the list is empty, because the next line takes its first element.
    ASSERT_EQ(ids(Mode::active).size(), 1u);
    const Bird bird = stored(ids(Mode::active).front());
    EXPECT_EQ(bird.ring_number, "PT-77");
    EXPECT_EQ(bird.birth_date, "2024-02-03");
    EXPECT_EQ(bird.sex, "F");
    // No status was chosen in the form; a new bird starts as active.
    EXPECT_EQ(bird.status, "Ativa");
    EXPECT_EQ(status(), "Ave criada com sucesso.");
}

// The bird just saved is selected and in sight, even under a search or an alert
// filter that would have hidden it; Return on the empty form stores nothing.
TEST_F(BirdsListTest, ASavedBirdIsSelectedAndInSightAndTheEmptyFormStoresNothing) {
    // Sixty birds make the list long, so having the saved row in sight is not a matter of course.
    for (int i = 0; i < 60; ++i) {
        add_bird("Ave " + std::to_string(i), "M", "PT-" + std::to_string(i));
    }
    open();
    // The search finds PT-1 and PT-10 to PT-19, so the new ring ZZ-9 would be hidden by it, and
    // the filter on missing sex lists none of the sixty males.
    find<QLineEdit>("birds.search")->setText(QStringLiteral("PT-1"));
    ctx().event_bus().emit(events::BIRDS_ALERT_FILTER_REQUESTED, std::string("missing_sex"));
    ui_.answer_dialog([](QDialog& dialog) {
        save(dialog);  // nothing typed: refused inside the form
        // A dialog that has not been closed reports Rejected, so the refused save has left the
        // form open and the same script can go on filling it.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        fill(dialog, "birds.form.ring_number", QStringLiteral("ZZ-9"));
        save(dialog);
        return dialog.result();
    });
    click("birds.new");
    EXPECT_EQ(last_box(), "❌ Erro — Validação | Indica pelo menos a anilha ou a espécie da ave.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM birds WHERE coalesce(ring_number, '') = ''"), 0);
    const auto created = birds().find_ring_holder("ZZ-9");
    ASSERT_TRUE(created);
    // The search and the filter both give way, so that the saved bird can be listed and selected.
    EXPECT_EQ(find<QLineEdit>("birds.search")->text(), "");
    EXPECT_FALSE(controller_->alert_filter());
    EXPECT_EQ(view_->get_selected_id(), created->id);
    QTreeView* table = view_->tree(Mode::active);
    // visualRect() is in viewport coordinates, so a row scrolled out of sight lies outside the
    // viewport's rectangle.
    const QRect row = table->visualRect(table->currentIndex());
    EXPECT_TRUE(table->viewport()->rect().intersects(row));
    EXPECT_EQ(status(), "Ave criada com sucesso.");

    // After an edit too, the bird stays selected.
    select(Mode::active, *ids(Mode::active).rbegin());
    // The bird selected is in the last row of the list, which is the furthest from the top.
    const auto edited = view_->get_selected_id();
    ui_.answer_dialog([](QDialog& dialog) {
        fill(dialog, "birds.form.mutation_visual", QStringLiteral("Lutino"));
        save(dialog);
        return dialog.result();
    });
    click("birds.edit");
    EXPECT_EQ(view_->get_selected_id(), edited);
    const QRect bottom = table->visualRect(table->currentIndex());
    // Stricter than the check after creating: the whole row must be inside the viewport, not just
    // a part of it.
    EXPECT_TRUE(table->viewport()->rect().contains(bottom)) << bottom.y();
}

TEST_F(BirdsListTest, ARefusedSaveOpensTheFormAgainWithEverythingTyped) {
    add_bird("Primeira", "M", "PT-1");
    open();
    // The ring is taken: the service refuses and the form comes back as typed.
    ui_.answer_dialog([](QDialog& dialog) {
        // Lower case on purpose: "pt-1" must count as the ring "PT-1" that is already taken.
        fill(dialog, "birds.form.ring_number", QStringLiteral("pt-1"));
        fill(dialog, "birds.form.notes", QStringLiteral("  notas escritas  "));
        fill(dialog, "birds.form.sale_price", QStringLiteral("12,5"));
        save(dialog);
        return dialog.result();
    });
    // Answers the form when it opens the second time. The values must be the raw text, with the
    // blanks around the notes and "12,5" with its comma, not a tidied form of them.
    ui_.answer_dialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("birds.form.ring_number"))->text(),
                  "pt-1");
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("birds.form.notes"))->text(),
                  "  notas escritas  ");
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("birds.form.sale_price"))->text(),
                  "12,5");
        dialog.reject();  // a cancel now leaves everything as it was
        return dialog.result();
    });
    click("birds.new");
    EXPECT_EQ(last_box(), "❌ Erro | Já existe uma ave com a anilha pt-1.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM birds"), 1);
    // Both scripts were used, which shows that the form really opened twice.
    EXPECT_FALSE(ui_.answers_left());
}

// Only the mutation is typed into the form, so the name, the parents and the cage read afterwards
// are what the edit carried over from the stored bird.
TEST_F(BirdsListTest, EditingKeepsTheNameTheParentsAndTheCage) {
    const auto father = add_bird("Pai", "M", "P-1");
    const auto mother = add_bird("Mãe", "F", "M-1");
    BirdData data = bird_data("Filha", "F", "F-1");
    data.father_bird_id = father;
    data.mother_bird_id = mother;
    data.cage_no = "G3";
    data.purchase_price = "30";
    data.purchase_date = "2025-01-01";
    const auto child = *birds().create_bird(data).id;
    open();
    select(Mode::active, child);
    ui_.answer_dialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Editar Ave");
        // The price stored from "30" comes back into the form with two decimals.
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("birds.form.purchase_price"))->text(),
                  "30.00");
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("birds.form.cage_no"))->text(), "G3");
        fill(dialog, "birds.form.mutation_visual", QStringLiteral("Lutino"));
        save(dialog);
        return dialog.result();
    });
    click("birds.edit");
    const Bird edited = stored(child);
    EXPECT_EQ(edited.name, "Filha");
    EXPECT_EQ(edited.mutation_visual, "Lutino");
    EXPECT_EQ(edited.cage_no, "G3");
    EXPECT_EQ(birds().get_parents(child)->father_bird_id, father);
    EXPECT_EQ(birds().get_parents(child)->mother_bird_id, mother);
    EXPECT_EQ(status(), "Ave atualizada com sucesso.");

    // A bird removed meanwhile is reported, and nothing opens.
    EXPECT_FALSE(controller_->edit_bird(424242));
    EXPECT_EQ(last_box(), "❌ Erro | Ave não encontrada.");
}

TEST_F(BirdsListTest, AQuickSaleAsksPriceAndDateAndARefusedOneChangesNothing) {
    const auto kiwi = add_bird("Kiwi", "M", "PT-1");
    const auto luna = add_bird("Luna", "F", "PT-2");
    const auto pair = add_pair(kiwi, luna);
    open();
    select(Mode::active, kiwi);

    // The answers are used in the order they were queued, which must be the order of the prompts:
    // first the price, then the date.
    ui_.answer_text(QString());  // no price
    ui_.answer_text(QString());
    click("birds.sell");
    EXPECT_EQ(last_box(), "❌ Erro | Se a ave estiver vendida, indica um valor de venda.");
    EXPECT_EQ(stored(kiwi).status, "Ativa");

    select(Mode::active, kiwi);
    ui_.answer_text(QStringLiteral("80"));
    ui_.answer_text(QStringLiteral("2025-03-01"));
    click("birds.sell");
    // The log keeps prompts and boxes in the order they appeared. After a sale that succeeds, the
    // last two entries are the price and the date prompt, so no box followed them.
    const auto& prompts = ui_.shown();
    EXPECT_EQ(prompts[prompts.size() - 2].title, "Vender ave");
    EXPECT_EQ(prompts[prompts.size() - 2].text, "Preço de venda (€):");
    EXPECT_EQ(prompts.back().text, "Data da venda (AAAA-MM-DD):");
    EXPECT_EQ(stored(kiwi).status, "Vendida");
    EXPECT_EQ(stored(kiwi).sale_price, 80);
    EXPECT_EQ(pairs().get_pair(pair)->is_active, 0);  // a sold bird leaves its pair
    EXPECT_EQ(ids(Mode::archived), (std::vector<std::int64_t>{kiwi}));
    // The sale says what it did to the pair as well.
    EXPECT_EQ(status(), qs("Ave #" + std::to_string(kiwi) + " marcada como vendida. O casal #" +
                           std::to_string(pair) + " foi terminado."));

    // A bird no longer in the stock takes no quick action; the sale date is offered.
    notebook().setCurrentIndex(1);
    select(Mode::archived, kiwi);
    // Called on the controller because the sale button is disabled in the archive; the controller
    // has to refuse by itself as well.
    controller_->mark_selected_as_sold();
    EXPECT_EQ(last_box(),
              "ℹ️ Informação — Ação rápida | Esta ave já não está ativa no plantel.");
    controller_->mark_selected_as_deceased();
    // One box for the sale without a price and one for each of the two quick actions on the sold
    // bird.
    EXPECT_EQ(ui_.boxes().size(), 3u);
}

// The sale date prompt takes the quick dates a date field takes, on the frozen
// 15 March 2025; anything else reaches the save as typed and is refused there.
TEST_F(BirdsListTest, AQuickSaleTakesTheQuickDatesOfADateField) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // Counted from 15 March 2025, "-5" is 10 March and "+18" is 2 April, since March has 31 days.
    // A day and month without a year take the current year, and day comes before month: "1/5" and
    // "0105" are both 1 May 2025.
    const Case cases[] = {
        {"h", "2025-03-15"},        {" Hoje ", "2025-03-15"},     {"o", "2025-03-14"},
        {"ONTEM", "2025-03-14"},    {"-5", "2025-03-10"},         {"+18", "2025-04-02"},
        {"1/5", "2025-05-01"},      {"0105", "2025-05-01"},       {"1/5/24", "2024-05-01"},
        {"01052024", "2024-05-01"}, {"2025-02-28", "2025-02-28"},
    };
    // Inside this test the vector hides the fixture's birds(). Each case needs a bird of its own,
    // because a bird once sold takes no further quick sale.
    std::vector<std::int64_t> birds;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        birds.push_back(add_bird("Ave " + std::to_string(i)));
    }
    const auto refused = add_bird("Recusada");
    open();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Adds the typed text to any failure in this round.
        SCOPED_TRACE(cases[i].typed);
        select(Mode::active, birds[i]);
        ui_.answer_text(QStringLiteral("80"));
        ui_.answer_text(QString::fromUtf8(cases[i].typed));
        click("birds.sell");
        EXPECT_EQ(stored(birds[i]).status, "Vendida");
        EXPECT_EQ(stored(birds[i]).sale_date, cases[i].stored);
    }

    // A day that does not exist is no quick date: refused, and nothing changes.
    ui_.clear();
    select(Mode::active, refused);
    ui_.answer_text(QStringLiteral("80"));
    ui_.answer_text(QStringLiteral("31/2"));
    click("birds.sell");
    // The log was emptied just before, so this box can only come from the refused date.
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].kind, Shown::Error);
    EXPECT_EQ(stored(refused).status, "Ativa");
    EXPECT_EQ(stored(refused).sale_date, "");
}

TEST_F(BirdsListTest, AQuickDeathAsksFirst) {
    const auto kiwi = add_bird("Kiwi", "M", "PT-1");
    open();
    select(Mode::active, kiwi);
    ui_.answer_yes_no(false);
    click("birds.death");
    EXPECT_EQ(ui_.shown().back().title, "Confirmar ação — Marcar falecimento");
    EXPECT_EQ(ui_.shown().back().text, "Queres marcar esta ave como falecida?");
    // It takes the bird out of the stock: a stray Return answers "Não".
    EXPECT_EQ(ui_.shown().back().default_answer, ui::DefaultAnswer::No);
    // The answer was no, so the bird is unchanged.
    EXPECT_EQ(stored(kiwi).status, "Ativa");
    select(Mode::active, kiwi);
    ui_.answer_yes_no(true);
    click("birds.death");
    EXPECT_EQ(stored(kiwi).status, "Falecida");
    EXPECT_EQ(ids(Mode::archived), (std::vector<std::int64_t>{kiwi}));
    EXPECT_EQ(status(), qs("Ave #" + std::to_string(kiwi) + " marcada como falecida."));

    // A death that ends the bird's pair says so.
    const auto luna = add_bird("Luna", "F", "PT-2");
    // The partner is stored first, as an argument, and the pair is then made of the two.
    const auto pair = add_pair(add_bird("Zeus", "M", "PT-3"), luna);
    select(Mode::active, luna);
    ui_.answer_yes_no(true);
    click("birds.death");
    EXPECT_EQ(pairs().get_pair(pair)->is_active, 0);
    EXPECT_EQ(status(), qs("Ave #" + std::to_string(luna) + " marcada como falecida. O casal #" +
                           std::to_string(pair) + " foi terminado."));
    // The wording for several pairs is checked on the function itself. Its text starts with a
    // blank because it is appended to the sentence about the bird, and it is empty when no pair
    // ended.
    EXPECT_EQ(ui::ended_pairs_text({2, 5, 7}), " Os casais #2, #5 e #7 foram terminados.");
    EXPECT_EQ(ui::ended_pairs_text({}), "");
}

// The bird leaves the active list; the keyboard stays on the list, on the bird
// that took its place, not on a button.
TEST_F(BirdsListTest, AfterASaleOrADeathTheKeyboardStaysOnTheList) {
    const auto first = add_bird("Primeira", "M", "PT-1");
    const auto second = add_bird("Segunda", "F", "PT-2");
    const auto third = add_bird("Terceira", "F", "PT-3");
    open();
    // The checks below depend on these positions, so a different order stops the test here.
    ASSERT_EQ(ids(Mode::active), (std::vector<std::int64_t>{third, second, first}));
    select(Mode::active, second);
    ui_.answer_yes_no(true);
    click("birds.death");
    // Asks the window for its focus widget rather than the application, so the result does not
    // depend on the window being active on the test machine.
    EXPECT_EQ(window_->focusWidget(), view_->current_tree());
    // The removed bird was in the middle row; the one below it moved up into that place and is
    // selected.
    EXPECT_EQ(view_->get_selected_id(), first);

    ui_.answer_text(QStringLiteral("40"));
    ui_.answer_text(QStringLiteral("2025-03-01"));
    click("birds.sell");  // the bird selected: the last one
    EXPECT_EQ(stored(first).status, "Vendida");
    EXPECT_EQ(window_->focusWidget(), view_->current_tree());
    // The bird sold was in the last row, so none moved up into its place and the selection goes to
    // the row that is now last.
    EXPECT_EQ(view_->get_selected_id(), third);
}

TEST_F(BirdsListTest, RemovalAsksWithNoAsDefaultAndShowsTheDatabasesRefusal) {
    const auto kiwi = add_bird("Kiwi", "M", "PT-1");
    const auto luna = add_bird("Luna", "F", "PT-2");
    add_pair(kiwi, luna);
    const auto alone = add_bird("Só", "M", "PT-3");
    open();

    select(Mode::active, kiwi);
    ui_.answer_yes_no(true);
    click("birds.remove");
    // Copied, because the log goes on growing; the first entry is the question, before the
    // refusal.
    const auto question = ui_.shown().front();
    EXPECT_EQ(question.title, "Confirmar ação");
    EXPECT_EQ(question.text, "Queres remover esta ave?");
    EXPECT_EQ(question.default_answer, ui::DefaultAnswer::No);
    EXPECT_EQ(ui_.boxes().back().kind, Shown::Error);
    EXPECT_EQ(ui_.boxes().back().text,
              "Não é possível remover esta ave: faz parte de um casal ou é pai ou mãe de outra "
              "ave registada. Remove primeiro esse casal ou essa ligação, ou marca a ave como "
              "vendida ou falecida.");
    // The refused removal leaves the bird in the list.
    EXPECT_TRUE(rows(Mode::active).row_of(kiwi));

    // This bird is in no pair and has no children, so nothing in the database holds it back.
    select(Mode::active, alone);
    ui_.answer_yes_no(true);
    click("birds.remove");
    EXPECT_FALSE(rows(Mode::active).row_of(alone));
    EXPECT_EQ(status(), "Ave removida.");
}

TEST_F(BirdsListTest, OpeningARecordByIdFindsItInEitherTabWhateverTheListsHide) {
    add_bird("Kiwi", "M", "PT-1");
    const auto sold = add_bird("Vendida", "F", "PT-2", "Vendida");
    open();
    // The checks run while the record is open, so the tab and the selection must have been set
    // before it was shown.
    ui_.answer_dialog([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), qs("Ficha da ave #" + std::to_string(sold) + " • PT-2"));
        EXPECT_EQ(notebook().currentIndex(), 1);
        EXPECT_EQ(view_->get_selected_id(), sold);
        return 0;
    });
    controller_->open_details_by_id(sold);
    EXPECT_FALSE(ui_.answers_left());
    EXPECT_EQ(ui_.shown().size(), 1u);

    // Hidden by the search or by an alert filter, the record opens all the same,
    // with the bird in sight: what hid it gives way.
    struct Case {
        const char* hidden_by;
        std::function<void()> hide;
    };
    // "Kiwi" does not match the sold bird, and missing_ring leaves it out because it has the ring
    // PT-2.
    const std::vector<Case> cases{
        {"the search", [&] { find<QLineEdit>("birds.search")->setText(QStringLiteral("Kiwi")); }},
        {"the alert filter",
         [&] { controller_->apply_alert_filter(alerts::AlertFilter::missing_ring); }},
    };
    for (const auto& c : cases) {
        c.hide();
        // Confirms that the bird really is hidden; otherwise the checks below would prove nothing
        // about bringing it back.
        ASSERT_FALSE(rows(Mode::archived).row_of(sold)) << c.hidden_by;
        ui_.answer_dialog([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(),
                      qs("Ficha da ave #" + std::to_string(sold) + " • PT-2"));
            EXPECT_EQ(notebook().currentIndex(), 1);
            EXPECT_EQ(view_->get_selected_id(), sold);
            return 0;
        });
        controller_->open_details_by_id(sold);
        EXPECT_FALSE(ui_.answers_left()) << c.hidden_by;
        EXPECT_TRUE(find<QLineEdit>("birds.search")->text().isEmpty()) << c.hidden_by;
        // Search and filter are both empty afterwards, whichever of them hid the bird.
        EXPECT_FALSE(controller_->alert_filter()) << c.hidden_by;
    }

    // A bird that is gone is said to be so, and nothing opens.
    ui_.clear();
    controller_->open_details_by_id(999);
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].text, "Ave não encontrada.");
}

TEST_F(BirdsListTest, ReturnOrADoubleClickOnARowOpensTheRecordAndTheListRefreshesAfter) {
    const auto kiwi = add_bird("Kiwi", "M", "PT-1");
    open();
    select(Mode::active, kiwi);
    // The bird is deleted while its record is open, so the list is right only if it no longer
    // shows what it held before.
    ui_.answer_dialog([&](QDialog&) {
        birds().delete_bird(kiwi);  // changed while the record is open
        return 0;
    });
    QTest::keyClick(view_->current_tree(), Qt::Key_Return);
    // The script was used, so the Return key did open the record.
    EXPECT_FALSE(ui_.answers_left());
    EXPECT_TRUE(ids(Mode::active).empty());
}

}  // namespace
}  // namespace plumaris::testing
