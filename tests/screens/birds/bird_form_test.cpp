/*
 * Tests the bird form on its own: what saving accepts, refuses and normalises, how photos are
 * copied, and how the species field suggests names. Each test opens a form through the fixture,
 * fills fields found by object name, and then reads result(), which stays empty until a save
 * succeeds. Refusals appear as boxes recorded by ui_ and leave the form open. The suggestion tests
 * write their species list before opening the form, since it is read while the form is built, and
 * then send key presses to follow the focus and the popup.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <fstream>

#include "birds_ui_fixture.h"
#include "domain/birds/bird_photos.h"
#include "screens/birds/autocomplete_entry.h"

namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;

class BirdFormTest : public BirdsUiTest {
  protected:
    // The form was given ui_, so it is destroyed before the base fixture is.
    ~BirdFormTest() override { form_.reset(); }

    // Replaces the form held by form_, which destroys the previous one: a reference from an
    // earlier call must not be used after the next. The form is shown and made the active window
    // because the focus and keyboard checks depend on it.
    ui::BirdFormDialog& open_form(const BirdData& values = {}) {
        form_ =
            std::make_unique<ui::BirdFormDialog>(nullptr, ui_, QStringLiteral("Nova Ave"), values);
        form_->show();
        form_->activateWindow();
        QApplication::setActiveWindow(form_.get());
        return *form_;
    }
    // Looks only inside the form opened last, so the same object name finds the new field after
    // each open_form().
    QLineEdit* entry(const char* name) { return find<QLineEdit>(name, form_.get()); }
    QComboBox* combo(const char* name) { return find<QComboBox>(name, form_.get()); }
    ui::AutocompleteEntry& species() { return form_->species_entry(); }
    QStringList suggestions() {
        QStringList out;
        for (int i = 0; i < species().suggestion_list()->count(); ++i) {
            out << species().suggestion_list()->item(i)->text();
        }
        return out;
    }
    // Sends one key at a time, as a user would, so the suggestions follow the text. Text already
    // in the field stays, and the new keys add to it.
    void type_species(const QString& text) {
        species().entry()->setFocus();
        QTest::keyClicks(species().entry(), text);
    }
    // Replaces the whole list. An open form does not notice, so call this before open_form(). The
    // stream does not create the templates folder, which has to be there already.
    void write_species_list(const std::string& text) {
        std::ofstream(paths_.ASSETS_DIR / "templates" / birds::SPECIES_LIST_FILE) << text;
    }
    // The pixels are never filled in, as no test looks at them; only the file and its name matter.
    fs::path picture(const std::string& name) {
        const fs::path path = dir_.path() / "escolhidas" / name;
        fs::create_directories(path.parent_path());
        QImage(40, 20, QImage::Format_RGB32).save(QString::fromStdString(path.string()), "PNG");
        return path;
    }

    std::unique_ptr<ui::BirdFormDialog> form_;
};

TEST_F(BirdFormTest, SavingTrimsTheTextsNormalisesTheDatesAndKeepsPricesAsTyped) {
    auto& form = open_form();
    entry("birds.form.ring_number")->setText(QStringLiteral("  PT 1  "));
    species().set(QStringLiteral("  Serinus canaria "));
    // Only the blanks at the two ends may go; quotes and the SQL text have to come through as
    // plain characters.
    entry("birds.form.notes")->setText(QStringLiteral(" \"aspas\" e 'plicas'; DROP TABLE birds; "));
    entry("birds.form.purchase_price")->setText(QStringLiteral(" € 12,5 "));
    // Month and day lack their leading zeros; saving pads them, so 2024-2-3 becomes 2024-02-03.
    entry("birds.form.birth_date")->setText(QStringLiteral("2024-2-3"));
    combo("birds.form.origin")->setEditText(QStringLiteral("  Comprada "));
    form.save();
    ASSERT_TRUE(form.result());
    const BirdData& result = *form.result();
    EXPECT_EQ(result.ring_number, "PT 1");
    EXPECT_EQ(result.species, "Serinus canaria");
    EXPECT_EQ(result.notes, "\"aspas\" e 'plicas'; DROP TABLE birds;");
    // Unlike the other texts, the price keeps even its outer blanks.
    EXPECT_EQ(result.purchase_price, " € 12,5 ");
    EXPECT_EQ(result.birth_date, "2024-02-03");
    EXPECT_EQ(result.origin, "Comprada");
    // Status and sex were not touched, so these are the values a new form starts with.
    EXPECT_EQ(result.status, "Ativa");
    EXPECT_EQ(result.sex, "U");
    EXPECT_EQ(result.name, "");
    EXPECT_FALSE(form.isVisible());
}

// Return on the empty form would store a bird nothing tells apart.
TEST_F(BirdFormTest, ABirdWithNeitherRingNorSpeciesIsRefusedInsideTheForm) {
    auto& form = open_form();
    species().entry()->setFocus();
    // No suggestions are shown for an empty field, so Return goes straight to saving.
    QTest::keyClick(species().entry(), Qt::Key_Return);
    EXPECT_EQ(
        last_box(),
        QStringLiteral("❌ Erro — Validação | Indica pelo menos a anilha ou a espécie da ave."));
    EXPECT_FALSE(form.result());
    EXPECT_TRUE(form.isVisible());
    for (const char* name : {"birds.form.ring_number", "birds.form.species"}) {
        // Either field alone is enough, but blanks count as empty. A fresh form for each name
        // makes sure the other field is empty, and the second save shows that a refusal does not
        // block a later, valid one.
        auto& again = open_form();
        entry(name)->setText(QStringLiteral("  "));
        again.save();
        EXPECT_FALSE(again.result()) << name;
        entry(name)->setText(QStringLiteral("PT-1"));
        again.save();
        EXPECT_TRUE(again.result()) << name;
    }
}

TEST_F(BirdFormTest, BadDatesAreRefusedInsideTheFormWhichStaysOpen) {
    struct Case {
        const char* birth;
        const char* purchase;
        const char* sale;
        const char* message;
    };
    // In order: a date in the wrong format, a day that does not exist, a purchase before the
    // birth, a sale before the purchase with no birth date, and a sale before the birth with no
    // purchase date. The last shows that an empty date between two others does not stop them being
    // compared.
    const Case cases[] = {
        {"03-02-2024", "", "", "Data inválida. Usa o formato AAAA-MM-DD."},
        {"2024-02-30", "", "", "Data inválida. Usa o formato AAAA-MM-DD."},
        {"2024-05-01", "2024-04-01", "",
         "data de compra não pode ser anterior a data de nascimento."},
        {"", "2024-05-01", "2024-04-30", "data de venda não pode ser anterior a data de compra."},
        {"2024-05-01", "", "2024-04-30",
         "data de venda não pode ser anterior a data de nascimento."},
    };
    auto& form = open_form();
    // With a ring number present, the dates are the only reason left for a refusal.
    entry("birds.form.ring_number")->setText(QStringLiteral("PT-1"));
    // The cases share one form, so each sets all three dates, empty ones included; otherwise a
    // date from the case before could cause the message.
    for (const auto& c : cases) {
        entry("birds.form.birth_date")->setText(QString::fromUtf8(c.birth));
        entry("birds.form.purchase_date")->setText(QString::fromUtf8(c.purchase));
        entry("birds.form.sale_date")->setText(QString::fromUtf8(c.sale));
        form.save();
        EXPECT_EQ(last_box(),
                  QStringLiteral("❌ Erro — Validação | ") + QString::fromUtf8(c.message))
            << c.birth << " " << c.purchase << " " << c.sale;
        EXPECT_FALSE(form.result());
        EXPECT_TRUE(form.isVisible());
        // The refused text stays as typed, so it can be corrected.
        EXPECT_EQ(entry("birds.form.birth_date")->text(), QString::fromUtf8(c.birth));
    }
}

TEST_F(BirdFormTest, TheFormOpensWithTheValuesItIsGivenAndKeepsAStatusOutsideItsList) {
    BirdData values;
    values.ring_number = "R-9";
    values.status = "em quarentena";
    values.sex = "F";
    values.origin = "Feira";
    values.photo_original = "/fotos/a.png";
    values.photo_thumb = "/fotos/a_thumb.png";
    auto& form = open_form(values);
    EXPECT_EQ(combo("birds.form.status")->currentText(), "em quarentena");
    EXPECT_EQ(combo("birds.form.sex")->currentText(), "F");
    EXPECT_EQ(combo("birds.form.origin")->currentText(), "Feira");
    // The given origin does not displace the list's own entries: the third is still there.
    EXPECT_EQ(combo("birds.form.origin")->itemText(2), "Comprada");
    // A typed path changes the photo only, the preview path stays.
    entry("birds.form.photo")->setText(QStringLiteral("/outra/b.png"));
    form.save();
    ASSERT_TRUE(form.result());
    EXPECT_EQ(form.result()->status, "em quarentena");
    EXPECT_EQ(form.result()->photo_original, "/outra/b.png");
    EXPECT_EQ(form.result()->photo_thumb, "/fotos/a_thumb.png");
    EXPECT_EQ(form.windowTitle(), "Nova Ave");
}

TEST_F(BirdFormTest, ChosenPhotosAreCopiedUnderNamesOfTheirOwn) {
    const fs::path chosen = picture("ave.png");
    auto& form = open_form();
    // One reply for each of the two clicks below. Both choose the same file, so the second copy
    // meets a name already taken.
    ui_.answer_open_file(qs(chosen.string()));
    ui_.answer_open_file(qs(chosen.string()));
    click("birds.form.photo_choose", &form);
    const auto& chooser = ui_.shown().back();
    EXPECT_EQ(chooser.title, "Escolher foto da ave");
    ASSERT_EQ(chooser.chooser.file_types.size(), 2);
    EXPECT_EQ(chooser.chooser.file_types[0].label, "Imagens");
    EXPECT_EQ(chooser.chooser.file_types[0].pattern, "*.png *.gif *.jpg *.jpeg *.bmp *.webp");
    EXPECT_EQ(chooser.chooser.file_types[1].pattern, "*.*");
    const fs::path photos = paths_.PROGRAM_DIR / "data" / "photos";
    EXPECT_EQ(entry("birds.form.photo")->text(), qs((photos / "ave.png").string()));
    click("birds.form.photo_choose", &form);
    // ave.png is in use in the photos folder, so the copy gets a number before its extension and
    // the first copy is not overwritten.
    EXPECT_EQ(entry("birds.form.photo")->text(), qs((photos / "ave_1.png").string()));
    entry("birds.form.ring_number")->setText(QStringLiteral("PT-1"));
    form.save();
    ASSERT_TRUE(form.result());
    // Choosing a photo sets the preview path as well, while typing a path leaves the preview as it
    // was.
    EXPECT_EQ(form.result()->photo_thumb, (photos / "ave_1.png").string());
    // The first copy stays on disk although the form now points to the second.
    EXPECT_TRUE(fs::exists(photos / "ave.png"));

    auto& again = open_form();
    ui_.answer_open_file(std::nullopt);  // cancelled: nothing changes
    click("birds.form.photo_choose", &again);
    EXPECT_EQ(entry("birds.form.photo")->text(), "");
    // A copy that cannot be made leaves the chosen file's own path.
    fs::remove_all(photos);
    // A plain file now has the folder's name, so the folder cannot be created and nothing can be
    // copied into it.
    std::ofstream(photos) << "a file where the folder should be";
    ui_.answer_open_file(qs(chosen.string()));
    click("birds.form.photo_choose", &again);
    EXPECT_EQ(entry("birds.form.photo")->text(), qs(chosen.string()));
    // Clearing has to leave both the photo and the preview path empty in the saved result.
    click("birds.form.photo_clear", &again);
    entry("birds.form.ring_number")->setText(QStringLiteral("PT-2"));
    again.save();
    ASSERT_TRUE(again.result());
    EXPECT_EQ(again.result()->photo_original, "");
    EXPECT_EQ(again.result()->photo_thumb, "");
}

TEST_F(BirdFormTest, EscapeAndTheCancelButtonLeaveNoResult) {
    auto& form = open_form();
    // With a ring number the form could be saved, so the missing result comes from cancelling and
    // not from a refusal.
    entry("birds.form.ring_number")->setText(QStringLiteral("PT-1"));
    QTest::keyClick(entry("birds.form.ring_number"), Qt::Key_Escape);
    EXPECT_FALSE(form.result());
    EXPECT_FALSE(form.isVisible());
    auto& other = open_form();
    click("dialog.cancel", &other);
    EXPECT_FALSE(other.result());
}

TEST_F(BirdFormTest, SpeciesSuggestionsComeEqualThenStartingThenContaining) {
    // Passer domesticus comes first in the file but last in the suggestions, because it only
    // contains "ser". "Ser" is equal, and the three names starting with it keep their file order.
    // Upper and lower case make no difference.
    write_species_list("Passer domesticus\nSerinus serinus\nSer\nSerinus canaria\nSERINUS\n");
    open_form();
    type_species(QStringLiteral("ser"));
    EXPECT_TRUE(species().suggestions_shown());
    EXPECT_EQ(suggestions(), (QStringList{"Ser", "Serinus serinus", "Serinus canaria", "SERINUS",
                                          "Passer domesticus"}));
    const QRect popup = species().popup()->geometry();
    EXPECT_EQ(popup.width(), species().entry()->width());
    // Five suggestions of 24 pixels each and 4 more for the popup make 124.
    EXPECT_EQ(popup.height(), 5 * 24 + 4);
    // The popup starts right under the entry, both measured in screen coordinates.
    EXPECT_EQ(popup.top(),
              species().entry()->mapToGlobal(QPoint(0, 0)).y() + species().entry()->height());

    // The keys add to "ser", so the field now reads "serinus c", which one name matches; adding
    // "xyz" leaves none, and the list hides.
    QTest::keyClicks(species().entry(), "inus c");
    EXPECT_EQ(suggestions(), QStringList{"Serinus canaria"});
    QTest::keyClicks(species().entry(), "xyz");
    EXPECT_FALSE(species().suggestions_shown());
}

TEST_F(BirdFormTest, TheListIsReadEachTimeAFormIsBuilt) {
    write_species_list("Serinus canaria\n");
    open_form();
    type_species(QStringLiteral("ser"));
    EXPECT_EQ(suggestions(), QStringList{"Serinus canaria"});
    write_species_list("Serinus serinus\n");
    // The list was rewritten while the first form was open; the new form reads it again and no
    // longer offers canaria.
    open_form();
    type_species(QStringLiteral("ser"));
    EXPECT_EQ(suggestions(), QStringList{"Serinus serinus"});
    fs::remove(paths_.ASSETS_DIR / "templates" / birds::SPECIES_LIST_FILE);
    open_form();
    type_species(QStringLiteral("ser"));
    EXPECT_FALSE(species().suggestions_shown());  // a plain entry
}

TEST_F(BirdFormTest, DownMovesIntoTheListWhereReturnTakesTheLine) {
    write_species_list("Serinus serinus\nSerinus canaria\nSerinus pusillus\n");
    open_form();
    type_species(QStringLiteral("serinus"));
    // This pointer serves the whole test, as the form is not opened again.
    QListWidget* list = species().suggestion_list();
    // The first Down enters the list on its first line. The later keys are still sent to the
    // entry, yet they move the line in the list.
    QTest::keyClick(species().entry(), Qt::Key_Down);
    EXPECT_TRUE(species().in_list());
    EXPECT_EQ(list->currentRow(), 0);
    QTest::keyClick(species().entry(), Qt::Key_Down);
    QTest::keyClick(species().entry(), Qt::Key_Down);
    // From row 0 the three presses give rows 1, 2 and 2 again; the Up below then returns to row 1,
    // Serinus canaria.
    QTest::keyClick(species().entry(), Qt::Key_Down);  // stays on the last line
    QTest::keyClick(species().entry(), Qt::Key_Up);
    EXPECT_EQ(list->currentRow(), 1);
    QTest::keyClick(species().entry(), Qt::Key_Return);
    EXPECT_EQ(species().get(), "Serinus canaria");
    EXPECT_FALSE(species().suggestions_shown());
    EXPECT_FALSE(form_->result());  // Return in the list only takes the line
    EXPECT_TRUE(form_->isVisible());

    // Escape in the list goes back to the entry and hides the list; in the
    // entry it hides the list; the form stays open either way.
    species().set(QStringLiteral("serinus"));
    // The text was put in by set() and not typed, so the list is brought up by hand.
    species().refresh();
    QTest::keyClick(species().entry(), Qt::Key_Down);
    QTest::keyClick(species().entry(), Qt::Key_Escape);
    EXPECT_FALSE(species().in_list());
    EXPECT_FALSE(species().suggestions_shown());
    species().refresh();
    QTest::keyClick(species().entry(), Qt::Key_Escape);
    EXPECT_FALSE(species().suggestions_shown());
    EXPECT_TRUE(form_->isVisible());

    // Typing after walking the list goes on in the entry.
    species().refresh();
    QTest::keyClick(species().entry(), Qt::Key_Down);
    // The keys are added behind "serinus" instead of replacing it, and "serinus p" leaves pusillus
    // as the one match.
    QTest::keyClicks(species().entry(), " p");
    EXPECT_FALSE(species().in_list());
    EXPECT_EQ(species().get(), "serinus p");
    EXPECT_EQ(suggestions(), QStringList{"Serinus pusillus"});

    // A click on a line takes it too.
    species().set(QStringLiteral("serinus"));
    species().refresh();
    // visualItemRect() gives viewport coordinates, so the click has to go to the viewport and not
    // to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(species().get(), "Serinus canaria");
    EXPECT_FALSE(species().suggestions_shown());
}

TEST_F(BirdFormTest, ReturnTakesTheFirstMatchOnlyWhileTheListIsShown) {
    write_species_list("Serinus serinus\nSerinus canaria\n");
    auto& form = open_form();
    type_species(QStringLiteral("canar"));
    ASSERT_TRUE(species().suggestions_shown());
    // One Return does both steps here: it takes the match, found in the middle of the name, and
    // saves the form. Inside the list, Return only takes the line.
    QTest::keyClick(species().entry(), Qt::Key_Return);
    ASSERT_TRUE(form.result());
    EXPECT_EQ(form.result()->species, "Serinus canaria");

    // An empty field with the list hidden saves as it is (the bird has a ring).
    auto& empty = open_form();
    entry("birds.form.ring_number")->setText(QStringLiteral("PT-1"));
    species().entry()->setFocus();
    EXPECT_FALSE(species().suggestions_shown());
    QTest::keyClick(species().entry(), Qt::Key_Return);
    ASSERT_TRUE(empty.result());
    EXPECT_EQ(empty.result()->species, "");

    // So does a typed name once its list was closed.
    auto& closed = open_form();
    type_species(QStringLiteral("seri"));
    // Escape closes just the list, so the form is still there for Return, which now saves "seri"
    // as typed although it matches both names.
    QTest::keyClick(species().entry(), Qt::Key_Escape);
    QTest::keyClick(species().entry(), Qt::Key_Return);
    ASSERT_TRUE(closed.result());
    EXPECT_EQ(closed.result()->species, "seri");
}

TEST_F(BirdFormTest, TheListHidesShortlyAfterTheFocusLeavesIt) {
    write_species_list("Serinus serinus\n");
    open_form();
    // Without this wait the form's delayed focus could arrive later and pull the focus back from
    // the notes field, upsetting the checks below.
    QTest::qWait(150);  // the form's own first focus, 120 ms after it opens
    EXPECT_EQ(QApplication::focusWidget(), species().entry());
    type_species(QStringLiteral("ser"));
    ASSERT_TRUE(species().suggestions_shown());
    entry("birds.form.notes")->setFocus();
    // Hiding is delayed, so the list is still there right after the focus has moved; the wait
    // below is long enough for it to go.
    EXPECT_TRUE(species().suggestions_shown());
    QTest::qWait(200);
    EXPECT_FALSE(species().suggestions_shown());
    // Going into the list is no leaving.
    type_species(QStringLiteral("i"));
    // Typing has put the focus back in the entry and brought the list up again. Down then moves
    // into the list, and the same wait must not hide it.
    QTest::keyClick(species().entry(), Qt::Key_Down);
    QTest::qWait(200);
    EXPECT_TRUE(species().suggestions_shown());
}

}  // namespace
}  // namespace plumaris::testing
