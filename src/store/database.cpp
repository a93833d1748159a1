#include "store/database.h"

#include <sqlite3.h>

#include <SQLiteCpp/Exception.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "store/event_bus.h"
#include "store/schema.h"
#include "store/schema_check.h"
#include "store/search_functions.h"
#include "store/unit_of_work.h"
#include "util/errors.h"
#include "util/file_faults.h"
#include "util/logging.h"
#include "util/path_text.h"
#include "util/version.h"

namespace plumaris {

namespace {

// Long enough for the start-up check of a large register to end.
constexpr int BUSY_WAIT_MS = 5000;

auto db_log() {
    return logging::get(logging::DATABASE_SOURCE);
}

// What the user reads for a constraint the database enforced. SQLite's own text
// names tables and columns in English; a caller that knows the record (the
// removal of a bird, of a pair) replaces this with a sentence of its own.
const char* refusal_message(int extended_code) {
    switch (extended_code) {
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            return "A operação foi recusada: o registo ainda é usado por outros registos "
                   "(casais, posturas, filhos) ou refere um registo que já não existe. "
                   "Desfaz primeiro essas ligações e tenta de novo.";
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
            return "A operação foi recusada: já existe um registo com esses dados. "
                   "Altera o valor repetido e tenta de novo.";
        case SQLITE_CONSTRAINT_NOTNULL:
            return "A operação foi recusada: falta um valor obrigatório. "
                   "Preenche-o e tenta de novo.";
        case SQLITE_CONSTRAINT_CHECK:
            return "A operação foi recusada: um dos valores não é aceite. "
                   "Corrige-o e tenta de novo.";
        default:
            return "A operação foi recusada porque deixaria os registos incoerentes.";
    }
}

// What the user reads when the file could not be read or written for a reason
// of this machine (another program holding it, the disk, a permission, memory,
// damage); empty for any other failure, whose text stays the database's own.
std::string machine_fault_message(int code) {
    const char* reason = nullptr;
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            reason = "a base de dados está a ser usada por outro programa. Fecha-o e tenta de novo";
            break;
        case SQLITE_FULL:
            reason = "não há espaço livre no disco. Liberta espaço e tenta de novo";
            break;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH:
            reason = "não há permissão para abrir ou escrever o ficheiro da base de dados";
            break;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            reason = "o ficheiro da base de dados está danificado. Repõe um backup em Definições";
            break;
        case SQLITE_IOERR:
            reason = "o disco devolveu um erro de leitura ou escrita";
            break;
        case SQLITE_NOMEM:
            reason = "não há memória suficiente";
            break;
        default:
            return {};
    }
    return std::string("Não foi possível ler ou gravar os dados: ") + reason + ".";
}

}  // namespace

DatabaseManager::DatabaseManager(std::filesystem::path db_path) : path_(std::move(db_path)) {}

std::unique_ptr<SQLite::Database> DatabaseManager::connect() const {
    try {
        // No mutex per call: a connection never leaves the unit of work (or the
        // start-up check, on its own thread) that opened it.
        // A register that may only be read is opened so, and SQLite then refuses
        // every write before it touches anything.
        const int mode =
            read_only_ ? SQLite::OPEN_READONLY : SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE;
        auto conn = std::make_unique<SQLite::Database>(utf8_of(path_), mode | SQLite::OPEN_NOMUTEX);
        // A write that meets a reader waits for it rather than failing at once: at
        // start-up the file is checked on a thread of its own while the window is
        // built and stores what it must (the breeder's default template), and
        // another program may hold the file for a moment.
        conn->setBusyTimeout(BUSY_WAIT_MS);
        conn->exec("PRAGMA foreign_keys = ON");
        search_functions::install(conn->getHandle());
        return conn;
    } catch (...) {
        rethrow_for_user(std::current_exception());
    }
}

