/*
 * Decides whether a ZIP backup can become the live database, working on an extracted copy and
 * leaving the archive as it is. Constructing a CheckedArchive runs three stages in a fixed order:
 * the archive and its entry, the copied database as it came, then the same start-up opening the
 * live file gets. The first stage fills copy_, which the other two open, and the second fills
 * summary_, whose schema version the third uses to explain a failure. A refusal leaves the
 * constructor as a ValidationError carrying one Portuguese sentence, so an object that exists has
 * passed all three. The helpers above the class turn SQLite and migration errors into clauses of
 * that sentence.
 */
#include "services/backup_validation.h"

#include <sqlite3.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstring>
#include <vector>

#include "core/database.h"
#include "core/errors.h"
#include "core/logging.h"
#include "core/path_text.h"
#include "core/platform.h"
#include "core/schema.h"
#include "core/schema_check.h"
#include "services/backup_snapshot.h"
#include "services/zip_archive.h"
#include "version.h"

namespace plumaris {

namespace fs = std::filesystem;

namespace {

constexpr const char* DB_ENTRY = "app.db";
constexpr char SQLITE_MAGIC[] = "SQLite format 3";  // and its terminating NUL: 16 bytes
// The absence of one of these refuses the backup in check_database. Another missing table is not
// looked for by this list; the migration has a step that creates tables.
const std::vector<std::string> REQUIRED_TABLES = {"app_meta", "birds", "clutches", "collections",
                                                  "pairs"};

auto backup_log() {
    return logging::get(logging::BACKUP_SOURCE);
}

// Keeps an error sentence short: seven items with at_most 5 give "a, b, c, d, e e mais 2". An
// empty list gives an empty text.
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

// Takes the type word of SQLite's schema table; one without a translation here, such as "index",
// passes through unchanged.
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
    return type;
}

// What SQLite names after the colon of its message ("NOT NULL constraint failed:
// breeder_info.licenca" names the column).
std::string named_in(const std::string& message) {
    // The + 2 skips the colon and the space. A message without that separator gives an empty text,
    // and one that names several columns gives the whole list.
    const auto at = message.find(": ");
    return at == std::string::npos ? std::string() : message.substr(at + 2);
}

// Why SQLite refused a step of the migration, as a clause, when its error says.
std::string cause_of(const schema::MigrationError& error) {
    const std::string message = error.what();
    const std::string named = named_in(message);
    // The extended code is needed because the primary code is the same SQLITE_CONSTRAINT for each
    // of these cases.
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
    // SQLite reports these two under its general error code, so only the start of the message
    // tells them apart.
    if (backup_files::starts_with(message, "duplicate column name")) {
        return "já tem uma coluna com esse nome";
    }
    if (backup_files::starts_with(message, "no such collation sequence")) {
        return "usa a ordenação " + named + ", que o programa não conhece";
    }
    return "";
}

// What the migration could not do to the archived database, as a clause.
std::string migration_reason(const schema::MigrationError& error) {
    using Step = schema::MigrationError::Step;
    const std::string& object = error.object();
    const int constraint = error.extended_code();
    // Handled ahead of the switch because this sentence names both the repeated columns and the
    // index. Other failures of the same step take the general wording below, with the cause added
    // after it.
    if (error.step() == Step::CreateIndex &&
        (constraint == SQLITE_CONSTRAINT_UNIQUE || constraint == SQLITE_CONSTRAINT_PRIMARYKEY)) {
        // Entries the merge of generated duplicates could not tell apart.
        return "há entradas repetidas em " + named_in(error.what()) + ", que o índice " + object +
               " do programa não aceita";
    }
    std::string reason;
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
    }
    // An unknown cause is left out instead of leaving empty parentheses. A known one follows the
    // reason, as in "falta-lhe a coluna X e o programa não a conseguiu acrescentar (já tem uma
    // coluna com esse nome)".
    const std::string cause = cause_of(error);
    return cause.empty() ? reason : reason + " (" + cause + ")";
}

// SQLite's result code of a failure, when it gives one.
int result_code(const std::exception& error) {
    // Either exception type may carry the code, so both are tried. 0, SQLite's value for success,
    // stands for "no code given".
    if (auto sqlite = dynamic_cast<const SQLite::Exception*>(&error)) {
        return sqlite->getErrorCode();
    }
    if (auto database = dynamic_cast<const DatabaseError*>(&error)) {
        return database->code();
    }
    return 0;
}

// The table name is joined into the text because SQL cannot bind an identifier; the callers here
// pass fixed names. COUNT(*) yields one row even for an empty table, so the result of the step
// needs no test.
std::int64_t count_rows(SQLite::Database& conn, const std::string& table_sql) {
    SQLite::Statement query(conn, "SELECT COUNT(*) FROM " + table_sql);
    query.executeStep();
    return query.getColumn(0).getInt64();
}

}  // namespace

