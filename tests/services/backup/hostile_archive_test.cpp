// Archives from elsewhere: every one that the program could not start from is
// refused with one Portuguese sentence, before anything is replaced; the ones it
// can start from are restored in the program's own form.
#include <SQLiteCpp/Database.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "backup_fixtures.h"
#include "core/database.h"
#include "core/errors.h"
#include "support/older_database.h"

namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Patches the uncompressed size of the archive's only entry, in its local header
// and in the central directory, as a forged archive would carry it.
void forge_entry_size(const fs::path& archive, std::uint32_t size) {
    // The whole archive is held in memory and written back at the end with the same length, so the
    // other offsets inside it stay valid.
    std::string bytes = read_file(archive);
    // Writes size as four bytes, lowest first, the order ZIP uses. 3 GiB is 0xC0000000, so the
    // bytes written are 00 00 00 C0.
    auto put = [&](std::size_t at) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((size >> (8 * i)) & 0xff);
        }
    };
    // The first entry's local header has to sit at byte 0 for the fixed offset below to hold. A
    // failed ASSERT here leaves this helper only; the calling case carries on with an unpatched
    // archive.
    ASSERT_EQ(bytes.compare(0, 4, "PK\x03\x04"), 0);
    // Byte 22 of a local header is where the uncompressed size begins, after the signature, the
    // flags, the checksum and the compressed size.
    put(22);
    const auto central = bytes.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    // The same field lies at byte 24 in a central directory header, which has one more two-byte
    // field before it. Both copies must agree, or the archive would contradict itself instead of
    // carrying one forged size.
    put(central + 24);
    write_file(archive, bytes);
}

// Keeps the archives to be restored in one folder and builds databases at one scratch path, both
// under dir_, so a case can empty the folder without touching the live database.
class HostileArchiveTest : public BackupServiceTest {
  protected:
    fs::path folder() const { return dir_.path() / "escolhido"; }
    fs::path scratch() const { return dir_.path() / "rascunho.db"; }
    // Packs the bytes as a single entry called app.db, which is also what forge_entry_size()
    // relies on. The bytes need not be a database at all; several cases pass filler.
    fs::path zip_of(const std::string& name, const std::string& db_bytes, int level = 6) {
        const fs::path path = folder() / name;
        make_zip(path, {{"app.db", db_bytes}}, level);
        return path;
    }
    // remove_all() does nothing on a folder that does not exist, so this works for the first case
    // as well as for later ones.
    void reset_folder() {
        fs::remove_all(folder());
        fs::create_directories(folder());
    }
};

// One refused archive. It is built through a function and not stored ready-made, because the loop
// empties the folder before each case and would delete anything made earlier.
struct Refused {
    std::string label;
    std::function<fs::path()> make;
    std::string message;  // the whole sentence
};