void DatabaseManager::rethrow_for_user(std::exception_ptr error) const {
    try {
        rethrow_translated(std::move(error));
    } catch (const DatabaseError& e) {
        if (!read_only_ || (e.code() & 0xff) != SQLITE_READONLY) {
            throw;
        }
        throw DatabaseError(
            "Não foi possível gravar: o registo está aberto só para leitura, "
            "porque " +
                read_only_->reason + ". Nada foi alterado.",
            e.code(), e.extended_code(), e.detail());
    }
}

void DatabaseManager::rethrow_translated(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const SQLite::Exception& e) {
        if ((e.getErrorCode() & 0xff) == SQLITE_CONSTRAINT) {
            // Logged here, the one place that still has the database's words;
            // the user is shown the Portuguese sentence.
            db_log()->warn("A base de dados recusou a operação (código {}): {}",
                           e.getExtendedErrorCode(), e.what());
            throw IntegrityError(refusal_message(e.getExtendedErrorCode()), e.getErrorCode(),
                                 e.getExtendedErrorCode(), e.what());
        }
        if (const auto message = machine_fault_message(e.getErrorCode()); !message.empty()) {
            db_log()->warn("A base de dados falhou (código {}): {}", e.getExtendedErrorCode(),
                           e.what());
            throw DatabaseError(message, e.getErrorCode(), e.getExtendedErrorCode(), e.what());
        }
        throw DatabaseError(e.what(), e.getErrorCode(), e.getExtendedErrorCode());
    }
}

DatabaseManager::Scope::Scope(DatabaseManager& db) : db_(db), level_(db.depth_ + 1) {
    if (level_ == 1) {
        db_.open_ = db_.connect();
        try {
            db_.open_->exec("BEGIN");
        } catch (...) {
            db_.open_.reset();
            rethrow_translated(std::current_exception());
        }
    } else {
        db_.open_->exec("SAVEPOINT uow_" + std::to_string(level_));
    }
    db_.depth_ = level_;
    unit_of_work::detail::enter();
}

DatabaseManager::Scope::~Scope() {
    rollback();
}

DatabaseManager::Deferred DatabaseManager::Scope::commit() {
    if (level_ > 1) {
        db_.open_->exec("RELEASE uow_" + std::to_string(level_));
        done_ = true;
        db_.depth_ = level_ - 1;
        return unit_of_work::detail::leave(true);
    }
    db_.open_->exec("COMMIT");
    done_ = true;
    db_.depth_ = 0;
    db_.open_.reset();
    return unit_of_work::detail::leave(true);
}

void DatabaseManager::deliver_committed(const Deferred& events) noexcept {
    if (events.empty()) {
        return;
    }
    EmissionRound round;
    for (const auto& deliver : events) {
        deliver();
    }
}

void DatabaseManager::Scope::rollback() noexcept {
    if (done_) {
        return;
    }
    done_ = true;
    try {
        if (level_ > 1) {
            std::string name = "uow_" + std::to_string(level_);
            db_.open_->exec("ROLLBACK TO " + name);
            db_.open_->exec("RELEASE " + name);
        } else if (db_.open_) {
            db_.open_->exec("ROLLBACK");
        }
    } catch (const std::exception& e) {
        // Most often the transaction is gone already (SQLite rolls back on some
        // errors itself); the error that led here is passed on either way.
        db_log()->warn("Não foi possível desfazer a transação: {}", e.what());
    }
    db_.depth_ = level_ - 1;
    if (level_ == 1) {
        db_.open_.reset();
    }
    unit_of_work::detail::leave(false);
}

void DatabaseManager::use_rollback_journal(SQLite::Database& conn) {
    try {
        SQLite::Statement mode(conn, "PRAGMA journal_mode = DELETE");
        const std::string result = mode.executeStep() ? mode.getColumn(0).getString() : "";
        if (result != "delete") {
            // SQLite keeps the old mode while another connection holds the file.
            throw DatabaseError(
                "A base de dados não pôde passar ao modo de diário do programa "
                "(ficou em \"" +
                    result + "\").",
                SQLITE_BUSY, SQLITE_BUSY);
        }
    } catch (const SQLite::Exception&) {
        rethrow_translated(std::current_exception());
    }
}

