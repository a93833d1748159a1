// The breeder's photos and documents travel in every archive and come back with
// a restore, on this machine or on another one.
#include <SQLiteCpp/Database.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include "backup_fixtures.h"
#include "domain/birds/bird_photos.h"
#include "store/database.h"
#include "util/clock.h"
#include "util/platform.h"

namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Builds 200 KiB that a test can make again from the seed when it compares. Since 31 and 251 share
// no factor, each stretch of 251 bytes holds every value from 0 to 250 once, zero bytes included:
// seed 'k' (107) starts 107, 138, 169.
std::string photo_bytes(char seed) {
    std::string bytes(std::size_t{200} * 1024, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>((i * 31 + static_cast<std::size_t>(seed)) % 251);
    }
    return bytes;
}

std::string text_of(const fs::path& db, const std::string& sql) {
    SQLite::Database conn(db.string(), SQLite::OPEN_READONLY);
    SQLite::Statement query(conn, sql);
    // No row gives an empty string, just as an empty value would, so compare the result with text
    // that must be there.
    return query.executeStep() ? query.getColumn(0).getString() : "";
}

class ArchiveFilesTest : public BackupServiceTest {
  protected:
    fs::path photos() const { return birds::photo_folder(); }
    fs::path documents() const { return photos().parent_path() / "documents"; }

    // A bird with its photo copy, a second photo, and a document in a bird's folder.
    void a_bird_with_its_files() {
        // Goes first: the bird below is put in collection 1, the id of the first collection added
        // to a fresh database.
        add_species("Canários");
        fs::create_directories(photos());
        fs::create_directories(documents() / "Kiwi PT-1");
        write_file(photos() / "kiwi.jpg", photo_bytes('k'));
        write_file(photos() / "ficha.txt", std::string(std::size_t{50} * 1024, 'f'));
        write_file(documents() / "Kiwi PT-1" / "cites.pdf", photo_bytes('c'));
        // Well before the frozen clocks of 2025, so a file time that was kept can't be mistaken
        // for the time of the backup or of the restore.
        set_mtime(photos() / "kiwi.jpg", local_time(2024, 6, 1, 10, 0, 0));
        SQLite::Database conn(paths_.DB_PATH.string(), SQLite::OPEN_READWRITE);
        SQLite::Statement insert(conn,
                                 "INSERT INTO birds (collection_id, name, photo_original, "
                                 "photo_thumb) VALUES (1, 'Kiwi', ?, ?)");
        // Both columns take the full path of one file inside the current photo folder. A restore
        // into another folder has to change these paths, which the last test of this file checks.
        insert.bind(1, (photos() / "kiwi.jpg").string());
        insert.bind(2, (photos() / "kiwi.jpg").string());
        insert.exec();
    }
};

TEST_F(ArchiveFilesTest, AnArchiveCarriesThePhotosAndDocumentsBesideTheDatabase) {
    a_bird_with_its_files();
    clock::FrozenClock frozen(2025, 3, 1, 9, 0, 0);

    const fs::path archive = service().create_backup();

    const auto kiwi = zip_entry(archive, "photos/kiwi.jpg");
    ASSERT_TRUE(kiwi.has_value());
    EXPECT_EQ(kiwi->data, photo_bytes('k'));
    EXPECT_EQ(kiwi->method, ZIP_CM_STORE);  // a picture is compressed already
    // Two seconds of slack, because the MS-DOS time of a zip entry moves in steps that wide.
    EXPECT_LE(std::abs(kiwi->mtime - local_time(2024, 6, 1, 10, 0, 0)), 2);
    const auto sheet = zip_entry(archive, "photos/ficha.txt");
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(sheet->method, ZIP_CM_DEFLATE);
    const auto document = zip_entry(archive, "documents/Kiwi PT-1/cites.pdf");
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->data, photo_bytes('c'));
    // Three files: kiwi.jpg counts once though two columns name it, and neither app.db nor the
    // manifest itself is counted.
    EXPECT_THAT(zip_entry(archive, "plumaris.json")->data, HasSubstr("\"files\": 3"));

    const BackupValidation checked = service().validate_backup(archive).summary();
    EXPECT_EQ(checked.files, 3);
}

