/*
 * Gives tests a throwaway program directory, a context built on it, an event recorder and small
 * readers for the log and the database. The fixtures stack up: the directory comes first, then the
 * app paths, then the context and its error reporter. The paths and the reporter are set through
 * free functions and outlive a fixture, so the destructors reset them.
 */
#include "support/test_support.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <random>

#include "domain/collections/collection_service.h"
#include "store/database.h"
#include "store/event_bus.h"
#include "util/errors.h"
#include "util/logging.h"

namespace plumaris::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    fs::path base = fs::temp_directory_path();
    // create_directories returns false when the directory already exists, so a name in use leads
    // to another try instead of a shared directory.
    for (;;) {
        path_ = base / ("plumaris_test_" + std::to_string(rd()) + "_" + std::to_string(counter++));
        if (fs::create_directories(path_)) {
            break;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have taken away write permission, which would block the removal. The error_code
    // overloads keep the destructor from throwing.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

ProgramDirTest::ProgramDirTest() : paths_(paths_for_program_dir(dir_.path())) {
    set_app_paths(paths_);
    ensure_directories(paths_);
}

ProgramDirTest::~ProgramDirTest() {
    set_app_paths(AppPaths{});
}

namespace {

// The bus keeps handler errors from the emitter, so without this a broken subscriber would go
// unnoticed in a passing test.
void fail_on_subscriber_errors() {
    set_subscriber_error_reporter([](const std::exception_ptr& error) {
        ADD_FAILURE() << "an event subscriber failed: " << describe_exception_text(error);
    });
}

// The copy is made before the context opens it, so the context sees the file as
// the program would at its start.
const fs::path& copied_to(const fs::path& from, const fs::path& to) {
    // Throws if the target exists, so the program directory must not hold a database yet.
    fs::copy_file(from, to);
    return to;
}

}  // namespace

ContextTest::ContextTest() : context_(build_context(paths_.DB_PATH)) {
    fail_on_subscriber_errors();
}

ContextTest::ContextTest(const fs::path& copied_register)
    : context_(build_context(copied_to(copied_register, paths_.DB_PATH))) {
    fail_on_subscriber_errors();
}

ContextTest::~ContextTest() {
    set_subscriber_error_reporter({});
}

// Also makes the new collection the current one: after two calls the second is current.
std::int64_t ContextTest::add_species(const std::string& name) {
    auto created = context_->collection_service().create_collection(name);
    context_->set_current_collection(*created.id);
    return *created.id;
}

// The handlers share ownership of both vectors, so an event emitted after the recorder is gone
// still writes to live memory.
EventRecorder::EventRecorder(EventBus& bus, const std::vector<std::string>& names)
    : shared_names_(std::make_shared<std::vector<std::string>>()),
      shared_payloads_(std::make_shared<std::vector<EventPayload>>()),
      names_(*shared_names_),
      payloads_(*shared_payloads_) {
    for (const auto& name : names) {
        auto out_names = shared_names_;
        auto out_payloads = shared_payloads_;
        bus.subscribe(name, [name, out_names, out_payloads](const EventPayload& payload) {
            // Both vectors grow together, so an index refers to the same event in each.
            out_names->push_back(name);
            out_payloads->push_back(payload);
        });
    }
}

void EventRecorder::clear() {
    shared_names_->clear();
    shared_payloads_->clear();
}

std::vector<std::string> data_event_names() {
    return {events::COLLECTION_CHANGED, events::COLLECTIONS_CHANGED, events::COLLECTION_DELETED,
            events::BIRD_CHANGED,       events::PAIR_CHANGED,        events::CLUTCH_CHANGED,
            events::EXPENSE_CHANGED,    events::REVENUE_CHANGED};
}

std::string read_log(const fs::path& log_file) {
    // Records still buffered would otherwise be missing from the file.
    logging::flush();
    std::ifstream in(log_file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::int64_t query_int(const fs::path& db_path, const std::string& sql) {
    SQLite::Database conn(db_path.string(), SQLite::OPEN_READONLY);
    SQLite::Statement query(conn, sql);
    // The query must yield a row: with none, getColumn throws.
    query.executeStep();
    return query.getColumn(0).getInt64();
}

}  // namespace plumaris::testing