void DatabaseManager::initialize() {
    migrate();
    run_integrity_check();
}

void DatabaseManager::migrate() {
    try {
        migrate_for_writing();
    } catch (const DatabaseError& e) {
        const int code = e.code() & 0xff;
        if (code != SQLITE_READONLY && code != SQLITE_CANTOPEN && code != SQLITE_PERM) {
            throw;
        }
        auto reason = file_faults::read_only_reason(path_);
        if (!reason || !current_schema_readable()) {
            throw;
        }
        // What the breeder has can still be seen and exported; every write is
        // refused with the reason (rethrow_for_user).
        db_log()->warn("A base de dados foi aberta só para leitura, porque {} ({})", reason->reason,
                       e.detail());
        read_only_ = std::move(reason);
    }
}

bool DatabaseManager::current_schema_readable() const {
    try {
        SQLite::Database conn(utf8_of(path_), SQLite::OPEN_READONLY);
        for (const auto& table : schema::program_tables()) {
            for (const auto& column : table.columns) {
                if (!schema::has_column(conn, table.name, column)) {
                    // An older file the migration would complete: that needs writing.
                    db_log()->warn("A base de dados só pode ser lida e falta-lhe {}.{}", table.name,
                                   column);
                    return false;
                }
            }
        }
        return true;
    } catch (const SQLite::Exception& e) {
        db_log()->warn("A base de dados só pode ser lida e não foi possível lê-la: {}", e.what());
        return false;
    }
}

void DatabaseManager::migrate_for_writing() {
    // Outside the transaction: SQLite changes the journal mode only between them.
    use_rollback_journal(*connect());
    std::vector<std::string> rebuilt;
    const auto merged = transaction([&rebuilt](SQLite::Database& conn) {
        schema::create_tables(conn);
        schema::add_missing_columns(conn);
        auto dropped = schema::merge_duplicate_generated_entries(conn);
        // An index an older version defined otherwise gives way to the program's
        // own: indexes hold no data, and a read counts on the one it was written for.
        rebuilt = schema::drop_outdated_indexes(conn);
        schema::create_indexes(conn);
        schema::migration_step(schema::MigrationError::Step::BreederRow, "breeder_info", [&] {
            conn.exec(
                "INSERT INTO breeder_info (id, updated_at) SELECT 1, CURRENT_TIMESTAMP "
                "WHERE NOT EXISTS (SELECT 1 FROM breeder_info WHERE id = 1)");
        });
        schema::backfill_collections(conn);
        schema::migration_step(schema::MigrationError::Step::RecordVersions, "app_meta", [&] {
            schema::record_versions(conn, DB_SCHEMA_VERSION, APP_VERSION);
        });
        return dropped;
    });
    for (const auto& name : rebuilt) {
        db_log()->info("Índice refeito com a definição atual: {}", name);
    }
    // Logged once committed.
    for (const auto& entry : merged) {
        db_log()->warn("{}", schema::describe_merged(entry));
    }
}

void DatabaseManager::run_integrity_check() {
    std::unique_ptr<SQLite::Database> conn = connect();
    try {
        std::string quick = "unknown";
        SQLite::Statement check(*conn, "PRAGMA quick_check");
        if (check.executeStep()) {
            quick = check.getColumn(0).getString();
        }
        std::string lowered = quick;
        std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lowered != "ok") {
            db_log()->error("Falha no PRAGMA quick_check: {}", quick);
            throw DatabaseError("Integridade da base de dados inválida: " + quick, SQLITE_CORRUPT,
                                SQLITE_CORRUPT);
        }

        SQLite::Statement fk(*conn, "PRAGMA foreign_key_check");
        std::vector<std::string> rows;
        while (fk.executeStep()) {
            if (rows.size() < 10) {
                std::string row = "(";
                for (int i = 0; i < fk.getColumnCount(); ++i) {
                    row +=
                        (i ? ", " : "") + (fk.getColumn(i).isNull() ? std::string("None")
                                                                    : fk.getColumn(i).getString());
                }
                rows.push_back(row + ")");
            } else {
                break;
            }
        }
        if (!rows.empty()) {
            std::string listed;
            for (const auto& r : rows) {
                listed += (listed.empty() ? "" : ", ") + r;
            }
            db_log()->error("Falha no PRAGMA foreign_key_check: [{}]", listed);
            throw DatabaseError("Foram detetadas inconsistências de relações na base de dados.",
                                SQLITE_CORRUPT, SQLITE_CORRUPT);
        }
    } catch (const SQLite::Exception&) {
        rethrow_translated(std::current_exception());
    }
    db_log()->info("Integridade da base de dados verificada com sucesso.");
}

