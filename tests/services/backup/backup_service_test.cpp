/*
 * Exercises the backup service end to end on real files: creating archives, the once-a-day startup
 * archive, pruning, listing, validating and restoring. The fixture points TMPDIR at a folder of
 * its own and sends the log to a file, so a test can judge a call by the archives on disk, the
 * live database bytes, leftover temporary files and log lines. Tests that check an archive's name
 * freeze the clock before the call, because the name is built from the current time. Archives are
 * read back and forged through libzip here, and small SQLite databases are built to order for the
 * refusal cases.
 */
#include <SQLiteCpp/Database.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <utime.h>
#include <zip.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "core/clock.h"
#include "core/errors.h"
#include "core/logging.h"
#include "services/backup_service.h"
#include "support/test_support.h"

namespace plumaris {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Binary mode keeps the bytes exact for comparisons. A file that cannot be opened comes back as an
// empty string, not as an error.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed when the statement ends. A set_mtime that
// follows is therefore not overwritten by a late write.
void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Sets access and modification time alike, in whole seconds. The function returns void because
// ASSERT_EQ needs that, and a failure leaves only this helper, not the calling test.
void set_mtime(const fs::path& path, std::time_t when) {
    struct utimbuf times {
        when, when
    };
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

std::time_t local_time(int year, int month, int day, int hour, int minute, int second) {
    return std::chrono::system_clock::to_time_t(
        clock::local_time_point(year, month, day, hour, minute, second));
}

struct ZipEntry {
    std::string name;
    std::uint16_t method = 0;
    std::time_t mtime = 0;
    std::string data;
};

// Read with libzip directly, independently of the service's own reader.
std::vector<ZipEntry> zip_entries(const fs::path& path) {
    int code = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &code);
    // EXPECT is used because ASSERT macros cannot return from a function that yields a value; the
    // null check below then ends the read with an empty list.
    EXPECT_NE(za, nullptr) << path;
    std::vector<ZipEntry> entries;
    if (!za) {
        return entries;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, i, 0, &st);
        // st.size is the uncompressed size, so the string is given its full length first and
        // zip_fread fills it with inflated bytes. The name is copied here because libzip's pointer
        // is valid only while the archive is open.
        ZipEntry entry{st.name, st.comp_method, st.mtime, std::string(st.size, '\0')};
        zip_file_t* f = zip_fopen_index(za, i, 0);
        zip_fread(f, entry.data.data(), st.size);
        zip_fclose(f);
        entries.push_back(entry);
    }
    // Closes the archive without writing anything back and frees the handle.
    zip_discard(za);
    return entries;
}

void make_zip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& files) {
    int code = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(za, nullptr);
    // With a last argument of 0, zip_source_buffer neither copies nor frees the bytes, and libzip
    // reads them only in zip_close. These copies must therefore live until then, and the reserve
    // stops the vector from reallocating, which would move short strings and leave earlier sources
    // pointing at freed memory.
    std::vector<std::string> kept;
    kept.reserve(files.size());
    for (const auto& [name, data] : files) {
        kept.push_back(data);
        zip_source_t* src = zip_source_buffer(za, kept.back().data(), kept.back().size(), 0);
        zip_file_add(za, name.c_str(), src, 0);
    }
    ASSERT_EQ(zip_close(za), 0);
}