// Puts every case through both validate_backup() and restore_backup() and expects the same
// sentence from each, so a restore cannot depend on the caller having validated first. After each
// case the live database, the backup folder and the temporary folder are compared with what they
// were.
TEST_F(HostileArchiveTest, WhatTheProgramCouldNotStartFromIsRefusedAndNothingIsReplaced) {
    add_species("Canários");
    const std::string current = program_database_bytes(scratch());
    // Builds a program database with the extra statements run on it. The cases hold this lambda,
    // current and damaged by reference, so all of them must stay alive until the loop has
    // finished.
    auto with = [&](std::vector<std::string> sql) {
        return program_database_bytes(scratch(), sql);
    };
    // Used whole, these get past the check for required tables and fail on columns: the sentence
    // names five and counts 35 more, 40 in all. Entries 0, 1 and 3 alone leave pairs and app_meta
    // missing.
    const std::vector<std::string> only_ids = {"CREATE TABLE collections (id INTEGER PRIMARY KEY)",
                                               "CREATE TABLE birds (id INTEGER PRIMARY KEY)",
                                               "CREATE TABLE pairs (id INTEGER PRIMARY KEY)",
                                               "CREATE TABLE clutches (id INTEGER PRIMARY KEY)",
                                               "CREATE TABLE app_meta (id INTEGER PRIMARY KEY)"};
    std::string damaged = current;
    // The first 4096 bytes are kept so that the file still starts as an SQLite database and is
    // refused as damaged, not as something else. The rest becomes the low byte of at * 7: 0 at
    // 4096, 7 at 4097, and so on.
    for (std::size_t at = 4096; at < damaged.size(); ++at) {
        damaged[at] = static_cast<char>(at * 7);
    }

    // The sentences are compared in full, so a change to the wording, to the order of the names or
    // to a number in the program has to be made here too.
    const std::vector<Refused> cases = {
        {"missing file", [&] { return folder() / "nada.zip"; },
         "O ficheiro nada.zip não foi encontrado."},
        {"not a ZIP",
         [&] {
             write_file(folder() / "texto.zip", "isto não é um arquivo");
             return folder() / "texto.zip";
         },
         "O ficheiro texto.zip não é um backup válido: não é um arquivo ZIP."},
        {"no app.db",
         [&] {
             make_zip(folder() / "outro.zip", {{"leia-me.txt", "olá"}});
             return folder() / "outro.zip";
         },
         "O ficheiro outro.zip não contém app.db."},
        {"a zip bomb that says so",
         [&] {
             // The entry really holds 4 MiB of zeros. The refusal has to come from the declared
             // size alone: 3 GiB is 3072 MB, above the limit of 2048 MB.
             const fs::path bomb = zip_of("bomba.zip", std::string(4 << 20, '\0'), 9);
             forge_entry_size(bomb, 3u << 30);  // 3 GiB
             return bomb;
         },
         "O ficheiro bomba.zip não é um backup válido: o app.db teria 3072 MB, mais do que os "
         "2048 MB que o programa aceita."},
        {"a zip bomb that hides it",
         [&] {
             // A valid database followed by 32 MiB of zeros, with a declared size that covers just
             // the database. The declared size passes the limit, so the excess can be noticed only
             // while the entry is being read.
             std::string bytes = current + std::string(32 << 20, '\0');
             const fs::path bomb = zip_of("escondida.zip", bytes, 9);
             forge_entry_size(bomb, static_cast<std::uint32_t>(current.size()));
             return bomb;
         },
         "O ficheiro escondida.zip não é um backup válido: a entrada app.db tem mais dados do que "
         "o arquivo indica."},
        {"not a database", [&] { return zip_of("texto_db.zip", std::string(4096, 'z')); },
         "O ficheiro texto_db.zip não é um backup válido: o app.db não é uma base de dados "
         "SQLite."},
        {"damaged database", [&] { return zip_of("danificado.zip", damaged); },
         "O ficheiro danificado.zip não é um backup válido: a base de dados está danificada."},
        {"dangling foreign key",
         [&] {
             // Nothing here creates a collection 99, so the file is sound as SQLite but the bird's
             // reference leads nowhere.
             return zip_of("chaves.zip", with({"INSERT INTO birds (collection_id) VALUES (99)"}));
         },
         "O ficheiro chaves.zip não é um backup válido: foram encontrados erros de chaves "
         "estrangeiras."},
        {"a trigger that wipes expenses",
         [&] {
             // The trigger is valid SQL and breaks no data yet; it would act on the first bird
             // added after a restore. The sentence gives its kind and its name.
             return zip_of("gatilho.zip",
                           with({"CREATE TRIGGER limpa AFTER INSERT ON birds BEGIN DELETE FROM "
                                 "expenses; END"}));
         },
         "O ficheiro gatilho.zip não é um backup válido: contém objetos que o programa não cria "
         "(gatilho limpa)."},
        {"a view and a table of its own",
         [&] {
             // Two kinds of object at once, to show that the sentence lists each with its own kind
             // instead of stopping at the first.
             return zip_of("vista.zip", with({"CREATE VIEW v AS SELECT * FROM birds",
                                              "CREATE TABLE notas (x)"}));
         },
         "O ficheiro vista.zip não é um backup válido: contém objetos que o programa não cria "
         "(vista v, tabela notas)."},
        {"two required tables missing",
         [&] {
             return zip_of("tabelas.zip",
                           database_bytes(scratch(), {only_ids[0], only_ids[1], only_ids[3]}));
         },
         "O ficheiro tabelas.zip não é um backup válido: faltam tabelas obrigatórias: app_meta, "
         "pairs."},
        {"a missing column",
         [&] {
             // The table itself is still there, so this gets past the check for tables and is
             // caught by the one for columns.
             return zip_of("coluna.zip",
                           with({"ALTER TABLE app_meta DROP COLUMN db_schema_version"}));
         },
         "O ficheiro coluna.zip não é um backup válido: faltam colunas: "
         "app_meta.db_schema_version."},
        {"the five tables with only an id",
         [&] { return zip_of("so_ids.zip", database_bytes(scratch(), only_ids)); },
         "O ficheiro so_ids.zip não é um backup válido: faltam colunas: "
         "app_meta.db_schema_version, "
         "app_meta.app_version, app_meta.created_at, app_meta.updated_at, birds.uuid e mais 35."},
        // Refused when the copy is opened as the program opens it: the migration
        // says what it could not do.
        {"two generated entries of one source under one id",
         [&] {
             // Without a primary key on the ids the merge cannot tell the newer one.
             return zip_of(
                 "repetidas.zip",
                 with({"INSERT INTO collections (name) VALUES ('Canários')", "DROP TABLE expenses",
                       "CREATE TABLE expenses (id INTEGER, collection_id INTEGER NOT NULL "
                       "REFERENCES collections(id), expense_date TEXT NOT NULL, category TEXT NOT "
                       "NULL, description TEXT, amount REAL NOT NULL DEFAULT 0, related_bird_id "
                       "INTEGER REFERENCES birds(id) ON DELETE SET NULL, source_type TEXT, "
                       "source_id INTEGER, notes TEXT, created_at TEXT DEFAULT CURRENT_TIMESTAMP, "
                       "updated_at TEXT)",
                       "INSERT INTO expenses (id, collection_id, expense_date, category, "
                       "source_type, source_id) VALUES (1, 1, '2024-05-01', 'Compra', "
                       "'bird_purchase', 7), (1, 1, '2024-05-02', 'Compra', 'bird_purchase', 7)"}));
         },
         "O ficheiro repetidas.zip não é um backup válido: há entradas repetidas em "
         "expenses.source_type, expenses.source_id, que o índice idx_expenses_source do programa "
         "não aceita."},
        {"a newer version's breeder table",
         [&] {
             // A higher schema number is not the reason for the refusal by itself. The column
             // licenca is NOT NULL without a default, so the breeder row the program adds, which
             // gives it no value, cannot be stored.
             return zip_of(
                 "mais_recente.zip",
                 with({"UPDATE app_meta SET db_schema_version = 5, app_version = '2.0.0'",
                       "DROP TABLE breeder_info",
                       "CREATE TABLE breeder_info (id INTEGER PRIMARY KEY CHECK (id = 1), name "
                       "TEXT, nif TEXT, bi_cc TEXT, phone TEXT, address TEXT, postal_code TEXT, "
                       "locality TEXT, email TEXT, district TEXT, cites_number TEXT, "
                       "excel_template_path TEXT, updated_at TEXT, licenca TEXT NOT NULL)"}));
         },
         "O ficheiro mais_recente.zip não é um backup válido: vem de uma versão mais recente do "
         "programa (esquema 5; esta versão usa o esquema 4), e a tabela breeder_info não aceita a "
         "linha do criador que o programa lhe acrescenta (a coluna breeder_info.licenca exige um "
         "valor)."},
        {"a newer version's rule on the versions",
         [&] {
             // The archive's own row passes the rule, as 5 >= 5. The program then records its own
             // schema, 4, and 4 >= 5 is false, so the table rejects the update.
             return zip_of(
                 "regra.zip",
                 with({"DROP TABLE app_meta",
                       "CREATE TABLE app_meta (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "db_schema_version INTEGER CHECK (db_schema_version >= 5), app_version "
                       "TEXT, created_at TEXT DEFAULT CURRENT_TIMESTAMP, updated_at TEXT)",
                       "INSERT INTO app_meta (db_schema_version, app_version) VALUES (5, "
                       "'2.0.0')"}));
         },
         "O ficheiro regra.zip não é um backup válido: vem de uma versão mais recente do programa "
         "(esquema 5; esta versão usa o esquema 4), e a tabela app_meta não aceita as versões que "
         "o programa lhe regista (uma regra CHECK da tabela não o permite)."},
    };

    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.label);
        // Has to come before make(), which writes into this folder. It also guarantees that the
        // missing file is really missing.
        reset_folder();
        const fs::path archive = refused.make();
        const std::string live_before = read_file(paths_.DB_PATH);
        // Started after the archive is built, so that the limit below measures the two refusals
        // and not the compression of the large entries.
        const auto started = std::chrono::steady_clock::now();

        try {
            service().validate_backup(archive);
            // ADD_FAILURE records the failure and goes on, so the restore half and the remaining
            // cases still run. An exception of another type is not caught and fails the test.
            ADD_FAILURE() << "validated";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.what(), refused.message);
        }
        try {
            service().restore_backup(archive);
            ADD_FAILURE() << "restored";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.what(), refused.message);
        }
        // Refused from the archive's directory and first bytes, not by expanding it.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        // Compares the whole file byte by byte, so even a rewrite that left the same rows would
        // show.
        EXPECT_EQ(read_file(paths_.DB_PATH), live_before);
        EXPECT_TRUE(fs::is_empty(paths_.BACKUP_DIR)) << "a safety archive or a temporary was left";
        EXPECT_TRUE(temp_dir_empty());
    }
}

