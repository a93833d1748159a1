#include "services/backup_service.h"

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/clock.h"
#include "core/database.h"
#include "core/desktop.h"
#include "core/errors.h"
#include "core/logging.h"
#include "core/paths.h"
#include "core/platform.h"
#include "services/text_lines.h"
#include "services/zip_archive.h"

namespace plumaris {

namespace fs = std::filesystem;

namespace {

constexpr const char* DB_ENTRY = "app.db";
constexpr const char* MANUAL_PREFIX = "plumaris_backup_";
constexpr const char* STARTUP_PREFIX = "plumaris_startup_";
constexpr const char* BEFORE_RESTORE_PREFIX = "plumaris_before_restore_";
const std::vector<std::string> REQUIRED_TABLES = {"app_meta", "birds", "clutches", "collections",
                                                  "pairs"};

auto backup_log() {
    return logging::get(logging::BACKUP_SOURCE);
}

bool ends_with(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool starts_with(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The regular files of a folder whose names pass the test.
template <class Test>
std::vector<fs::path> files_in(const fs::path& dir, Test&& test) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::error_code ec;
        if (entry.is_regular_file(ec) && test(entry.path().filename().string())) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Newest first; files of the same time by name, last first, so the order is stable.
void sort_newest_first(std::vector<fs::path>& files) {
    std::vector<std::pair<fs::file_time_type, fs::path>> stamped;
    for (auto& file : files) {
        std::error_code ec;
        stamped.emplace_back(fs::last_write_time(file, ec), std::move(file));
    }
    std::sort(stamped.begin(), stamped.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second > b.second;
    });
    files.clear();
    for (auto& [time, file] : stamped) {
        files.push_back(std::move(file));
    }
}

// A temporary ".db" file that is removed, with any journal SQLite left beside
// it, when it goes out of scope.
class TemporaryDatabaseFile {
  public:
    TemporaryDatabaseFile() {
        path_ = platform::create_unique_file(fs::temp_directory_path(), "plumaris_backup_", ".db");
    }
    ~TemporaryDatabaseFile() {
        std::error_code ec;
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
            fs::remove(path_.string() + suffix, ec);
        }
    }
    TemporaryDatabaseFile(const TemporaryDatabaseFile&) = delete;
    TemporaryDatabaseFile& operator=(const TemporaryDatabaseFile&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

void extract_database(const fs::path& backup_path, const fs::path& target) {
    archive::Reader reader(backup_path);
    if (!reader.has_entry(DB_ENTRY)) {
        throw ValidationError("O ficheiro selecionado não contém app.db.");
    }
    reader.extract(DB_ENTRY, target);
}

std::int64_t count_rows(SQLite::Database& conn, const std::string& table) {
    SQLite::Statement query(conn, "SELECT COUNT(*) FROM " + table);
    query.executeStep();
    return query.getColumn(0).getInt64();
}

void check_integrity(SQLite::Database& conn) {
    SQLite::Statement quick(conn, "PRAGMA quick_check");
    std::string quick_result =
        quick.executeStep() ? quick.getColumn(0).getString() : "desconhecido";
    if (quick_result != "ok") {
        throw ValidationError("Backup inválido: PRAGMA quick_check devolveu " + quick_result + ".");
    }
    SQLite::Statement foreign_keys(conn, "PRAGMA foreign_key_check");
    if (foreign_keys.executeStep()) {
        throw ValidationError("Backup inválido: foram encontrados erros de chaves estrangeiras.");
    }
}

void check_required_tables(SQLite::Database& conn) {
    std::string missing;
    SQLite::Statement exists(conn, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    for (const auto& table : REQUIRED_TABLES) {
        exists.reset();
        exists.bind(1, table);
        if (!exists.executeStep()) {
            missing += (missing.empty() ? "" : ", ") + table;
        }
    }
    if (!missing.empty()) {
        throw ValidationError("Backup inválido: faltam tabelas obrigatórias: " + missing);
    }
}

void read_summary(SQLite::Database& conn, BackupValidation& result) {
    SQLite::Statement meta(
        conn, "SELECT db_schema_version, app_version FROM app_meta ORDER BY id DESC LIMIT 1");
    if (meta.executeStep()) {
        if (!meta.getColumn(0).isNull()) {
            result.db_schema_version = meta.getColumn(0).getInt64();
        }
        if (!meta.getColumn(1).isNull()) {
            result.app_version = meta.getColumn(1).getString();
        }
    }
    result.birds = count_rows(conn, "birds");
    result.pairs = count_rows(conn, "pairs");
    result.clutches = count_rows(conn, "clutches");
}

BackupValidation validate_database_file(const fs::path& db_file, const fs::path& backup_path) {
    BackupValidation result;
    result.backup_path = backup_path;
    try {
        SQLite::Database conn(db_file.string(), SQLite::OPEN_READWRITE);
        check_integrity(conn);
        check_required_tables(conn);
        read_summary(conn, result);
    } catch (const SQLite::Exception&) {
        DatabaseManager::rethrow_translated(std::current_exception());
    }
    return result;
}

// SQLite's online backup: every page of the source replaces the target's content.
void copy_database(const fs::path& source, const fs::path& target) {
    try {
        SQLite::Database from(source.string(), SQLite::OPEN_READONLY);
        SQLite::Database to(target.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        SQLite::Backup backup(to, from);
        backup.executeStep(-1);
    } catch (const SQLite::Exception&) {
        DatabaseManager::rethrow_translated(std::current_exception());
    }
}

}  // namespace

BackupService::BackupService(DatabaseManager& db)
    : db_path_(db.path()), backup_dir_(app_paths().BACKUP_DIR), log_dir_(app_paths().LOG_DIR) {}

fs::path BackupService::make_archive(const std::string& prefix) {
    fs::create_directories(backup_dir_);
    fs::path target = backup_dir_ / (prefix + clock::format_local("%Y%m%d_%H%M%S") + ".zip");
    std::optional<fs::path> source;
    if (fs::exists(db_path_)) {
        source = db_path_;
    }
    archive::write_single_file_archive(target, source, DB_ENTRY);
    return target;
}

fs::path BackupService::create_backup() {
    fs::path path = make_archive(MANUAL_PREFIX);
    backup_log()->info("Backup manual criado: {}", path.string());
    return path;
}

std::optional<fs::path> BackupService::create_startup_backup_if_needed() {
    fs::create_directories(backup_dir_);
    std::string today_prefix = STARTUP_PREFIX + clock::format_local("%Y%m%d") + "_";
    auto todays = files_in(backup_dir_, [&](const std::string& name) {
        return starts_with(name, today_prefix) && ends_with(name, ".zip");
    });
    if (!todays.empty()) {
        fs::path last = *std::max_element(todays.begin(), todays.end());
        backup_log()->info("Backup automático já existe para hoje: {}", last.string());
        return std::nullopt;
    }
    fs::path path = make_archive(STARTUP_PREFIX);
    backup_log()->info("Backup automático de arranque criado: {}", path.string());
    return path;
}

int BackupService::prune_old_backups(int keep_latest) {
    fs::create_directories(backup_dir_);
    auto archives =
        files_in(backup_dir_, [](const std::string& name) { return ends_with(name, ".zip"); });
    sort_newest_first(archives);
    int removed = 0;
    std::size_t keep = static_cast<std::size_t>(std::max(keep_latest, 0));
    for (std::size_t i = keep; i < archives.size(); ++i) {
        try {
            fs::remove(archives[i]);
            ++removed;
        } catch (...) {
            logging::log_exception(logging::BACKUP_SOURCE,
                                   "Falha ao remover backup antigo: " + archives[i].string(),
                                   std::current_exception());
        }
    }
    if (removed > 0) {
        backup_log()->info("Backups antigos removidos: {}", removed);
    }
    return removed;
}

std::vector<fs::path> BackupService::list_backups() {
    fs::create_directories(backup_dir_);
    auto archives =
        files_in(backup_dir_, [](const std::string& name) { return ends_with(name, ".zip"); });
    std::sort(archives.begin(), archives.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() > b.filename().string();
    });
    return archives;
}

BackupValidation BackupService::validate_backup(const fs::path& backup_path) {
    if (!fs::is_regular_file(backup_path)) {
        throw ValidationError("Backup não encontrado.");
    }
    archive::Reader reader(backup_path);
    if (!reader.has_entry(DB_ENTRY)) {
        throw ValidationError("O ficheiro selecionado não contém app.db.");
    }
    TemporaryDatabaseFile extracted;
    reader.extract(DB_ENTRY, extracted.path());
    return validate_database_file(extracted.path(), backup_path);
}

fs::path BackupService::restore_backup(const fs::path& backup_path) {
    fs::create_directories(backup_dir_);
    BackupValidation checked = validate_backup(backup_path);
    TemporaryDatabaseFile extracted;
    extract_database(backup_path, extracted.path());
    if (fs::exists(db_path_)) {
        fs::path safety = make_archive(BEFORE_RESTORE_PREFIX);
        backup_log()->info("Backup de segurança antes do restauro: {}", safety.string());
    }
    copy_database(extracted.path(), db_path_);
    backup_log()->info("Backup reposto com sucesso: {} | aves={} casais={} posturas={}",
                       backup_path.string(), checked.birds, checked.pairs, checked.clutches);
    return db_path_;
}

std::vector<fs::path> BackupService::list_logs() {
    fs::create_directories(log_dir_);
    // The pattern "*.log*": the log and its numbered copies; ".log" must follow
    // something, so a hidden ".log…" file is none of them.
    auto logs = files_in(log_dir_, [](const std::string& name) {
        return name.find(".log", 1) != std::string::npos;
    });
    sort_newest_first(logs);
    return logs;
}

std::string BackupService::read_log_tail(const std::optional<fs::path>& log_path, int max_lines) {
    fs::create_directories(log_dir_);
    fs::path path;
    if (log_path) {
        path = *log_path;
    } else {
        auto logs = list_logs();
        if (logs.empty()) {
            return "";
        }
        path = logs.front();
    }
    if (!fs::exists(path)) {
        return "";
    }
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            throw std::runtime_error("Não foi possível abrir " + path.string());
        }
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) {
            throw std::runtime_error("Não foi possível ler " + path.string());
        }
        std::string text = text::decode_utf8_lossy(bytes);
        auto lines = text::split_lines_keeping_ends(text);
        std::size_t keep = static_cast<std::size_t>(std::max(max_lines, 0));
        std::size_t first = lines.size() > keep ? lines.size() - keep : 0;
        std::string tail;
        for (std::size_t i = first; i < lines.size(); ++i) {
            tail.append(lines[i]);
        }
        return tail;
    } catch (...) {
        logging::log_exception(logging::BACKUP_SOURCE, "Falha ao ler log: " + path.string(),
                               std::current_exception());
        return "";
    }
}

void BackupService::open_logs_folder() {
    fs::create_directories(log_dir_);
    desktop::open_path(log_dir_);
}

void run_startup_backup(BackupService& service) {
    try {
        auto created = service.create_startup_backup_if_needed();
        service.prune_old_backups(BackupService::DEFAULT_KEEP_LATEST);
        if (created) {
            logging::get(logging::APP_SOURCE)
                ->info("Backup automático criado no arranque: {}", created->string());
        }
    } catch (...) {
        logging::log_exception(logging::APP_SOURCE, "Falha ao criar backup automático de arranque",
                               std::current_exception());
    }
}

}  // namespace plumaris