// Covers the states a file can be in when the restore comes: gone (kiwi.jpg, cites.pdf) or changed
// (ficha.txt), which must return as archived, and unknown to the archive (nova.jpg), which must
// stay.
TEST_F(ArchiveFilesTest, ARestoreBringsTheFilesBackAndLeavesOthersAlone) {
    a_bird_with_its_files();
    clock::FrozenClock frozen(2025, 3, 1, 9, 0, 0);
    const fs::path archive = service().create_backup();
    // Lost since, one of them changed, and a photo added that the archive never held.
    fs::remove(photos() / "kiwi.jpg");
    fs::remove_all(documents());
    write_file(photos() / "ficha.txt", "mudada");
    write_file(photos() / "nova.jpg", photo_bytes('n'));
    // The safety archive is named from this clock, hence 090500 in the path below.
    frozen.set(clock::local_time_point(2025, 3, 1, 9, 5, 0));

    service().restore_backup(archive);

    EXPECT_EQ(read_file(photos() / "kiwi.jpg"), photo_bytes('k'));
    EXPECT_LE(std::abs(*platform::modification_time(photos() / "kiwi.jpg") -
                       local_time(2024, 6, 1, 10, 0, 0)),
              2);
    EXPECT_EQ(read_file(photos() / "ficha.txt"), std::string(std::size_t{50} * 1024, 'f'));
    EXPECT_EQ(read_file(documents() / "Kiwi PT-1" / "cites.pdf"), photo_bytes('c'));
    EXPECT_EQ(read_file(photos() / "nova.jpg"), photo_bytes('n'));
    // The safety archive holds the files as they were before the restore.
    const fs::path safety = paths_.BACKUP_DIR / "plumaris_before_restore_20250301_090500.zip";
    EXPECT_EQ(zip_entry(safety, "photos/ficha.txt")->data, "mudada");
    // Deleted before the restore, so the safety archive can't hold it. Finding it there would mean
    // the archive was made after the files were put back.
    EXPECT_FALSE(zip_entry(safety, "photos/kiwi.jpg").has_value());
    EXPECT_THAT(log_text(), HasSubstr("aves=1 casais=0 posturas=0 ficheiros=3"));
    EXPECT_TRUE(temp_dir_empty());
    // Goes into the subfolders too, where a temporary could be left beside a restored file. With
    // position 0, rfind matches only a name that begins with the prefix.
    for (const auto& entry : fs::recursive_directory_iterator(paths_.DATA_DIR)) {
        EXPECT_EQ(entry.path().filename().string().rfind("plumaris_tmp_", 0), std::string::npos)
            << entry.path();
    }
}

// A new machine, another folder: the register comes with its photos, and the
// birds find them where the restore put them.
TEST_F(ArchiveFilesTest, ARegisterRestoredElsewhereFindsItsPhotos) {
    a_bird_with_its_files();
    const fs::path archive = dir_.path() / "levado.zip";
    fs::copy_file(service().create_backup(), archive);
    const AppPaths here = paths_;
    TempDir elsewhere;
    const AppPaths there = paths_for_program_dir(elsewhere.path() / "Plumaris novo");
    // The photo folder follows these process-wide paths, so they must change before the restore
    // and before birds::photo_folder() is asked again.
    set_app_paths(there);
    ensure_directories(there);
    {
        // The block ends the service before the manager it refers to, and both before the database
        // file is read below.
        DatabaseManager db(there.DB_PATH);
        db.initialize();
        BackupService backups(db);
        backups.restore_backup(archive);
    }
    EXPECT_EQ(read_file(birds::photo_folder() / "kiwi.jpg"), photo_bytes('k'));
    EXPECT_EQ(text_of(there.DB_PATH, "SELECT photo_original FROM birds"),
              (birds::photo_folder() / "kiwi.jpg").string());
    EXPECT_EQ(text_of(there.DB_PATH, "SELECT photo_thumb FROM birds"),
              (birds::photo_folder() / "kiwi.jpg").string());
    EXPECT_EQ(
        read_file(birds::photo_folder().parent_path() / "documents" / "Kiwi PT-1" / "cites.pdf"),
        photo_bytes('c'));
    // The old folder still holds the same photos, so the comparisons above would pass against it
    // too. This proves that they looked in the new one.
    EXPECT_NE(birds::photo_folder(), here.PROGRAM_DIR / "data" / "photos");
    // Put back because the paths outlive the test, while the folder of `elsewhere` goes with it.
    set_app_paths(here);
}

}  // namespace
}  // namespace plumaris::testing
