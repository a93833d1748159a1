/*
 * Works the contacts page from its buttons to the database and back to the table. The form is a
 * dialog opened by a click, so what to type into it is queued on ui_ beforehand as a function that
 * runs once the dialog exists. Afterwards the tests read the table's rows, the status bar, the
 * message boxes and, where needed, the contact service itself. Contacts that should be listed from
 * the start are created before open().
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "domain/contacts/contact_service.h"
#include "general_fixture.h"
#include "screens/general/contact_form_dialog.h"
#include "ui/row_table_model.h"

namespace plumaris::testing {
namespace {

// Looks widgets up in the page or in a dialog, and scripts the replies to the contact form.
class ContactsPageTest : public GeneralScreenTest {
  protected:
    // Searches under the given parent, so the same helper serves the page and its dialogs. A
    // missing widget is reported by name; the check is an EXPECT because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    template <class W>
    W& find(const QWidget& parent, const char* name) {
        W* widget = parent.findChild<W*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }
    void click(const char* name) {
        QTest::mouseClick(&find<QPushButton>(*view_, name), Qt::LeftButton);
    }
    QTreeView& table() { return find<QTreeView>(*view_, "geral.contacts.table"); }
    // Copies the cell texts in the order shown. The cast needs the table to use a RowTableModel
    // directly, with no proxy between. In the tests below column 0 is the name, 1 the NIF, 2 the
    // town, 3 the phone and 5 the breeder number.
    std::vector<QStringList> rows() {
        std::vector<QStringList> shown;
        for (const auto& row : static_cast<ui::RowTableModel*>(table().model())->rows()) {
            shown.push_back(row.values);
        }
        return shown;
    }
    // Answers the next form with these fields typed, then saves it.
    void type_into_next_form(std::map<std::string, QString> fields, bool foreign = false) {
        // The fields are moved into the function because it runs later, when the click opens the
        // dialog and this helper has already returned. Fields not named keep what the form shows,
        // which lets an edit change the phone alone.
        ui_.answer_dialog([this, fields = std::move(fields), foreign](QDialog& dialog) {
            for (const auto& [name, text] : fields) {
                find<QLineEdit>(dialog, ("geral.contact." + name).c_str()).setText(text);
            }
            // Set on every use, so editing a foreign contact without passing true would clear its
            // mark.
            find<QCheckBox>(dialog, "geral.contact.is_foreign").setChecked(foreign);
            static_cast<ui::ContactFormDialog&>(dialog).save();
            return int(QDialog::Accepted);
        });
    }
    // Closes the form without saving. The name is read when the dialog opens, so the string
    // pointed to must live until the click that opens it.
    void cancel_next_form(QString* name_shown = nullptr) {
        ui_.answer_dialog([this, name_shown](QDialog& dialog) {
            if (name_shown) {
                *name_shown = find<QLineEdit>(dialog, "geral.contact.name").text();
            }
            return int(QDialog::Rejected);
        });
    }
};

TEST_F(ContactsPageTest, ANewContactIsTypedIntoTheFormAndListed) {
    open();
    type_into_next_form({{"name", QStringLiteral("Rui Costa")},
                         {"nif", QStringLiteral("123456789")},
                         {"town", QStringLiteral("Braga")},
                         {"postal_code", QStringLiteral("4700-123")},
                         {"breeder_number", QStringLiteral("STAM 12345")}});
    click("geral.contacts.new");

    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0], (QStringList{QStringLiteral("Rui Costa"), QStringLiteral("123456789"),
                                      QStringLiteral("Braga"), QString(), QString(),
                                      QStringLiteral("STAM 12345")}));
    EXPECT_EQ(statusbar_->text(), "Contacto criado: Rui Costa");
    EXPECT_EQ(find<QLabel>(*view_, "geral.contacts.count").text(), "1 contacto");
    // The scripted form was used up, so the click did open it.
    EXPECT_FALSE(ui_.answers_left());
}

TEST_F(ContactsPageTest, ARefusedNifIsShownAndTheFormOpensAgainWithWhatWasTyped) {
    open();
    // By the Portuguese check-digit rule the weighted sum of 12345678 is 156, which leaves 2 when
    // divided by 11, so the last digit must be 11 - 2 = 9. The number ending in 0 is therefore
    // refused.
    type_into_next_form(
        {{"name", QStringLiteral("Rui Costa")}, {"nif", QStringLiteral("123456780")}});
    QString name_shown;
    // Second in the queue: it answers the form that opens again after the refusal. Without it that
    // form would have no reply.
    cancel_next_form(&name_shown);
    click("geral.contacts.new");

    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].text, "NIF inválido.");
    EXPECT_EQ(name_shown, "Rui Costa");
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(query_int(ctx().db().path(), "SELECT COUNT(*) FROM contacts"), 0);
}

TEST_F(ContactsPageTest, AForeignTaxNumberIsAcceptedWhenTheContactIsMarkedForeign) {
    open();
    // The last argument ticks the foreign mark. The list then adds "(estrangeiro)" after the
    // number.
    type_into_next_form(
        {{"name", QStringLiteral("Hans Müller")}, {"nif", QStringLiteral("DE811907980")}}, true);
    click("geral.contacts.new");
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0][1], "DE811907980 (estrangeiro)");
    EXPECT_TRUE(ui_.boxes().empty());
}

TEST_F(ContactsPageTest, TheSearchKeepsTheContactsThatHoldItAndEditingKeepsTheRowChosen) {
    Contact ana;
    ana.name = "Ana Sousa";
    ana.town = "Évora";
    const auto ana_id = *ctx().contact_service().create_contact(ana).id;
    Contact rui;
    rui.name = "Rui Costa";
    ctx().contact_service().create_contact(rui);
    open();
    ASSERT_EQ(rows().size(), 2u);

    auto& search = find<QLineEdit>(*view_, "geral.contacts.search");
    // Found through the town "Évora": the search looks beyond the name and ignores accents and
    // capitals.
    QTest::keyClicks(&search, QStringLiteral("evora"));
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0][0], "Ana Sousa");

    // The search is still in force during the edit. Saving refreshes the row, and the same contact
    // must stay selected, found by its id.
    ui::select_id(&table(), ana_id);
    type_into_next_form({{"phone", QStringLiteral("912345678")}});
    click("geral.contacts.edit");
    EXPECT_EQ(ctx().contact_service().get_contact(ana_id).phone, "912345678");
    EXPECT_EQ(rows()[0][3], "912345678");
    EXPECT_EQ(ui::selected_id(&table()), ana_id);
    EXPECT_EQ(statusbar_->text(), "Contacto atualizado: Ana Sousa");
}

TEST_F(ContactsPageTest, RemovalAsksFirstAndIsRefusedWhileABirdNamesTheContact) {
    Contact buyer;
    buyer.name = "Rui Costa";
    const auto buyer_id = *ctx().contact_service().create_contact(buyer).id;
    const auto species = add_species("Canários");
    const auto bird = add_bird(species, "PT-1");
    // Names the contact as buyer in a bird's papers, the link that must block its removal.
    exec_insert("INSERT INTO bird_papers (bird_id, buyer_contact_id) VALUES (?, ?)",
                {std::to_string(bird), std::to_string(buyer_id)});
    open();
    ui::select_id(&table(), buyer_id);

    // Answering no leaves the row in place.
    ui_.answer_yes_no(false);
    click("geral.contacts.delete");
    EXPECT_EQ(rows().size(), 1u);

    ui_.answer_yes_no(true);
    click("geral.contacts.delete");
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].text,
              "O contacto \"Rui Costa\" não pode ser removido: está indicado em 1 ave ou "
              "declaração.");
    EXPECT_EQ(rows().size(), 1u);

    // Once the papers no longer name the buyer, the same removal goes through.
    exec_insert("UPDATE bird_papers SET buyer_contact_id = NULL WHERE bird_id = ?",
                {std::to_string(bird)});
    ui_.answer_yes_no(true);
    click("geral.contacts.delete");
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(statusbar_->text(), "Contacto removido: Rui Costa");
}

}  // namespace
}  // namespace plumaris::testing