// A small database file made with the given statements.
std::string database_bytes(const fs::path& scratch, const std::vector<std::string>& statements) {
    // A leftover scratch file would already hold tables, and the CREATE statements would then
    // fail.
    fs::remove(scratch);
    {
        // The connection closes at the end of this inner scope, before the file is read and
        // deleted.
        SQLite::Database conn(scratch.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        for (const auto& sql : statements) {
            conn.exec(sql);
        }
    }
    std::string bytes = read_file(scratch);
    fs::remove(scratch);
    return bytes;
}

// Adds a private temporary folder and a log file to the shared context fixture, with helpers that
// look at what the service left behind.
class BackupServiceTest : public testing::ContextTest {
  protected:
    BackupServiceTest() : tmp_dir_(dir_.path() / "tmp") {
        fs::create_directories(tmp_dir_);
        ::setenv("TMPDIR", tmp_dir_.c_str(), 1);
        logging::setup_logging(paths_.LOG_DIR);
    }
    // The environment belongs to the whole process, so without this a later test could inherit a
    // path into this test's folder.
    ~BackupServiceTest() override { ::unsetenv("TMPDIR"); }

    BackupService& service() { return *ctx().backup_service; }
    std::string log_text() { return read_file(paths_.LOG_DIR / "plumaris.log"); }
    // Returns every name in the folder, archives or not, as a set, so that comparisons do not
    // depend on directory order.
    std::set<std::string> backup_names() {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(paths_.BACKUP_DIR)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    bool temp_dir_empty() { return fs::is_empty(tmp_dir_); }
    // The rows use fixed ids: collection 1 must exist, and the birds table must be fresh so that
    // the pair's birds get ids 1 and 2. Gives 3 birds, 1 pair and 1 clutch, the counts the restore
    // test expects.
    void add_rows() {
        SQLite::Database conn(paths_.DB_PATH.string(), SQLite::OPEN_READWRITE);
        conn.exec(
            "INSERT INTO birds (collection_id, name, sex) VALUES (1, 'Macho', 'M'), "
            "(1, 'Fêmea', 'F'), (1, 'Filho', 'U');"
            "INSERT INTO pairs (collection_id, male_bird_id, female_bird_id) VALUES (1, 1, 2);"
            "INSERT INTO clutches (collection_id, pair_id) VALUES (1, 1);");
    }

    fs::path tmp_dir_;
};

TEST_F(BackupServiceTest, ArchiveHoldsTheDatabaseDeflatedAndStampedWithItsTime) {
    add_species("Canários");
    std::time_t stamp = local_time(2023, 5, 6, 10, 20, 30);
    // Set after the last write, which would change the time again. The 2023 stamp is far from the
    // frozen 2025 clock, so the entry's time can only match if it was taken from the file.
    set_mtime(paths_.DB_PATH, stamp);
    clock::FrozenClock frozen(2025, 3, 1, 9, 15, 2);

    fs::path archive = service().create_backup();

    EXPECT_EQ(archive, paths_.BACKUP_DIR / "plumaris_backup_20250301_091502.zip");
    auto entries = zip_entries(archive);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "app.db");
    EXPECT_EQ(entries[0].method, ZIP_CM_DEFLATE);
    EXPECT_EQ(entries[0].data, read_file(paths_.DB_PATH));
    EXPECT_LE(std::abs(entries[0].mtime - stamp), 2);  // MS-DOS times have two-second steps
    EXPECT_THAT(log_text(), HasSubstr("Backup manual criado: " + archive.string()));
}

TEST_F(BackupServiceTest, ArchiveOfAMissingDatabaseHasNoEntryAndIsRefused) {
    fs::remove(paths_.DB_PATH);
    fs::path archive = service().create_backup();
    // The archive must still open as a ZIP, since zip_entries records a failure when it cannot.
    EXPECT_TRUE(zip_entries(archive).empty());
    try {
        service().validate_backup(archive);
        FAIL() << "an empty archive validated";
    } catch (const ValidationError& e) {
        EXPECT_STREQ(e.what(), "O ficheiro selecionado não contém app.db.");
    }
}

TEST_F(BackupServiceTest, OneStartupArchiveADay) {
    clock::FrozenClock frozen(2025, 3, 1, 8, 0, 0);
    auto first = service().create_startup_backup_if_needed();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->filename(), "plumaris_startup_20250301_080000.zip");

    // Later on the same calendar day: no archive is due, and the log names the one made at 08:00.
    frozen.set(clock::local_time_point(2025, 3, 1, 18, 30, 0));
    EXPECT_FALSE(service().create_startup_backup_if_needed().has_value());
    EXPECT_THAT(log_text(), HasSubstr("Backup automático já existe para hoje: " + first->string()));

    frozen.set(clock::local_time_point(2025, 3, 2, 7, 0, 0));
    auto next_day = service().create_startup_backup_if_needed();
    ASSERT_TRUE(next_day.has_value());
    // Comparing the whole folder also proves that the 18:30 call left no file.
    EXPECT_EQ(backup_names(), (std::set<std::string>{"plumaris_startup_20250301_080000.zip",
                                                     "plumaris_startup_20250302_070000.zip"}));
}

