/*
 * Takes the backup service through whole cycles on real files: a live database is archived, the
 * archive validated, and the checked copy restored, with the folder and the log examined
 * afterwards. Archive names come from the clock, so tests freeze it to know a name to the second
 * and move it on where a new name or day is needed. Validation hands over an object that owns a
 * temporary copy, and a restore uses that object up. Much of the work checks what remains after
 * success, refusal or failure: no temporaries, no lost archive, and a live database that is either
 * replaced or untouched.
 */
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>

#include "backup_fixtures.h"
#include "domain/backup/backup_files.h"
#include "store/database.h"
#include "util/clock.h"
#include "util/errors.h"
#include "util/version.h"

namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// The database of an archive's entry, written out to be read with SQLite.
fs::path archived_database(const fs::path& archive, const fs::path& out) {
    // A missing entry fails the test here but doesn't end it: an empty file is written in its
    // place, and the caller's query then finds no tables.
    const auto entry = zip_entry(archive, "app.db");
    EXPECT_TRUE(entry.has_value()) << archive;
    write_file(out, entry ? entry->data : "");
    return out;
}

// The inner query fixes the order by id before the names are joined, and coalesce turns the NULL
// of an empty table into ''. Two collections read as "Canários|Periquitos".
std::string collection_names(const fs::path& db) {
    SQLite::Database conn(db.string(), SQLite::OPEN_READONLY);
    SQLite::Statement query(conn,
                            "SELECT coalesce(group_concat(name, '|'), '') FROM "
                            "(SELECT name FROM collections ORDER BY id)");
    query.executeStep();
    return query.getColumn(0).getString();
}

TEST_F(BackupServiceTest, ArchiveHoldsACheckedSnapshotDeflatedAndStampedWithTheFilesTime) {
    add_species("Canários");
    std::time_t stamp = local_time(2023, 5, 6, 10, 20, 30);
    // Comes after add_species, since writing to the database would set a new file time.
    set_mtime(paths_.DB_PATH, stamp);
    clock::FrozenClock frozen(2025, 3, 1, 9, 15, 2);

    fs::path archive = service().create_backup();

    EXPECT_EQ(archive, paths_.BACKUP_DIR / "plumaris_backup_20250301_091502.zip");
    auto entries = zip_entries(archive);
    // The database comes first and the manifest second, and the indexes below rely on it.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "app.db");
    EXPECT_EQ(entries[0].method, ZIP_CM_DEFLATE);
    EXPECT_LE(std::abs(entries[0].mtime - stamp), 2);  // MS-DOS times have two-second steps
    // Page for page the live database, in the rollback-journal mode (header bytes 18 and 19).
    EXPECT_EQ(entries[0].data.size(), fs::file_size(paths_.DB_PATH));
    // A value of 2 in these bytes would mean write-ahead logging.
    EXPECT_EQ(entries[0].data.substr(18, 2), std::string("\x01\x01", 2));
    fs::path copy = archived_database(archive, dir_.path() / "copia.db");
    EXPECT_EQ(collection_names(copy), "Canários");
    // The comparison runs in SQL because query_int returns a number: 1 when the check says 'ok'.
    EXPECT_EQ(query_int(copy, "SELECT quick_check = 'ok' FROM pragma_quick_check"), 1);
    // What it holds, said beside it.
    EXPECT_EQ(entries[1].name, "plumaris.json");
    // One collection and nothing else was added, so the other counts are zero. The time is that of
    // the frozen clock, not the 2023 time of the database file.
    for (const char* said : {"\"collections\": 1", "\"birds\": 0", "\"db_schema_version\": 5",
                             "\"made\": \"2025-03-01 09:15:02\"", "\"files\": 0"}) {
        EXPECT_THAT(entries[1].data, HasSubstr(said));
    }
    EXPECT_THAT(log_text(), HasSubstr("Backup manual criado: " + archive.string()));
    // The archive is alone in the folder, so the snapshot it was made from has been removed.
    EXPECT_EQ(backup_names(), std::set<std::string>{archive.filename().string()});
}

