// Archives and restores while another connection holds or writes the database.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "backup_fixtures.h"
#include "util/clock.h"
#include "util/errors.h"

namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// SQLite opens a path, not bytes inside a zip, so the entry is written out to a file of its own. A
// missing entry fails the test but still yields an empty file, so nothing absent is dereferenced.
fs::path entry_as_file(const fs::path& archive, const fs::path& out) {
    const auto entry = zip_entry(archive, "app.db");
    EXPECT_TRUE(entry.has_value()) << archive;
    write_file(out, entry ? entry->data : "");
    return out;
}

TEST_F(BackupServiceTest, ACopyTakenWhileAnotherConnectionWritesIsWholeAndSound) {
    add_species("Canários");
    // A writer that hardly pauses can hold the copy back a while on a loaded machine.
    service().set_busy_timeout(std::chrono::seconds(10));
    // Each unit of the writer adds a setting and a species together, with a large
    // note, so the file grows and its pages change under the copy.
    std::atomic<bool> stop{false};
    // Raised only after a commit, so a count of n means at least n whole units are in the
    // database.
    std::atomic<int> units{0};
    std::thread writer([&] {
        SQLite::Database conn(paths_.DB_PATH.string(), SQLite::OPEN_READWRITE);
        // The copy's read lock can hold up a commit. Without a wait the writer would throw, and an
        // exception leaving a thread ends the whole process.
        conn.setBusyTimeout(5000);
        const std::string padding(3000, 'x');
        for (int i = 0; !stop; ++i) {
            // One transaction holds both inserts, so a copy with a setting but not its species can
            // only come from a torn read.
            SQLite::Transaction tx(conn);
            SQLite::Statement setting(conn, "INSERT INTO app_settings (key, value) VALUES (?, ?)");
            setting.bind(1, "unidade_" + std::to_string(i));
            setting.bind(2, padding);
            setting.exec();
            SQLite::Statement species(conn,
                                      "INSERT INTO collections (name, species) VALUES (?, ?)");
            species.bind(1, "Espécie " + std::to_string(i));
            species.bind(2, padding);
            species.exec();
            tx.commit();
            ++units;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // Stops and joins the writer on every way out, even when create_backup throws, because
    // destroying a joinable thread terminates the process. Declared after the flag and the thread,
    // it is destroyed before them.
    struct Joined {
        std::atomic<bool>& stop;
        std::thread& thread;
        ~Joined() {
            stop = true;
            thread.join();
        }
    } joined{stop, writer};

    std::vector<fs::path> archives;
    for (int second = 0; second < 6; ++second) {
        // 20 units must be committed before the first archive, 40 before the second and 120 before
        // the sixth.
        while (units < (second + 1) * 20) {
            std::this_thread::yield();
        }
        // Archive names carry the time, so each pass gets its own second and its own file.
        clock::FrozenClock frozen(2025, 3, 1, 9, 0, second);
        archives.push_back(service().create_backup());
    }
    stop = true;

    std::int64_t previous = -1;
    for (const auto& archive : archives) {
        SCOPED_TRACE(archive.filename().string());
        const fs::path copy = entry_as_file(archive, dir_.path() / "copia.db");
        EXPECT_EQ(query_int(copy, "SELECT quick_check = 'ok' FROM pragma_quick_check"), 1);
        const auto settings = query_int(copy, "SELECT COUNT(*) FROM app_settings");
        // The species added at the start has no setting: after 25 units there are 26 collections,
        // and 26 - 1 = 25 settings.
        EXPECT_EQ(query_int(copy, "SELECT COUNT(*) FROM collections") - 1, settings);
        // Starting from -1, the first count passes even at zero; after that each archive must hold
        // more units than the one before.
        EXPECT_GT(settings, previous);
        previous = settings;
        fs::remove(copy);
    }
}

TEST_F(BackupServiceTest, AChangeStillInAWalBesideTheFileIsInTheArchive) {
    add_species("Canários");
    // Another program switched the file to WAL and keeps its change beside it.
    SQLite::Database other(paths_.DB_PATH.string(), SQLite::OPEN_READWRITE);
    // With automatic checkpoints off the insert stays in the -wal file. The connection must also
    // stay open, since the last one to close would fold the WAL into the database.
    other.exec("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;");
    other.exec("INSERT INTO collections (name) VALUES ('Só no WAL')");
    ASSERT_GT(fs::file_size(paths_.DB_PATH.string() + "-wal"), 0u);

    const fs::path archive = service().create_backup();

    const fs::path copy = entry_as_file(archive, dir_.path() / "copia.db");
    EXPECT_EQ(query_int(copy, "SELECT COUNT(*) FROM collections WHERE name = 'Só no WAL'"), 1);
    // Bytes 18 and 19 of an SQLite header are the write and read versions: 1 means rollback
    // journal, 2 means WAL.
    EXPECT_EQ(read_file(copy).substr(18, 2), std::string("\x01\x01", 2));  // rollback journal
}

TEST_F(BackupServiceTest, ARestoreRefusedByALockWaitsThenFailsAndReplacesNothing) {
    add_species("Canários");
    const fs::path archive = service().create_backup();
    add_species("Periquitos");
    const std::string live_before = read_file(paths_.DB_PATH);

    // Another connection in the middle of a write: readers may go on, no writer may.
    SQLite::Database other(paths_.DB_PATH.string(), SQLite::OPEN_READWRITE);
    // The transaction stays open for the whole attempt, and is rolled back before the file is
    // compared with its earlier bytes.
    other.exec("BEGIN IMMEDIATE; INSERT INTO app_settings (key, value) VALUES ('k', 'v');");
    const auto started = std::chrono::steady_clock::now();
    try {
        service().restore_backup(archive);
        FAIL() << "reported as restored";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.what(), "O backup " + archive.filename().string() +
                                " não foi reposto e a base de dados atual ficou como estava: a "
                                "base de dados está a ser usada por outro programa.");
    }
    // A refusal at the first try would come back sooner; the minimum shows that the lock was
    // waited for.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100));
    other.exec("ROLLBACK");

    EXPECT_EQ(read_file(paths_.DB_PATH), live_before);
    EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM collections"), 2);
    EXPECT_THAT(log_text(), ::testing::Not(HasSubstr("Backup reposto com sucesso")));
    // Released, the same restore goes through.
    service().restore_backup(archive);
    // The archive was taken before the second species was added, so the count falls from 2 to 1.
    EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM collections"), 1);
}

}  // namespace
}  // namespace plumaris::testing