// The order of the three calls matters: check_database opens the copy that check_archive creates,
// and open_as_the_program changes that copy, so the checks of its original state must be over by
// then. When a stage throws, the destructor of this class does not run, but the members already
// built, copy_ among them, are destroyed.
CheckedArchive::CheckedArchive(const fs::path& backup_path, const fs::path& work_dir)
    : backup_path_(backup_path), work_dir_(work_dir) {
    summary_.backup_path = backup_path;
    check_archive();
    check_database();
    open_as_the_program();
}

const fs::path& CheckedArchive::database() const {
    // The function returns a reference, so the case without a copy needs an empty path that
    // outlives the call.
    static const fs::path none;
    return copy_ ? copy_->path() : none;
}

// A clause without a subject, made to follow the colon in refuse(). Its callers use it only when
// the recorded version is above DB_SCHEMA_VERSION.
std::string CheckedArchive::newer_version() const {
    return "vem de uma versão mais recente do programa (esquema " +
           std::to_string(summary_.db_schema_version.value_or(0)) + "; esta versão usa o esquema " +
           std::to_string(DB_SCHEMA_VERSION) + ")";
}

// Always throws, and callers count on it not returning. The reason is a clause in lower case
// without a final period, since the sentence around it supplies both ends.
void CheckedArchive::refuse(const std::string& reason) const {
    throw ValidationError("O ficheiro " + utf8_of(backup_path_.filename()) +
                          " não é um backup válido: " + reason + ".");
}

// The archive, its entry and the entry's first bytes; the entry is extracted
// only once all of them pass, and only up to the size its directory gives.
void CheckedArchive::check_archive() {
    const std::string name = utf8_of(backup_path_.filename());
    // The error_code form keeps a path that cannot be examined from raising a filesystem_error; it
    // is reported as not found, like a folder or a missing file.
    if (std::error_code ec; !fs::is_regular_file(backup_path_, ec)) {
        throw ValidationError("O ficheiro " + name + " não foi encontrado.");
    }
    try {
        archive::Reader reader(backup_path_);
        if (!reader.has_entry(DB_ENTRY)) {
            throw ValidationError("O ficheiro " + name + " não contém app.db.");
        }
        const archive::EntryInfo entry = reader.entry_info(DB_ENTRY);
        // Tested before the first bytes are read, so that a protected entry is named as such and
        // not reported as something other than SQLite.
        if (entry.encrypted) {
            refuse("o app.db está protegido por palavra-passe");
        }
        if (entry.size > MAX_ARCHIVED_DATABASE_BYTES) {
            refuse("o app.db teria " + std::to_string(entry.size >> 20) + " MB, mais do que os " +
                   std::to_string(MAX_ARCHIVED_DATABASE_BYTES >> 20) + " MB que o programa aceita");
        }
        const std::string head = reader.read_head(DB_ENTRY, 100);
        // A SQLite file begins with a 100-byte header, so a shorter entry is refused, even an
        // empty one, which SQLite itself would open as an empty database. The length test also
        // comes first so that memcmp has its 16 bytes to read.
        if (head.size() < 100 || std::memcmp(head.data(), SQLITE_MAGIC, sizeof SQLITE_MAGIC) != 0) {
            refuse("o app.db não é uma base de dados SQLite");
        }
        // Has its own handler because failing to create the temporary says nothing about the
        // archive: the message is "could not validate", not "not a valid backup". Creating it this
        // late means the refusals above leave no copy behind.
        try {
            copy_.emplace(work_dir_, ".db");
        } catch (const fs::filesystem_error& e) {
            const std::string reason = platform::describe_system_error(e.code().value());
            throw ValidationError("Não foi possível validar o ficheiro " + name +
                                  ": não foi possível criar a cópia temporária em " +
                                  utf8_of(work_dir_) + (reason.empty() ? "" : " (" + reason + ")") +
                                  ".");
        }
        reader.extract(DB_ENTRY, copy_->path(), entry.size);
    } catch (const archive::ZipError& e) {
        if (e.code() == 0) {  // our side: the temporary copy could not be written
            throw ValidationError("Não foi possível validar o ficheiro " + name + ": " + e.what() +
                                  ".");
        }
        // The remaining codes are treated as faults of the archive, and the reader's message
        // becomes the reason.
        refuse(e.what());
    }
}

