#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "store/events.h"
#include "util/paths.h"

namespace plumaris::testing {

// A fresh directory under the system's temporary folder, removed at the end.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// A temporary program directory with the unpackaged layout, set as the
// process's paths for the duration of a test.
class ProgramDirTest : public ::testing::Test {
  protected:
    ProgramDirTest();
    ~ProgramDirTest() override;

    TempDir dir_;
    AppPaths paths_;
};

// A context built as in production over a fresh database in a temporary program
// directory. A subscriber that fails during the test fails it (the program would
// show its internal-error box); a test of that path installs its own reporter.
class ContextTest : public ProgramDirTest {
  protected:
    ContextTest();
    // Over a copy of the register in that file, which the test may change freely.
    explicit ContextTest(const std::filesystem::path& copied_register);
    ~ContextTest() override;

    AppContext& ctx() { return *context_; }
    // Creates a species and makes it current (emitting as the main window does).
    std::int64_t add_species(const std::string& name);

    std::unique_ptr<AppContext> context_;
};

// Records every event of the given names, in order of delivery.
class EventRecorder {
  public:
    EventRecorder(EventBus& bus, const std::vector<std::string>& names);
    const std::vector<std::string>& names() const { return names_; }
    const std::vector<EventPayload>& payloads() const { return payloads_; }
    void clear();

  private:
    std::shared_ptr<std::vector<std::string>> shared_names_;
    std::shared_ptr<std::vector<EventPayload>> shared_payloads_;
    const std::vector<std::string>& names_;
    const std::vector<EventPayload>& payloads_;
};

// The names of every event a recorder follows by default (the data events).
std::vector<std::string> data_event_names();

// What the log file holds so far (its outputs flushed first).
std::string read_log(const std::filesystem::path& log_file);

// Runs a query that returns one integer.
std::int64_t query_int(const std::filesystem::path& db_path, const std::string& sql);

}  // namespace plumaris::testing