// Damages an index in the live file and expects the backup to notice it in its own copy, before
// any archive appears in the folder.
TEST_F(BackupServiceTest, ADamagedDatabaseGivesNoArchiveAndNoTemporary) {
    add_species("Canários");
    {
        SQLite::Database conn(paths_.DB_PATH.string(), SQLite::OPEN_READWRITE);
        conn.exec("CREATE TABLE extra (x TEXT); CREATE INDEX idx_extra ON extra (x);");
        SQLite::Transaction tx(conn);
        SQLite::Statement insert(conn, "INSERT INTO extra VALUES (?)");
        for (int i = 0; i < 2000; ++i) {
            // 7919 and 2000 share no factor, so the 2000 values are all different and arrive out
            // of order: 0, 1919, 1838 and so on.
            insert.bind(1, "valor-" + std::to_string(i * 7919 % 2000));
            insert.exec();
            insert.reset();
        }
        tx.commit();
    }
    // The index's cells scrambled: the pages copy, the snapshot's check fails.
    const auto page = query_int(paths_.DB_PATH,
                                "SELECT rootpage FROM sqlite_master WHERE "
                                "name = 'idx_extra'");
    const auto page_size = query_int(paths_.DB_PATH, "PRAGMA page_size");
    {
        std::fstream file(paths_.DB_PATH, std::ios::in | std::ios::out | std::ios::binary);
        // Pages count from 1, so page N ends at N * page_size. With pages of 4096 bytes, page 10
        // ends at 40960 and the junk starts at 38912, the second half. The page's header stays
        // whole, and the index entries, stored from the end of the page, are overwritten.
        file.seekp(page * page_size - page_size / 2);
        const std::string junk(static_cast<std::size_t>(page_size / 2), '\x5a');
        file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }

    try {
        service().create_backup();
        FAIL() << "a damaged snapshot was archived";
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(),
                     "Não foi possível criar o backup: a cópia da base de dados saiu danificada.");
    }
    // Empty means that neither an archive nor a temporary was left.
    EXPECT_TRUE(backup_names().empty());
    EXPECT_THAT(log_text(), Not(HasSubstr("Backup manual criado")));
}

// With no database file the backup still gives a readable zip, but one without entries, not even
// the manifest. The refusal comes when that archive is validated.
TEST_F(BackupServiceTest, ArchiveOfAMissingDatabaseHasNoEntryAndIsRefused) {
    fs::remove(paths_.DB_PATH);
    fs::path archive = service().create_backup();
    EXPECT_TRUE(zip_entries(archive).empty());
    try {
        service().validate_backup(archive);
        FAIL() << "an empty archive validated";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.what(), "O ficheiro " + archive.filename().string() + " não contém app.db.");
    }
}

TEST_F(BackupServiceTest, OneStartupArchiveADay) {
    clock::FrozenClock frozen(2025, 3, 1, 8, 0, 0);
    auto first = service().create_startup_backup_if_needed();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->filename(), "plumaris_startup_20250301_080000.zip");

    // Later on the same date: nothing is made, and the log names the archive that already covers
    // the day.
    frozen.set(clock::local_time_point(2025, 3, 1, 18, 30, 0));
    EXPECT_FALSE(service().create_startup_backup_if_needed().has_value());
    EXPECT_THAT(log_text(), HasSubstr("Backup automático já existe para hoje: " + first->string()));

    // Just 23 hours after the first archive, yet another one is made: the date decides, not the
    // time elapsed.
    frozen.set(clock::local_time_point(2025, 3, 2, 7, 0, 0));
    auto next_day = service().create_startup_backup_if_needed();
    ASSERT_TRUE(next_day.has_value());
    EXPECT_EQ(backup_names(), (std::set<std::string>{"plumaris_startup_20250301_080000.zip",
                                                     "plumaris_startup_20250302_070000.zip"}));
}

