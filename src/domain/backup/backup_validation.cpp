/*
 * Takes a backup archive from the disk and makes of it a database copy fit to become the live
 * file, or refuses it with one Portuguese sentence. The constructor runs the whole path: the ZIP
 * entry is vetted and extracted to raw_, that file is examined as it came, and its rows are
 * rebuilt into a second temporary, which ends up in copy_. The versions, the counts and the number
 * of files found on the way gather in summary_. A failed check throws out of the constructor, so a
 * CheckedArchive that exists has passed them all. SQLite's own messages and check results go to
 * the log, while the user reads a reason clause.
 */
#include "domain/backup/backup_validation.h"

#include <sqlite3.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstring>
#include <vector>

#include "domain/backup/archive_rebuild.h"
#include "domain/backup/backup_snapshot.h"
#include "domain/birds/bird_photos.h"
#include "domain/files/zip_archive.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/schema_check.h"
#include "util/errors.h"
#include "util/logging.h"
#include "util/path_text.h"
#include "util/platform.h"
#include "util/version.h"

namespace plumaris {

namespace fs = std::filesystem;

namespace {

constexpr const char* DB_ENTRY = "app.db";
constexpr char SQLITE_MAGIC[] = "SQLite format 3";  // and its terminating NUL: 16 bytes
// app_meta has to be in this list because read_versions queries it, and birds, pairs and clutches
// because check_database counts their rows.
const std::vector<std::string> REQUIRED_TABLES = {"app_meta", "birds", "clutches", "collections",
                                                  "pairs"};

auto backup_log() {
    return logging::get(logging::BACKUP_SOURCE);
}

// Seven names with at_most 5 give the first five, parted by commas, then " e mais 2"; an empty
// list gives an empty text.
std::string joined(const std::vector<std::string>& items, std::size_t at_most) {
    std::string text;
    for (std::size_t i = 0; i < items.size() && i < at_most; ++i) {
        text += (i ? ", " : "") + items[i];
    }
    if (items.size() > at_most) {
        text += " e mais " + std::to_string(items.size() - at_most);
    }
    return text;
}

std::string object_kind(const std::string& type) {
    if (type == "table") {
        return "tabela";
    }
    if (type == "trigger") {
        return "gatilho";
    }
    if (type == "view") {
        return "vista";
    }
    // A type without a Portuguese word above goes into the sentence as it came.
    return type;
}

// What SQLite names after the colon of its message ("NOT NULL constraint failed:
// breeder_info.licenca" names the column).
std::string named_in(const std::string& message) {
    // The first ": " decides, and both its characters are skipped: "UNIQUE constraint failed:
    // birds.id" gives "birds.id". A message without one gives an empty text.
    const auto at = message.find(": ");
    return at == std::string::npos ? std::string() : message.substr(at + 2);
}

// Why SQLite refused a step of the migration, as a clause, when its error says.
std::string cause_of(const schema::MigrationError& error) {
    const std::string message = error.what();
    const std::string named = named_in(message);
    // Only the extended code tells the constraints apart. NOT NULL is 1299 and UNIQUE is 2067, yet
    // both have the same low byte, 19 (SQLITE_CONSTRAINT), so masking with 0xff here would lose
    // the difference.
    switch (error.extended_code()) {
        case SQLITE_CONSTRAINT_NOTNULL:
            return "a coluna " + named + " exige um valor";
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
            return "há entradas repetidas em " + named;
        case SQLITE_CONSTRAINT_CHECK:
            return "uma regra CHECK da tabela não o permite";
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            return "uma chave estrangeira não o permite";
        default:
            break;
    }
    // SQLite has no result code of its own for a repeated column name, so the opening words of its
    // message decide.
    if (backup_files::starts_with(message, "duplicate column name")) {
        return "já tem uma coluna com esse nome";
    }
    if (backup_files::starts_with(message, "no such collation sequence")) {
        return "usa a ordenação " + named + ", que o programa não conhece";
    }
    // Empty means that no cause is known; migration_reason then leaves out the brackets.
    return "";
}

// What the migration could not do to the archived database, as a clause.
std::string migration_reason(const schema::MigrationError& error) {
    using Step = schema::MigrationError::Step;
    const std::string& object = error.object();
    const int constraint = error.extended_code();
    // Taken ahead of the switch because this case needs both the repeated columns and the index in
    // one clause. Any other failure to create an index falls through to the general wording, with
    // its cause in brackets.
    if (error.step() == Step::CreateIndex &&
        (constraint == SQLITE_CONSTRAINT_UNIQUE || constraint == SQLITE_CONSTRAINT_PRIMARYKEY)) {
        // Entries the merge of generated duplicates could not tell apart.
        return "há entradas repetidas em " + named_in(error.what()) + ", que o índice " + object +
               " do programa não aceita";
    }
    std::string reason;
    // There is no default: a Step added to the enumeration without a case here would leave the
    // reason empty, and the user's sentence without its main clause.
    switch (error.step()) {
        case Step::CreateTable:
            reason = "falta-lhe a tabela " + object + " e o programa não a conseguiu criar";
            break;
        case Step::AddColumn:
            reason = "falta-lhe a coluna " + object + " e o programa não a conseguiu acrescentar";
            break;
        case Step::MergeDuplicates:
            reason =
                "o programa não conseguiu juntar as entradas automáticas repetidas da tabela " +
                object;
            break;
        case Step::CreateIndex:
            reason = "o programa não conseguiu criar o índice " + object;
            break;
        case Step::BreederRow:
            reason = "a tabela " + object +
                     " não aceita a linha do criador que o programa lhe "
                     "acrescenta";
            break;
        case Step::BackfillSpecies:
            reason = "o programa não conseguiu dar uma espécie às linhas da tabela " + object +
                     " que não têm nenhuma";
            break;
        case Step::RecordVersions:
            reason = "a tabela " + object + " não aceita as versões que o programa lhe regista";
            break;
        case Step::CopyRows:
            reason = "há linhas da tabela " + object + " que as regras do programa não aceitam";
            break;
    }
    const std::string cause = cause_of(error);
    return cause.empty() ? reason : reason + " (" + cause + ")";
}

// SQLite's result code of a failure, when it gives one.
int result_code(const std::exception& error) {
    // Both exception types carry a code but are reached by separate casts. The closing 0 means
    // that none was found; fault_of_the_machine(0) is false, so such a failure is put down to the
    // archive.
    if (auto sqlite = dynamic_cast<const SQLite::Exception*>(&error)) {
        return sqlite->getErrorCode();
    }
    if (auto database = dynamic_cast<const DatabaseError*>(&error)) {
        return database->code();
    }
    return 0;
}

// SQLite cannot bind a table name, so table_sql is pasted into the statement as it is: pass only
// fixed names, never text read from an archive. COUNT(*) gives one row even for an empty table,
// which is why the result of executeStep is not looked at.
std::int64_t count_rows(SQLite::Database& conn, const std::string& table_sql) {
    SQLite::Statement query(conn, "SELECT COUNT(*) FROM " + table_sql);
    query.executeStep();
    return query.getColumn(0).getInt64();
}

}  // namespace

// The order of the three steps is fixed: check_archive creates raw_, check_database opens it, and
// take_into_program_schema reads it again and then drops it. The middle step reports nothing
// itself; it has the stretch from 0.25 to 0.3 of the progress.
CheckedArchive::CheckedArchive(const fs::path& backup_path, const fs::path& work_dir,
                               const Progress* progress)
    : backup_path_(backup_path), work_dir_(work_dir) {
    summary_.backup_path = backup_path;
    const ProgressSpan whole(progress, 0, 1);
    whole.step(0, "A extrair o backup");
    check_archive(whole.part(0, 0.25));
    whole.step(0.25, "A verificar o backup");
    check_database();
    take_into_program_schema(whole.part(0.3, 1));
}

const fs::path& CheckedArchive::database() const {
    // The function returns a reference, so the empty answer must outlive the call. It is given as
    // long as copy_ holds nothing.
    static const fs::path none;
    return copy_ ? copy_->path() : none;
}

// Needs summary_.db_schema_version to be set, since it is dereferenced below; check_database calls
// this only after comparing that value. The program's version is optional: with "2.0" the brackets
// read "2.0, esquema 9", without it "esquema 9".
void CheckedArchive::refuse_newer_schema() const {
    const std::string made_by = summary_.app_version && !summary_.app_version->empty()
                                    ? *summary_.app_version + ", "
                                    : std::string();
    throw ValidationError("O ficheiro " + utf8_of(backup_path_.filename()) +
                          " vem de uma versão mais recente do Plumaris (" + made_by + "esquema " +
                          std::to_string(*summary_.db_schema_version) + ") e esta versão (" +
                          APP_VERSION + ", esquema " + std::to_string(DB_SCHEMA_VERSION) +
                          ") não o consegue repor sem perder dados: repõe-no com essa versão ou "
                          "uma mais recente.");
}

// Never returns, and callers count on that: the code after a call assumes the check passed. The
// reason is a clause without a capital or a full stop, as both ends of the sentence are added
// here.
void CheckedArchive::refuse(const std::string& reason) const {
    throw ValidationError("O ficheiro " + utf8_of(backup_path_.filename()) +
                          " não é um backup válido: " + reason + ".");
}

// The archive, its entry and the entry's first bytes; the entry is extracted
// only once all of them pass, and only up to the size its directory gives.
void CheckedArchive::check_archive(const ProgressSpan& progress) {
    const std::string name = utf8_of(backup_path_.filename());
    // With an error code the call does not throw: a path that cannot be examined gives false, as a
    // folder does, and is reported as not found.
    if (std::error_code ec; !fs::is_regular_file(backup_path_, ec)) {
        throw ValidationError("O ficheiro " + name + " não foi encontrado.");
    }
    try {
        archive::Reader reader(backup_path_);
        if (!reader.has_entry(DB_ENTRY)) {
            throw ValidationError("O ficheiro " + name + " não contém app.db.");
        }
        const archive::EntryInfo entry = reader.entry_info(DB_ENTRY);
        if (entry.encrypted) {
            refuse("o app.db está protegido por palavra-passe");
        }
        // Judged by the declared size, before a byte is written to the disk. The shift by 20
        // divides by 1 048 576 and rounds down, so 1 572 864 bytes would read as 1 MB.
        if (entry.size > MAX_ARCHIVED_DATABASE_BYTES) {
            refuse("o app.db teria " + std::to_string(entry.size >> 20) + " MB, mais do que os " +
                   std::to_string(MAX_ARCHIVED_DATABASE_BYTES >> 20) + " MB que o programa aceita");
        }
        const std::string head = reader.read_head(DB_ENTRY, 100);
        // An SQLite file begins with a 100-byte header, so a shorter entry cannot be a database.
        // The length is tested first, which keeps memcmp within the bytes that were read.
        if (head.size() < 100 || std::memcmp(head.data(), SQLITE_MAGIC, sizeof SQLITE_MAGIC) != 0) {
            refuse("o app.db não é uma base de dados SQLite");
        }
        // Caught apart from the archive's errors because a temporary that cannot be created says
        // nothing about the backup: the message names the folder and does not go through refuse.
        // The system's reason is left out, brackets included, when there is no text for it.
        try {
            raw_.emplace(work_dir_, ".db");
        } catch (const fs::filesystem_error& e) {
            const std::string reason = platform::describe_system_error(e.code().value());
            throw ValidationError("Não foi possível validar o ficheiro " + name +
                                  ": não foi possível criar a cópia temporária em " +
                                  utf8_of(work_dir_) + (reason.empty() ? "" : " (" + reason + ")") +
                                  ".");
        }
        // The shares are of this step's own span, which is the first quarter of the whole: the
        // database takes 0.6 × 0.25 = 0.15 of the bar, and the photos and documents go on from
        // there to 0.25.
        const ProgressSpan database = progress.part(0, 0.6);
        reader.extract(DB_ENTRY, raw_->path(), entry.size, [&](std::uint64_t written) {
            // A declared size of 0 would mean dividing by zero, so it counts as done.
            database.step(
                entry.size ? static_cast<double>(written) / static_cast<double>(entry.size) : 1.0,
                "A extrair o backup");
        });
        try {
            backup_attachments::Staged staged(reader, backup_attachments::folders(), work_dir_,
                                              progress.part(0.6, 1));
            // files_ stays empty when the archive carries no photos or documents, and
            // take_into_program_schema then skips the rewriting of photo paths.
            if (staged.size() > 0) {
                summary_.files = static_cast<std::int64_t>(staged.size());
                files_.emplace(std::move(staged));
            }
        } catch (const std::invalid_argument& e) {
            // An invalid_argument is taken as a fault of the archive's content, so its text
            // becomes the reason; the filesystem_error below is a failure on this machine and gets
            // a sentence of its own.
            refuse(e.what());
        } catch (const fs::filesystem_error& e) {
            const std::string reason = platform::describe_system_error(e.code().value());
            throw ValidationError("Não foi possível validar o ficheiro " + name +
                                  ": não foi possível extrair as fotos para " + utf8_of(work_dir_) +
                                  (reason.empty() ? "" : " (" + reason + ")") + ".");
        }
    } catch (const archive::ZipError& e) {
        if (e.code() == 0) {  // our side: the temporary copy could not be written
            throw ValidationError("Não foi possível validar o ficheiro " + name + ": " + e.what() +
                                  ".");
        }
        refuse(e.what());
    }
}

// The row every start stamps with its versions is the first one (an older
// version may have left others behind it); a file without those columns says
// nothing of its versions (its missing columns are refused afterwards).
void CheckedArchive::read_versions(SQLite::Database& conn) {
    if (!schema::has_column(conn, "app_meta", "db_schema_version") ||
        !schema::has_column(conn, "app_meta", "app_version")) {
        return;
    }
    SQLite::Statement meta(
        conn, "SELECT db_schema_version, app_version FROM app_meta ORDER BY id LIMIT 1");
    // No row, or a NULL in it, leaves the field unset. check_database then reads the schema
    // version as 0, which does not count as newer.
    if (meta.executeStep()) {
        if (!meta.getColumn(0).isNull()) {
            summary_.db_schema_version = meta.getColumn(0).getInt64();
        }
        if (!meta.getColumn(1).isNull()) {
            summary_.app_version = meta.getColumn(1).getString();
        }
    }
}

// The checks of the archived database as it is, before anything of it changes.
void CheckedArchive::check_database() {
    try {
        SQLite::Database conn(utf8_of(raw_->path()), SQLite::OPEN_READWRITE);
        // The quick form does not compare the indexes with the rows. The full check comes later,
        // in check_integrity, on the rebuilt copy that would go live.
        SQLite::Statement quick(conn, "PRAGMA quick_check");
        const std::string quick_result =
            quick.executeStep() ? quick.getColumn(0).getString() : "desconhecido";
        if (quick_result != "ok") {
            backup_log()->error("Backup {}: PRAGMA quick_check devolveu {}", utf8_of(backup_path_),
                                quick_result);
            refuse("a base de dados está danificada");
        }
        // The missing tables are collected before refusing, so that one sentence can name several.
        // This has to come before read_versions and the row counts, which query some of these
        // tables.
        std::vector<std::string> missing_tables;
        for (const auto& table : REQUIRED_TABLES) {
            SQLite::Statement exists(
                conn, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
            exists.bind(1, table);
            if (!exists.executeStep()) {
                missing_tables.push_back(table);
            }
        }
        if (!missing_tables.empty()) {
            refuse("faltam tabelas obrigatórias: " + joined(missing_tables, 5));
        }
        read_versions(conn);
        // A newer version may have added tables, columns or rules this one would
        // drop: refused before anything else is said about them.
        if (summary_.db_schema_version.value_or(0) > DB_SCHEMA_VERSION) {
            refuse_newer_schema();
        }
        std::vector<std::string> foreign;
        for (const auto& object : schema::foreign_objects(conn)) {
            foreign.push_back(object_kind(object.type) + " " + object.name);
        }
        if (!foreign.empty()) {
            refuse("contém objetos que o programa não cria (" + joined(foreign, 5) + ")");
        }
        if (const auto missing = schema::missing_columns(conn); !missing.empty()) {
            refuse("faltam colunas: " + joined(missing, 5));
        }
        if (const auto unknown = schema::unknown_columns(conn); !unknown.empty()) {
            refuse("tem colunas que o programa não conhece e cujos dados se perderiam (" +
                   joined(unknown, 5) + ")");
        }
        // Counted before the rebuild, which may merge repeated entries, and not counted again: the
        // summary tells what the archive held, which can differ from what the copy holds.
        summary_.birds = count_rows(conn, "birds");
        summary_.pairs = count_rows(conn, "pairs");
        summary_.clutches = count_rows(conn, "clutches");
    } catch (const SQLite::Exception& e) {
        // Only SQLite's own errors arrive here; the refusals thrown above pass by as
        // ValidationError. The mask below keeps the primary code: an extended 267 becomes 11,
        // SQLITE_CORRUPT.
        backup_log()->error("Backup {}: {}", utf8_of(backup_path_), e.what());
        refuse((e.getErrorCode() & 0xff) == SQLITE_NOTADB
                   ? "o app.db não é uma base de dados SQLite"
                   : "a base de dados está danificada");
    }
}

// The archive's rows in a database of the program's own schema, then opened as
// the program opens its database (migration, metadata, journal mode, checks) and
// checked whole: that copy is what the live file will become.
void CheckedArchive::take_into_program_schema(const ProgressSpan& progress) {
    // Stays a local until everything has passed, so a throw on the way leaves copy_ empty.
    backup_files::TemporaryFile rebuilt(work_dir_, ".db");
    try {
        const archive_rebuild::Rebuilt result =
            archive_rebuild::rebuild(raw_->path(), rebuilt.path(), progress.part(0, 0.8));
        // Merged entries and repaired counters do not refuse the archive; the log is where they
        // are told.
        for (const auto& entry : result.merged) {
            backup_log()->warn("Backup {}: {}", utf8_of(backup_path_),
                               schema::describe_merged(entry));
        }
        for (const auto& table : result.sequences_repaired) {
            backup_log()->warn(
                "Backup {}: o contador de números da tabela {} tinha chegado ao fim e foi "
                "reposto no maior número em uso",
                utf8_of(backup_path_), table);
        }
        progress.step(0.8, "A verificar a cópia");
        check_foreign_keys(rebuilt.path(), progress.progress());
        // The paths are rewritten before check_integrity, so that the last check covers the copy
        // as it will be used.
        if (files_) {
            backup_attachments::relocate_photo_paths(rebuilt.path(), files_->photo_names(),
                                                     birds::photo_folder());
        }
        progress.step(0.85, "A verificar a integridade da cópia");
        check_integrity(rebuilt.path(), progress.progress());
    } catch (const Cancelled&) {
        // This and the next handler must stand before the one for std::exception, which would
        // otherwise turn a cancel, or a refusal already worded, into a fault of the database.
        throw;
    } catch (const ValidationError&) {
        throw;
    } catch (const archive_rebuild::IdsExhausted& e) {
        refuse("a tabela " + e.table() +
               " já deu o maior número de registo possível e não aceitaria mais nenhum");
    } catch (const std::exception& e) {
        // A cancel interrupts the running statement, which then fails as an SQLite error and not
        // as Cancelled. Asking here first keeps a stop by the user from being reported as a bad
        // archive.
        backup_snapshot::throw_if_cancelled(progress.progress());
        backup_log()->error("Backup {}: a base de dados não abre como o programa a abre: {}",
                            utf8_of(backup_path_), e.what());
        // Asked before the migration's reason, because a step that failed for want of disk space
        // tells nothing of the archive: SQLITE_FULL (13) ends as "não há espaço livre no disco".
        if (const int code = result_code(e); backup_snapshot::fault_of_the_machine(code)) {
            // Not the archive's fault: the copy could not be worked on here.
            throw ValidationError("Não foi possível validar o ficheiro " +
                                  utf8_of(backup_path_.filename()) + ": " +
                                  backup_snapshot::reason_for(code) + ".");
        }
        const auto migration = dynamic_cast<const schema::MigrationError*>(&e);
        if (!migration) {
            refuse("a base de dados não abre como o programa a abre");
        }
        refuse(migration_reason(*migration));
    }
    // From here on database() gives the path of the copy. The extracted original is dropped, since
    // nothing after this reads it.
    copy_ = std::move(rebuilt);
    raw_.reset();
    progress.step(1, "Backup verificado");
}

// With the program's own foreign keys, which the archive's definitions may have
// lacked or declared otherwise (so the archive's own are not checked apart).
void CheckedArchive::check_foreign_keys(const fs::path& database, const Progress* progress) const {
    SQLite::Database conn(utf8_of(database), SQLite::OPEN_READONLY);
    // Declared after the connection, so it is destroyed before it: its destructor still needs the
    // open handle to take the handler off.
    backup_snapshot::CancelGuard cancel(conn, progress);
    SQLite::Statement check(conn, "PRAGMA foreign_key_check");
    if (check.executeStep()) {
        backup_log()->error("Backup {}: a linha {} da tabela {} refere a tabela {}, sem o registo",
                            utf8_of(backup_path_), check.getColumn(1).getString(),
                            check.getColumn(0).getString(), check.getColumn(2).getString());
        refuse("foram encontrados erros de chaves estrangeiras");
    }
}

// Every page, every row against every index: the whole check, not the quick one.
void CheckedArchive::check_integrity(const fs::path& database, const Progress* progress) const {
    SQLite::Database conn(utf8_of(database), SQLite::OPEN_READONLY);
    backup_snapshot::CancelGuard cancel(conn, progress);
    // A cancel makes this statement throw an SQLite exception, which the general handler in
    // take_into_program_schema turns into Cancelled.
    SQLite::Statement check(conn, "PRAGMA integrity_check");
    // A check that gives no row leaves an empty text, which is not "ok" and so is refused. When
    // there are several problems, only the first row reaches the log.
    const std::string result = check.executeStep() ? check.getColumn(0).getString() : "";
    if (result != "ok") {
        backup_log()->error("Backup {}: PRAGMA integrity_check da cópia devolveu {}",
                            utf8_of(backup_path_), result);
        refuse("a base de dados está danificada");
    }
}

}  // namespace plumaris
