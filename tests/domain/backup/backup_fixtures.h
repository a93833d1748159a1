#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "domain/backup/backup_service.h"
#include "support/test_support.h"

// Small archives and databases made in the tests, read back with libzip and
// SQLite directly, independently of the service's own code.
namespace plumaris::testing {

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);
void set_mtime(const std::filesystem::path& path, std::time_t when);
std::time_t local_time(int year, int month, int day, int hour, int minute, int second);

struct ZipEntry {
    std::string name;
    std::uint16_t method = 0;
    std::time_t mtime = 0;
    std::string data;
};
std::vector<ZipEntry> zip_entries(const std::filesystem::path& path);
std::optional<ZipEntry> zip_entry(const std::filesystem::path& path, const std::string& name);
// An archive of the given entries, deflated (at the given level) or stored (0).
void make_zip(const std::filesystem::path& path,
              const std::vector<std::pair<std::string, std::string>>& files, int level = 6);

// The bytes of a database file made with the given statements on a raw connection.
std::string database_bytes(const std::filesystem::path& scratch,
                           const std::vector<std::string>& statements);
// The bytes of a database made as the program makes its own (initialize), then
// changed by the statements.
std::string program_database_bytes(const std::filesystem::path& scratch,
                                   const std::vector<std::string>& statements = {});

// A production context over a fresh database, with the log set up and the
// temporary folder of the process pointed into the test's directory.
class BackupServiceTest : public ContextTest {
  protected:
    BackupServiceTest();
    ~BackupServiceTest() override;

    BackupService& service() { return ctx().backup_service(); }
    std::string log_text();
    std::set<std::string> backup_names();
    bool temp_dir_empty();
    void add_rows();

    std::filesystem::path tmp_dir_;
};

}  // namespace plumaris::testing