// The decision itself is tested over names and clocks in backup_pruning_test;
// here, the service: what each archive holds read from its manifest, or from the
// database of an archive made before manifests, each removal logged with its
// reason, and names the program does not give left alone.
// A clock reset to one date at every boot (a dead clock battery, no network)
// never reaches another day: a start whose clock stands before the end of the
// previous run makes its archive all the same, and one run's later starts don't.
TEST_F(BackupServiceTest, AStartWhoseClockWentBackMakesItsArchive) {
    add_species("Canários");
    clock::FrozenClock frozen(2025, 1, 1, 0, 5, 0);
    struct Start {
        int hour, minute;          // the clock at the start
        int end_hour, end_minute;  // and as the program ends
        bool archive;              // whether the start makes its archive
    };
    // Each start is compared with the end noted by the row before it: 0:07 is before 2:00 and
    // makes an archive, 0:40 is after 0:30 and doesn't, 0:03 is before 1:00 and does, 23:00 is
    // after 0:10 and doesn't.
    const Start starts[] = {
        {0, 5, 2, 0, true},      // the first start of the day
        {0, 7, 0, 30, true},     // a new boot: the clock is back at the start of the day
        {0, 40, 1, 0, false},    // the same boot, later: today's archive is there
        {0, 3, 0, 10, true},     // another boot
        {23, 0, 23, 30, false},  // a clock set right, the same day: the archives are there
    };
    std::set<std::string> expected;
    for (const auto& start : starts) {
        SCOPED_TRACE(std::to_string(start.hour) + ":" + std::to_string(start.minute));
        frozen.set(clock::local_time_point(2025, 1, 1, start.hour, start.minute, 0));
        // Runs before the end of this run is noted, so the service still sees the end of the
        // previous one.
        run_startup_backup(service());
        char name[64];
        std::snprintf(name, sizeof name, "plumaris_startup_20250101_%02d%02d00.zip", start.hour,
                      start.minute);
        if (start.archive) {
            expected.insert(name);
        }
        // Checked on each pass, so an archive made by a start that should make none shows up at
        // once.
        EXPECT_EQ(backup_names(), expected);
        frozen.set(clock::local_time_point(2025, 1, 1, start.end_hour, start.end_minute, 0));
        // Records the end time that the next row's start is compared with.
        service().note_clock_at_end();
    }
    EXPECT_THAT(log_text(), HasSubstr("O relógio está em 2025-01-01 00:07:00, antes de "
                                      "2025-01-01 02:00:00, quando o programa correu pela "
                                      "última vez"));

    // An archive named later today than the clock says was made while it stood ahead.
    fs::remove_all(paths_.BACKUP_DIR);
    fs::create_directories(paths_.BACKUP_DIR);
    make_zip(paths_.BACKUP_DIR / "plumaris_startup_20250102_100000.zip",
             {{"app.db", read_file(paths_.DB_PATH)}});
    // The last end noted was 23:30 the day before, so the clock hasn't gone back by that measure.
    // The name at 10:00, an hour ahead of this clock, is the sole sign, and a new archive is due
    // although one bears today's date.
    frozen.set(clock::local_time_point(2025, 1, 2, 9, 0, 0));
    EXPECT_TRUE(service().create_startup_backup_if_needed().has_value());
}

