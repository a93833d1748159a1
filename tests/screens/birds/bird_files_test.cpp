/*
 * Walks one bird's photos and documents through a whole life: two photos and a certificate go in,
 * a text file is refused, the other photo becomes the main one, and the first is removed. Clicks
 * drive the real dialogs, while choosers, the nested form and the yes/no question are answered by
 * replies queued on ui_ before the click that needs them. The dialog's own reply is a callback
 * that runs while it is open and copies its rows into lists, which are compared once it has
 * closed. Opened files reach a recording opener.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <fstream>

#include "birds_ui_fixture.h"
#include "domain/birds/bird_file_service.h"
#include "screens/birds/dialogs/bird_details_controller.h"
#include "screens/birds/dialogs/bird_details_dialog.h"
#include "screens/birds/dialogs/bird_files_dialog.h"
#include "screens/birds/dialogs/document_form_dialog.h"
#include "util/desktop.h"
#include "util/path_text.h"

// A bird's photos and documents from its record: added, opened, made the main
// photo and removed through "Fotos e documentos".
namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;

class BirdFilesTest : public BirdsUiTest {
  protected:
    BirdFilesTest() {
        kiwi_ = add_bird("Kiwi", "M", "PT-1");
        // The opener captures this and is set outside the fixture object, so it outlives a test
        // unless it is taken back.
        desktop::set_opener([this](const fs::path& path) { opened_.push_back(path); });
    }
    // The record goes first, while the recording opener is still in place; then the opener is
    // replaced, because the lambda would otherwise point at a destroyed fixture.
    ~BirdFilesTest() override {
        record_.reset();
        desktop::set_opener({});
    }

    // Writes a real PNG into a folder whose name has blanks and an accent, so the path conversions
    // are exercised too. Making the folder again for a second picture does no harm, and a failed
    // write is reported here instead of showing up later as a refused photo.
    fs::path picture(const std::string& name) {
        const fs::path path = dir_.path() / "fotos do telemóvel" / name;
        fs::create_directories(path.parent_path());
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(qs(path.string()), "PNG"));
        return path;
    }
    // The content is the same whatever the extension, and the temporary stream closes, and so
    // flushes, before the path is returned.
    fs::path paper(const std::string& name) {
        const fs::path path = dir_.path() / name;
        std::ofstream(path, std::ios::binary) << "%PDF-1.4\n";
        return path;
    }
    // Joins the first and fourth columns of each row, in the model's order, giving texts such as
    // "Foto | Segunda.png".
    static QStringList types(ui::BirdFilesDialog& dialog) {
        QStringList out;
        for (const auto& row : dialog.model().rows()) {
            out << row.values[0] + QStringLiteral(" | ") + row.values[3];
        }
        return out;
    }
    static void press(ui::BirdFilesDialog& dialog, const char* name) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    }
    std::string main_photo() { return birds().get_bird(kiwi_)->photo_original; }

    std::int64_t kiwi_ = 0;
    std::vector<fs::path> opened_;
    std::unique_ptr<ui::BirdDetailsDialog> record_;
};

TEST_F(BirdFilesTest, PhotosAndDocumentsAreAddedOpenedChosenAndRemovedFromTheRecord) {
    record_ = ui::make_bird_record(nullptr, ctx(), ui_, kiwi_);
    record_->show();
    QStringList after_adding;
    QStringList after_choosing;
    QStringList after_removing;
    QString refused;
    ui_.answer_dialog([&](QDialog& box) {
        auto& dialog = dynamic_cast<ui::BirdFilesDialog&>(box);
        ui_.answer_open_file(qs(picture("Açor.png").string()));
        press(dialog, "birds.files.add_photo");
        ui_.answer_open_file(qs(paper("Certificado.pdf").string()));
        ui_.answer_dialog([](QDialog& form) {
            form.findChild<QComboBox*>(QStringLiteral("birds.document.type"))
                ->setCurrentText(QStringLiteral("certificado"));
            form.findChild<QLineEdit*>(QStringLiteral("birds.document.date"))
                ->setText(QStringLiteral("2024-06-01"));
            save(form);
            return QDialog::Accepted;
        });
        press(dialog, "birds.files.add_document");
        ui_.answer_open_file(qs(picture("Segunda.png").string()));
        press(dialog, "birds.files.add_photo");
        // A text file is no photo: refused, nothing added.
        ui_.answer_open_file(qs(paper("notas.txt").string()));
        press(dialog, "birds.files.add_photo");
        refused = ui_.boxes().back().text;
        // The certificate was added between the two photos, yet it is listed last: photos come
        // before documents.
        after_adding = types(dialog);

        dialog.select(dialog.model().rows()[1].id);  // the second photo, selected again
        // Both buttons act on the selected row. Segunda.png keeps its place when it becomes the
        // main photo, so the open that follows concerns the same file.
        press(dialog, "birds.files.set_main");
        press(dialog, "birds.files.open");
        after_choosing = types(dialog);

        // Row 0 is still Açor.png, by now an ordinary photo. The removal asks first, so the yes
        // has to be queued before the press.
        dialog.select(dialog.model().rows()[0].id);
        ui_.answer_yes_no(true);
        press(dialog, "birds.files.remove");
        after_removing = types(dialog);
        return QDialog::Accepted;
    });
    QTest::mouseClick(record_->findChild<QPushButton*>(QStringLiteral("birds.record.open_files")),
                      Qt::LeftButton);

    EXPECT_EQ(refused, "Só se guardam fotos JPG, PNG, GIF, BMP ou WebP.");
    EXPECT_EQ(after_adding, (QStringList{"⭐ Foto principal | Açor.png", "Foto | Segunda.png",
                                         "Certificado | Certificado.pdf"}));
    EXPECT_EQ(after_choosing, (QStringList{"Foto | Açor.png", "⭐ Foto principal | Segunda.png",
                                           "Certificado | Certificado.pdf"}));
    EXPECT_EQ(after_removing,
              (QStringList{"⭐ Foto principal | Segunda.png", "Certificado | Certificado.pdf"}));
    EXPECT_FALSE(ui_.answers_left());

    // The copies lie in the data folder, never where the breeder's files were.
    const auto files = ctx().bird_files().list_files(kiwi_);
    // Three files were added and one removed; stopping here on another count keeps the indexing
    // below within range.
    ASSERT_EQ(files.size(), 2u);
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], BirdFileService::path_of(files[0]));
    EXPECT_EQ(main_photo(), utf8_of(BirdFileService::path_of(files[0])));
    EXPECT_EQ(files[1].document_date, "2024-06-01");
    // The record shows the main photo chosen once the dialog closes.
    EXPECT_EQ(record_->findChild<QLabel*>(QStringLiteral("birds.record.photo_path"))->text(),
              qs(main_photo()));
}

}  // namespace
}  // namespace plumaris::testing