// The checks of the archived database as it is, before anything of it changes.
void CheckedArchive::check_database() {
    try {
        SQLite::Database conn(utf8_of(copy_->path()), SQLite::OPEN_READWRITE);
        SQLite::Statement quick(conn, "PRAGMA quick_check");
        // quick_check answers with the single row "ok" or with rows describing problems, so the
        // first row settles it.
        const std::string quick_result =
            quick.executeStep() ? quick.getColumn(0).getString() : "desconhecido";
        if (quick_result != "ok") {
            backup_log()->error("Backup {}: PRAGMA quick_check devolveu {}", utf8_of(backup_path_),
                                quick_result);
            refuse("a base de dados está danificada");
        }
        SQLite::Statement foreign_keys(conn, "PRAGMA foreign_key_check");
        if (foreign_keys.executeStep()) {
            refuse("foram encontrados erros de chaves estrangeiras");
        }
        // Looked for before the migration writes to the copy, because a trigger brought by the
        // archive would run along with those writes.
        std::vector<std::string> foreign;
        for (const auto& object : schema::foreign_objects(conn)) {
            foreign.push_back(object_kind(object.type) + " " + object.name);
        }
        if (!foreign.empty()) {
            refuse("contém objetos que o programa não cria (" + joined(foreign, 5) + ")");
        }
        // Must precede the queries on app_meta and the row counts: on a missing table they would
        // raise a SQLite error, and the handler below would call the database damaged instead of
        // naming what it lacks.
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
        if (const auto missing = schema::missing_columns(conn); !missing.empty()) {
            refuse("faltam colunas: " + joined(missing, 5));
        }
        // The row every start stamps with its versions is the first one (an older
        // version may have left others behind it).
        SQLite::Statement meta(
            conn, "SELECT db_schema_version, app_version FROM app_meta ORDER BY id LIMIT 1");
        // An app_meta without rows, or with nulls, is no reason to refuse. The summary fields stay
        // unset, and a missing schema version later counts as 0, so not as newer.
        if (meta.executeStep()) {
            if (!meta.getColumn(0).isNull()) {
                summary_.db_schema_version = meta.getColumn(0).getInt64();
            }
            if (!meta.getColumn(1).isNull()) {
                summary_.app_version = meta.getColumn(1).getString();
            }
        }
        summary_.birds = count_rows(conn, "birds");
        summary_.pairs = count_rows(conn, "pairs");
        summary_.clutches = count_rows(conn, "clutches");
    } catch (const SQLite::Exception& e) {
        backup_log()->error("Backup {}: {}", utf8_of(backup_path_), e.what());
        // The mask reduces an extended code to its primary one: 267 (SQLITE_CORRUPT_VTAB) becomes
        // 11 (SQLITE_CORRUPT). SQLITE_NOTADB can still occur here, since the first stage compared
        // only the opening 16 bytes of the header.
        refuse((e.getErrorCode() & 0xff) == SQLITE_NOTADB
                   ? "o app.db não é uma base de dados SQLite"
                   : "a base de dados está danificada");
    }
}

// Migration, metadata, journal mode and the integrity check, exactly as at
// start-up; the copy is what the live file will become.
void CheckedArchive::open_as_the_program() {
    try {
        {
            // The inner block closes this connection before the DatabaseManager below opens the
            // same file and migrates it.
            SQLite::Database conn(utf8_of(copy_->path()), SQLite::OPEN_READWRITE);
            for (const auto& dropped : schema::drop_foreign_indexes(conn)) {
                backup_log()->info("Backup {}: índice {} refeito com a definição do programa",
                                   utf8_of(backup_path_), dropped);
            }
        }
        DatabaseManager(copy_->path()).initialize();
    } catch (const std::exception& e) {
        backup_log()->error("Backup {}: a base de dados não abre como o programa a abre: {}",
                            utf8_of(backup_path_), e.what());
        if (const int code = result_code(e); backup_snapshot::fault_of_the_machine(code)) {
            // Not the archive's fault: the copy could not be worked on here.
            throw ValidationError("Não foi possível validar o ficheiro " +
                                  utf8_of(backup_path_.filename()) + ": " +
                                  backup_snapshot::reason_for(code) + ".");
        }
        const auto migration = dynamic_cast<const schema::MigrationError*>(&e);
        // Strictly above: an equal or absent version is not newer. A newer schema is not refused
        // for its number alone; it only changes the wording once opening has failed.
        const bool newer = summary_.db_schema_version.value_or(0) > DB_SCHEMA_VERSION;
        if (!migration) {
            refuse(newer ? newer_version() + " e não abre nesta"
                         : "a base de dados não abre como o programa a abre");
        }
        // With a newer schema the two clauses join into one reason, "vem de uma versão mais
        // recente ... , e falta-lhe a tabela ..."; otherwise the migration's clause stands alone.
        refuse((newer ? newer_version() + ", e " : "") + migration_reason(*migration));
    }
}

}  // namespace plumaris