TEST_F(BackupServiceTest, PruningReadsWhatEachArchiveHoldsAndLogsEveryRemoval) {
    clock::FrozenClock frozen(2025, 3, 20, 8, 0, 0);
    // Made with the program's own schema, because for an archive without a manifest the service
    // has to count the rows in the database itself.
    const std::string real = program_database_bytes(
        dir_.path() / "real.db", {"INSERT INTO collections (name) VALUES ('Canários')",
                                  "INSERT INTO birds (collection_id, name) VALUES (1, 'Kiwi')"});
    const std::string empty = program_database_bytes(dir_.path() / "vazio.db");
    // Written by hand with zero counts, so these archives are recognised as empty from the
    // manifest.
    const std::string empty_manifest =
        "{\"format\": 1, \"collections\": 0, \"birds\": 0, \"pairs\": 0, \"clutches\": 0}";
    auto archive = [&](const std::string& name, const std::string& db,
                       const std::optional<std::string>& manifest, std::time_t mtime) {
        std::vector<std::pair<std::string, std::string>> files = {{"app.db", db}};
        if (manifest) {
            files.emplace_back("plumaris.json", *manifest);
        }
        make_zip(paths_.BACKUP_DIR / name, files);
        // Set after the zip is written, which would otherwise leave the present time on the file.
        set_mtime(paths_.BACKUP_DIR / name, mtime);
    };
    // Two start-up archives of the real register, made before manifests existed,
    // then sixteen of an empty register started anew since (the newest by their
    // files' times too, which no longer matter).
    std::set<std::string> expected;
    for (int day = 1; day <= 2; ++day) {
        const std::string name = "plumaris_startup_2025030" + std::to_string(day) + "_080000.zip";
        // The file times run against the names: these older archives get 19 March and the later
        // ones 1 March. Ranking by file time would therefore keep the wrong ones.
        archive(name, real, std::nullopt, local_time(2025, 3, 19, 0, 0, 0));
        expected.insert(name);
    }
    for (int day = 3; day <= 18; ++day) {
        const std::string name = "plumaris_startup_202503" + std::string(day < 10 ? "0" : "") +
                                 std::to_string(day) + "_080000.zip";
        archive(name, empty, empty_manifest, local_time(2025, 3, 1, 0, 0, 0));
        // The newest three of the empty archives, 0316 to 0318, are the ones to stay.
        if (day >= 16) {
            expected.insert(name);
        }
    }
    // Neither name is one the program gives, so both must still be there and neither may count.
    write_file(paths_.BACKUP_DIR / "copia_do_joao.zip", "x");
    write_file(paths_.BACKUP_DIR / "notas.txt", "not an archive");
    expected.insert("copia_do_joao.zip");
    expected.insert("notas.txt");

    // Sixteen empty archives less the three kept makes 13. The two with a bird are well within
    // their own quota.
    EXPECT_EQ(service().prune_old_backups(), 13);

    EXPECT_EQ(backup_names(), expected);
    const std::string log = log_text();
    EXPECT_THAT(log, HasSubstr("Backups antigos removidos: 13"));
    EXPECT_THAT(log,
                HasSubstr("Backup antigo removido: " +
                          (paths_.BACKUP_DIR / "plumaris_startup_20250303_080000.zip").string() +
                          " (de um registo vazio, além dos 3 mais recentes)"));
    // A second pass finds the folder already within its limits, so pruning settles in one go.
    EXPECT_EQ(service().prune_old_backups(), 0);
    // Reading the databases inside the archives must not leave unpacked copies behind.
    EXPECT_TRUE(temp_dir_empty());
}

TEST_F(BackupServiceTest, PruningNeverRemovesAnArchiveOfThisRunEvenWhenOthersLieInTheFuture) {
    clock::FrozenClock frozen(2025, 3, 1, 8, 0, 0);
    add_species("Canários");
    // A clock that once ran a year ahead named twenty start-up archives in the future.
    for (int i = 0; i < 20; ++i) {
        const fs::path file =
            paths_.BACKUP_DIR / ("plumaris_startup_20260301_0800" + std::string(i < 10 ? "0" : "") +
                                 std::to_string(i) + ".zip");
        // The collection keeps these archives from counting as those of an empty register, of
        // which just three would stay.
        make_zip(file, {{"app.db", program_database_bytes(dir_.path() / "futuro.db",
                                                          {"INSERT INTO collections (name) "
                                                           "VALUES ('Canários')"})}});
    }

    run_startup_backup(service());

    const auto names = backup_names();
    // Twenty from the future and the new one make 21, six over the quota of 15. The new archive
    // ranks first because the others lie after the present, so the six earliest of those go,
    // 080000 to 080005.
    EXPECT_EQ(names.size(), 15u);
    EXPECT_TRUE(names.count("plumaris_startup_20250301_080000.zip"));
    EXPECT_TRUE(names.count("plumaris_startup_20260301_080019.zip"));
    EXPECT_FALSE(names.count("plumaris_startup_20260301_080005.zip"));
    const std::string log = log_text();
    EXPECT_THAT(log, HasSubstr("Backups antigos removidos: 6"));
    EXPECT_THAT(log,
                HasSubstr("Backup antigo removido: " +
                          (paths_.BACKUP_DIR / "plumaris_startup_20260301_080000.zip").string()));
}

