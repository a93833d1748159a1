/*
 * Makes, prunes, checks and restores the database's ZIP archives, and reads the program's logs. An
 * archive is made in two halves: take_snapshot() copies the live database into a temporary file,
 * and write_archive() compresses, checks and renames it into place. Manual backups and the copy
 * made before a restore run both halves in the caller; the start-up backup leaves the second half
 * to a thread. That thread shares the backup folder and made_this_run_ with the other methods, so
 * those that write archives, prune or restore first call wait_for_startup_backup(). Failures reach
 * the caller as one Portuguese sentence, except at start-up, where they are logged.
 */
#include "services/backup_service.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/clock.h"
#include "core/database.h"
#include "core/desktop.h"
#include "core/errors.h"
#include "core/logging.h"
#include "core/path_text.h"
#include "core/paths.h"
#include "core/platform.h"
#include "services/backup_files.h"
#include "services/backup_snapshot.h"
#include "services/text_lines.h"
#include "services/zip_archive.h"

namespace plumaris {

namespace fs = std::filesystem;
using backup_files::TemporaryFile;

namespace {

// write_archive() stores the database under this name and looks it up again under the same name to
// check it.
constexpr const char* DB_ENTRY = "app.db";
constexpr const char* MANUAL_PREFIX = "plumaris_backup_";
// todays_startup_archive() recognises the day's archive by this prefix followed by the date. After
// a change, archives under the old prefix no longer count as start-up archives.
constexpr const char* STARTUP_PREFIX = "plumaris_startup_";
constexpr const char* BEFORE_RESTORE_PREFIX = "plumaris_before_restore_";
// Deflate's fastest level: a register compresses to a quarter of its size either
// way, and the default level takes more than twice as long for a tenth less.
constexpr int COMPRESSION_LEVEL = 1;

auto backup_log() {
    return logging::get(logging::BACKUP_SOURCE);
}

// What went wrong in a step of an archive or a restore, as a Portuguese clause.
std::string reason_of(const std::exception& error) {
    // A file system error is worded from its system code; if the system has no text for that code,
    // a general clause stands in.
    if (auto fs_error = dynamic_cast<const fs::filesystem_error*>(&error)) {
        const std::string reason = platform::describe_system_error(fs_error->code().value());
        return reason.empty() ? "não foi possível escrever na pasta dos backups" : reason;
    }
    // The texts of these two types fit into a sentence for the user and are passed on as they are.
    // Other exceptions fall through to a neutral clause, since their texts end up in the log.
    if (dynamic_cast<const backup_snapshot::StepError*>(&error) ||
        dynamic_cast<const archive::ZipError*>(&error)) {
        return error.what();
    }
    return "erro inesperado (o pormenor ficou no log)";
}

// Runs body; a failure becomes one sentence: the start given, ": ", its reason.
// The original error is logged with its trace.
template <class F>
auto in_sentence(const std::string& start, F&& body) {
    // Hands back whatever body returns. A ValidationError passes through unchanged and unlogged,
    // so its handler has to stand before the general one.
    try {
        return body();
    } catch (const ValidationError&) {
        throw;
    } catch (const std::exception& e) {
        logging::log_exception(logging::BACKUP_SOURCE, start, std::current_exception());
        // A start of "Não foi possível criar o backup" and a reason of "disco cheio" give "Não foi
        // possível criar o backup: disco cheio." The start must therefore come without a closing
        // full stop.
        throw DatabaseError(start + ": " + reason_of(e) + ".");
    }
}

// The start-up archive's failure: logged, and start-up goes on.
void log_startup_failure() noexcept {
    // Must be called from inside a catch block: it logs the exception being handled, and outside a
    // handler there is none.
    try {
        logging::log_exception(logging::APP_SOURCE, "Falha ao criar backup automático de arranque",
                               std::current_exception());
    } catch (const std::exception&) {
        // The log itself failed; only today's start-up archive is lost.
    }
}

}  // namespace

// A snapshot taken, waiting to become the archive `target`.
struct BackupService::Snapshot {
    // Fixed when the snapshot is taken, so the name tells the time of the data and not the time
    // the compression ended.
    fs::path target;
    std::optional<TemporaryFile> database;  // absent when there was no database file
    std::time_t modified = 0;               // the live file's, for the entry
};

// Takes just the path from the manager: snapshots and restores below work on the database file
// itself.
BackupService::BackupService(DatabaseManager& db)
    : db_path_(db.path()), backup_dir_(app_paths().BACKUP_DIR), log_dir_(app_paths().LOG_DIR) {}

BackupService::~BackupService() {
    // The thread uses this object's members, so it has to end before they are destroyed.
    // Destroying a thread that is still joinable would also terminate the program.
    wait_for_startup_backup();
}

// A folder that already exists is no error. A real failure becomes a DatabaseError naming the
// folder, with the system's reason where there is one.
void BackupService::ensure_backup_dir() const {
    std::error_code ec;
    fs::create_directories(backup_dir_, ec);
    if (ec) {
        const std::string reason = platform::describe_system_error(ec.value());
        throw DatabaseError("Não foi possível usar a pasta dos backups " + utf8_of(backup_dir_) +
                            (reason.empty() ? "." : ": " + reason + "."));
    }
}

std::unique_ptr<BackupService::Snapshot> BackupService::take_snapshot(const std::string& prefix) {
    fs::create_directories(backup_dir_);
    auto snapshot = std::make_unique<Snapshot>();
    // The date and time have a fixed width with the largest unit first, so among names with the
    // same prefix, text order is also time order.
    snapshot->target = backup_dir_ / (prefix + clock::format_local("%Y%m%d_%H%M%S") + ".zip");
    // Without a database file the snapshot stays empty and still counts as a success;
    // write_archive() then makes an archive from no source.
    if (fs::exists(db_path_)) {
        // The entry carries the live file's own time, or the present time if that cannot be read.
        snapshot->modified = platform::modification_time(db_path_).value_or(
            std::chrono::system_clock::to_time_t(clock::now()));
        snapshot->database.emplace(backup_dir_, ".db");
        backup_snapshot::take(db_path_, snapshot->database->path(), busy_timeout_);
    }
    return snapshot;
}

// The snapshot checked, compressed into a temporary, the temporary checked and
// written through to the disk, then renamed into place: a target name only ever
// holds a whole archive.
fs::path BackupService::write_archive(Snapshot& snapshot) {
    // Stays empty for a snapshot without a database, and the two checks that need a file are then
    // skipped.
    std::optional<fs::path> source;
    if (snapshot.database) {
        source = snapshot.database->path();
        backup_snapshot::verify(*source);
    }
    // Lies in the same folder as the target, because the rename below works only within one file
    // system.
    TemporaryFile partial(backup_dir_, ".part");
    archive::write_single_file_archive(partial.path(), source, DB_ENTRY, snapshot.modified,
                                       COMPRESSION_LEVEL);
    if (source) {
        // Opens the finished file again and compares the size recorded for the entry with the
        // snapshot: for a snapshot of 40960 bytes the entry must also say 40960. A mismatch throws
        // before the target name exists.
        const archive::EntryInfo written = archive::Reader(partial.path()).entry_info(DB_ENTRY);
        if (written.size != fs::file_size(*source)) {
            throw archive::ZipError("o arquivo escrito não tem a base de dados inteira");
        }
    }
    // Before the rename, since otherwise a power cut could leave the final name on a file whose
    // contents never reached the disk.
    platform::sync_file(partial.path());
    fs::rename(partial.path(), snapshot.target);
    // Recorded only once the archive is in place; prune() spares the paths in this set.
    made_this_run_.insert(snapshot.target);
    return snapshot.target;
}

fs::path BackupService::make_archive(const std::string& prefix) {
    return in_sentence("Não foi possível criar o backup", [&] {
        auto snapshot = take_snapshot(prefix);
        return write_archive(*snapshot);
    });
}

fs::path BackupService::create_backup() {
    // Lets a running start-up job finish first, so that two threads never write archives or change
    // made_this_run_ at the same time.
    wait_for_startup_backup();
    fs::path path = make_archive(MANUAL_PREFIX);
    backup_log()->info("Backup manual criado: {}", utf8_of(path));
    return path;
}

std::optional<fs::path> BackupService::todays_startup_archive() {
    ensure_backup_dir();
    // The closing underscore ends the date, so the whole day must match while the time of day
    // after it is free.
    const std::string today_prefix = STARTUP_PREFIX + clock::format_local("%Y%m%d") + "_";
    std::optional<fs::path> last;
    for (const auto& archive : backup_files::archives_in(backup_dir_)) {
        // Of several archives from today the greatest path wins, which is the latest: a name
        // ending in 173000 sorts after one ending in 081500.
        if (backup_files::starts_with(utf8_of(archive.filename()), today_prefix) &&
            (!last || archive > *last)) {
            last = archive;
        }
    }
    if (last) {
        backup_log()->info("Backup automático já existe para hoje: {}", last->string());
    }
    return last;
}

std::optional<fs::path> BackupService::create_startup_backup_if_needed() {
    wait_for_startup_backup();
    // An empty result means that today's archive was already there. A failure to make one is
    // thrown, not returned.
    if (todays_startup_archive()) {
        return std::nullopt;
    }
    fs::path path = make_archive(STARTUP_PREFIX);
    backup_log()->info("Backup automático de arranque criado: {}", utf8_of(path));
    return path;
}

int BackupService::prune_old_backups(int keep_latest) {
    wait_for_startup_backup();
    return prune(keep_latest);
}

// Returns how many archives were removed. Take five archives, one of them from this run, and
// keep_latest 3: kept starts at 1, the two newest others raise it to 3, and the remaining two are
// deleted, giving 2.
int BackupService::prune(int keep_latest) {
    ensure_backup_dir();
    auto archives = backup_files::archives_in(backup_dir_);
    backup_files::sort_newest_first(archives);
    // This run's archives stay whatever their times (a clock that ran ahead
    // once dates older archives in the future); the newest others fill the rest.
    std::size_t kept = static_cast<std::size_t>(
        std::count_if(archives.begin(), archives.end(),
                      [&](const fs::path& archive) { return made_this_run_.count(archive) > 0; }));
    // A negative limit counts as zero. Even then this run's archives stay, because the loop skips
    // them before looking at the limit.
    const std::size_t keep = static_cast<std::size_t>(std::max(keep_latest, 0));
    int removed = 0;
    for (const auto& archive : archives) {
        if (made_this_run_.count(archive)) {
            continue;
        }
        if (kept < keep) {
            ++kept;
            continue;
        }
        // An archive that cannot be removed is logged and left out of the count, and the loop goes
        // on with the next.
        try {
            fs::remove(archive);
            ++removed;
            backup_log()->info("Backup antigo removido: {}", utf8_of(archive));
        } catch (const fs::filesystem_error&) {
            logging::log_exception(logging::BACKUP_SOURCE,
                                   "Falha ao remover backup antigo: " + utf8_of(archive),
                                   std::current_exception());
        }
    }
    if (removed > 0) {
        backup_log()->info("Backups antigos removidos: {}", removed);
    }
    return removed;
}

std::vector<fs::path> BackupService::list_backups() {
    ensure_backup_dir();
    auto archives = backup_files::archives_in(backup_dir_);
    // Sorts by file name and not by file time, so the prefix weighs first: start-up archives, then
    // those made before a restore, then manual ones, with the latest first within each kind.
    std::sort(archives.begin(), archives.end(), [](const fs::path& a, const fs::path& b) {
        return utf8_of(a.filename()) > utf8_of(b.filename());
    });
    return archives;
}

CheckedArchive BackupService::validate_backup(const fs::path& backup_path) {
    ensure_backup_dir();
    backup_log()->info("A validar o backup {}", utf8_of(backup_path));
    // Constructing the CheckedArchive is the check itself. The object can go straight to
    // restore_backup(), which then need not check the archive again.
    return CheckedArchive(backup_path, backup_dir_);
}

fs::path BackupService::restore_backup(const fs::path& backup_path) {
    wait_for_startup_backup();
    return restore_backup(validate_backup(backup_path));
}

fs::path BackupService::restore_backup(CheckedArchive checked) {
    // An object that was moved from has an empty database path. That is a mistake in the calling
    // code, hence a logic_error and not a sentence for the user.
    if (checked.database().empty()) {
        throw std::logic_error("restore_backup: the checked archive was moved from");
    }
    wait_for_startup_backup();
    ensure_backup_dir();
    const fs::path& backup_path = checked.summary().backup_path;
    const std::string the_backup = "O backup " + utf8_of(backup_path.filename());
    // Stays empty if there is no live database to save; the message of the last step then leaves
    // out where the earlier data is.
    std::optional<fs::path> safety;
    if (std::error_code ec; fs::exists(db_path_, ec)) {
        // Comes before anything touches the live database: if this copy fails, the exception ends
        // the restore with the current data still in place.
        safety = in_sentence(
            the_backup +
                " não foi reposto, porque não foi possível guardar antes a base de dados atual",
            [&] {
                auto snapshot = take_snapshot(BEFORE_RESTORE_PREFIX);
                return write_archive(*snapshot);
            });
        backup_log()->info("Backup de segurança antes do restauro: {}", safety->string());
    }
    // The sentence tells the user that the current database is as it was, so copy_into_live() has
    // to keep that promise whenever it fails.
    in_sentence(the_backup + " não foi reposto e a base de dados atual ficou como estava", [&] {
        backup_snapshot::copy_into_live(checked.database(), db_path_, busy_timeout_);
    });
    // By now the live database has been replaced, so the message no longer claims it is unchanged
    // and points to the archive made beforehand.
    in_sentence(the_backup + " foi copiado, mas a base de dados reposta não passou a verificação" +
                    (safety ? "; a base anterior está guardada em " + safety->string() : ""),
                [&] { backup_snapshot::verify(db_path_); });
    const BackupValidation& counts = checked.summary();
    backup_log()->info("Backup reposto com sucesso: {} | aves={} casais={} posturas={}",
                       utf8_of(backup_path), counts.birds, counts.pairs, counts.clutches);
    return db_path_;
}

// Called before a new snapshot is taken and after any earlier job has ended, so it does not meet
// temporary files that this service is still using.
void BackupService::remove_leftovers() {
    for (const auto& file : backup_files::remove_leftovers(backup_dir_)) {
        backup_log()->info("Ficheiro temporário de uma execução interrompida removido: {}",
                           utf8_of(file));
    }
}

void BackupService::start_startup_backup() {
    // Also needed for the assignment to startup_job_ below: assigning to a thread that is still
    // joinable terminates the program.
    wait_for_startup_backup();
    std::unique_ptr<Snapshot> snapshot;
    try {
        ensure_backup_dir();
        remove_leftovers();
        if (todays_startup_archive()) {
            // With today's archive present no thread is started, and the pruning runs in the
            // caller.
            prune(DEFAULT_KEEP_LATEST);
            return;
        }
        // Taken in the calling thread, so the copy holds the data as it is before this method
        // returns. Just the compression and the pruning are left to the thread.
        snapshot = in_sentence("Não foi possível criar o backup",
                               [&] { return take_snapshot(STARTUP_PREFIX); });
    } catch (...) {
        log_startup_failure();
        return;
    }
    // The snapshot moves into the thread's function and lives until the job is done. Capturing
    // this is sound because the destructor waits for the thread.
    startup_job_ = std::thread([this, snapshot = std::move(snapshot)] {
        // An exception leaving a thread's function would terminate the program, so failures of any
        // type are caught and logged here.
        try {
            const fs::path path = in_sentence("Não foi possível criar o backup",
                                              [&] { return write_archive(*snapshot); });
            backup_log()->info("Backup automático de arranque criado: {}", utf8_of(path));
            prune(DEFAULT_KEEP_LATEST);
            logging::get(logging::APP_SOURCE)
                ->info("Backup automático criado no arranque: {}", utf8_of(path));
        } catch (...) {
            log_startup_failure();
        }
    });
}

void BackupService::wait_for_startup_backup() {
    // Not joinable means that no job was started or that it has already been joined, so repeated
    // calls cost nothing. The comparison keeps the job from waiting for itself.
    if (startup_job_.joinable() && startup_job_.get_id() != std::this_thread::get_id()) {
        startup_job_.join();
    }
}

std::vector<fs::path> BackupService::list_logs() {
    fs::create_directories(log_dir_);
    // The pattern "*.log*": the log and its numbered copies; ".log" must follow
    // something, so a hidden ".log…" file is none of them.
    std::vector<fs::path> logs;
    for (const auto& entry : fs::directory_iterator(log_dir_)) {
        // With an error code, a file that vanishes or cannot be examined during the scan is
        // skipped instead of ending the listing with an exception.
        std::error_code ec;
        if (entry.is_regular_file(ec) &&
            utf8_of(entry.path().filename()).find(".log", 1) != std::string::npos) {
            logs.push_back(entry.path());
        }
    }
    // Callers rely on this order: read_log_tail() takes the first entry as the newest log.
    backup_files::sort_newest_first(logs);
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
    // Log files can disappear between listing and reading; a missing one gives an empty text and
    // no log entry.
    if (!fs::exists(path)) {
        return "";
    }
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            throw std::runtime_error("Não foi possível abrir " + utf8_of(path));
        }
        // Loads the whole file even though only its end is wanted, so the cost follows the size of
        // the log and not max_lines.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) {
            throw std::runtime_error("Não foi possível ler " + utf8_of(path));
        }
        std::string text = text::decode_utf8_lossy(bytes);
        auto lines = text::split_lines_keeping_ends(text);
        std::size_t keep = static_cast<std::size_t>(std::max(max_lines, 0));
        // With 1000 lines and a limit of 300 reading starts at index 700; with 120 lines it starts
        // at 0. A limit of zero or less gives an empty text.
        std::size_t first = lines.size() > keep ? lines.size() - keep : 0;
        std::string tail;
        // The lines still carry their line endings, so they are joined without a separator.
        for (std::size_t i = first; i < lines.size(); ++i) {
            tail.append(lines[i]);
        }
        return tail;
    } catch (...) {
        // A log that cannot be read must not stop the caller: the failure is recorded and the
        // result is empty, just as for a missing file.
        logging::log_exception(logging::BACKUP_SOURCE, "Falha ao ler log: " + utf8_of(path),
                               std::current_exception());
        return "";
    }
}

void BackupService::open_logs_folder() {
    // Creates the folder first, so that there is something to open even before the first log is
    // written.
    fs::create_directories(log_dir_);
    desktop::open_path(log_dir_);
}

// Does the start-up backup in full before returning: the wait follows directly, so the archive and
// the pruning are finished, or their failure logged, by then.
void run_startup_backup(BackupService& service) {
    service.start_startup_backup();
    service.wait_for_startup_backup();
}

}  // namespace plumaris
