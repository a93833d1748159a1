#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "util/file_faults.h"

namespace plumaris {

// The breeder row as column name -> value (a null value is absent).
using BreederInfo = std::map<std::string, std::optional<std::string>>;

// Owns the SQLite file: hands out connections with fixed settings, creates and
// migrates the schema, checks integrity, and keeps the breeder and settings rows.
//
// Units of work: `transaction(body)` runs body(connection) all-or-nothing. The
// outermost call opens a fresh connection and a transaction; a call made while
// one is open on this manager joins it (as a savepoint, so an inner failure that
// the caller handles undoes only the inner writes). The outermost end commits and
// closes its connection, and only then delivers the events queued meanwhile, so
// their subscribers read and write committed data outside it (and their errors,
// handled by the event bus, never undo or fail the work); an error rolls back,
// drops those events and is passed on (SQLite's errors as DatabaseError /
// IntegrityError). Units of work are single-threaded by design: they belong to
// the program's one thread (only the start-up check reads beside it, on a
// connection of its own).
class DatabaseManager {
  public:
    explicit DatabaseManager(std::filesystem::path db_path);
    DatabaseManager(const DatabaseManager&) = delete;
    DatabaseManager& operator=(const DatabaseManager&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // A new connection: foreign keys on. Rows are read by column name through
    // SQLite::Statement::getColumn(name).
    std::unique_ptr<SQLite::Database> connect() const;

    template <class F>
    std::invoke_result_t<F, SQLite::Database&> transaction(F&& body);

    // A unit of work whose body does not need the connection itself: the
    // repositories it calls join it.
    template <class F>
    std::invoke_result_t<F> unit_of_work(F&& body) {
        return transaction([&](SQLite::Database&) { return body(); });
    }

    bool in_transaction() const { return depth_ > 0; }

    // Creates, migrates and checks the file; also sets the rollback journal. A
    // file that this user may read but not write (a read-only disk, a protected
    // file or folder, no permission) is opened read-only instead, when its schema
    // is the program's: read_only() then says why, and every write is refused
    // with that reason, before anything is touched.
    void initialize();
    // The same but the check: creates and migrates the file (or opens it only for
    // reading, as above), sets the journal.
    void migrate();
    const std::optional<file_faults::ReadOnlyReason>& read_only() const { return read_only_; }
    // The check of the whole file (every page, every relation). It opens a
    // connection of its own and only reads, so it may run on another thread
    // while this one reads the file too.
    void run_integrity_check();

    // Puts the connection's file in the rollback-journal mode the program is
    // built on (a file left in WAL mode by another program, or restored from
    // one, would keep its changes beside the file, outside every backup).
    static void use_rollback_journal(SQLite::Database& conn);

    BreederInfo get_breeder_info();
    void save_breeder_info(const std::map<std::string, std::string>& data);
    std::string get_app_setting(const std::string& key, const std::string& default_value = "");
    void set_app_setting(const std::string& key, const std::string& value);

    // Raises the SQLite error in flight as DatabaseError / IntegrityError; any
    // other error is passed on unchanged.
    [[noreturn]] static void rethrow_translated(std::exception_ptr error);

  private:
    using Deferred = std::vector<std::function<void()>>;

    void migrate_for_writing();
    bool current_schema_readable() const;
    // rethrow_translated, with the read-only reason in a refused write's message.
    [[noreturn]] void rethrow_for_user(std::exception_ptr error) const;

    class Scope {
      public:
        explicit Scope(DatabaseManager& db);
        ~Scope();
        SQLite::Database& connection() { return *db_.open_; }
        // Returns, at the outermost level, the events to deliver once it is closed.
        Deferred commit();
        void rollback() noexcept;

      private:
        DatabaseManager& db_;
        int level_;
        bool done_ = false;
    };

    template <class F>
    std::invoke_result_t<F, SQLite::Database&> in_scope(F& body, Deferred& committed);
    // One emission round; the event bus handles the subscribers' errors.
    static void deliver_committed(const Deferred& events) noexcept;

    std::filesystem::path path_;
    std::optional<file_faults::ReadOnlyReason> read_only_;
    std::unique_ptr<SQLite::Database> open_;
    int depth_ = 0;
};

template <class F>
std::invoke_result_t<F, SQLite::Database&> DatabaseManager::transaction(F&& body) {
    Deferred committed;
    if constexpr (std::is_void_v<std::invoke_result_t<F, SQLite::Database&>>) {
        in_scope(body, committed);
        deliver_committed(committed);
    } else {
        auto result = in_scope(body, committed);
        deliver_committed(committed);
        return result;
    }
}

template <class F>
std::invoke_result_t<F, SQLite::Database&> DatabaseManager::in_scope(F& body, Deferred& committed) {
    Scope scope(*this);
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<F, SQLite::Database&>>) {
            body(scope.connection());
            committed = scope.commit();
        } else {
            auto result = body(scope.connection());
            committed = scope.commit();
            return result;
        }
    } catch (...) {
        scope.rollback();
        rethrow_for_user(std::current_exception());
    }
}

}  // namespace plumaris