TEST_F(BackupServiceTest, ListIsByNameDescending) {
    // The content is no archive at all, which shows that the list goes by name without opening the
    // files.
    write_file(paths_.BACKUP_DIR / "plumaris_backup_20250302_100000.zip", "x");
    write_file(paths_.BACKUP_DIR / "plumaris_startup_20250301_100000.zip", "x");
    write_file(paths_.BACKUP_DIR / "plumaris_before_restore_20250303_100000.zip", "x");
    std::vector<std::string> names;
    for (const auto& path : service().list_backups()) {
        names.push_back(path.filename().string());
    }
    // The whole name is compared, kind included: "startup" sorts above "before_restore", and that
    // above "backup". The latest date, 3 March, is therefore not first.
    EXPECT_EQ(names, (std::vector<std::string>{"plumaris_startup_20250301_100000.zip",
                                               "plumaris_before_restore_20250303_100000.zip",
                                               "plumaris_backup_20250302_100000.zip"}));
}

TEST_F(BackupServiceTest, RestoreKeepsASafetyArchiveAndPutsTheArchivedContentLive) {
    add_species("Canários");
    add_rows();
    clock::FrozenClock frozen(2025, 3, 1, 9, 15, 2);
    fs::path archive = service().create_backup();

    const BackupValidation checked = service().validate_backup(archive).summary();
    // The summary, shown before anything is replaced, must describe the archive: the counts are
    // those of add_rows.
    EXPECT_EQ(checked.backup_path, archive);
    EXPECT_EQ(checked.db_schema_version, 5);
    EXPECT_EQ(checked.app_version, APP_VERSION);
    EXPECT_EQ(checked.birds, 3);
    EXPECT_EQ(checked.pairs, 1);
    EXPECT_EQ(checked.clutches, 1);

    // Added after the archive was made, so the restore must take it out of the live database while
    // the safety archive keeps it.
    add_species("Periquitos");
    // Gives the safety archive a time of its own, 092000, five minutes after the archive being
    // restored.
    frozen.set(clock::local_time_point(2025, 3, 1, 9, 20, 0));

    EXPECT_EQ(service().restore_backup(archive), paths_.DB_PATH);

    EXPECT_EQ(collection_names(paths_.DB_PATH), "Canários");
    EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM birds"), 3);
    fs::path safety = paths_.BACKUP_DIR / "plumaris_before_restore_20250301_092000.zip";
    // Both collections are there, so the safety archive was taken before the live database was
    // replaced.
    EXPECT_EQ(collection_names(archived_database(safety, dir_.path() / "seguranca.db")),
              "Canários|Periquitos");
    std::string log = log_text();
    EXPECT_THAT(log, HasSubstr("Backup de segurança antes do restauro: " + safety.string()));
    EXPECT_THAT(log, HasSubstr("Backup reposto com sucesso: " + archive.string() +
                               " | aves=3 casais=1 posturas=1"));
    EXPECT_THAT(log, Not(HasSubstr("refeito")));  // the program's own indexes are kept as they are
    EXPECT_EQ(backup_names(),
              (std::set<std::string>{archive.filename().string(), safety.filename().string()}));
    // The backups folder holds just the two archives and the temporary folder nothing, so the
    // checked copy is gone as well.
    EXPECT_TRUE(temp_dir_empty());
}

