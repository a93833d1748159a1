// Archives from elsewhere: every one that the program could not start from is
// refused with one Portuguese sentence, before anything is replaced; the ones it
// can start from are restored in the program's own form.
#include <SQLiteCpp/Database.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>

#include "backup_fixtures.h"
#include "domain/birds/bird_data.h"
#include "domain/birds/bird_service.h"
#include "store/database.h"
#include "support/older_database.h"
#include "util/errors.h"
#include "util/version.h"

namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Patches the uncompressed size of the archive's only entry, in its local header
// and in the central directory, as a forged archive would carry it.
void forge_entry_size(const fs::path& archive, std::uint32_t size) {
    // A failed ASSERT ends only this function: the archive then stays as it was, and the calling
    // test goes on with its true size.
    std::string bytes = read_file(archive);
    // ZIP stores numbers with the low byte first, so 3u << 30, which is 0xC0000000, is written as
    // 00 00 00 C0. Nothing here checks the bounds: four bytes must exist from the given offset on.
    auto put = [&](std::size_t at) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((size >> (8 * i)) & 0xff);
        }
    };
    ASSERT_EQ(bytes.compare(0, 4, "PK\x03\x04"), 0);
    // A local header holds the uncompressed size at offset 22 and a central directory entry holds
    // it at offset 24. Both are changed so that they agree with each other. The compressed size
    // and the checksum stay true, so only the claim about the expanded length is false.
    put(22);
    // The first match is taken as the central directory, so this works for an archive with one
    // entry whose packed data does not happen to contain these four bytes.
    const auto central = bytes.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    put(central + 24);
    write_file(archive, bytes);
}

// Builds archives in a folder of their own, away from the live database and the backup folder, so
// that a test can look at those two for traces. The scratch database lies beside that folder, not
// in it, and so outlives reset_folder().
class HostileArchiveTest : public BackupServiceTest {
  protected:
    fs::path folder() const { return dir_.path() / "escolhido"; }
    fs::path scratch() const { return dir_.path() / "rascunho.db"; }
    // Packs the bytes as the sole entry, app.db, and returns the path to hand to the service. The
    // file name matters: the refusal sentences quote it, so a name changed here must be changed in
    // the expected message too.
    fs::path zip_of(const std::string& name, const std::string& db_bytes, int level = 6) {
        const fs::path path = folder() / name;
        make_zip(path, {{"app.db", db_bytes}}, level);
        return path;
    }
    // Works on the first call as well, because remove_all takes a path that does not exist without
    // an error. It must run before an archive is made, as it deletes those already in the folder.
    void reset_folder() {
        fs::remove_all(folder());
        fs::create_directories(folder());
    }
};

// The program's birds table without its rule on the sex.
constexpr const char* BIRDS_WITHOUT_RULES =
    "CREATE TABLE birds (id INTEGER PRIMARY KEY AUTOINCREMENT, uuid TEXT UNIQUE, collection_id "
    "INTEGER REFERENCES collections(id), name TEXT, ring_number TEXT UNIQUE, species TEXT, "
    "mutation_visual TEXT, mutation_genetic TEXT, sex TEXT DEFAULT 'U', birth_date TEXT, status "
    "TEXT DEFAULT 'active', origin TEXT, purchase_price REAL, purchase_date TEXT, sale_price REAL, "
    "sale_date TEXT, notes TEXT, cage_no TEXT, cites_name TEXT, photo_original TEXT, photo_thumb "
    "TEXT, created_at TEXT DEFAULT CURRENT_TIMESTAMP, updated_at TEXT)";

// A std::string rather than a literal, because the expected sentences are joined with + and two
// string literals cannot be added. The schema numbers 5 and 6 in those sentences are written out
// by hand and do not follow this constant.
const std::string THIS_VERSION = APP_VERSION;

// One row of the refusal table.
struct Refused {
    std::string label;
    // A function and not a finished path, so that the archive is built in its own round, after the
    // folder has been emptied. The lambdas hold references to locals of the test, which therefore
    // have to be declared before the table.
    std::function<fs::path()> make;
    std::string message;  // the whole sentence
};