// The live database after a restore, opened as the next start opens it.
void expect_next_start_opens(const fs::path& db) {
    // Runs the same initialize() that a program start runs. The two checks after it therefore
    // describe the file as that start leaves it.
    EXPECT_NO_THROW(DatabaseManager(db).initialize());
    // query_int() reads a number, so the comparison of the mode's name is done in SQL and gives 1
    // or 0.
    EXPECT_EQ(query_int(db, "SELECT journal_mode = 'delete' FROM pragma_journal_mode"), 1);
    EXPECT_FALSE(fs::exists(db.string() + "-wal"));
}

// Validation reports the archive as it was packed, while the restored file has been through the
// migration. The test checks both sides of that difference on one archive.
TEST_F(HostileArchiveTest, AnOlderFileWithDuplicateGeneratedEntriesIsRestoredMerged) {
    reset_folder();
    const std::string older = [&] {
        fs::remove(scratch());
        {
            // The connection lives in a block of its own so that it is closed before the file is
            // read into bytes.
            SQLite::Database conn(scratch().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            create_older_database(conn);
        }
        std::string bytes = read_file(scratch());
        fs::remove(scratch());
        return bytes;
    }();
    const fs::path archive = zip_of("antigo.zip", older);

    const BackupValidation checked = service().validate_backup(archive).summary();
    EXPECT_EQ(checked.db_schema_version, 2);  // as archived, before the migration
    EXPECT_EQ(checked.app_version, "1.2.0");
    EXPECT_EQ(checked.birds, 2);
    service().restore_backup(archive);

    // Two entries remain after the merge, and the amount kept for source 1 is that of the newest
    // duplicate, 35, not a sum.
    EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM expenses"), 2);
    EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT amount FROM expenses WHERE source_id = 1"), 35);
    EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT amount FROM revenues WHERE source_id = 1"), 90);
    EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM birds WHERE collection_id = 1"), 2);
    EXPECT_THAT(log_text(), HasSubstr("Entrada automática duplicada removida: expenses id=1"));
    expect_next_start_opens(paths_.DB_PATH);
    EXPECT_TRUE(temp_dir_empty());
}

TEST_F(HostileArchiveTest, IndexesOfOtherDefinitionsAreRebuiltAsTheProgramsOwn) {
    add_species("Canários");
    reset_folder();
    // Under a known name, a unique index that would refuse a second bird of a name.
    const fs::path archive = zip_of(
        "indices.zip",
        program_database_bytes(scratch(), {"DROP INDEX idx_birds_name",
                                           "CREATE UNIQUE INDEX idx_birds_name ON birds (name)",
                                           "CREATE INDEX idx_extra ON birds (notes)",
                                           "INSERT INTO collections (name) VALUES ('Caturras')"}));

    service().restore_backup(archive);

    // The program defines no index of this name, so the restored file must not have it, although
    // the archive did.
    EXPECT_EQ(query_int(paths_.DB_PATH,
                        "SELECT COUNT(*) FROM sqlite_master WHERE name = "
                        "'idx_extra'"),
              0);
    SQLite::Database conn(paths_.DB_PATH.string(), SQLite::OPEN_READWRITE);
    // Two birds with one name go in only if the unique index was replaced; otherwise this
    // statement throws. It commits by itself, so the open connection holds no lock when the file
    // is opened again below.
    conn.exec("INSERT INTO birds (collection_id, name) VALUES (1, 'Kiwi'), (1, 'Kiwi')");
    expect_next_start_opens(paths_.DB_PATH);
}

TEST_F(HostileArchiveTest, WalModeAndAnotherPageSizeAreRestoredInTheProgramsJournalMode) {
    add_species("Canários");
    reset_folder();
    const fs::path wal_archive = zip_of(
        "wal.zip", program_database_bytes(scratch(), {"PRAGMA journal_mode = WAL",
                                                      "INSERT INTO collections (name) VALUES "
                                                      "('Em WAL')"}));
    const std::string small_pages = [&] {
        fs::remove(scratch());
        {
            SQLite::Database conn(scratch().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            // SQLite fixes the page size when the first page is written. Creating and dropping a
            // table forces that write, so the schema that initialize() adds next goes into a file
            // of 1024-byte pages.
            conn.exec("PRAGMA page_size = 1024; CREATE TABLE t (x); DROP TABLE t;");
        }
        DatabaseManager(scratch()).initialize();
        // The unnamed connection is closed at the end of this statement, before the bytes are
        // read.
        SQLite::Database(scratch().string(), SQLite::OPEN_READWRITE)
            .exec("INSERT INTO collections (name) VALUES ('Páginas de 1024')");
        std::string bytes = read_file(scratch());
        fs::remove(scratch());
        return bytes;
    }();
    const fs::path pages_archive = zip_of("paginas.zip", small_pages);

    service().restore_backup(wal_archive);
    EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM collections WHERE name = 'Em WAL'"),
              1);
    expect_next_start_opens(paths_.DB_PATH);

    // Restored over the result of the first restore, so the live file also changes its page size
    // here. The page size of the archive is kept; the journal mode is not.
    service().restore_backup(pages_archive);
    EXPECT_EQ(query_int(paths_.DB_PATH, "PRAGMA page_size"), 1024);
    EXPECT_EQ(query_int(paths_.DB_PATH,
                        "SELECT COUNT(*) FROM collections WHERE name = 'Páginas de 1024'"),
              1);
    expect_next_start_opens(paths_.DB_PATH);
}

}  // namespace
}  // namespace plumaris::testing
