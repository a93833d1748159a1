/*
 * Runs DatabaseManager against real files in a temporary program folder and checks what a program
 * start does to them. Most tests prepare a file, through an earlier start or through raw SQL, then
 * call initialize() and read the result on a separate connection. They cover the creation of a new
 * database, the migration and repair of older ones, the refusal of damaged ones, and the breeder
 * data and settings. Where a test reads the log, logging is set up before the call that should
 * write to it.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <fstream>
#include <functional>
#include <thread>

#include "store/database.h"
#include "store/schema.h"
#include "support/older_database.h"
#include "support/test_support.h"
#include "util/errors.h"
#include "util/logging.h"
#include "util/utf8.h"
#include "util/validation.h"
#include "util/version.h"

namespace plumaris {
namespace {

namespace fs = std::filesystem;
using testing::query_int;

class DatabaseTest : public testing::ProgramDirTest {
  protected:
    fs::path db_path() const { return paths_.DB_PATH; }

    // Runs SQL on a raw connection with foreign keys off, as an older program would have.
    void raw(const std::string& sql) {
        // The connection is closed when this returns, so no lock is left for the manager under
        // test. The file is created if it does not exist yet.
        SQLite::Database conn(db_path().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        conn.exec(sql);
    }

    std::string read_log() {
        // Reads the whole log afresh on each call, and gives an empty string if there is no log
        // file yet.
        std::ifstream in(paths_.LOG_DIR / "plumaris.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// A first start on a path without a file must leave the complete schema, one version row and one
// breeder row, but no species.
TEST_F(DatabaseTest, NewFileBecomesFullEmptyDatabase) {
    DatabaseManager db(db_path());
    db.initialize();
    for (const char* table :
         {"collections", "birds", "bird_parents", "pairs", "clutches", "clutch_eggs", "app_meta",
          "expenses", "revenues", "breeder_info", "app_settings", "bird_genotypes",
          "bird_genotype_states", "breeder_mutations", "bird_files", "treatments", "quarantines"}) {
        EXPECT_EQ(query_int(db_path(), std::string("SELECT COUNT(*) FROM sqlite_master WHERE "
                                                   "type='table' AND name='") +
                                           table + "'"),
                  1)
            << table;
    }
    const char* const data_model_indexes[] = {"idx_expenses_source",
                                              "idx_expenses_collection",
                                              "idx_expenses_date",
                                              "idx_revenues_source",
                                              "idx_revenues_collection",
                                              "idx_revenues_date",
                                              "idx_birds_collection",
                                              "idx_birds_ring",
                                              "idx_birds_name",
                                              "idx_pairs_collection",
                                              "idx_pairs_male",
                                              "idx_pairs_female",
                                              "idx_clutches_collection",
                                              "idx_clutches_pair",
                                              "idx_clutch_eggs_clutch",
                                              "idx_bird_parents_bird",
                                              "idx_ring_batches_collection",
                                              "idx_bird_files_bird",
                                              "idx_treatments_collection",
                                              "idx_quarantines_collection"};
    // Beside them, the indexes the screens read through.
    const char* const screen_indexes[] = {"idx_clutch_eggs_ring_nocase",
                                          "idx_birds_ring_key",
                                          "idx_birds_side",
                                          "idx_clutch_eggs_figures",
                                          "idx_clutch_eggs_unhatched",
                                          "idx_clutch_eggs_unchecked_incubation",
                                          "idx_clutch_eggs_unchecked_lay",
                                          "idx_expenses_money",
                                          "idx_revenues_money",
                                          "idx_clutches_open_pair",
                                          "idx_bird_parents_pair",
                                          "idx_birds_ring_batch_key",
                                          "idx_clutch_eggs_ring_batch_key",
                                          "idx_birds_birth"};
    // Counts the indexes of that exact name, so a missing one gives 0 and the name is printed with
    // the failure.
    auto index_count = [&](const char* index) {
        return query_int(db_path(),
                         std::string("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND "
                                     "name='") +
                             index + "'");
    };
    for (const char* index : data_model_indexes) {
        EXPECT_EQ(index_count(index), 1) << index;
    }
    for (const char* index : screen_indexes) {
        EXPECT_EQ(index_count(index), 1) << index;
    }
    // The total must equal both lists together, 20 + 14 = 34, so an index added to the program
    // without being listed here fails too. The indexes SQLite makes for UNIQUE columns are named
    // otherwise and are not counted.
    EXPECT_EQ(query_int(db_path(),
                        "SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND "
                        "name LIKE 'idx_%'"),
              static_cast<std::int64_t>(std::size(data_model_indexes) + std::size(screen_indexes)));
    EXPECT_EQ(query_int(db_path(), "SELECT COUNT(*) FROM app_meta"), 1);
    EXPECT_EQ(query_int(db_path(), "SELECT db_schema_version FROM app_meta"), 5);
    EXPECT_EQ(query_int(db_path(), "SELECT COUNT(*) FROM breeder_info WHERE id = 1"), 1);
    // Species are left to the user; a start does not make one up.
    EXPECT_EQ(query_int(db_path(), "SELECT COUNT(*) FROM collections"), 0);
}

// The first start leaves updated_at empty. A later start that finds other versions in the row
// updates it in place and stamps it, and one more start must not add a second row.
TEST_F(DatabaseTest, RepeatedStartsKeepOneMetadataRowAndStampItLater) {
    DatabaseManager(db_path()).initialize();
    EXPECT_EQ(query_int(db_path(), "SELECT updated_at IS NULL FROM app_meta"), 1);
    // Turns the row back to an older version, so that the next start has something to update.
    raw("UPDATE app_meta SET db_schema_version = 1, app_version = '0.9'");
    DatabaseManager(db_path()).initialize();
    DatabaseManager(db_path()).initialize();
    EXPECT_EQ(query_int(db_path(), "SELECT COUNT(*) FROM app_meta"), 1);
    EXPECT_EQ(query_int(db_path(), "SELECT db_schema_version FROM app_meta"), 5);
    EXPECT_EQ(query_int(db_path(), "SELECT app_version = '" + std::string(APP_VERSION) +
                                       "' AND updated_at IS NOT NULL FROM app_meta"),
              1);
}

// The table forms of a version that knew no species and kept no money.
void create_old_schema(SQLite::Database& conn) {
    // Adds two birds, a pair and a clutch but no collection, so each test decides whether there is
    // a species to assign them to. None of the three tables has collection_id, and expenses,
    // revenues, bird_parents and app_meta do not exist at all.
    conn.exec(R"sql(
        CREATE TABLE collections (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE,
            species TEXT, created_at TEXT DEFAULT CURRENT_TIMESTAMP, updated_at TEXT);
        CREATE TABLE birds (id INTEGER PRIMARY KEY AUTOINCREMENT, uuid TEXT UNIQUE, name TEXT,
            ring_number TEXT UNIQUE, species TEXT, mutation_visual TEXT, mutation_genetic TEXT,
            sex TEXT DEFAULT 'U', birth_date TEXT, status TEXT DEFAULT 'active', origin TEXT,
            notes TEXT, photo_original TEXT, photo_thumb TEXT,
            created_at TEXT DEFAULT CURRENT_TIMESTAMP, updated_at TEXT);
        CREATE TABLE pairs (id INTEGER PRIMARY KEY AUTOINCREMENT, male_bird_id INTEGER NOT NULL,
            female_bird_id INTEGER NOT NULL, start_date TEXT, end_date TEXT,
            is_active INTEGER DEFAULT 1, notes TEXT, created_at TEXT DEFAULT CURRENT_TIMESTAMP,
            updated_at TEXT);
        CREATE TABLE clutches (id INTEGER PRIMARY KEY AUTOINCREMENT, pair_id INTEGER NOT NULL,
            reg_number TEXT, viveiro_no TEXT, ninhada_no TEXT, lay_date TEXT,
            incubation_days INTEGER DEFAULT 18, notes TEXT,
            created_at TEXT DEFAULT CURRENT_TIMESTAMP, updated_at TEXT);
        CREATE TABLE breeder_info (id INTEGER PRIMARY KEY CHECK (id = 1), name TEXT, nif TEXT,
            bi_cc TEXT, phone TEXT, address TEXT, postal_code TEXT, locality TEXT, email TEXT,
            district TEXT, cites_number TEXT, updated_at TEXT);
        INSERT INTO birds (name, sex) VALUES ('Kiwi', 'M'), ('Lima', 'F');
        INSERT INTO pairs (male_bird_id, female_bird_id) VALUES (1, 2);
        INSERT INTO clutches (pair_id) VALUES (1);
    )sql");
}

// With exactly one species in the file there is no doubt about where the old rows belong, so all
// of them must get its id, 1.
TEST_F(DatabaseTest, OldDatabaseIsMigratedAndBackFilledWithItsOnlySpecies) {
    {
        // The block closes this connection before the manager opens the file.
        SQLite::Database conn(db_path().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        create_old_schema(conn);
        conn.exec("INSERT INTO collections (name) VALUES ('Caturras')");
    }
    DatabaseManager db(db_path());
    db.initialize();

    auto conn = db.connect();
    // Each of these columns is absent from create_old_schema(), so finding it proves that the
    // migration added it to a table that already had rows.
    for (auto [table, column] : std::vector<std::pair<const char*, const char*>>{
             {"birds", "collection_id"},
             {"birds", "purchase_price"},
             {"birds", "purchase_date"},
             {"birds", "sale_price"},
             {"birds", "sale_date"},
             {"birds", "cage_no"},
             {"birds", "cites_name"},
             {"pairs", "collection_id"},
             {"pairs", "cage_no"},
             {"clutches", "collection_id"},
             {"clutches", "is_closed"},
             {"breeder_info", "excel_template_path"}}) {
        EXPECT_TRUE(schema::has_column(*conn, table, column)) << table << "." << column;
    }
    EXPECT_EQ(query_int(db_path(), "SELECT COUNT(*) FROM birds WHERE collection_id = 1"), 2);
    EXPECT_EQ(query_int(db_path(), "SELECT COUNT(*) FROM pairs WHERE collection_id = 1"), 1);
    EXPECT_EQ(query_int(db_path(), "SELECT COUNT(*) FROM clutches WHERE collection_id = 1"), 1);
    // The clutch was stored before the column existed, and must count as open after it is added.
    EXPECT_EQ(query_int(db_path(), "SELECT is_closed FROM clutches"), 0);
    // The tables the old version lacked exist now, with their indexes.
    for (const char* index : {"idx_expenses_source", "idx_revenues_date", "idx_bird_parents_bird",
                              "idx_birds_collection", "idx_clutches_collection"}) {
        EXPECT_EQ(query_int(db_path(), std::string("SELECT COUNT(*) FROM sqlite_master WHERE "
                                                   "type='index' AND name='") +
                                           index + "'"),
                  1)
            << index;
    }
}

// An index an earlier version defined otherwise is made again as the program
// defines it now, so the reads written for it find it.
TEST_F(DatabaseTest, AnIndexOfAnEarlierVersionIsRebuiltAsDefinedNow) {
    {
        // A full start creates the file, so that the index under test exists in its present form
        // before it is replaced.
        DatabaseManager first(db_path());
        first.initialize();
    }
    // Takes the expected text from the database instead of repeating it here, so the test follows
    // a change in the index's definition. It then puts another index under the same name, which a
    // check by name alone would accept.
    const std::string current = [&] {
        SQLite::Database conn(db_path().string(), SQLite::OPEN_READWRITE);
        const std::string sql =
            conn.execAndGet(
                    "SELECT sql FROM sqlite_master WHERE name = 'idx_clutch_eggs_unhatched'")
                .getString();
        // SQLite does not allow two indexes of one name, so the present one has to go first.
        conn.exec("DROP INDEX idx_clutch_eggs_unhatched");
        conn.exec(
            "CREATE INDEX idx_clutch_eggs_unhatched ON clutch_eggs (expected_hatch_date, "
            "hatch_date) WHERE hatch_date IS NULL OR TRIM(hatch_date) = ''");
        return sql;
    }();
    DatabaseManager db(db_path());
    db.initialize();
    SQLite::Database conn(db_path().string(), SQLite::OPEN_READONLY);
    // sqlite_master keeps the statement that made the index, so equal texts mean equal
    // definitions.
    EXPECT_EQ(
        conn.execAndGet("SELECT sql FROM sqlite_master WHERE name = 'idx_clutch_eggs_unhatched'")
            .getString(),
        current);
}

// The trim the program writes in SQL removes what its own text cleaning removes,
// at both ends and nothing inside; characters that only look blank (the zero-width
// space and joiner, the byte-order mark) and letters that share a lead byte with a
// white space stay.
TEST(SqlTrim, RemovesTheWhiteSpaceTheProgramTrims) {
    SQLite::Database conn(":memory:", SQLite::OPEN_READWRITE);
    // The expression is built round a bound parameter, so one prepared statement serves all the
    // texts, and none of them has to be quoted in SQL.
    SQLite::Statement trim(conn, "SELECT " + schema::trimmed("?1"));
    std::vector<std::string> texts;
    for (char32_t c : utf8::WHITE_SPACE) {
        const std::string space = utf8::encode(c);
        // Puts the same white space at both ends, doubled at the right, and once between the
        // letters, where it has to stay.
        texts.push_back(space + "a" + space + "b" + space + space);
    }
    for (const char* kept :
         {"\u200b", "\u2060", "\ufeff", "\u180e", "\u00c2", "\u2010", "\u3001", "\u00a1", "x"}) {
        // U+3001 is E3 80 81 in UTF-8 and the ideographic space U+3000 is E3 80 80; U+00A1 and the
        // no-break space likewise differ in their last byte alone. A trim that worked on bytes
        // instead of characters would cut into such letters.
        texts.push_back(std::string(kept) + "a " + kept);
    }
    // Different white spaces in a row, with nothing between them to stop the trim, and then the
    // empty text.
    texts.push_back("\u00a0\t\u3000");
    texts.push_back("");
    for (const std::string& text : texts) {
        trim.bind(1, text);
        ASSERT_TRUE(trim.executeStep());
        // The expected value comes from the program's own function, so the two ways of trimming
        // are held to each other and not to a list in this test.
        EXPECT_EQ(trim.getColumn(0).getString(), validation::trimmed(text))
            << ::testing::PrintToString(text);
        // A statement has to be reset before it can take the next binding.
        trim.reset();
    }
}

// Without a species the rows cannot be assigned, and the start must still succeed and leave them
// NULL. The assignment is tried again on a later start, once a species exists.
TEST_F(DatabaseTest, OldDatabaseWithoutSpeciesKeepsNullsUntilOneExists) {
    {
        SQLite::Database conn(db_path().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        create_old_schema(conn);
    }
    DatabaseManager(db_path()).initialize();
    EXPECT_EQ(query_int(db_path(), "SELECT COUNT(*) FROM birds WHERE collection_id IS NULL"), 2);

    // With two species to choose from, the rows go to id 7, the lower one, and none to 9.
    raw("INSERT INTO collections (id, name) VALUES (7, 'Agapornis'), (9, 'Periquitos')");
    DatabaseManager(db_path()).initialize();
    EXPECT_EQ(query_int(db_path(), "SELECT COUNT(*) FROM birds WHERE collection_id = 7"), 2);
    EXPECT_EQ(query_int(db_path(), "SELECT COUNT(*) FROM pairs WHERE collection_id = 7"), 1);
}

TEST_F(DatabaseTest, DuplicateGeneratedEntriesOfAnOlderFileMergeIntoTheNewestAndAreLogged) {
    {
        SQLite::Database conn(db_path().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        testing::create_older_database(conn);
    }
    // Set up before the start, because the merge happens inside initialize() and its warnings
    // would otherwise not reach the file read below.
    logging::setup_logging(paths_.LOG_DIR);
    DatabaseManager(db_path()).initialize();

    // One generated entry per source, the last created; manual entries untouched.
    EXPECT_EQ(query_int(db_path(),
                        "SELECT group_concat(id, '') FROM (SELECT id FROM expenses "
                        "ORDER BY id)"),
              34);  // ids 3 and 4
    // The newest entry for the source has 35; the removed ones had 30. The amounts are neither
    // added up nor taken from the first.
    EXPECT_EQ(query_int(db_path(), "SELECT amount FROM expenses WHERE source_id = 1"), 35);
    // The ids are joined without a separator and read as one number, so 23 stands for ids 2 and 3:
    // the entry with id 1 was merged into 3.
    EXPECT_EQ(query_int(db_path(),
                        "SELECT group_concat(id, '') FROM (SELECT id FROM revenues "
                        "ORDER BY id)"),
              23);
    // The index on the source of expenses does not accept repeated entries, so its presence shows
    // that the merge came before the indexes were made.
    EXPECT_EQ(query_int(db_path(),
                        "SELECT COUNT(*) FROM sqlite_master WHERE name IN "
                        "('idx_expenses_source', 'idx_revenues_source')"),
              2);
    // The first text includes the level and the logger's name to pin the form of the line; the
    // others check just the entry, its source, date and amount, and the id that was kept.
    std::string log = read_log();
    for (const char* removed :
         {"WARNING | plumaris.database | Entrada automática duplicada removida: expenses id=1 "
          "(bird_purchase de 1, 2023-01-05, 30.00 €); mantida a mais recente, id=4",
          "expenses id=2 (bird_purchase de 1, 2023-01-05, 30.00 €); mantida a mais recente, id=4",
          "revenues id=1 (bird_sale de 1, 2023-06-01, 80.00 €); mantida a mais recente, id=3"}) {
        EXPECT_NE(log.find(removed), std::string::npos) << removed << "\n" << log;
    }

    // A later start finds nothing more to merge.
    DatabaseManager(db_path()).initialize();
    EXPECT_EQ(query_int(db_path(), "SELECT COUNT(*) FROM expenses"), 2);
}

// The WAL mode is recorded in the file itself and outlasts the connection that set it, so the next
// start has to change it back.
TEST_F(DatabaseTest, AFileLeftInWalModeIsPutBackInTheRollbackJournal) {
    DatabaseManager(db_path()).initialize();
    raw("PRAGMA journal_mode = WAL");
    // Makes sure the file really is in WAL mode. Otherwise the checks after the start would pass
    // without anything having been put back.
    ASSERT_EQ(query_int(db_path(), "SELECT journal_mode = 'wal' FROM pragma_journal_mode"), 1);

    DatabaseManager(db_path()).initialize();

    EXPECT_EQ(query_int(db_path(), "SELECT journal_mode = 'delete' FROM pragma_journal_mode"), 1);
    EXPECT_FALSE(fs::exists(db_path().string() + "-wal"));
}

// At start-up the file is checked on a connection of its own while the window is
// built and reads the breeder's data: a plain read goes on beside that reader,
// and a write (the row created where it is missing) waits for it to end rather
// than failing, which left the breeder page empty.
TEST_F(DatabaseTest, TheBreederDataIsReadWhileAnotherConnectionReadsTheFile) {
    // Both rounds use the same file. The first has a row to read; the second makes
    // get_breeder_info() create it and so write.
    for (const bool row_stored : {true, false}) {
        SCOPED_TRACE(row_stored ? "row stored" : "row missing");
        DatabaseManager db(db_path());
        db.initialize();
        // initialize() has already made the row, so it is removed in both rounds before the wanted
        // state is set up.
        raw("DELETE FROM breeder_info");
        if (row_stored) {
            raw("INSERT INTO breeder_info (id, name, nif) VALUES (1, 'Ana Sousa', '123456789')");
        }
        SQLite::Database checker(db_path().string(), SQLite::OPEN_READONLY);
        // A plain BEGIN takes no lock yet; the first step of the query below does.
        checker.exec("BEGIN");
        SQLite::Statement reading(checker, "SELECT COUNT(*) FROM birds");
        ASSERT_TRUE(reading.executeStep());  // the reader's lock is held from here
        // A plain read never waits for the reader, which stays until it is done;
        // the write waits for the reader to end.
        std::thread check_ends;
        if (!row_stored) {
            // The release has to come from another thread, since this one will be waiting inside
            // get_breeder_info(). The query is reset before the COMMIT, because an unfinished read
            // would keep the lock.
            check_ends = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                reading.reset();
                checker.exec("COMMIT");
            });
        }

        BreederInfo info;
        // With the row stored, the reader keeps its lock during the whole call, so a call that
        // tried to write would have nobody to wait for and would fail here.
        EXPECT_NO_THROW(info = db.get_breeder_info());
        if (check_ends.joinable()) {
            // Joined before the checks and before the statement and connection the thread uses go
            // out of scope.
            check_ends.join();
        } else {
            reading.reset();
            checker.exec("COMMIT");
        }

        EXPECT_EQ(info["name"].value_or(""), row_stored ? "Ana Sousa" : "");
        EXPECT_EQ(query_int(db_path(), "SELECT COUNT(*) FROM breeder_info"), 1);
    }
}

// Follows the single breeder row through save, deletion and re-creation, then the settings through
// default, first value and replacement. A read can create the missing row, while a save cannot.
TEST_F(DatabaseTest, BreederRowAndSettings) {
    DatabaseManager db(db_path());
    db.initialize();
    // The table accepts no id but 1, which keeps it to one row.
    EXPECT_THROW(raw("INSERT INTO breeder_info (id) VALUES (2)"), SQLite::Exception);

    db.save_breeder_info({{"name", "Ana Sousa"}, {"nif", "123456789"}});
    auto info = db.get_breeder_info();
    EXPECT_EQ(info["name"], "Ana Sousa");
    EXPECT_EQ(info["email"], "");  // a key the map lacked is stored empty
    EXPECT_TRUE(info["updated_at"].has_value());

    raw("DELETE FROM breeder_info");
    // Saving updates the row with id 1. With the row gone there is nothing to update, and the call
    // must end without an error.
    db.save_breeder_info({{"name", "Ninguém"}});  // never inserts
    EXPECT_EQ(query_int(db_path(), "SELECT COUNT(*) FROM breeder_info"), 0);
    EXPECT_FALSE(db.get_breeder_info()["name"].has_value());  // re-created empty
    EXPECT_EQ(query_int(db_path(), "SELECT COUNT(*) FROM breeder_info"), 1);

    EXPECT_EQ(db.get_app_setting("tema", "claro"), "claro");
    // The default passed on the line above was returned but not stored; otherwise this would give
    // "claro".
    EXPECT_EQ(db.get_app_setting("tema"), "");
    db.set_app_setting("tema", "escuro");
    db.set_app_setting("tema", "azul");
    EXPECT_EQ(db.get_app_setting("tema", "claro"), "azul");
    // Two values were set under one key, so the second must have replaced the first instead of
    // adding a row.
    EXPECT_EQ(query_int(db_path(), "SELECT COUNT(*) FROM app_settings"), 1);
}

TEST_F(DatabaseTest, RingsAreUniqueAcrossSpeciesAndNullRingsDoNotCollide) {
    DatabaseManager(db_path()).initialize();
    raw("INSERT INTO collections (name) VALUES ('A'), ('B')");
    // Both birds have a NULL ring, and SQL does not treat two NULLs as equal, so a UNIQUE column
    // accepts them.
    raw("INSERT INTO birds (collection_id, name) VALUES (1, 'x'), (2, 'y')");
    raw("INSERT INTO birds (collection_id, ring_number) VALUES (1, 'PT-1')");
    // The ring is already used in collection 1. The refusal shows that uniqueness covers the whole
    // table and not each species apart.
    EXPECT_THROW(raw("INSERT INTO birds (collection_id, ring_number) VALUES (2, 'PT-1')"),
                 SQLite::Exception);
}

// A constraint the database enforces reaches the user as a Portuguese sentence
// saying what to do; SQLite's own words, which name the table and column, stay
// in the log and on the error for the callers that tell constraints apart.
TEST_F(DatabaseTest, ConstraintRefusalsSpeakPortugueseAndLogTheDatabasesWords) {
    DatabaseManager db(db_path());
    db.initialize();
    // The pair refers to birds 1 and 2, which is what makes deleting bird 1 a foreign key error in
    // the first case.
    raw("INSERT INTO collections (id, name) VALUES (1, 'A');"
        "INSERT INTO birds (id, collection_id, sex) VALUES (1, 1, 'M'), (2, 1, 'F');"
        "INSERT INTO pairs (id, collection_id, male_bird_id, female_bird_id) VALUES (1, 1, 1, 2)");
    logging::setup_logging(paths_.LOG_DIR);
    const struct {
        const char* sql;
        const char* detail;
        const char* message;
    } cases[] = {
        {"DELETE FROM birds WHERE id = 1", "FOREIGN KEY constraint failed",
         "A operação foi recusada: o registo ainda é usado por outros registos (casais, posturas, "
         "filhos) ou refere um registo que já não existe. Desfaz primeiro essas ligações e tenta "
         "de novo."},
        {"INSERT INTO collections (name) VALUES ('A')",
         "UNIQUE constraint failed: collections.name",
         "A operação foi recusada: já existe um registo com esses dados. Altera o valor repetido e "
         "tenta de novo."},
        {"INSERT INTO collections (name) VALUES (NULL)",
         "NOT NULL constraint failed: collections.name",
         "A operação foi recusada: falta um valor obrigatório. Preenche-o e tenta de novo."},
        {"UPDATE birds SET sex = 'X' WHERE id = 1", "CHECK constraint failed",
         "A operação foi recusada: um dos valores não é aceite. Corrige-o e tenta de novo."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            // The statement fails inside the transaction, which must turn SQLite's exception into
            // an IntegrityError. A different exception type would not be caught here and would
            // fail the test.
            db.transaction([&](SQLite::Database& conn) { conn.exec(c.sql); });
            ADD_FAILURE() << "expected a refusal";
        } catch (const IntegrityError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
            // A search that may match only at position 0, so the detail has to begin with this
            // text. What follows, such as the rule a CHECK names, is left open.
            EXPECT_EQ(e.detail().rfind(c.detail, 0), 0u) << e.detail();
        }
        // The log grows from case to case, but the four details differ, so an earlier case cannot
        // satisfy a later one.
        EXPECT_NE(read_log().find(c.detail), std::string::npos) << read_log();
    }
    // Both birds are still there, so the refused deletion left nothing behind.
    EXPECT_EQ(query_int(db_path(), "SELECT COUNT(*) FROM birds"), 2);
}

// A file the machine cannot work on is said in Portuguese, with what to do; the
// database's own words stay beside it for the log and the start-up box.
TEST_F(DatabaseTest, FilesTheMachineCannotWorkOnAreSaidInPortugueseWithSqlitesWordsKept) {
    struct Case {
        const char* what;
        // Called from the loop, just before the manager is made, so each case sets up its own file
        // at that moment.
        std::function<std::filesystem::path()> prepare;
        const char* message;
        const char* detail;
    };
    const Case cases[] = {
        {"a file that is no database",
         [&] {
             // 4096 bytes without the header SQLite looks for at the start of a file. The stream
             // is a temporary and is closed, and so written out, at the end of the statement.
             std::ofstream(db_path()) << std::string(4096, 'x');
             return db_path();
         },
         "Não foi possível ler ou gravar os dados: o ficheiro da base de dados está danificado. "
         "Repõe um backup em Definições.",
         "file is not a database"},
        // A path below a regular file; a read-only folder behaves alike for users
        // other than root.
        {"a folder that cannot hold the file",
         [&] {
             // A regular file takes the place of the folder, so nothing can be opened or created
             // below it, whoever runs the test.
             std::ofstream(paths_.DATA_DIR / "not_a_folder") << "x";
             return paths_.DATA_DIR / "not_a_folder" / "app.db";
         },
         "Não foi possível ler ou gravar os dados: não há permissão para abrir ou escrever o "
         "ficheiro da base de dados.",
         "unable to open database file"},
    };
    logging::setup_logging(paths_.LOG_DIR);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DatabaseManager db(c.prepare());
        try {
            db.initialize();
            // FAIL leaves the whole test, so the second case is not tried if the first raises no
            // error.
            FAIL() << "expected an error";
        } catch (const DatabaseError& e) {
            EXPECT_STREQ(e.what(), c.message);
            EXPECT_NE(e.detail().find(c.detail), std::string::npos) << e.detail();
        }
        EXPECT_NE(read_log().find(c.detail), std::string::npos);
    }
}

// Damages one index in a real file and expects the start to stop at the quick check, with the
// reason both in the exception and in the log.
TEST_F(DatabaseTest, DamagedFileStopsWithQuickCheckMessage) {
    DatabaseManager(db_path()).initialize();
    raw("CREATE TABLE extra (x TEXT); CREATE INDEX idx_extra ON extra (x);");
    {
        SQLite::Database conn(db_path().string(), SQLite::OPEN_READWRITE);
        SQLite::Transaction tx(conn);
        SQLite::Statement insert(conn, "INSERT INTO extra VALUES (?)");
        for (int i = 0; i < 2000; ++i) {
            // 7919 shares no factor with 2000, so the products give each value from 0 to 1999
            // once, in mixed order: 0, 1919, 1838 and so on. The index therefore has to sort them
            // and grows well beyond one page.
            insert.bind(1, "valor-" + std::to_string(i * 7919 % 2000));
            insert.exec();
            insert.reset();
        }
        tx.commit();
    }
    // The root page is looked up after the rows are committed and the connection is closed, so the
    // file on disk is complete when it is overwritten.
    std::int64_t page =
        query_int(db_path(), "SELECT rootpage FROM sqlite_master WHERE name='idx_extra'");
    std::int64_t page_size = query_int(db_path(), "PRAGMA page_size");
    {
        // Scramble the cells (kept at the end of the page) of the index's root page: the
        // tables stay readable, the index is not.
        std::fstream file(db_path(), std::ios::in | std::ios::out | std::ios::binary);
        // Pages are numbered from 1, so page p ends at byte p * page_size. For page 5 of 4096
        // bytes this goes to 18432, and the junk fills the rest of the page up to 20480.
        file.seekp(page * page_size - page_size / 2);
        std::string junk(static_cast<std::size_t>(page_size / 2), '\x5a');
        file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    logging::setup_logging(paths_.LOG_DIR);
    DatabaseManager db(db_path());
    try {
        db.initialize();
        FAIL() << "expected an integrity error";
    } catch (const DatabaseError& e) {
        // Only the beginning is fixed; after it comes what the check reported, which depends on
        // the damage.
        EXPECT_EQ(std::string(e.what()).rfind("Integridade da base de dados inválida: ", 0), 0u)
            << e.what();
    }
    EXPECT_NE(read_log().find("| ERROR | plumaris.database | Falha no PRAGMA quick_check: "),
              std::string::npos);
}

// Birds 900 and 901 do not exist, so the file can be read without trouble but its relations are
// broken. The start must stop with a general sentence, while the log gives the rows, cut off at
// ten.
TEST_F(DatabaseTest, DanglingForeignKeyStopsWithRelationsMessageAndLogsTenRows) {
    DatabaseManager(db_path()).initialize();
    std::string sql;
    // Twelve pairs are more than the ten rows the log may hold, so the limit is really reached.
    // They can be stored because raw() works with foreign keys off.
    for (int i = 0; i < 12; ++i) {
        sql += "INSERT INTO pairs (male_bird_id, female_bird_id) VALUES (900, 901);";
    }
    raw(sql);
    logging::setup_logging(paths_.LOG_DIR);
    DatabaseManager db(db_path());
    try {
        db.initialize();
        FAIL() << "expected an integrity error";
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "Foram detetadas inconsistências de relações na base de dados.");
    }
    std::string log = read_log();
    auto at = log.find("Falha no PRAGMA foreign_key_check: ");
    ASSERT_NE(at, std::string::npos);
    // Takes just the one log line, so that a mention of the table elsewhere in the log is not
    // counted.
    std::string line = log.substr(at, log.find('\n', at) - at);
    std::size_t rows = 0;
    // Each reported row begins with "(pairs", so counting that text counts rows. Searching again
    // from p + 1 keeps the loop from finding the same place twice.
    for (std::size_t p = line.find("(pairs"); p != std::string::npos;
         p = line.find("(pairs", p + 1)) {
        ++rows;
    }
    EXPECT_EQ(rows, 10u) << line;
}

}  // namespace
}  // namespace plumaris