// Goes through a table of archives and puts each to validation and then to a restore, expecting
// the same sentence from both. The live database is shared by all rounds, so a refusal that
// changed anything would show as differing bytes.
TEST_F(HostileArchiveTest, WhatTheProgramCouldNotStartFromIsRefusedAndNothingIsReplaced) {
    add_species("Canários");
    // An unaltered program database: the cases that put it beside a bad photo, or after a false
    // size, can then be refused only for that one fault.
    const std::string current = program_database_bytes(scratch());
    // Gives the bytes of a program database after the given statements, so a case states just what
    // makes it differ from an acceptable one.
    auto with = [&](std::vector<std::string> sql) {
        return program_database_bytes(scratch(), sql);
    };
    // The order counts, because a case below picks from this list by index: 0 is collections, 1
    // birds, 2 pairs, 3 clutches and 4 app_meta.
    const std::vector<std::string> only_ids = {"CREATE TABLE collections (id INTEGER PRIMARY KEY)",
                                               "CREATE TABLE birds (id INTEGER PRIMARY KEY)",
                                               "CREATE TABLE pairs (id INTEGER PRIMARY KEY)",
                                               "CREATE TABLE clutches (id INTEGER PRIMARY KEY)",
                                               "CREATE TABLE app_meta (id INTEGER PRIMARY KEY)"};
    std::string damaged = current;
    // The first 4096 bytes are kept, so the file still begins with a valid SQLite header and is
    // not taken for something else. What follows becomes a repeating pattern: byte 4096 gets 0,
    // byte 4097 gets 7, byte 4098 gets 14.
    for (std::size_t at = 4096; at < damaged.size(); ++at) {
        damaged[at] = static_cast<char>(at * 7);
    }

    // The sentences are compared whole, so names listed in them must come in the order the service
    // gives. The first case makes no file at all and only names one.
    const std::vector<Refused> cases = {
        {"missing file", [&] { return folder() / "nada.zip"; },
         "O ficheiro nada.zip não foi encontrado."},
        {"not a ZIP",
         [&] {
             // Plain text has none of the ZIP structures, so the refusal comes before any entry is
             // looked for.
             write_file(folder() / "texto.zip", "isto não é um arquivo");
             return folder() / "texto.zip";
         },
         "O ficheiro texto.zip não é um backup válido: não é um arquivo ZIP."},
        {"no app.db",
         [&] {
             // This one is a well-formed ZIP. The sentence therefore speaks of the missing entry
             // and does not call the archive invalid.
             make_zip(folder() / "outro.zip", {{"leia-me.txt", "olá"}});
             return folder() / "outro.zip";
         },
         "O ficheiro outro.zip não contém app.db."},
        {"a zip bomb that says so",
         [&] {
             // Four MiB of zeros pack into a very small file, so the test stays quick although the
             // size claimed below is enormous.
             const fs::path bomb = zip_of("bomba.zip", std::string(4 << 20, '\0'), 9);
             // The value is 3221225472, which still fits in 32 unsigned bits. Divided by 1048576
             // it gives the 3072 MB of the sentence, above the limit of 2048.
             forge_entry_size(bomb, 3u << 30);  // 3 GiB
             return bomb;
         },
         "O ficheiro bomba.zip não é um backup válido: o app.db teria 3072 MB, mais do que os "
         "2048 MB que o programa aceita."},
        {"a zip bomb that hides it",
         [&] {
             // The real database comes first, so the entry starts with a proper SQLite header. The
             // 32 MiB of zeros after it are the part that the declared size will not mention.
             std::string bytes = current + std::string(32 << 20, '\0');
             const fs::path bomb = zip_of("escondida.zip", bytes, 9);
             // The declared size now matches the database alone and is well under the limit, so
             // the size check cannot catch it. Only counting the bytes as they are expanded shows
             // that the entry goes on past its declared end.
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
             // No collection has the id 99. The birds table keeps its own reference here, so the
             // archive breaks a rule that it declares itself.
             return zip_of("chaves.zip", with({"INSERT INTO birds (collection_id) VALUES (99)"}));
         },
         "O ficheiro chaves.zip não é um backup válido: foram encontrados erros de chaves "
         "estrangeiras."},
        {"a trigger that wipes expenses",
         [&] {
             // The tables and rows are as the program makes them; the trigger alone is the reason.
             // Had it been restored, adding a bird would have emptied the expenses.
             return zip_of("gatilho.zip",
                           with({"CREATE TRIGGER limpa AFTER INSERT ON birds BEGIN DELETE FROM "
                                 "expenses; END"}));
         },
         "O ficheiro gatilho.zip não é um backup válido: contém objetos que o programa não cria "
         "(gatilho limpa)."},
        {"a view and a table of its own",
         [&] {
             // Two foreign objects of different kinds, to show that the sentence lists both, each
             // with its kind in front of its name.
             return zip_of("vista.zip", with({"CREATE VIEW v AS SELECT * FROM birds",
                                              "CREATE TABLE notas (x)"}));
         },
         "O ficheiro vista.zip não é um backup válido: contém objetos que o programa não cria "
         "(vista v, tabela notas)."},
        {"two required tables missing",
         [&] {
             // Leaves out indexes 2 and 4, that is pairs and app_meta. The sentence names them
             // alphabetically and not in the order of the list. The tables present have only an
             // id, yet it is the missing tables that are reported.
             return zip_of("tabelas.zip",
                           database_bytes(scratch(), {only_ids[0], only_ids[1], only_ids[3]}));
         },
         "O ficheiro tabelas.zip não é um backup válido: faltam tabelas obrigatórias: app_meta, "
         "pairs."},
        {"a missing column",
         [&] {
             // The table is there but lacks the column that holds the schema number, so the
             // refusal has to come from the column check and not from reading a version.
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
         "O ficheiro repetidas.zip não é um backup válido: há linhas da tabela expenses que as "
         "regras do programa não aceitam (há entradas repetidas em expenses.id)."},
        // The photos and documents beside the database are checked as well.
        {"a photo whose name climbs out of its folder",
         [&] {
             // The path goes down into photos and up twice, which ends one level above the place
             // where it started. The database beside it is a good one, so only the entry's name
             // can cause the refusal.
             make_zip(folder() / "fora.zip",
                      {{"app.db", current}, {"photos/../../fora.txt", "escrito fora"}});
             return folder() / "fora.zip";
         },
         "O ficheiro fora.zip não é um backup válido: contém o ficheiro photos/../../fora.txt, "
         "cujo nome sairia da sua pasta."},
        {"one photo twice",
         [&] {
             // The entries are first written under two different names of equal length and renamed
             // in the bytes below. Level 0 stores them without compression.
             make_zip(folder() / "duas.zip",
                      {{"app.db", current}, {"photos/a.jpg", "um"}, {"photos/b.jpg", "do"}}, 0);
             std::string bytes = read_file(folder() / "duas.zip");
             // The name stands in the local header and again in the central directory, and both
             // have to change. Searching again from the same position is enough, because the
             // patched name no longer matches and the search moves on.
             for (auto at = bytes.find("photos/b.jpg"); at != std::string::npos;
                  at = bytes.find("photos/b.jpg", at)) {
                 // Offset 7 is the letter after "photos/", so photos/b.jpg becomes photos/a.jpg.
                 // No length changes, and the ZIP checksum covers the data and not the name, so
                 // the archive stays readable and the repeated name is its only fault.
                 bytes[at + 7] = 'a';
             }
             write_file(folder() / "duas.zip", bytes);
             return folder() / "duas.zip";
         },
         "O ficheiro duas.zip não é um backup válido: contém duas vezes o ficheiro "
         "photos/a.jpg."},
        {"a photo whose bytes were changed",
         [&] {
             const std::string photo(4096, 'p');
             // Stored with level 0 so that the photo's bytes appear in the archive as they are and
             // can be found by a plain search.
             make_zip(folder() / "foto.zip", {{"app.db", current}, {"photos/kiwi.jpg", photo}}, 0);
             std::string bytes = read_file(folder() / "foto.zip");
             // One letter out of 4096 changes while the checksum in the headers remains that of
             // the old data. Sizes and structure still agree, so only reading the entry through
             // and comparing its checksum can reveal it.
             bytes[bytes.find(photo) + 100] = 'q';
             write_file(folder() / "foto.zip", bytes);
             return folder() / "foto.zip";
         },
         "O ficheiro foto.zip não é um backup válido: o arquivo ZIP está danificado."},
        // Rows the program's own constraints refuse, whatever the archive declared.
        {"a sex the program does not know, with the rule left out",
         [&] {
             // The archive's own table accepts 'X', so checking the file against its own
             // definitions finds nothing. The refusal comes when the row has to meet the CHECK of
             // the program's table, and the sentence names that kind of rule.
             return zip_of(
                 "sexo.zip",
                 with({"INSERT INTO collections (name) VALUES ('Canários')", "DROP TABLE birds",
                       std::string(BIRDS_WITHOUT_RULES),
                       "INSERT INTO birds (collection_id, name, sex) VALUES (1, 'Kiwi', 'X')"}));
         },
         "O ficheiro sexo.zip não é um backup válido: há linhas da tabela birds que as regras do "
         "programa não aceitam (uma regra CHECK da tabela não o permite)."},
        {"a pair naming a bird that is gone, with the reference left out",
         [&] {
             // The birds 98 and 99 do not exist, but this pairs table declares no references, so a
             // foreign key check under the archive's own schema would pass. The sentence is the
             // same as for chaves.zip, where the reference was declared.
             return zip_of(
                 "casal.zip",
                 with({"INSERT INTO collections (name) VALUES ('Canários')", "DROP TABLE pairs",
                       "CREATE TABLE pairs (id INTEGER PRIMARY KEY AUTOINCREMENT, collection_id "
                       "INTEGER, male_bird_id INTEGER NOT NULL, female_bird_id INTEGER NOT NULL, "
                       "start_date TEXT, end_date TEXT, is_active INTEGER DEFAULT 1, cage_no TEXT, "
                       "notes TEXT, created_at TEXT DEFAULT CURRENT_TIMESTAMP, updated_at TEXT)",
                       "INSERT INTO pairs (collection_id, male_bird_id, female_bird_id) VALUES "
                       "(1, 98, 99)"}));
         },
         "O ficheiro casal.zip não é um backup válido: foram encontrados erros de chaves "
         "estrangeiras."},
        {"a column renamed under this version's stamp",
         [&] {
             // The schema number is left alone, so the file claims to be of this version and the
             // refusal for newer versions does not apply. Copying just the known columns would
             // silently drop what gaiola holds, hence the refusal.
             return zip_of("renomeada.zip",
                           with({"ALTER TABLE birds RENAME COLUMN cage_no TO gaiola"}));
         },
         "O ficheiro renomeada.zip não é um backup válido: tem colunas que o programa não conhece "
         "e cujos dados se perderiam (birds.gaiola)."},
        {"ids that have run out",
         [&] {
             // This is 2^63 - 1, the largest row id SQLite can give. With AUTOINCREMENT the next
             // insert without an id would fail, so the register would open but never take another
             // bird. Compare the later test where only the counter is at its end and no row is:
             // that file is accepted.
             return zip_of("numeros.zip",
                           with({"INSERT INTO collections (name) VALUES ('Canários')",
                                 "INSERT INTO birds (id, collection_id, name) VALUES "
                                 "(9223372036854775807, 1, 'Último')"}));
         },
         "O ficheiro numeros.zip não é um backup válido: a tabela birds já deu o maior número de "
         "registo possível e não aceitaria mais nenhum."},
        // A newer version's file is refused before anything of it is read.
        {"a newer version that renamed a column",
         [&] {
             // The same kind of rename as in renomeada.zip, but with the schema number raised to
             // 6. The sentence now names the version and not the column, which shows that the
             // version is looked at first.
             return zip_of("esquema_6.zip",
                           with({"UPDATE app_meta SET db_schema_version = 6, app_version = '2.0.0'",
                                 "ALTER TABLE birds RENAME COLUMN cage_no TO cage_number"}));
         },
         "O ficheiro esquema_6.zip vem de uma versão mais recente do Plumaris (2.0.0, esquema 6) "
         "e esta versão (" +
             THIS_VERSION +
             ", esquema 5) não o consegue repor sem perder dados: repõe-no com "
             "essa versão ou uma mais recente."},
        {"a newer version's breeder table",
         [&] {
             // The extra column licenca is NOT NULL and has no default, so this version could not
             // add a row to the table. The version has to be reported before such a difference is
             // met.
             return zip_of(
                 "mais_recente.zip",
                 with({"UPDATE app_meta SET db_schema_version = 6, app_version = '2.0.0'",
                       "DROP TABLE breeder_info",
                       "CREATE TABLE breeder_info (id INTEGER PRIMARY KEY CHECK (id = 1), name "
                       "TEXT, nif TEXT, bi_cc TEXT, phone TEXT, address TEXT, postal_code TEXT, "
                       "locality TEXT, email TEXT, district TEXT, cites_number TEXT, "
                       "excel_template_path TEXT, updated_at TEXT, licenca TEXT NOT NULL)"}));
         },
         "O ficheiro mais_recente.zip vem de uma versão mais recente do Plumaris (2.0.0, esquema "
         "6) e esta versão (" +
             THIS_VERSION +
             ", esquema 5) não o consegue repor sem perder dados: repõe-no "
             "com essa versão ou uma mais recente."},
        {"a newer version's rule on the versions, without its program version",
         [&] {
             // The CHECK would refuse this version's number 5, so an attempt to stamp the file
             // would fail with a database error. As app_version is null, the sentence gives only
             // "esquema 6", without the "2.0.0" of the two cases above.
             return zip_of(
                 "regra.zip",
                 with({"DROP TABLE app_meta",
                       "CREATE TABLE app_meta (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "db_schema_version INTEGER CHECK (db_schema_version >= 6), app_version "
                       "TEXT, created_at TEXT DEFAULT CURRENT_TIMESTAMP, updated_at TEXT)",
                       "INSERT INTO app_meta (db_schema_version) VALUES (6)"}));
         },
         "O ficheiro regra.zip vem de uma versão mais recente do Plumaris (esquema 6) e esta "
         "versão (" +
             THIS_VERSION +
             ", esquema 5) não o consegue repor sem perder dados: repõe-no com essa "
             "versão ou uma mais recente."},
    };

    for (const auto& refused : cases) {
        // Adds the label to any failure below, since all the rounds share the same lines.
        SCOPED_TRACE(refused.label);
        reset_folder();
        const fs::path archive = refused.make();
        // Read after the archive is made and before the service is called, so the comparison
        // covers exactly the two calls.
        const std::string live_before = read_file(paths_.DB_PATH);
        const auto started = std::chrono::steady_clock::now();

        // An exception of another type is not caught here: it would end the whole test, along with
        // the rounds still to come.
        try {
            service().validate_backup(archive);
            ADD_FAILURE() << "validated";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.what(), refused.message);
        }
        // The restore is tried although validation has just refused, because it must do its own
        // checking and not rely on the caller having validated first.
        try {
            service().restore_backup(archive);
            ADD_FAILURE() << "restored";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.what(), refused.message);
        }
        // Refused from the archive's directory and first bytes, not by expanding it.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        // Compares bytes and not rows, so even a rewrite with the same content would be noticed.
        EXPECT_EQ(read_file(paths_.DB_PATH), live_before);
        EXPECT_TRUE(fs::is_empty(paths_.BACKUP_DIR)) << "a safety archive or a temporary was left";
        EXPECT_TRUE(temp_dir_empty());
    }
}

