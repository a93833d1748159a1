// A register damaged beyond SQLite's reading can still be replaced by a backup:
// its file is kept as it lay in the safety archive, then the backup goes live.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "backup_fixtures.h"
#include "store/database.h"
#include "util/clock.h"
#include "util/errors.h"

namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Opening for both reading and writing keeps the existing content, so only the given bytes change.
// The file must already exist.
void overwrite(const fs::path& file, std::streamoff at, const std::string& bytes) {
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One way to spoil the database file. When hot_journal is set, the loop also puts a journal beside
// it and expects that journal in the safety archive.
struct Damage {
    std::string label;
    std::function<void(const fs::path& db)> apply;
    bool hot_journal = false;
};

TEST_F(BackupServiceTest, ADamagedRegisterIsRestoredAndItsFileKeptAsItLay) {
    add_species("Canários");
    add_rows();
    {
        // Enough rows for an index of several pages.
        SQLite::Database conn(paths_.DB_PATH.string(), SQLite::OPEN_READWRITE);
        SQLite::Transaction tx(conn);
        SQLite::Statement insert(conn, "INSERT INTO birds (collection_id, name) VALUES (1, ?)");
        for (int i = 0; i < 3000; ++i) {
            // 7919 shares no factor with 3000, so each number from 0 to 2999 comes up once but out
            // of order: 0, 1919, 838 and so on. The index is thus filled by scattered inserts.
            insert.bind(1, "Ave " + std::to_string(i * 7919 % 3000));
            insert.exec();
            insert.reset();
        }
        tx.commit();
    }
    const fs::path archive = dir_.path() / "bom.zip";
    fs::copy_file(service().create_backup(), archive);
    // Every case starts again from these healthy bytes, whatever the one before left behind.
    const std::string good = read_file(paths_.DB_PATH);
    const auto page_size = query_int(paths_.DB_PATH, "PRAGMA page_size");
    const auto index_page = query_int(
        paths_.DB_PATH, "SELECT rootpage FROM sqlite_master WHERE name = 'idx_birds_name'");

    const std::vector<Damage> damages = {
        {"random bytes over the whole file",
         [](const fs::path& db) {
             std::string noise(fs::file_size(db), '\0');
             for (std::size_t i = 0; i < noise.size(); ++i) {
                 // The noise depends only on the position, so every run damages the file in the
                 // same way.
                 noise[i] = static_cast<char>((i * 2654435761u) >> 13);
             }
             write_file(db, noise);
         }},
        {"one page of an index scrambled",
         [&](const fs::path& db) {
             // SQLite numbers pages from 1: with 4096-byte pages, page 5 starts at 4 * 4096 =
             // 16384 and the overwrite at 16392. Its length of page_size - 8 ends exactly at the
             // page's end, leaving the neighbouring pages and the table's own rows intact.
             overwrite(db, (index_page - 1) * page_size + 8,
                       std::string(static_cast<std::size_t>(page_size - 8), '\x5a'));
         }},
        {"the header overwritten",
         [](const fs::path& db) { overwrite(db, 0, std::string(100, '\x01')); }},
        {"a journal left beside it", [](const fs::path& db) { write_file(db, "estragado"); }, true},
    };

    int second = 0;
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.label);
        write_file(paths_.DB_PATH, good);
        damage.apply(paths_.DB_PATH);
        const fs::path journal = paths_.DB_PATH.string() + "-journal";
        if (damage.hot_journal) {
            write_file(journal, "um diário que não é deste ficheiro");
        }
        // Must be read after the damage and before the restore, which replaces the file.
        const std::string damaged = read_file(paths_.DB_PATH);
        // The clock gets the current value and the counter then moves on, so the archive name
        // below uses second - 1. The first case runs at 10:00:00 and its name ends in 100000.
        clock::FrozenClock frozen(2025, 3, 1, 10, 0, second++);

        service().restore_backup(archive);

        // The 3000 birds inserted above and three more from add_rows.
        EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM birds"), 3003);
        // SQLite ties a journal to its database by name alone, so one left here could be played
        // back into the restored file.
        EXPECT_FALSE(fs::exists(journal));
        EXPECT_NO_THROW(DatabaseManager(paths_.DB_PATH).initialize());
        char name[64];
        std::snprintf(name, sizeof name, "plumaris_before_restore_20250301_1000%02d.zip",
                      second - 1);
        const fs::path safety = paths_.BACKUP_DIR / name;
        const auto kept = zip_entry(safety, "app.db");
        // Stops the test here, because the next line dereferences the entry.
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(kept->data, damaged);  // byte for byte
        EXPECT_THAT(zip_entry(safety, "plumaris.json")->data, HasSubstr("\"damaged\": true"));
        EXPECT_EQ(zip_entry(safety, "app.db-journal").has_value(), damage.hot_journal);
        EXPECT_TRUE(temp_dir_empty());
    }
    EXPECT_THAT(log_text(), HasSubstr("A base de dados atual está danificada"));
}

TEST_F(BackupServiceTest, AFaultOfTheMachineStillStopsTheRestoreOfAHealthyRegister) {
    // Only damage lets the raw file stand in for the safety archive: a register
    // that cannot be read for another reason is never replaced without one.
    add_species("Canários");
    const fs::path archive = service().create_backup();
    add_species("Periquitos");
    // The lock is held throughout the attempt, so a long wait would only slow the test.
    service().set_busy_timeout(std::chrono::milliseconds(50));
    SQLite::Database other(paths_.DB_PATH.string(), SQLite::OPEN_READWRITE);
    // Unlike an immediate transaction, an exclusive one shuts out readers too in rollback-journal
    // mode, so the restore already fails at saving the current database.
    other.exec("BEGIN EXCLUSIVE");

    try {
        service().restore_backup(archive);
        FAIL() << "restored";
    } catch (const DatabaseError& e) {
        EXPECT_THAT(e.what(), HasSubstr("não foi possível guardar antes a base de dados atual: a "
                                        "base de dados está a ser usada por outro programa."));
    }
    // The count below could not read the file while the lock was held.
    other.exec("ROLLBACK");
    EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM collections"), 2);
}

}  // namespace
}  // namespace plumaris::testing