TEST_F(BackupServiceTest, PruningKeepsTheNewestByModificationTimeWhateverTheKind) {
    const char* prefixes[] = {"plumaris_backup_", "plumaris_startup_", "plumaris_before_restore_",
                              "copia_"};
    std::set<std::string> expected_kept;
    std::time_t base = local_time(2024, 1, 1, 12, 0, 0);
    for (int i = 0; i < 20; ++i) {
        // Names run against the times, so an order by name would keep the wrong ones.
        std::string name = std::string(prefixes[i % 4]) + "2024" + std::to_string(50 - i) + ".zip";
        fs::path file = paths_.BACKUP_DIR / name;
        write_file(file, "x");
        set_mtime(file, base + i * 3600);
        // File i is i hours newer than the base, so of 20 files with 15 kept, numbers 0 to 4 are
        // the ones to go.
        if (i >= 5) {
            expected_kept.insert(name);
        }
    }
    // Written last, so it is the newest file. If it were counted, 21 files would mean six removals
    // instead of five.
    write_file(paths_.BACKUP_DIR / "notas.txt", "not an archive");

    EXPECT_EQ(service().prune_old_backups(15), 5);

    expected_kept.insert("notas.txt");
    EXPECT_EQ(backup_names(), expected_kept);
    EXPECT_THAT(log_text(), HasSubstr("Backups antigos removidos: 5"));
    // Fifteen archives remain, exactly the limit, so a second run removes nothing.
    EXPECT_EQ(service().prune_old_backups(15), 0);
}

TEST_F(BackupServiceTest, ListIsByNameDescending) {
    write_file(paths_.BACKUP_DIR / "plumaris_backup_20250302_100000.zip", "x");
    write_file(paths_.BACKUP_DIR / "plumaris_startup_20250301_100000.zip", "x");
    write_file(paths_.BACKUP_DIR / "plumaris_before_restore_20250303_100000.zip", "x");
    std::vector<std::string> names;
    for (const auto& path : service().list_backups()) {
        names.push_back(path.filename().string());
    }
    // The whole file name decides, not the date in it: "startup" sorts above "before", and
    // "before" above "backup", although the startup archive has the earliest date.
    EXPECT_EQ(names, (std::vector<std::string>{"plumaris_startup_20250301_100000.zip",
                                               "plumaris_before_restore_20250303_100000.zip",
                                               "plumaris_backup_20250302_100000.zip"}));
}

// The smallest schema the refusal cases start from. Each statement has "TABLE name " with a
// trailing space, which the filter in the refusal test relies on, and birds holds the foreign key
// that the dangling case breaks.
const std::vector<std::string> REQUIRED_TABLES_SQL = {
    "CREATE TABLE collections (id INTEGER PRIMARY KEY)",
    "CREATE TABLE birds (id INTEGER PRIMARY KEY, collection_id INTEGER REFERENCES "
    "collections(id))",
    "CREATE TABLE pairs (id INTEGER PRIMARY KEY)", "CREATE TABLE clutches (id INTEGER PRIMARY KEY)",
    "CREATE TABLE app_meta (id INTEGER PRIMARY KEY, db_schema_version INTEGER, app_version TEXT)"};

struct RefusedArchive {
    std::string label;
    // Builds the archive inside the given folder and returns its path, which may name a file that
    // does not exist.
    std::function<fs::path(const fs::path& folder)> make;
    std::string message;  // the whole message, or a part of the reader's own
};

