#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace plumaris {

// Where the program's own files and its runtime data live.
//
// Packaged mode is the installed layout: the executable in <prefix>/bin and the
// program's own files (assets/) in <prefix>/share/plumaris, which the user may not
// write; the runtime data then lives in the user's own folder: LOCALAPPDATA's
// where that is set (Windows), else the XDG data folder. Otherwise the program
// runs from its program directory, the directory that holds the executable and
// assets/ (the build tree, for example), and keeps its data in data/ there.
struct AppPaths {
    bool packaged = false;
    std::filesystem::path PROGRAM_DIR;  // assets/
    std::filesystem::path INSTALL_DIR;  // the seed database data/app.db
    std::filesystem::path BASE_DIR;     // runtime data
    // The data folder earlier packaged builds used on Linux (~/AppData/Local), to
    // be moved to DATA_DIR; absent where DATA_DIR is still that folder.
    std::optional<std::filesystem::path> FORMER_DATA_DIR;
    std::filesystem::path DATA_DIR;
    std::filesystem::path DB_PATH;
    std::filesystem::path LOCK_PATH;  // held while the program runs: one program at a time
    std::filesystem::path BACKUP_DIR;
    std::filesystem::path PHOTO_DIR;
    std::filesystem::path LOG_DIR;
    std::filesystem::path EXPORT_DIR;
    std::filesystem::path WINDOW_STATE_PATH;  // remembered window sizes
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
// first run, copies INSTALL_DIR/data/app.db to DB_PATH keeping its timestamps;
// there the folders hold the breeder's personal data, so EXPORT_DIR is created
// too and every one of these folders is made its user's alone (0700), with the
// files directly in them (0600), also those an earlier build left readable.
void ensure_directories(const AppPaths& paths);
void ensure_directories();

}  // namespace plumaris
