/*
 * Runs the service that stores a bird's photos and documents against a built program context and
 * actual files on disk. A test writes source files, hands them to the service, then checks that
 * the copies, the listed rows and the bird's main photo path tell the same story. The steps inside
 * a test build on one another, so their order matters: a copy is listed before its bird is
 * deleted, and a backup is made before the files are removed. The paths of copies come from the
 * file record alone, which is why they can still be checked after the row is gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "domain/backup/backup_service.h"
#include "domain/birds/bird_file_service.h"
#include "domain/birds/bird_files.h"
#include "domain/birds/bird_photos.h"
#include "domain/birds/bird_service.h"
#include "support/message_of.h"
#include "support/test_support.h"
#include "util/errors.h"
#include "util/path_text.h"

// A bird's photos and documents: copies under the program's names, their
// bounds, the main photo, and their way into a backup and back.
namespace plumaris {
namespace {

namespace fs = std::filesystem;
using testing::message_of;

class BirdFileServiceTest : public testing::ContextTest {
  protected:
    BirdFileServiceTest() {
        add_species("Canários");
        BirdData data;
        data.ring_number = "PT-1";
        bird_ = *ctx().bird_service().create_bird(data).id;
    }

    // Writes the given number of 'x' bytes under "pen", a folder of the test's own, so the source
    // is never mistaken for a stored copy. The default of 100 is what later content checks expect,
    // and asking for the same name again overwrites the earlier source.
    fs::path source(const std::string& name, std::uintmax_t size = 100) {
        const fs::path path = dir_.path() / "pen" / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << std::string(size, 'x');
        return path;
    }
    BirdFileService& files() { return ctx().bird_files(); }
    // Reads the bird again on each call, so it shows what set_main_photo and remove_file have just
    // stored. The result is dereferenced unchecked, so the bird must still exist.
    std::string main_photo() { return ctx().bird_service().get_bird(bird_)->photo_original; }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::int64_t bird_ = 0;
};

TEST_F(BirdFileServiceTest, CopiesTakeTheProgramsNamesAndTheFirstPhotoIsTheMainOne) {
    // The first photo becomes the main one without being asked to; the second must not displace
    // it.
    const BirdFile first = files().add_photo(bird_, source("Fotografia do Açor (1).JPEG"));
    const BirdFile second = files().add_photo(bird_, source("outra.png"));
    const BirdFile paper = files().add_document(bird_, source("Certificado FOP.pdf"),
                                                {"certificado", "2024-06-01", "Campeão"});

    for (const BirdFile& file : {first, second, paper}) {
        SCOPED_TRACE(file.original_name);
        // The stored name is built from the kind, digits, eight hex digits and a lower-case
        // extension. Spaces, accents and capitals of the source survive only in original_name:
        // "Fotografia do Açor (1).JPEG" is stored with the extension ".jpg".
        EXPECT_TRUE(std::regex_match(file.file_name,
                                     std::regex("(foto|documento)_[0-9]+_[0-9a-f]{8}\\.[a-z]+")));
        EXPECT_EQ(read(BirdFileService::path_of(file)), std::string(100, 'x'));
    }
    EXPECT_EQ(first.original_name, "Fotografia do Açor (1).JPEG");
    EXPECT_EQ(fs::path(first.file_name).extension(), ".jpg");
    EXPECT_EQ(BirdFileService::path_of(first).parent_path(), birds::photo_folder());
    EXPECT_EQ(BirdFileService::path_of(paper).parent_path(), bird_files::document_folder());
    EXPECT_NE(first.file_name, second.file_name);

    EXPECT_EQ(main_photo(), utf8_of(BirdFileService::path_of(first)));
    files().set_main_photo(*second.id);
    EXPECT_EQ(main_photo(), utf8_of(BirdFileService::path_of(second)));
    EXPECT_EQ(message_of([&] { files().set_main_photo(*paper.id); }),
              "Só uma foto pode ser a foto principal da ave.");

    // Photos first, then documents, each in the order they were added.
    std::vector<std::string> listed;
    for (const BirdFile& file : files().list_files(bird_)) {
        listed.push_back(file.original_name);
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"Fotografia do Açor (1).JPEG", "outra.png",
                                                "Certificado FOP.pdf"}));

    // The main photo removed: the bird has none, and its copy is gone.
    files().remove_file(*second.id);
    // Removing the main photo promotes no other: the first photo is still listed, yet the path is
    // empty. The two files left are that photo and the certificate.
    EXPECT_EQ(main_photo(), "");
    EXPECT_FALSE(fs::exists(BirdFileService::path_of(second)));
    EXPECT_EQ(files().list_files(bird_).size(), 2u);
}

TEST_F(BirdFileServiceTest, WhatCannotBeKeptIsRefusedAndNothingIsCopied) {
    struct Case {
        const char* name;
        std::uintmax_t size;
        bool photo;
        // Read only when photo is false, which is why the photo cases leave it as {}.
        DocumentInput input;
        const char* message;
    };
    // The sizes are shown rounded to one decimal, so a photo one byte over the limit still reads
    // "20,0 MB" and is refused all the same. The document is 1 << 20 bytes over a limit shown as
    // 30,0 and reads 31,0, so one MB here is 1,048,576 bytes.
    const Case cases[] = {
        {"grande.jpg",
         bird_files::MAX_PHOTO_BYTES + 1,
         true,
         {},
         "A foto tem 20,0 MB: o limite é de 20,0 MB."},
        {"grande.pdf",
         bird_files::MAX_DOCUMENT_BYTES + (1 << 20),
         false,
         {"fatura", "", ""},
         "O documento tem 31,0 MB: o limite é de 30,0 MB."},
        {"notas.docx",
         10,
         false,
         {"outro", "", ""},
         "Só se guardam documentos PDF ou imagens (JPG, PNG, GIF, BMP, WebP)."},
        {"foto.pdf", 10, true, {}, "Só se guardam fotos JPG, PNG, GIF, BMP ou WebP."},
        {"exame.pdf",
         10,
         false,
         {"receita", "", ""},
         "Escolhe o tipo do documento: certificado, fatura, declaração, exame ou outro."},
        {"exame.pdf",
         10,
         false,
         {"exame", "31/02/2024", ""},
         "Data inválida. Usa o formato AAAA-MM-DD."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = source(c.name, c.size);
        EXPECT_EQ(message_of([&] {
                      if (c.photo) {
                          files().add_photo(bird_, file);
                      } else {
                          files().add_document(bird_, file, c.input);
                      }
                  }),
                  c.message);
    }
    EXPECT_EQ(message_of([&] { files().add_photo(bird_, dir_.path() / "nada.jpg"); }),
              "O ficheiro nada.jpg não foi encontrado.");
    EXPECT_TRUE(files().list_files(bird_).empty());
    // The photo folder may exist as long as it is empty, but the document folder must not exist: a
    // refused document has to be turned away before its folder is made.
    EXPECT_FALSE(fs::exists(birds::photo_folder()) && !fs::is_empty(birds::photo_folder()));
    EXPECT_FALSE(fs::exists(bird_files::document_folder()));
    // The source is a valid small photo, so the unknown bird is the one reason left for the
    // refusal.
    EXPECT_EQ(message_of<NotFoundError>([&] { files().add_photo(999, source("a.jpg")); }),
              "Ave não encontrada.");
}

// A bird removed takes its rows with it; its copies go after them, and a bird
// that cannot be removed keeps both.
TEST_F(BirdFileServiceTest, ARemovedBirdLeavesNoCopyBehind) {
    const BirdFile photo = files().add_photo(bird_, source("kiwi.jpg"));
    BirdData young;
    young.ring_number = "PT-2";
    // Makes the first bird a father, which is what blocks its deletion below.
    young.father_bird_id = bird_;
    const auto child = *ctx().bird_service().create_bird(young).id;
    const BirdFile paper = files().add_document(child, source("fatura.pdf"), {"fatura", "", ""});

    EXPECT_THROW(ctx().bird_service().delete_bird(bird_), IntegrityError);  // a father
    EXPECT_TRUE(fs::exists(BirdFileService::path_of(photo)));

    // The list has to be taken before the deletion, because the rows go with the bird and
    // remove_copies knows only the files it is handed. Deleting first also means that a refused
    // deletion leaves the copies in place.
    const auto listed = files().list_files(child);
    ctx().bird_service().delete_bird(child);
    BirdFileService::remove_copies(listed);
    EXPECT_FALSE(fs::exists(BirdFileService::path_of(paper)));
    EXPECT_TRUE(files().list_files(child).empty());
    EXPECT_TRUE(fs::exists(BirdFileService::path_of(photo)));
}

TEST_F(BirdFileServiceTest, ABackupCarriesThemAndARestoreBringsThemBack) {
    const BirdFile photo = files().add_photo(bird_, source("kiwi.jpg"));
    const BirdFile paper =
        files().add_document(bird_, source("fatura.pdf", 300), {"fatura", "2025-01-02", ""});
    // The archive must be made while both copies are still there. Removing them afterwards, and
    // asserting that the document is gone, shows that what is found at the end came from the
    // restore.
    const fs::path archive = ctx().backup_service().create_backup();

    files().remove_file(*photo.id);
    files().remove_file(*paper.id);
    ASSERT_FALSE(fs::exists(BirdFileService::path_of(paper)));

    auto checked = ctx().backup_service().validate_backup(archive);
    ctx().backup_service().restore_backup(std::move(checked));
    // The old context is let go before another is built on the same database path, so the checks
    // below read the restored data and nothing held from before.
    context_.reset();
    context_ = build_context(paths_.DB_PATH);
    EXPECT_EQ(ctx().bird_files().list_files(bird_).size(), 2u);
    // The two sources differ in size, 300 and 100 bytes, so contents restored under each other's
    // names would show.
    EXPECT_EQ(read(BirdFileService::path_of(paper)), std::string(300, 'x'));
    EXPECT_EQ(read(BirdFileService::path_of(photo)), std::string(100, 'x'));
    EXPECT_EQ(ctx().bird_service().get_bird(bird_)->photo_original,
              utf8_of(BirdFileService::path_of(photo)));
}

}  // namespace
}  // namespace plumaris