int temporaries(const fs::path& backup_dir) {
    int found = 0;
    for (const auto& entry : fs::directory_iterator(backup_dir)) {
        // The comparison adds 1 for a name that begins with the prefix and 0 for others.
        found += entry.path().filename().string().rfind(backup_files::TEMPORARY_PREFIX, 0) == 0;
    }
    return found;
}

int occurrences(const std::string& text, const std::string& part) {
    int found = 0;
    // Moves on by one character after each find, so overlapping matches count too: "aa" is found
    // twice in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++found;
    }
    return found;
}

// The user may take a while over the question, and the archive may change or go
// meanwhile: the copy checked for it is the one that goes live, and the archive
// is read once.
TEST_F(BackupServiceTest, ARestoreAfterTheValidationPutsTheCheckedCopyInPlace) {
    add_species("Canários");
    // Out of the backups folder, where the archives of the same second replace it.
    const fs::path original = dir_.path() / "original.zip";
    fs::copy_file(service().create_backup(), original);
    const fs::path kept = dir_.path() / "guardado.zip";

    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "archive removed" : "archive replaced");
        // Overwrites, because the first pass leaves a different archive under this name.
        fs::copy_file(original, kept, fs::copy_options::overwrite_existing);
        CheckedArchive checked = service().validate_backup(kept);
        // The one temporary is the copy that was checked, waiting in the backups folder for the
        // answer.
        EXPECT_EQ(temporaries(paths_.BACKUP_DIR), 1);
        // Makes the live database differ from the archive, so the restore has something to undo.
        add_species(removed ? "Caturras" : "Periquitos");
        if (removed) {
            fs::remove(kept);
        } else {
            // The replacement holds the new collection as well, so a restore that read the archive
            // again would bring back two names instead of one.
            fs::copy_file(service().create_backup(), kept, fs::copy_options::overwrite_existing);
        }

        // The move hands the copy over, and the restore uses it up: no temporary remains
        // afterwards.
        service().restore_backup(std::move(checked));

        EXPECT_EQ(collection_names(paths_.DB_PATH), "Canários");
        EXPECT_EQ(temporaries(paths_.BACKUP_DIR), 0);
    }
    // Two passes and two validations: the restore doesn't validate the archive a second time.
    EXPECT_EQ(occurrences(log_text(), "A validar o backup " + kept.string()), 2);
    EXPECT_EQ(occurrences(log_text(), "Backup reposto com sucesso: " + kept.string()), 2);
    EXPECT_TRUE(temp_dir_empty());
}

// The checked archive owns its temporary file: moving it passes the file on, and the end of the
// last owner deletes it.
TEST_F(BackupServiceTest, ACheckedArchiveNeverRestoredLeavesNothingBehind) {
    const fs::path archive = service().create_backup();
    {
        CheckedArchive checked = service().validate_backup(archive);
        // Handed on, as into the optional the settings page keeps through its question.
        std::optional<CheckedArchive> held(std::move(checked));
        // Still one file, so the move didn't make a second copy.
        EXPECT_EQ(temporaries(paths_.BACKUP_DIR), 1);
        // An object that has been moved from has no copy to restore. It is refused, and the copy
        // now in `held` must survive the attempt.
        EXPECT_THROW(service().restore_backup(std::move(checked)), std::logic_error);
        EXPECT_EQ(temporaries(paths_.BACKUP_DIR), 1);
    }
    EXPECT_EQ(temporaries(paths_.BACKUP_DIR), 0);
    EXPECT_EQ(backup_names(), std::set<std::string>{archive.filename().string()});
}

