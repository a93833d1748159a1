#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace plumaris {

// Where the program's own files and its runtime data live.
//
// Packaged mode is the installed layout: the executable in <prefix>/bin and the
// program's own files (assets/) in <prefix>/share/plumaris. Otherwise the
// program runs from its program directory, the directory that holds the
// executable and assets/ (the build tree, for example).
struct AppPaths {
    bool packaged = false;
    std::filesystem::path PROGRAM_DIR;  // assets/ and data/window_state.json
    std::filesystem::path INSTALL_DIR;  // the seed database data/app.db
    std::filesystem::path BASE_DIR;     // runtime data
    std::filesystem::path DATA_DIR;
    std::filesystem::path DB_PATH;
    std::filesystem::path LOCK_PATH;  // held while the program runs: one program at a time
    std::filesystem::path BACKUP_DIR;
    std::filesystem::path PHOTO_DIR;
    std::filesystem::path LOG_DIR;
    std::filesystem::path EXPORT_DIR;
    std::filesystem::path ASSETS_DIR;
};

using EnvLookup = std::function<std::optional<std::string>(const std::string&)>;

// The environment of the process.
std::optional<std::string> process_env(const std::string& name);

// Resolves every root and data path from the executable's location.
AppPaths resolve_paths(const std::filesystem::path& executable, const EnvLookup& env = process_env);
// All roots in one directory (unpackaged layout), as tests and tools use.
AppPaths paths_for_program_dir(const std::filesystem::path& program_dir);

// The paths of this process; set once at start-up (tests set their own).
const AppPaths& app_paths();
void set_app_paths(AppPaths paths);

// The running executable (falls back to argv[0]).
std::filesystem::path current_executable(const char* argv0);

// Creates DATA_DIR, BACKUP_DIR, PHOTO_DIR and LOG_DIR. In packaged mode, on the
// first run, copies INSTALL_DIR/data/app.db to DB_PATH keeping its timestamps.
void ensure_directories(const AppPaths& paths);
void ensure_directories();

}  // namespace plumaris