TEST_F(BackupServiceTest, RefusedArchivesLeaveTheLiveDatabaseAndNoTemporaryFile) {
    auto zip_with_db = [](std::vector<std::string> sql) {
        // The statements are captured by value because this lambda runs long after the outer call
        // has returned.
        return [sql](const fs::path& folder) {
            fs::path path = folder / "backup.zip";
            make_zip(path, {{"app.db", database_bytes(folder / "scratch.db", sql)}});
            return path;
        };
    };
    auto without = [](std::initializer_list<const char*> dropped) {
        std::vector<std::string> sql;
        for (const auto& statement : REQUIRED_TABLES_SQL) {
            bool drop = false;
            for (const char* name : dropped) {
                // Matching "TABLE collections " rather than the bare name keeps the birds
                // statement, which mentions collections in its REFERENCES clause.
                drop |= statement.find(std::string("TABLE ") + name + " ") != std::string::npos;
            }
            if (!drop) {
                sql.push_back(statement);
            }
        }
        return sql;
    };
    std::vector<std::string> dangling = REQUIRED_TABLES_SQL;
    // No collection 99 exists. The insert still succeeds because SQLite does not enforce foreign
    // keys by default, so the fault is left for validation to find.
    dangling.push_back("INSERT INTO birds (id, collection_id) VALUES (1, 99)");

    // The cases fail at successive depths: no file, no ZIP, no app.db entry, an entry SQLite
    // cannot read, then a readable database with bad content. Missing tables are reported in
    // alphabetical order, so dropping pairs and app_meta gives "app_meta, pairs".
    const std::vector<RefusedArchive> cases = {
        {"missing file", [](const fs::path& folder) { return folder / "nada.zip"; },
         "Backup não encontrado."},
        {"not a ZIP",
         [](const fs::path& folder) {
             write_file(folder / "texto.zip", "isto não é um arquivo");
             return folder / "texto.zip";
         },
         "Not a zip archive"},
        {"no app.db",
         [](const fs::path& folder) {
             make_zip(folder / "outro.zip", {{"leia-me.txt", "olá"}});
             return folder / "outro.zip";
         },
         "O ficheiro selecionado não contém app.db."},
        {"corrupt database",
         [](const fs::path& folder) {
             make_zip(folder / "corrupto.zip", {{"app.db", std::string(4096, 'z')}});
             return folder / "corrupto.zip";
         },
         "file is not a database"},
        {"dangling foreign key", zip_with_db(dangling),
         "Backup inválido: foram encontrados erros de chaves estrangeiras."},
        {"no collections", zip_with_db(without({"collections"})),
         "Backup inválido: faltam tabelas obrigatórias: collections"},
        {"two tables missing", zip_with_db(without({"pairs", "app_meta"})),
         "Backup inválido: faltam tabelas obrigatórias: app_meta, pairs"},
    };

    fs::path folder = dir_.path() / "chosen";
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.label);
        // Each case starts with an empty folder, so no archive from the previous one can be picked
        // up.
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::path archive = refused.make(folder);
        std::string live_before = read_file(paths_.DB_PATH);

        try {
            service().restore_backup(archive);
            // Not fatal, so the checks below and the remaining cases still run.
            ADD_FAILURE() << "restored";
        } catch (const std::exception& e) {
            EXPECT_THAT(e.what(), HasSubstr(refused.message));
        }
        EXPECT_EQ(read_file(paths_.DB_PATH), live_before);
        // An empty folder shows that the refusal came before the safety archive, which a restore
        // otherwise makes of the live database.
        EXPECT_TRUE(fs::is_empty(paths_.BACKUP_DIR)) << "a safety archive was made";
        EXPECT_TRUE(temp_dir_empty());
    }
}

