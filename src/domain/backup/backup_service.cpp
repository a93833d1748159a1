/*
 * Makes, lists, prunes and restores archives of the live database, and reads the logs. An archive
 * starts as a copy of the database in a temporary of the backups folder, which is verified,
 * counted, packed with its manifest and files, and renamed to its dated name. A restore archives
 * the live database the same way first, then replaces it, verifies the result and puts the files
 * in place. At start-up the copy is taken on the calling thread and a background thread does the
 * rest; the operations that make, prune or restore archives join that thread before they begin.
 */
#include "domain/backup/backup_service.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "domain/backup/backup_attachments.h"
#include "domain/backup/backup_files.h"
#include "domain/backup/backup_snapshot.h"
#include "domain/files/zip_archive.h"
#include "store/database.h"
#include "util/clock.h"
#include "util/desktop.h"
#include "util/errors.h"
#include "util/logging.h"
#include "util/path_text.h"
#include "util/paths.h"
#include "util/platform.h"
#include "util/text_lines.h"

namespace plumaris {

namespace fs = std::filesystem;
using backup_files::TemporaryFile;

namespace {

constexpr const char* DB_ENTRY = "app.db";
// These three must stay equal to what backup_pruning::prefix_of returns: parse_name knows an
// archive by them, and one it does not recognise is neither pruned nor described, nor found as
// today's start-up archive.
constexpr const char* MANUAL_PREFIX = "plumaris_backup_";
constexpr const char* STARTUP_PREFIX = "plumaris_startup_";
constexpr const char* BEFORE_RESTORE_PREFIX = "plumaris_before_restore_";
// The local time the program last ran at, in app_settings: a clock that stands
// before it has gone back.
constexpr const char* LAST_CLOCK_KEY = "last_clock_seen";
// Deflate's fastest level: a register compresses to a quarter of its size either
// way, and the default level takes more than twice as long for a tenth less.
constexpr int COMPRESSION_LEVEL = 1;

auto backup_log() {
    return logging::get(logging::BACKUP_SOURCE);
}

// What went wrong in a step of an archive or a restore, as a Portuguese clause.
std::string reason_of(const std::exception& error) {
    // The system's error code is turned into a description instead of showing what(), whose text
    // is the library's own and not a Portuguese clause.
    if (auto fs_error = dynamic_cast<const fs::filesystem_error*>(&error)) {
        const std::string reason = platform::describe_system_error(fs_error->code().value());
        return reason.empty() ? "não foi possível escrever na pasta dos backups" : reason;
    }
    // The messages of these two are used as the clause as they stand, so text thrown in them must
    // read well after ": " and without a final full stop, which in_sentence adds.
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
    try {
        // Returning the call's result directly also works for a body that returns nothing, as the
        // restore steps do.
        return body();
    } catch (const ValidationError&) {
        // Passed on unchanged, as is a cancellation below: restore_backup catches Cancelled by its
        // type to drop the safety archive, and would miss it if it became a DatabaseError.
        throw;
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception& e) {
        logging::log_exception(logging::BACKUP_SOURCE, start, std::current_exception());
        throw DatabaseError(start + ": " + reason_of(e) + ".");
    }
}

// The start-up archive's failure: logged, and start-up goes on.
void log_startup_failure() noexcept {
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
    fs::path target;
    std::optional<TemporaryFile> database;  // absent when there was no database file
    std::optional<TemporaryFile> journal;   // the raw copy's journal, when it had one
    // Taken from the live file because the temporary copy's own time would only say when the copy
    // was made.
    std::time_t modified = 0;               // the live file's, for the entry
    // This flag and the next let check_snapshot run twice on one snapshot without repeating the
    // work.
    bool verified = false;
    bool counted = false;
    backup_manifest::ArchiveFacts facts;
};

// Only paths are taken from the manager: the service's own queries open short-lived connections of
// their own to the database file.
BackupService::BackupService(DatabaseManager& db)
    : db_path_(db.path()), backup_dir_(app_paths().BACKUP_DIR), log_dir_(app_paths().LOG_DIR) {}

// The background thread uses this object's members, and destroying a std::thread that is still
// joinable ends the program, so the join must come before the members go.
BackupService::~BackupService() {
    wait_for_startup_backup();
}

void BackupService::ensure_backup_dir() const {
    std::error_code ec;
    // The error_code form lets the failure be told as a sentence naming the folder. A folder that
    // already exists is no error.
    fs::create_directories(backup_dir_, ec);
    if (ec) {
        const std::string reason = platform::describe_system_error(ec.value());
        throw DatabaseError("Não foi possível usar a pasta dos backups " + utf8_of(backup_dir_) +
                            (reason.empty() ? "." : ": " + reason + "."));
    }
}

namespace {

// The name must keep the form parse_name reads, as in "plumaris_startup_20250301_091502.zip". The
// time is that of the snapshot, not of the end of the compression.
fs::path target_for(const fs::path& backup_dir, const std::string& prefix) {
    return backup_dir / (prefix + clock::format_local("%Y%m%d_%H%M%S") + ".zip");
}

}  // namespace

// Takes the quick part of an archive: the database is copied but not yet verified or counted,
// which check_snapshot does later and, at start-up, on another thread. Without a live database
// file the snapshot has a target and no database.
std::unique_ptr<BackupService::Snapshot> BackupService::take_snapshot(const std::string& prefix) {
    fs::create_directories(backup_dir_);
    auto snapshot = std::make_unique<Snapshot>();
    snapshot->target = target_for(backup_dir_, prefix);
    snapshot->facts.made = clock::format_local("%Y-%m-%d %H:%M:%S");
    if (fs::exists(db_path_)) {
        // When the file's time cannot be read, the present stands in for it.
        snapshot->modified = platform::modification_time(db_path_).value_or(
            std::chrono::system_clock::to_time_t(clock::now()));
        snapshot->database.emplace(backup_dir_, ".db");
        backup_snapshot::take(db_path_, snapshot->database->path(), busy_timeout_);
    }
    return snapshot;
}

// The fallback for a live database that SQLite reports as damaged: a plain file copy, without
// opening it. It relies on the take_snapshot tried before it to have created the folder.
std::unique_ptr<BackupService::Snapshot> BackupService::take_raw_copy(const std::string& prefix) {
    auto snapshot = std::make_unique<Snapshot>();
    snapshot->target = target_for(backup_dir_, prefix);
    snapshot->facts.made = clock::format_local("%Y-%m-%d %H:%M:%S");
    snapshot->modified = platform::modification_time(db_path_).value_or(
        std::chrono::system_clock::to_time_t(clock::now()));
    snapshot->database.emplace(backup_dir_, ".db");
    fs::copy_file(db_path_, snapshot->database->path(), fs::copy_options::overwrite_existing);
    fs::path journal = db_path_;
    // The += appends to the file name itself, where / would start a new path component. SQLite
    // keeps its rollback journal under this name beside the database and needs it to undo an
    // interrupted transaction, so the two are kept together.
    if (std::error_code ec; fs::exists(journal += "-journal", ec)) {
        snapshot->journal.emplace(backup_dir_, ".journal");
        fs::copy_file(journal, snapshot->journal->path(), fs::copy_options::overwrite_existing);
    }
    // Kept as it lies: nothing of it is read, so nothing of it is counted.
    snapshot->facts.damaged = true;
    // Both flags are set so that check_snapshot lets the copy through: verifying it would refuse
    // the very damage it is meant to keep, and counting it would replace the facts and lose the
    // damaged mark.
    snapshot->verified = snapshot->counted = true;
    return snapshot;
}

// Throws when the copy fails its verification. make_safety_archive calls it ahead of
// write_archive, so that damage shows up while a raw copy can still be taken instead.
void BackupService::check_snapshot(Snapshot& snapshot) {
    if (snapshot.database && !snapshot.verified) {
        backup_snapshot::verify(snapshot.database->path());
        snapshot.verified = true;
    }
    if (snapshot.database && !snapshot.counted) {
        // count returns a whole new ArchiveFacts, so the time noted at the snapshot is carried
        // over by hand.
        const std::string made = snapshot.facts.made;
        snapshot.facts = backup_manifest::count(snapshot.database->path());
        snapshot.facts.made = made;
        snapshot.counted = true;
    }
}

// The snapshot checked, compressed with its manifest and files into a temporary,
// the temporary checked and written through to the disk, then renamed into
// place: a target name only ever holds a whole archive.
fs::path BackupService::write_archive(Snapshot& snapshot, const ProgressSpan& progress) {
    std::vector<archive::NewEntry> entries;
    // Without a database no entry is added, not even the manifest, and the size check further down
    // is skipped too.
    if (snapshot.database) {
        // Must come before the number of files is set, because counting replaces all the facts,
        // and before the manifest is written from them.
        check_snapshot(snapshot);
        const auto files = backup_attachments::files_to_archive(backup_attachments::folders());
        snapshot.facts.files = static_cast<std::int64_t>(files.size());
        entries.push_back({DB_ENTRY, snapshot.database->path(), {}, snapshot.modified, true});
        if (snapshot.journal) {
            // Named after the database entry so that the pair keeps SQLite's naming: "app.db" and
            // "app.db-journal".
            entries.push_back({std::string(DB_ENTRY) + "-journal",
                               snapshot.journal->path(),
                               {},
                               snapshot.modified,
                               true});
        }
        entries.push_back({backup_manifest::ENTRY, std::nullopt,
                           backup_manifest::to_json(snapshot.facts), snapshot.modified, true});
        for (const auto& file : files) {
            entries.push_back({file.entry,
                               file.path,
                               {},
                               file.modified,
                               !backup_attachments::compressed_already(file.path)});
        }
    }
    // Made in the backups folder itself, because a rename works only within one file system.
    TemporaryFile partial(backup_dir_, ".part");
    archive::write_archive(partial.path(), entries, COMPRESSION_LEVEL,
                           [&](double done) { progress.step(done, "A escrever o backup"); });
    if (snapshot.database) {
        // The temporary is opened again and the size recorded for the database is compared with
        // the copy's, so an archive cut short fails here, before it gets its final name.
        const archive::EntryInfo written = archive::Reader(partial.path()).entry_info(DB_ENTRY);
        if (written.size != fs::file_size(snapshot.database->path())) {
            throw archive::ZipError("o arquivo escrito não tem a base de dados inteira");
        }
    }
    // The sync must precede the rename: otherwise a power cut could leave the final name on a file
    // whose content had not reached the disk.
    platform::sync_file(partial.path());
    fs::rename(partial.path(), snapshot.target);
    // Pruning reads this set to keep the archives of the present run. The start-up thread writes
    // to it too, which is one reason the other operations join that thread first.
    made_this_run_.insert(snapshot.target);
    return snapshot.target;
}

// Does both halves, snapshot and archive, on the calling thread, with either failure told in the
// same sentence. The start-up path splits them instead.
fs::path BackupService::make_archive(const std::string& prefix, const ProgressSpan& progress) {
    return in_sentence("Não foi possível criar o backup", [&] {
        auto snapshot = take_snapshot(prefix);
        return write_archive(*snapshot, progress);
    });
}

fs::path BackupService::create_backup(const Progress* progress) {
    // Waiting first keeps this archive and the background one from working in the folder and on
    // made_this_run_ at the same time.
    wait_for_startup_backup();
    fs::path path = make_archive(MANUAL_PREFIX, {progress, 0, 1});
    backup_log()->info("Backup manual criado: {}", utf8_of(path));
    return path;
}

// Compares the clock with the time note_clock stored, so it must be called before note_clock
// overwrites that time. With "2025-03-05 18:00:00" stored, a clock at "2025-03-01 09:00:00" gives
// true. A missing row, a null value or a database that cannot be read gives false.
bool BackupService::clock_went_back() {
    try {
        // Opened read-only, SQLite does not create a missing file: it fails, and the failure is
        // logged below.
        SQLite::Database conn(utf8_of(db_path_), SQLite::OPEN_READONLY);
        SQLite::Statement seen_query(conn, "SELECT value FROM app_settings WHERE key = ?");
        seen_query.bind(1, LAST_CLOCK_KEY);
        const std::string seen = seen_query.executeStep() && !seen_query.getColumn(0).isNull()
                                     ? seen_query.getColumn(0).getString()
                                     : "";
        const std::string now = clock::format_local("%Y-%m-%d %H:%M:%S");
        // Both texts have the same fixed-width form with the year first, so comparing text
        // compares time. note_clock must go on writing this form.
        if (!seen.empty() && now < seen) {
            backup_log()->warn(
                "O relógio está em {}, antes de {}, quando o programa correu pela última vez: o "
                "dia do relógio já não diz se há backup de arranque de hoje",
                now, seen);
            return true;
        }
    } catch (const std::exception& e) {
        backup_log()->warn("Não foi possível ler quando o programa correu pela última vez: {}",
                           e.what());
    }
    return false;
}

// Never from the start-up thread, which runs beside the interface's writes.
void BackupService::note_clock() noexcept {
    try {
        // Without the create flag a missing database makes this throw, instead of leaving a new
        // empty file where the register should be.
        SQLite::Database conn(utf8_of(db_path_), SQLite::OPEN_READWRITE);
        // Lets the write wait for a lock held by another connection instead of failing at once.
        conn.setBusyTimeout(static_cast<int>(busy_timeout_.count()));
        const std::string now = clock::format_local("%Y-%m-%d %H:%M:%S");
        SQLite::Statement update(
            conn,
            "UPDATE app_settings SET value = ?, updated_at = CURRENT_TIMESTAMP WHERE key = ?");
        update.bind(1, now);
        update.bind(2, LAST_CLOCK_KEY);
        // No row changed means the key is not there yet, as on a first run, so it is inserted.
        if (update.exec() == 0) {
            SQLite::Statement insert(conn, "INSERT INTO app_settings (key, value) VALUES (?, ?)");
            insert.bind(1, LAST_CLOCK_KEY);
            insert.bind(2, now);
            insert.exec();
        }
    } catch (const std::exception& e) {
        // The logger can throw as well, and an exception leaving a noexcept function would end the
        // program.
        try {
            backup_log()->warn("Não foi possível anotar a hora desta execução: {}", e.what());
        } catch (const std::exception&) {
            // The log itself failed; only the next start's look at the clock is lost.
        }
    }
}

// Noting the time at the end as well makes the stored value cover the whole run: a clock set back
// to a moment between this start and this end is noticed next time.
void BackupService::note_clock_at_end() noexcept {
    wait_for_startup_backup();
    note_clock();
}

// Today's start-up archive: one named with today's date and a time not after the
// present (one named later was made while the clock stood ahead).
std::optional<fs::path> BackupService::todays_startup_archive() {
    ensure_backup_dir();
    const std::string now = clock::format_local("%Y%m%d_%H%M%S");
    std::optional<fs::path> last;
    std::string last_time;
    for (const auto& archive : backup_files::archives_in(backup_dir_)) {
        const auto named = backup_pruning::parse_name(utf8_of(archive.filename()));
        // Comparing the first eight characters compares the date. At 20250301_091502, an archive
        // of 20250301_080000 counts as today's, while those of 20250228_200000 and 20250301_230000
        // do not.
        if (named && named->kind == backup_pruning::Kind::startup &&
            named->time.compare(0, 8, now, 0, 8) == 0 && named->time <= now &&
            named->time >= last_time) {
            last = archive;
            last_time = named->time;
        }
    }
    if (last) {
        backup_log()->info("Backup automático já existe para hoje: {}", utf8_of(*last));
    }
    return last;
}

// Does the whole start-up archive on the calling thread and, unlike start_startup_backup, lets
// failures reach the caller and prunes nothing. Returns nothing when today's archive already
// exists.
std::optional<fs::path> BackupService::create_startup_backup_if_needed() {
    wait_for_startup_backup();
    const bool went_back = clock_went_back();
    note_clock();
    // After the clock went back, a name with today's date proves nothing, so the folder is not
    // even searched and an archive is made.
    if (!went_back && todays_startup_archive()) {
        return std::nullopt;
    }
    fs::path path = make_archive(STARTUP_PREFIX, {});
    backup_log()->info("Backup automático de arranque criado: {}", utf8_of(path));
    return path;
}

int BackupService::prune_old_backups(const backup_pruning::Quotas& quotas) {
    wait_for_startup_backup();
    // No bird count is passed, so prune reads it from the live database.
    return prune(quotas, std::nullopt);
}

std::int64_t BackupService::live_birds() const {
    try {
        SQLite::Database conn(utf8_of(db_path_), SQLite::OPEN_READONLY);
        SQLite::Statement count(conn, "SELECT COUNT(*) FROM birds");
        return count.executeStep() ? count.getColumn(0).getInt64() : 0;
    } catch (const std::exception& e) {
        // Counted as none: then the newest archive with any bird is kept.
        backup_log()->warn("Não foi possível contar as aves da base de dados atual: {}", e.what());
        return 0;
    }
}

// Turns an unreadable archive into an absent value, so that one bad file does not stop a whole
// listing or pruning. The backups folder serves as the place for temporaries when the database
// must be extracted.
std::optional<backup_manifest::ArchiveFacts> BackupService::facts_of(const fs::path& archive) {
    try {
        return backup_manifest::read(archive, backup_dir_);
    } catch (const std::exception& e) {
        backup_log()->warn("Não foi possível ler o que o backup {} guarda: {}", utf8_of(archive),
                           e.what());
        return std::nullopt;
    }
}

// Runs on the start-up thread as well, so it does not join that thread itself; the public
// prune_old_backups does. A given birds_now spares a read of the live database.
int BackupService::prune(const backup_pruning::Quotas& quotas,
                         std::optional<std::int64_t> birds_now) {
    ensure_backup_dir();
    backup_pruning::Folder folder;
    folder.archives = backup_files::archives_in(backup_dir_);
    folder.now = clock::format_local("%Y%m%d_%H%M%S");
    folder.made_this_run = made_this_run_;
    folder.live_birds = birds_now ? *birds_now : live_birds();
    folder.facts = [this](const fs::path& archive) { return facts_of(archive); };
    int removed = 0;
    for (const auto& removal : backup_pruning::choose_removals(folder, quotas)) {
        try {
            fs::remove(removal.archive);
            ++removed;
            backup_log()->info("Backup antigo removido: {} ({})", utf8_of(removal.archive),
                               removal.reason);
        } catch (const fs::filesystem_error&) {
            // A file that cannot be removed is logged and left out of the count, and the loop goes
            // on with the rest.
            logging::log_exception(logging::BACKUP_SOURCE,
                                   "Falha ao remover backup antigo: " + utf8_of(removal.archive),
                                   std::current_exception());
        }
    }
    if (removed > 0) {
        backup_log()->info("Backups antigos removidos: {}", removed);
    }
    return removed;
}

// Lists the archives by file name in descending order, including those whose names parse_name does
// not know. Since the prefix is compared before the time, the order is newest first only within
// one prefix; describe_backups ranks across kinds.
std::vector<fs::path> BackupService::list_backups() {
    ensure_backup_dir();
    auto archives = backup_files::archives_in(backup_dir_);
    std::sort(archives.begin(), archives.end(), [](const fs::path& a, const fs::path& b) {
        return utf8_of(a.filename()) > utf8_of(b.filename());
    });
    return archives;
}

std::vector<ArchiveSummary> BackupService::describe_backups(const Progress* progress) {
    wait_for_startup_backup();
    ensure_backup_dir();
    std::vector<fs::path> archives;
    for (const auto& archive : backup_files::archives_in(backup_dir_)) {
        // Names that do not parse are dropped here, which is what lets the loop below use
        // parse_name's result without testing it.
        if (backup_pruning::parse_name(utf8_of(archive.filename()))) {
            archives.push_back(archive);
        }
    }
    backup_pruning::rank_newest_first(archives, clock::format_local("%Y%m%d_%H%M%S"));
    const ProgressSpan span(progress, 0, 1);
    std::vector<ArchiveSummary> summaries;
    for (const auto& archive : archives) {
        // The share done before this archive is read: with four archives the steps are 0, 0.25,
        // 0.5 and 0.75. An empty list does not enter the loop, so there is no division by zero.
        span.step(static_cast<double>(summaries.size()) / static_cast<double>(archives.size()),
                  "A ler os backups");
        const std::string time = backup_pruning::parse_name(utf8_of(archive.filename()))->time;
        // Position 8 is the underscore and is skipped: "20250301_091502" becomes "2025-03-01
        // 09:15:02". The facts stay absent when the archive cannot be read.
        ArchiveSummary summary{archive,
                               time.substr(0, 4) + "-" + time.substr(4, 2) + "-" +
                                   time.substr(6, 2) + " " + time.substr(9, 2) + ":" +
                                   time.substr(11, 2) + ":" + time.substr(13, 2),
                               facts_of(archive)};
        summaries.push_back(std::move(summary));
    }
    return summaries;
}

// Only checks the archive, with the backups folder as its work folder; the live database is not
// touched. The result is what the second restore_backup takes.
CheckedArchive BackupService::validate_backup(const fs::path& backup_path,
                                              const Progress* progress) {
    ensure_backup_dir();
    backup_log()->info("A validar o backup {}", utf8_of(backup_path));
    return CheckedArchive(backup_path, backup_dir_, progress);
}

fs::path BackupService::restore_backup(const fs::path& backup_path) {
    wait_for_startup_backup();
    return restore_backup(validate_backup(backup_path));
}

// Archives the live database before a restore and sets damaged to tell the caller how it may be
// replaced. Returns nothing when there is no live database. If it throws, the restore stops with
// the live database untouched.
std::optional<fs::path> BackupService::make_safety_archive(const std::string& the_backup,
                                                           bool& damaged,
                                                           const ProgressSpan& progress) {
    damaged = false;
    if (std::error_code ec; !fs::exists(db_path_, ec)) {
        return std::nullopt;
    }
    const std::string start =
        the_backup +
        " não foi reposto, porque não foi possível guardar antes a base de dados atual";
    const fs::path safety = in_sentence(start, [&] {
        std::unique_ptr<Snapshot> snapshot;
        try {
            snapshot = take_snapshot(BEFORE_RESTORE_PREFIX);
            // Done here and not left to write_archive, so that damage found by the verification
            // also reaches the catch below.
            check_snapshot(*snapshot);
        } catch (const backup_snapshot::StepError& e) {
            if (!e.damage()) {
                // Other failures, such as a busy database or a full disk, do not justify a raw
                // copy, so they stop the restore.
                throw;
            }
            // SQLite cannot copy a damaged register: its file is kept as it lies,
            // so nothing of it is lost whatever replaces it.
            backup_log()->warn(
                "A base de dados atual está danificada ({}): o backup de segurança guarda o "
                "ficheiro tal como está",
                e.what());
            damaged = true;
            snapshot = take_raw_copy(BEFORE_RESTORE_PREFIX);
        }
        return write_archive(*snapshot, progress);
    });
    backup_log()->info("Backup de segurança antes do restauro: {}", utf8_of(safety));
    return safety;
}

// Takes the checked archive by value, so the extracted database and files live until the restore
// ends. The order is fixed: safety archive, database, verification, then photos and documents.
// Progress runs to 0.5 for the safety archive and to 0.9 for the database.
fs::path BackupService::restore_backup(CheckedArchive checked, const Progress* progress) {
    // An empty path marks an object already moved from, which is a caller's mistake and not a
    // failure to show the user.
    if (checked.database().empty()) {
        throw std::logic_error("restore_backup: the checked archive was moved from");
    }
    wait_for_startup_backup();
    ensure_backup_dir();
    const ProgressSpan whole(progress, 0, 1);
    const fs::path& backup_path = checked.summary().backup_path;
    const std::string the_backup = "O backup " + utf8_of(backup_path.filename());
    bool damaged = false;
    whole.step(0, "A guardar a base de dados atual");
    std::optional<fs::path> safety = make_safety_archive(the_backup, damaged, whole.part(0, 0.5));
    // Cancelled while the live database is still as it was: the safety archive
    // of this restore goes too, and nothing has changed.
    auto drop_safety = [&] {
        if (safety) {
            std::error_code ignored;
            fs::remove(*safety, ignored);
            // Taken out of the set too, since the file no longer exists for pruning to keep.
            made_this_run_.erase(*safety);
            backup_log()->info("Restauro cancelado; removido o backup de segurança {}",
                               utf8_of(*safety));
        }
    };
    try {
        whole.step(0.5, "A repor a base de dados");
        in_sentence(the_backup + " não foi reposto e a base de dados atual ficou como estava", [&] {
            // A damaged live database is replaced as a file, because copying through SQLite would
            // have to open it. Cancelling is forbidden first, as a file replacement has no halfway
            // state to return to.
            if (damaged) {
                whole.forbid_cancel();
                backup_snapshot::replace_file(checked.database(), db_path_);
            } else {
                backup_snapshot::copy_into_live(checked.database(), db_path_, busy_timeout_,
                                                whole.part(0.5, 0.9));
            }
        });
    } catch (const Cancelled&) {
        drop_safety();
        throw;
    }
    // From here the live database is already the restored one, so a cancellation could no longer
    // honour the promise that nothing has changed.
    whole.forbid_cancel();
    const std::string kept_at =
        safety ? "; a base anterior está guardada em " + utf8_of(*safety) : std::string();
    // Checks the live file itself and not the extracted copy, so a fault that arose while copying
    // is found. The message says where the previous database is kept, when there was one.
    in_sentence(
        the_backup + " foi copiado, mas a base de dados reposta não passou a verificação" + kept_at,
        [&] { backup_snapshot::verify(db_path_); });
    // Files come after the verification, so that a database that fails it does not also cost the
    // present photos. A null pointer skips the step.
    if (const backup_attachments::Staged* files = checked.files()) {
        whole.step(0.95, "A repor as fotos");
        in_sentence(the_backup +
                        " foi reposto, mas não foi possível repor as suas fotos e documentos" +
                        kept_at,
                    [&] { files->put_in_place(); });
    }
    const BackupValidation& counts = checked.summary();
    backup_log()->info(
        "Backup reposto com sucesso: {} | aves={} casais={} posturas={} ficheiros={}",
        utf8_of(backup_path), counts.birds, counts.pairs, counts.clutches, counts.files);
    return db_path_;
}

// start_startup_backup calls this after joining any earlier thread and before taking its snapshot,
// so that the sweep does not meet temporaries in use by this run.
void BackupService::remove_leftovers() {
    for (const auto& file : backup_files::remove_leftovers(backup_dir_)) {
        backup_log()->info("Ficheiro temporário de uma execução interrompida removido: {}",
                           utf8_of(file));
    }
}

// Does what needs the live database on the calling thread and leaves verification, compression and
// pruning to a background one. A failure in the first part is logged and starts no thread, so
// nothing is pruned either.
void BackupService::start_startup_backup() {
    wait_for_startup_backup();
    std::unique_ptr<Snapshot> snapshot;
    std::int64_t birds_now = 0;
    try {
        ensure_backup_dir();
        remove_leftovers();
        const bool went_back = clock_went_back();
        // Here, before the window: a write from the background thread could meet
        // one of the interface's, which would then find the database busy.
        note_clock();
        if (went_back || !todays_startup_archive()) {
            snapshot = in_sentence("Não foi possível criar o backup",
                                   [&] { return take_snapshot(STARTUP_PREFIX); });
        } else {
            // Counted here for the same reason: a read beside the interface's
            // writes could make a commit of theirs find the database busy.
            birds_now = live_birds();
        }
    } catch (...) {
        log_startup_failure();
        return;
    }
    // The snapshot is moved in, so the thread owns it from here on. A null one means today's
    // archive exists and only the pruning remains.
    startup_job_ = std::thread([this, snapshot = std::move(snapshot), birds_now] {
        try {
            std::optional<std::int64_t> birds = birds_now;
            std::optional<fs::path> path;
            if (snapshot) {
                path = in_sentence("Não foi possível criar o backup",
                                   [&] { return write_archive(*snapshot, {}); });
                // Read after write_archive, which fills in the counts. Before that call the number
                // would still be zero.
                birds = snapshot->facts.birds;
                backup_log()->info("Backup automático de arranque criado: {}", utf8_of(*path));
            }
            // The count is always passed, so pruning does not open the live database from this
            // thread. When the archive above fails, this line is not reached and no old archive is
            // removed.
            prune(backup_pruning::Quotas{}, birds);
            if (path) {
                logging::get(logging::APP_SOURCE)
                    ->info("Backup automático criado no arranque: {}", utf8_of(*path));
            }
        } catch (...) {
            // An exception leaving a thread's function would end the program, so all of them stop
            // here.
            log_startup_failure();
        }
    });
}

// Does nothing when no thread was started or it was already joined, so it can be called freely.
// The id test is there because a thread cannot join itself.
void BackupService::wait_for_startup_backup() {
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
        std::error_code ec;
        if (entry.is_regular_file(ec) &&
            utf8_of(entry.path().filename()).find(".log", 1) != std::string::npos) {
            logs.push_back(entry.path());
        }
    }
    backup_files::sort_newest_first(logs);
    return logs;
}

// Returns the last max_lines lines of the given log, or of the newest one when none is given. A
// missing file, an empty folder or a failed read gives an empty text, and a failed read is also
// logged.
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
            throw std::runtime_error("Não foi possível abrir " + utf8_of(path));
        }
        // The extra parentheses around the first argument keep this from being parsed as a
        // function declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) {
            throw std::runtime_error("Não foi possível ler " + utf8_of(path));
        }
        std::string text = text::decode_utf8_lossy(bytes);
        auto lines = text::split_lines_keeping_ends(text);
        // A negative max_lines counts as zero, which would otherwise turn into a huge unsigned
        // number. With 500 lines and a limit of 200, the copy starts at index 300.
        std::size_t keep = static_cast<std::size_t>(std::max(max_lines, 0));
        std::size_t first = lines.size() > keep ? lines.size() - keep : 0;
        std::string tail;
        for (std::size_t i = first; i < lines.size(); ++i) {
            tail.append(lines[i]);
        }
        return tail;
    } catch (...) {
        logging::log_exception(logging::BACKUP_SOURCE, "Falha ao ler log: " + utf8_of(path),
                               std::current_exception());
        return "";
    }
}

void BackupService::open_logs_folder() {
    // Created first so that there is a folder to open even before any log was written.
    fs::create_directories(log_dir_);
    desktop::open_path(log_dir_);
}

// Runs the start-up archive to its end before returning, for a caller that has nothing to do
// meanwhile. Failures are logged, not thrown.
void run_startup_backup(BackupService& service) {
    service.start_startup_backup();
    service.wait_for_startup_backup();
}

}  // namespace plumaris