// The live database after a restore, opened as the next start opens it.
void expect_next_start_opens(const fs::path& db) {
    // The manager is a temporary and is gone at the end of this statement, before the file is
    // queried. WAL mode is recorded in the database file and would persist, so finding 'delete'
    // afterwards shows that the file does not carry it.
    EXPECT_NO_THROW(DatabaseManager(db).initialize());
    EXPECT_EQ(query_int(db, "SELECT journal_mode = 'delete' FROM pragma_journal_mode"), 1);
    EXPECT_FALSE(fs::exists(db.string() + "-wal"));
}

TEST_F(HostileArchiveTest, AnOlderFileWithDuplicateGeneratedEntriesIsRestoredMerged) {
    reset_folder();
    // The inner braces close the connection before the file is read, so the bytes are those of a
    // finished database.
    const std::string older = [&] {
        fs::remove(scratch());
        {
            SQLite::Database conn(scratch().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            create_older_database(conn);
        }
        std::string bytes = read_file(scratch());
        fs::remove(scratch());
        return bytes;
    }();
    const fs::path archive = zip_of("antigo.zip", older);

    // The summary has to describe the archive and not the migrated copy, so that the user sees
    // what was chosen.
    const BackupValidation checked = service().validate_backup(archive).summary();
    EXPECT_EQ(checked.db_schema_version, 2);  // as archived, before the migration
    EXPECT_EQ(checked.app_version, "1.2.0");
    EXPECT_EQ(checked.birds, 2);
    service().restore_backup(archive);

    // Read from the live file after the restore, when the migration has merged the repeated
    // entries: a single amount is left for source 1 in each table. The log names the entry that
    // was removed.
    EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM expenses"), 2);
    EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT amount FROM expenses WHERE source_id = 1"), 35);
    EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT amount FROM revenues WHERE source_id = 1"), 90);
    EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM birds WHERE collection_id = 1"), 2);
    EXPECT_THAT(log_text(), HasSubstr("Entrada automática duplicada removida: expenses id=1"));
    expect_next_start_opens(paths_.DB_PATH);
    EXPECT_TRUE(temp_dir_empty());
}

// Every table's definition as the file holds it.
std::map<std::string, std::string> table_definitions(const fs::path& db) {
    // Maps the table name to its CREATE text. Being sorted by name, two results compare equal
    // whatever order the catalogues list the tables in, while any difference in the text itself
    // counts.
    std::map<std::string, std::string> found;
    SQLite::Database conn(db.string(), SQLite::OPEN_READONLY);
    SQLite::Statement tables(conn, "SELECT name, sql FROM sqlite_master WHERE type = 'table'");
    while (tables.executeStep()) {
        found[tables.getColumn(0).getString()] = tables.getColumn(1).getString();
    }
    return found;
}

// A program database changed by each group of statements on a connection of its
// own (a change of the catalogue only shows on the next connection).
std::string database_changed_in_steps(const fs::path& scratch,
                                      const std::vector<std::vector<std::string>>& steps,
                                      const std::function<void(const fs::path&)>& inspect = {}) {
    fs::remove(scratch);
    DatabaseManager(scratch).initialize();
    for (const auto& step : steps) {
        // Opened anew for each step and closed at the end of it. Settings such as writable_schema
        // belong to a connection, so a step that needs one must switch it on again.
        SQLite::Database conn(scratch.string(), SQLite::OPEN_READWRITE);
        for (const auto& sql : step) {
            conn.exec(sql);
        }
    }
    // Runs after the last step, while the file still exists and no connection from the loop is
    // open. The default is an empty function, which is skipped.
    if (inspect) {
        inspect(scratch);
    }
    std::string bytes = read_file(scratch);
    fs::remove(scratch);
    return bytes;
}

// One row of the table of accepted archives.
struct Taken {
    std::string label;
    std::vector<std::vector<std::string>> steps;
    std::function<void()> check;  // on the restored register
};

// Restores each archive over the same live database and expects the table definitions of a fresh
// program database, with the archive's rows inside. Every restore replaces the one before, so the
// cases do not build on each other.
TEST_F(HostileArchiveTest, WhatTheProgramCanStartFromIsRestoredInItsOwnSchema) {
    add_species("Canários");
    // Taken before the first restore, while the live file is still the one the program itself
    // created.
    const auto own = table_definitions(paths_.DB_PATH);
    auto count = [&](const std::string& table) {
        return query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM " + table);
    };
    // The ids are written out and rely on empty tables: the birds get 1, 2 and 3, the pair 1 and
    // the clutch 1. Bird 1 is thus father of bird 3, half of the pair and, through it, tied to the
    // three eggs.
    const std::vector<std::string> a_family = {
        "INSERT INTO collections (name) VALUES ('Caturras')",
        "INSERT INTO birds (collection_id, name, sex) VALUES (1, 'Kiwi', 'M'), (1, 'Lima', 'F'), "
        "(1, 'Filho', 'U')",
        "INSERT INTO bird_parents (bird_id, father_bird_id, mother_bird_id) VALUES (3, 1, 2)",
        "INSERT INTO pairs (collection_id, male_bird_id, female_bird_id) VALUES (1, 1, 2)",
        "INSERT INTO clutches (collection_id, pair_id) VALUES (1, 1)",
        "INSERT INTO clutch_eggs (clutch_id, egg_no) VALUES (1, 1), (1, 2), (1, 3)"};
    // The changes of schema go first, so the rows land in the replaced tables.
    auto with_family = [&](std::vector<std::string> first) {
        first.insert(first.end(), a_family.begin(), a_family.end());
        return first;
    };

    const std::vector<Taken> cases = {
        {"removals that cascade where the program refuses",
         {with_family(
             {"DROP TABLE bird_parents", "DROP TABLE clutch_eggs", "DROP TABLE clutches",
              "DROP TABLE pairs",
              "CREATE TABLE bird_parents (id INTEGER PRIMARY KEY AUTOINCREMENT, bird_id INTEGER "
              "NOT NULL UNIQUE REFERENCES birds(id) ON DELETE CASCADE, father_bird_id INTEGER "
              "REFERENCES birds(id) ON DELETE CASCADE, mother_bird_id INTEGER REFERENCES "
              "birds(id) ON DELETE CASCADE, created_at TEXT DEFAULT CURRENT_TIMESTAMP)",
              "CREATE TABLE pairs (id INTEGER PRIMARY KEY AUTOINCREMENT, collection_id INTEGER "
              "REFERENCES collections(id), male_bird_id INTEGER NOT NULL REFERENCES birds(id) ON "
              "DELETE CASCADE, female_bird_id INTEGER NOT NULL REFERENCES birds(id) ON DELETE "
              "CASCADE, start_date TEXT, end_date TEXT, is_active INTEGER DEFAULT 1, cage_no "
              "TEXT, notes TEXT, created_at TEXT DEFAULT CURRENT_TIMESTAMP, updated_at TEXT)",
              "CREATE TABLE clutches (id INTEGER PRIMARY KEY AUTOINCREMENT, collection_id INTEGER "
              "REFERENCES collections(id), pair_id INTEGER NOT NULL REFERENCES pairs(id) ON "
              "DELETE CASCADE, reg_number TEXT, viveiro_no TEXT, ninhada_no TEXT, lay_date TEXT, "
              "incubation_days INTEGER DEFAULT 18, is_closed INTEGER DEFAULT 0, notes TEXT, "
              "created_at TEXT DEFAULT CURRENT_TIMESTAMP, updated_at TEXT)",
              "CREATE TABLE clutch_eggs (id INTEGER PRIMARY KEY AUTOINCREMENT, clutch_id INTEGER "
              "NOT NULL REFERENCES clutches(id) ON DELETE CASCADE, egg_no INTEGER NOT NULL, "
              "lay_date TEXT, incubation_start TEXT, expected_hatch_date TEXT, hatch_date TEXT, "
              "ring_number TEXT, sex TEXT CHECK (sex IN ('M', 'F', 'U')) DEFAULT 'U', egg_status "
              "TEXT, bird_status TEXT, notes TEXT, created_at TEXT DEFAULT CURRENT_TIMESTAMP, "
              "updated_at TEXT, UNIQUE (clutch_id, egg_no))"})},
         [&] {
             // Under the archive's cascades, removing bird 1 would also take the parents row, the
             // pair, its clutch and the three eggs. The program's own references refuse the
             // removal, so all the counts stay as they were inserted.
             EXPECT_ANY_THROW(ctx().bird_service().delete_bird(1));
             EXPECT_EQ(count("birds"), 3);
             EXPECT_EQ(count("pairs"), 1);
             EXPECT_EQ(count("clutches"), 1);
             EXPECT_EQ(count("clutch_eggs"), 3);
             EXPECT_EQ(count("bird_parents"), 1);
         }},
        {"an index that disagrees with its table",
         {{"INSERT INTO collections (name) VALUES ('Caturras')",
           "INSERT INTO birds (collection_id, name) VALUES (1, 'Kiwi'), (1, 'Lima')",
           "PRAGMA writable_schema = ON",
           "UPDATE sqlite_master SET sql = 'CREATE INDEX idx_birds_name ON birds (notes)' "
           "WHERE name = 'idx_birds_name'"},
          // The index, taken for one on the notes, is not told of the new names.
          {"UPDATE birds SET name = name || '-mudado'"},
          {"PRAGMA writable_schema = ON",
           "UPDATE sqlite_master SET sql = 'CREATE INDEX idx_birds_name ON birds (name)' "
           "WHERE name = 'idx_birds_name'"}},
         [&] {
             // INDEXED BY forces the search through the index. The damaged one still held 'Kiwi'
             // and would find no 'Kiwi-mudado', so a count of 1 shows that the index was built
             // again from the rows.
             EXPECT_EQ(query_int(paths_.DB_PATH,
                                 "SELECT COUNT(*) FROM birds INDEXED BY idx_birds_name "
                                 "WHERE name = 'Kiwi-mudado'"),
                       1);
         }},
        {"a counter of ids at its end",
         {{"INSERT INTO collections (name) VALUES ('Caturras')",
           "INSERT INTO birds (collection_id, name) VALUES (1, 'Kiwi'), (1, 'Lima')",
           "DELETE FROM birds WHERE id = 2",
           "UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = 'birds'"}},
         [&] {
             // Left at its end, the counter would make this insert fail. The highest row that
             // remains is bird 1, so a counter set back to the rows gives 2.
             BirdData bird;
             bird.name = "Novo";
             EXPECT_EQ(ctx().bird_service().create_bird(bird).id, 2);
             EXPECT_THAT(log_text(), HasSubstr("o contador de números da tabela birds tinha "
                                               "chegado ao fim"));
         }},
        {"a counter of ids ahead of the rows, kept",
         {{"INSERT INTO collections (name) VALUES ('Caturras')",
           "INSERT INTO birds (collection_id, name) VALUES (1, 'Kiwi')",
           "UPDATE sqlite_sequence SET seq = 40 WHERE name = 'birds'"}},
         [&] {
             // The highest row is 1 but the counter says 40, as after many removals. It must be
             // kept, so that the next id is 41 and numbers given earlier are not used again.
             BirdData bird;
             bird.name = "Novo";
             EXPECT_EQ(ctx().bird_service().create_bird(bird).id, 41);
         }},
    };

    for (const auto& taken : cases) {
        SCOPED_TRACE(taken.label);
        reset_folder();
        const fs::path archive =
            zip_of("aceite.zip", database_changed_in_steps(scratch(), taken.steps));

        service().restore_backup(archive);

        // Compared before the case's own check, which may add birds and would belong to a later
        // state.
        EXPECT_EQ(table_definitions(paths_.DB_PATH), own);
        EXPECT_EQ(query_int(paths_.DB_PATH,
                            "SELECT COUNT(*) FROM pragma_integrity_check "
                            "WHERE integrity_check <> 'ok'"),
                  0);
        // Works through the service on the restored register, so it also shows that the running
        // program carries on with the new file.
        taken.check();
        expect_next_start_opens(paths_.DB_PATH);
        EXPECT_TRUE(temp_dir_empty());
    }
}

TEST_F(HostileArchiveTest, AnIndexThatDisagreesWithItsTableIsWhatTheQuickCheckMisses) {
    // The fixture of the case above is the fault it claims: only the whole check sees it.
    database_changed_in_steps(
        scratch(),
        {{"INSERT INTO birds (name) VALUES ('Kiwi')", "PRAGMA writable_schema = ON",
          "UPDATE sqlite_master SET sql = 'CREATE INDEX idx_birds_name ON birds (notes)' "
          "WHERE name = 'idx_birds_name'"},
         {"UPDATE birds SET name = name || '-mudado'"},
         {"PRAGMA writable_schema = ON",
          "UPDATE sqlite_master SET sql = 'CREATE INDEX idx_birds_name ON birds (name)' "
          "WHERE name = 'idx_birds_name'"}},
        [](const fs::path& db) {
            // The index has as many entries as the table has rows, and the quick check does not
            // compare their contents. A restore relying on it alone would let this file through.
            EXPECT_EQ(query_int(db, "SELECT quick_check = 'ok' FROM pragma_quick_check"), 1);
            EXPECT_GT(query_int(db,
                                "SELECT COUNT(*) FROM pragma_integrity_check "
                                "WHERE integrity_check <> 'ok'"),
                      0);
        });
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

    EXPECT_EQ(query_int(paths_.DB_PATH,
                        "SELECT COUNT(*) FROM sqlite_master WHERE name = "
                        "'idx_extra'"),
              0);
    SQLite::Database conn(paths_.DB_PATH.string(), SQLite::OPEN_READWRITE);
    // Two birds with the same name go in only if the unique index has been replaced. Otherwise
    // exec throws and the test fails.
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
            conn.exec("PRAGMA page_size = 1024; CREATE TABLE t (x); DROP TABLE t;");
        }
        DatabaseManager(scratch()).initialize();
        // This connection is also a temporary, closed at the end of the statement and so before
        // the bytes are read.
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

    service().restore_backup(pages_archive);
    // The page size of the archive is kept, while the journal mode is brought to the program's
    // own.
    EXPECT_EQ(query_int(paths_.DB_PATH, "PRAGMA page_size"), 1024);
    EXPECT_EQ(query_int(paths_.DB_PATH,
                        "SELECT COUNT(*) FROM collections WHERE name = 'Páginas de 1024'"),
              1);
    expect_next_start_opens(paths_.DB_PATH);
}

}  // namespace
}  // namespace plumaris::testing