TEST_F(BackupServiceTest, RestoreKeepsASafetyArchiveAndPutsTheArchivedContentLive) {
    add_species("Canários");
    add_rows();
    clock::FrozenClock frozen(2025, 3, 1, 9, 15, 2);
    fs::path archive = service().create_backup();

    auto checked = service().validate_backup(archive);
    EXPECT_EQ(checked.backup_path, archive);
    EXPECT_EQ(checked.db_schema_version, 4);
    EXPECT_EQ(checked.app_version, "1.5.7");
    EXPECT_EQ(checked.birds, 3);
    EXPECT_EQ(checked.pairs, 1);
    EXPECT_EQ(checked.clutches, 1);

    // Makes the live database differ from the archive: two collections now, and one again once the
    // restore has worked.
    add_species("Periquitos");
    std::string before_restore = read_file(paths_.DB_PATH);
    // Moves the clock on so that the safety archive has its own predictable name, 092000 instead
    // of 091502.
    frozen.set(clock::local_time_point(2025, 3, 1, 9, 20, 0));

    EXPECT_EQ(service().restore_backup(archive), paths_.DB_PATH);

    EXPECT_EQ(testing::query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM collections"), 1);
    EXPECT_EQ(testing::query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM birds"), 3);
    fs::path safety = paths_.BACKUP_DIR / "plumaris_before_restore_20250301_092000.zip";
    auto saved = zip_entries(safety);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].data, before_restore);
    std::string log = log_text();
    EXPECT_THAT(log, HasSubstr("Backup de segurança antes do restauro: " + safety.string()));
    EXPECT_THAT(log, HasSubstr("Backup reposto com sucesso: " + archive.string() +
                               " | aves=3 casais=1 posturas=1"));
    EXPECT_TRUE(temp_dir_empty());
}

TEST_F(BackupServiceTest, RestoreCreatesTheDatabaseWhenNoneIsLive) {
    add_species("Canários");
    fs::path archive = service().create_backup();
    fs::remove(paths_.DB_PATH);

    service().restore_backup(archive);

    EXPECT_EQ(testing::query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM collections"), 1);
    // Only the original archive is there: with no live database to save, no safety archive is
    // made.
    EXPECT_EQ(backup_names(), std::set<std::string>{archive.filename().string()});
}

TEST_F(BackupServiceTest, StartupStepArchivesPrunesAndLogs) {
    clock::FrozenClock frozen(2025, 3, 1, 8, 0, 0);
    for (int i = 0; i < 16; ++i) {
        fs::path old = paths_.BACKUP_DIR / ("plumaris_backup_2024010" + std::to_string(i) + ".zip");
        write_file(old, "x");
        set_mtime(old, local_time(2024, 1, 1, 0, i, 0));
    }

    run_startup_backup(service());

    auto names = backup_names();
    // Sixteen old files plus the new startup archive make 17, so two are pruned. The old ones
    // carry 2024 times, which leaves the new archive among the newest.
    EXPECT_EQ(names.size(), 15u);
    EXPECT_TRUE(names.count("plumaris_startup_20250301_080000.zip"));
    EXPECT_THAT(log_text(),
                HasSubstr("Backup automático criado no arranque: " +
                          (paths_.BACKUP_DIR / "plumaris_startup_20250301_080000.zip").string()));
}

TEST_F(BackupServiceTest, StartupStepLogsAFailureAndGoesOn) {
    fs::remove_all(paths_.BACKUP_DIR);
    // With a plain file in the folder's place, no archive can be written below that path, which
    // forces the startup step to fail.
    write_file(paths_.BACKUP_DIR, "a file where the folder should be");

    EXPECT_NO_THROW(run_startup_backup(service()));

    std::string log = log_text();
    EXPECT_THAT(log, HasSubstr("ERROR | plumaris | Falha ao criar backup automático de arranque"));
    // After the failure no removal is logged either; the step ends with the error line and lets
    // the caller continue.
    EXPECT_THAT(log, Not(HasSubstr("Backups antigos removidos")));
}

}  // namespace
}  // namespace plumaris
