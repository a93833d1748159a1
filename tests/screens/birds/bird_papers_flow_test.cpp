/*
 * Drives the legal-data form of a sold bird from the bird's record window and checks the stored
 * papers, the species annex, the status bar and the movement book. The fixture creates the bird
 * and a buyer contact; a test opens the record, queues the form's answer in ui_ and then clicks
 * the papers button, which uses it up. One test follows a save that succeeds, the other a refusal.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "birds_ui_fixture.h"
#include "domain/contacts/contact_service.h"
#include "domain/paper/bird_papers_service.h"
#include "domain/paper/movement_book.h"
#include "screens/birds/dialogs/bird_details_controller.h"
#include "screens/birds/dialogs/bird_details_dialog.h"
#include "screens/birds/dialogs/bird_papers_dialog.h"
#include "ui/statusbar.h"

namespace plumaris::testing {
namespace {

// The legal data typed into their form from a sold bird's record.
class BirdPapersFlowTest : public BirdsUiTest {
  protected:
    // The sale date matters beyond the form, as it places the sale in the 2024 movement book. The
    // buyer is a contact before the record opens, so the form's list can offer it.
    BirdPapersFlowTest() {
        BirdData data = bird_data("Kiwi", "M", "PT-1");
        data.origin = "Criada";
        data.birth_date = "2023-04-02";
        data.status = "Vendida";
        data.sale_price = "80";
        data.sale_date = "2024-10-10";
        kiwi_ = *birds().create_bird(data).id;
        Contact buyer;
        buyer.name = "Rui Costa";
        buyer.breeder_number = "STAM 7C08";
        buyer_ = *ctx().contact_service().create_contact(buyer).id;
    }
    // Destroys the record before the members go, because it was given a raw pointer to the status
    // bar that status_owner_ owns.
    ~BirdPapersFlowTest() override { record_.reset(); }

    void open_record() {
        record_ = ui::make_bird_record(nullptr, ctx(), ui_, kiwi_, status_owner_.get());
        record_->show();
    }
    // Types into the next legal-data form, then saves it.
    void fill_next_form(std::function<void(QDialog&)> type) {
        // Queued rather than run: the form appears during the later click, so this call has to
        // come first.
        ui_.answer_dialog([type = std::move(type)](QDialog& dialog) {
            type(dialog);
            static_cast<ui::BirdPapersDialog&>(dialog).save();
            return int(QDialog::Accepted);
        });
    }
    template <class W>
    static W& in(QDialog& dialog, const char* name) {
        W* widget = dialog.findChild<W*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }

    std::unique_ptr<ui::StatusBar> status_owner_ = std::make_unique<ui::StatusBar>(nullptr);
    std::int64_t kiwi_ = 0;
    std::int64_t buyer_ = 0;
    std::unique_ptr<ui::BirdDetailsDialog> record_;
};

TEST_F(BirdPapersFlowTest, TheRecordsFormStoresThePapersAndTheSpeciesAnnexTogether) {
    open_record();
    fill_next_form([](QDialog& dialog) {
        auto& buyer = in<QComboBox>(dialog, "birds.papers.buyer");
        buyer.setCurrentIndex(buyer.findText(QStringLiteral("Rui Costa (STAM 7C08)")));
        auto& origin = in<QComboBox>(dialog, "birds.papers.origin_code");
        // Chosen by the code kept as item data, not by the label the user sees.
        origin.setCurrentIndex(origin.findData(QStringLiteral("C")));
        in<QLineEdit>(dialog, "birds.papers.microchip").setText(QStringLiteral("941000012345678"));
        auto& annex = in<QComboBox>(dialog, "birds.papers.annex");
        annex.setCurrentIndex(annex.findData(QStringLiteral("B")));
    });
    click("birds.record.papers", record_.get());

    const BirdPapers stored = ctx().bird_papers().get_papers(kiwi_);
    EXPECT_EQ(stored.buyer_contact_id, buyer_);
    EXPECT_EQ(stored.origin_code, "C");
    EXPECT_EQ(stored.microchip, "941000012345678");
    EXPECT_EQ(ctx().bird_papers().species_annex(), "B");
    EXPECT_EQ(status_owner_->text(),
              QStringLiteral("Dados legais da ave #%1 guardados.").arg(kiwi_));
    // The sale of 2024-10-10 is this year's one movement, and its other party is the buyer's name
    // with the breeder number in brackets.
    const MovementBook year = ctx().movement_book().read(2024);
    ASSERT_EQ(year.movements.size(), 1u);
    EXPECT_EQ(year.movements[0].origin_or_destination, "Rui Costa (STAM 7C08)");
}

TEST_F(BirdPapersFlowTest, ARefusalOpensTheFormAgainWithWhatWasTypedAndStoresNothing) {
    open_record();
    fill_next_form([](QDialog& dialog) {
        in<QLineEdit>(dialog, "birds.papers.microchip").setText(QStringLiteral("12345"));
        auto& annex = in<QComboBox>(dialog, "birds.papers.annex");
        annex.setCurrentIndex(annex.findData(QStringLiteral("A")));
    });
    QString shown_again;
    // Serves the second opening, after the refusal. The field is read before anything is typed,
    // and Rejected ends the reopening.
    ui_.answer_dialog([&](QDialog& dialog) {
        shown_again = in<QLineEdit>(dialog, "birds.papers.microchip").text();
        return int(QDialog::Rejected);
    });
    click("birds.record.papers", record_.get());

    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].text, "Microchip inválido: são 15 algarismos.");
    EXPECT_EQ(shown_again, "12345");
    EXPECT_EQ(ctx().bird_papers().get_papers(kiwi_).microchip, "");
    // Annex A was chosen in the same form, yet it stays unsaved too: papers and annex are stored
    // together or not at all.
    EXPECT_EQ(ctx().bird_papers().species_annex(), "");
    EXPECT_FALSE(ui_.answers_left());
}

}  // namespace
}  // namespace plumaris::testing