namespace {

// The breeder's row as it is stored; empty when there is none.
BreederInfo read_breeder_row(SQLite::Database& conn) {
    BreederInfo info;
    SQLite::Statement query(conn, "SELECT * FROM breeder_info WHERE id = 1");
    if (query.executeStep()) {
        for (int i = 0; i < query.getColumnCount(); ++i) {
            auto column = query.getColumn(i);
            info[query.getColumnName(i)] =
                column.isNull() ? std::nullopt : std::optional<std::string>(column.getString());
        }
    }
    return info;
}

}  // namespace

BreederInfo DatabaseManager::get_breeder_info() {
    return transaction([this](SQLite::Database& conn) {
        // Read first, and write the empty row only where it is missing: a read
        // that always wrote would need the whole file to itself to commit, and
        // fail beside the start-up check reading the file while the window is
        // built (the breeder page then opened empty). A register that may only
        // be read is read as it is: no row, no data.
        BreederInfo info = read_breeder_row(conn);
        if (info.empty() && !read_only_) {
            conn.exec("INSERT INTO breeder_info (id, updated_at) VALUES (1, CURRENT_TIMESTAMP)");
            info = read_breeder_row(conn);
        }
        return info;
    });
}

void DatabaseManager::save_breeder_info(const std::map<std::string, std::string>& data) {
    static const char* const fields[] = {"name",
                                         "nif",
                                         "bi_cc",
                                         "phone",
                                         "address",
                                         "postal_code",
                                         "locality",
                                         "email",
                                         "district",
                                         "cites_number",
                                         "excel_template_path",
                                         "breeder_number",
                                         "vet_authority_number",
                                         "licence_number",
                                         "licence_expiry"};
    transaction([&](SQLite::Database& conn) {
        std::string sql = "UPDATE breeder_info SET ";
        for (const char* field : fields) {
            sql += std::string(field) + " = ?, ";
        }
        sql += "updated_at = CURRENT_TIMESTAMP WHERE id = 1";
        SQLite::Statement update(conn, sql);
        int index = 1;
        for (const char* field : fields) {
            auto it = data.find(field);
            update.bind(index++, it == data.end() ? std::string() : it->second);
        }
        update.exec();
    });
}

std::string DatabaseManager::get_app_setting(const std::string& key,
                                             const std::string& default_value) {
    return transaction([&](SQLite::Database& conn) {
        SQLite::Statement query(conn, "SELECT value FROM app_settings WHERE key = ?");
        query.bind(1, key);
        if (query.executeStep() && !query.getColumn(0).isNull()) {
            return query.getColumn(0).getString();
        }
        return default_value;
    });
}

void DatabaseManager::set_app_setting(const std::string& key, const std::string& value) {
    transaction([&](SQLite::Database& conn) {
        SQLite::Statement update(conn,
                                 "UPDATE app_settings SET value = ?, updated_at = "
                                 "CURRENT_TIMESTAMP WHERE key = ?");
        update.bind(1, value);
        update.bind(2, key);
        if (update.exec() == 0) {
            SQLite::Statement insert(conn, "INSERT INTO app_settings (key, value) VALUES (?, ?)");
            insert.bind(1, key);
            insert.bind(2, value);
            insert.exec();
        }
    });
}

}  // namespace plumaris