TEST_F(BackupServiceTest, ARestoreThatCannotKeepTheCurrentDatabaseNamesTheArchiveAndStops) {
    add_species("Canários");
    // Stays frozen through the test, so the name of the safety archive is known in advance and can
    // be blocked.
    clock::FrozenClock frozen(2025, 3, 1, 9, 15, 2);
    const fs::path archive = service().create_backup();
    add_species("Periquitos");
    // A folder where the safety archive of this second would go.
    fs::create_directory(paths_.BACKUP_DIR / "plumaris_before_restore_20250301_091502.zip");

    try {
        service().restore_backup(archive);
        FAIL() << "restored without a safety archive";
    } catch (const DatabaseError& e) {
        // The message gives the archive that was not restored and the cause, so the user knows
        // that nothing was replaced.
        EXPECT_STREQ(e.what(),
                     "O backup plumaris_backup_20250301_091502.zip não foi reposto, porque não "
                     "foi possível guardar antes a base de dados atual: existe uma pasta onde "
                     "devia estar um ficheiro.");
    }
    // The collection added after the archive is still there: without a safety archive the live
    // database is left untouched.
    EXPECT_EQ(collection_names(paths_.DB_PATH), "Canários|Periquitos");
    EXPECT_EQ(temporaries(paths_.BACKUP_DIR), 0);
}

TEST_F(BackupServiceTest, TheConfirmationShowsTheVersionsTheProgramStamped) {
    // An older version left a second row behind the one each start stamps.
    ctx().db().connect()->exec(
        "INSERT INTO app_meta (db_schema_version, app_version) VALUES (1, '0.9.0')");
    const BackupValidation checked = service().validate_backup(service().create_backup()).summary();
    // The row with 1 and '0.9.0' was inserted last, so taking the latest row would give the wrong
    // versions.
    EXPECT_EQ(checked.db_schema_version, 5);
    EXPECT_EQ(checked.app_version, APP_VERSION);
}

TEST_F(BackupServiceTest, RestoreCreatesTheDatabaseWhenNoneIsLive) {
    add_species("Canários");
    fs::path archive = service().create_backup();
    fs::remove(paths_.DB_PATH);

    service().restore_backup(archive);

    EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM collections"), 1);
    // There was no live database to keep, so no safety archive joins the folder.
    EXPECT_EQ(backup_names(), std::set<std::string>{archive.filename().string()});
}

TEST_F(BackupServiceTest, StartupStepArchivesPrunesAndLogs) {
    clock::FrozenClock frozen(2025, 3, 1, 8, 0, 0);
    add_species("Canários");
    for (int i = 0; i < 16; ++i) {
        fs::path old =
            paths_.BACKUP_DIR / ("plumaris_startup_20240101_0800" + std::string(i < 10 ? "0" : "") +
                                 std::to_string(i) + ".zip");
        // The live database with its collection goes into each archive, so the full quota applies
        // and not the smaller one for an empty register.
        make_zip(old, {{"app.db", read_file(paths_.DB_PATH)}});
    }

    run_startup_backup(service());

    auto names = backup_names();
    // Sixteen old archives and the new one make 17, so the two oldest go: 080000 and 080001.
    EXPECT_EQ(names.size(), 15u);
    EXPECT_TRUE(names.count("plumaris_startup_20250301_080000.zip"));
    EXPECT_FALSE(names.count("plumaris_startup_20240101_080001.zip"));
    EXPECT_THAT(log_text(),
                HasSubstr("Backup automático criado no arranque: " +
                          (paths_.BACKUP_DIR / "plumaris_startup_20250301_080000.zip").string()));
}

TEST_F(BackupServiceTest, StartupArchiveHoldsTheDatabaseAsItWasWhenTheProgramStarted) {
    add_species("Canários");
    clock::FrozenClock frozen(2025, 3, 1, 8, 0, 0);

    // The snapshot must be complete when this call returns; the compression may go on in the
    // background. The collection added next would otherwise end up in the archive.
    service().start_startup_backup();
    // The window is up and the breeder writes while the archive is compressed.
    add_species("Periquitos");
    // The archive can be opened only after the background work has ended.
    service().wait_for_startup_backup();

    const fs::path archive = paths_.BACKUP_DIR / "plumaris_startup_20250301_080000.zip";
    EXPECT_EQ(collection_names(archived_database(archive, dir_.path() / "arranque.db")),
              "Canários");
    EXPECT_EQ(backup_names(), std::set<std::string>{archive.filename().string()});
}

