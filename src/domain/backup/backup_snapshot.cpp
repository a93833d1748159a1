#include "domain/backup/backup_snapshot.h"

#include <sqlite3.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <memory>
#include <thread>

#include "store/database.h"
#include "util/logging.h"
#include "util/path_text.h"
#include "util/platform.h"

namespace plumaris::backup_snapshot {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

std::string reason_for(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "a base de dados está a ser usada por outro programa";
        case SQLITE_FULL:
            return "não há espaço livre no disco";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH:
            return "não há permissão para escrever na pasta de dados";
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return "a base de dados está danificada";
        case SQLITE_IOERR:
            return "o disco devolveu um erro de leitura ou escrita";
        case SQLITE_NOMEM:
            return "não há memória suficiente";
        default:
            return "erro da base de dados (código " + std::to_string(code) + ")";
    }
}

bool fault_of_the_machine(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH:
        case SQLITE_IOERR:
        case SQLITE_NOMEM:
            return true;
        default:
            return false;
    }
}

namespace {

[[noreturn]] void fail(int code, const std::string& detail) {
    logging::get(logging::BACKUP_SOURCE)->error("Falha no SQLite ({}): {}", code, detail);
    const int primary = code & 0xff;
    // A journal left beside the file that a read-only copy cannot play back: the
    // file on its own is not whole, and only its raw bytes keep it as it is.
    const bool damage =
        primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || code == SQLITE_READONLY_ROLLBACK;
    throw StepError(damage ? reason_for(SQLITE_CORRUPT) : reason_for(code), damage);
}

// Runs body, turning SQLite's own errors into a StepError with their reason.
template <class F>
void sqlite_step(F&& body) {
    try {
        body();
    } catch (const SQLite::Exception& e) {
        fail(e.getExtendedErrorCode(), e.what());
    } catch (const DatabaseError& e) {
        fail(e.extended_code() ? e.extended_code() : SQLITE_ERROR, e.what());
    }
}

std::unique_ptr<SQLite::Database> open(const fs::path& path, int flags,
                                       std::chrono::milliseconds busy_timeout) {
    auto conn = std::make_unique<SQLite::Database>(utf8_of(path), flags);
    conn->setBusyTimeout(static_cast<int>(busy_timeout.count()));
    return conn;
}

// Pages copied between two reports and two looks at the cancel: a few megabytes.
constexpr int PAGES_PER_STEP = 1024;

// Every page of `from` into `to`. A lock held elsewhere is waited for (each
// connection's busy timeout, then a retry until the deadline); every other
// result ends the copy with its reason. The destination's transaction is rolled
// back by SQLite when the copy does not finish (a cancel included). With a
// progress, the pages go in runs; without, in one step.
void copy_pages(SQLite::Database& from, SQLite::Database& to,
                std::chrono::milliseconds busy_timeout, const ProgressSpan& progress = {}) {
    sqlite3_backup* backup = sqlite3_backup_init(to.getHandle(), "main", from.getHandle(), "main");
    if (!backup) {
        fail(sqlite3_extended_errcode(to.getHandle()), sqlite3_errmsg(to.getHandle()));
    }
    const int run = progress.progress() ? PAGES_PER_STEP : -1;
    auto deadline = Clock::now() + busy_timeout;
    int step = SQLITE_OK;
    try {
        for (;;) {
            step = sqlite3_backup_step(backup, run);
            const bool locked = step == SQLITE_BUSY || step == SQLITE_LOCKED;
            if (step == SQLITE_OK) {
                const int total = sqlite3_backup_pagecount(backup);
                progress.step(
                    total ? 1.0 - static_cast<double>(sqlite3_backup_remaining(backup)) / total
                          : 1.0,
                    "A repor a base de dados");
                deadline = Clock::now() + busy_timeout;
                continue;
            }
            if (!locked || Clock::now() >= deadline) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    } catch (...) {
        sqlite3_backup_finish(backup);  // undoes the destination's share
        throw;
    }
    const int finish = sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE) {
        fail(step, std::string("sqlite3_backup_step: ") + sqlite3_errstr(step));
    }
    if (finish != SQLITE_OK) {
        fail(finish, sqlite3_errmsg(to.getHandle()));
    }
}

}  // namespace

std::string quick_check(const fs::path& db_file) {
    std::string result = "desconhecido";
    sqlite_step([&] {
        SQLite::Database conn(utf8_of(db_file), SQLite::OPEN_READONLY);
        SQLite::Statement check(conn, "PRAGMA quick_check");
        if (check.executeStep()) {
            result = check.getColumn(0).getString();
        }
    });
    return result;
}

void take(const fs::path& source, const fs::path& target, std::chrono::milliseconds busy_timeout) {
    sqlite_step([&] {
        // Read-only: an archive never changes the database it copies.
        auto from = open(source, SQLite::OPEN_READONLY, busy_timeout);
        auto to = open(target, SQLite::OPEN_READWRITE, busy_timeout);
        copy_pages(*from, *to, busy_timeout);
        DatabaseManager::use_rollback_journal(*to);
    });
}

void verify(const fs::path& snapshot) {
    const std::string checked = quick_check(snapshot);
    if (checked != "ok") {
        logging::get(logging::BACKUP_SOURCE)
            ->error("A cópia da base de dados não passou o PRAGMA quick_check: {}", checked);
        throw StepError("a cópia da base de dados saiu danificada", /*damage=*/true);
    }
}

void copy_into_live(const fs::path& source, const fs::path& live,
                    std::chrono::milliseconds busy_timeout, const ProgressSpan& progress) {
    sqlite_step([&] {
        auto to = open(live, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, busy_timeout);
        DatabaseManager::use_rollback_journal(*to);
        auto from = open(source, SQLite::OPEN_READONLY, busy_timeout);
        copy_pages(*from, *to, busy_timeout, progress);
    });
}

void replace_file(const fs::path& source, const fs::path& live) {
    const fs::path partial =
        platform::create_unique_file(live.parent_path(), "plumaris_tmp_", ".db");
    try {
        fs::copy_file(source, partial, fs::copy_options::overwrite_existing);
        platform::give_default_file_mode(partial);
        platform::sync_file(partial);
        for (const char* beside : {"-journal", "-wal", "-shm"}) {
            fs::path file = live;
            fs::remove(file += beside);
        }
        fs::rename(partial, live);
    } catch (...) {
        std::error_code ignored;
        fs::remove(partial, ignored);
        throw;
    }
}

namespace {

// How many virtual-machine steps SQLite runs between two looks at the cancel:
// a few milliseconds of work.
constexpr int STEPS_BETWEEN_LOOKS = 20000;

int interrupt_when_cancelled(void* progress) {
    return static_cast<const Progress*>(progress)->cancelled() ? 1 : 0;
}

}  // namespace

CancelGuard::CancelGuard(SQLite::Database& conn, const Progress* progress)
    : conn_(conn), installed_(progress != nullptr) {
    if (installed_) {
        // SQLite only reads the progress; the handler's argument is untyped.
        sqlite3_progress_handler(conn_.getHandle(), STEPS_BETWEEN_LOOKS, interrupt_when_cancelled,
                                 const_cast<Progress*>(progress));
    }
}

CancelGuard::~CancelGuard() {
    if (installed_) {
        sqlite3_progress_handler(conn_.getHandle(), 0, nullptr, nullptr);
    }
}

void throw_if_cancelled(const Progress* progress) {
    if (progress) {
        progress->check();
    }
}

}  // namespace plumaris::backup_snapshot