TEST_F(BackupServiceTest, StartupStepRemovesWhatInterruptedRunsLeft) {
    // Unfinished files in both forms: names under the temporary prefix, with or without a further
    // suffix, and an archive's own name followed by a dot and six characters.
    const std::vector<std::string> leftovers = {
        std::string(backup_files::TEMPORARY_PREFIX) + "a1B2c3.db",
        std::string(backup_files::TEMPORARY_PREFIX) + "a1B2c3.db-journal",
        std::string(backup_files::TEMPORARY_PREFIX) + "Zx9y8W.part",
        std::string(backup_files::TEMPORARY_PREFIX) + "Zx9y8W.part.Qw3Er4",
        "plumaris_backup_20250228_101010.zip.Ab12Cd",
    };
    for (const auto& name : leftovers) {
        write_file(paths_.BACKUP_DIR / name, "meio arquivo");
    }
    // Names close to those above that must stay: a finished archive, one with a longer ending that
    // isn't a temporary's, and a plain note.
    const std::vector<std::string> kept = {"plumaris_backup_20250228_101010.zip",
                                           "plumaris_backup_nota.zip.txt", "notas.txt"};
    for (const auto& name : kept) {
        write_file(paths_.BACKUP_DIR / name, "x");
    }
    clock::FrozenClock frozen(2025, 3, 1, 8, 0, 0);

    run_startup_backup(service());

    std::set<std::string> expected(kept.begin(), kept.end());
    // The kept archive bears the date of the day before, so today's start-up archive is still
    // made.
    expected.insert("plumaris_startup_20250301_080000.zip");
    EXPECT_EQ(backup_names(), expected);
    EXPECT_THAT(log_text(),
                HasSubstr("Ficheiro temporário de uma execução interrompida removido: " +
                          (paths_.BACKUP_DIR / leftovers.back()).string()));
}

TEST_F(BackupServiceTest, ABackupsFolderThatIsAFileIsSaidInPortuguese) {
    fs::remove_all(paths_.BACKUP_DIR);
    write_file(paths_.BACKUP_DIR, "a file where the folder should be");
    const std::string reason = "existe um ficheiro onde devia estar uma pasta.";
    try {
        service().create_backup();
        FAIL() << "archived";
    } catch (const DatabaseError& e) {
        // The reason is worded once and shared: the backup and the validation each put their own
        // beginning before it.
        EXPECT_EQ(e.what(), "Não foi possível criar o backup: " + reason);
    }
    try {
        // This archive doesn't exist, yet the message is about the folder: the place for the
        // checked copy is needed before the archive is read.
        service().validate_backup(dir_.path() / "qualquer.zip");
        FAIL() << "validated";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.what(), "Não foi possível usar a pasta dos backups " +
                                paths_.BACKUP_DIR.string() + ": " + reason);
    }
}

TEST_F(BackupServiceTest, StartupStepLogsAFailureAndGoesOn) {
    fs::remove_all(paths_.BACKUP_DIR);
    write_file(paths_.BACKUP_DIR, "a file where the folder should be");

    // A failed backup must not stop the program from starting, so the error goes to the log and
    // not to the caller.
    EXPECT_NO_THROW(run_startup_backup(service()));

    std::string log = log_text();
    EXPECT_THAT(log, HasSubstr("ERROR | plumaris | Falha ao criar backup automático de arranque"));
    // With no new archive made, no removal is reported either.
    EXPECT_THAT(log, Not(HasSubstr("Backups antigos removidos")));
}

}  // namespace
}  // namespace plumaris::testing
