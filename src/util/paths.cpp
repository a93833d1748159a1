#include "util/paths.h"

#include <cstdlib>
#include <system_error>

#include "util/config.h"
#include "util/platform.h"

namespace plumaris {

namespace fs = std::filesystem;

namespace {

AppPaths& current() {
    static AppPaths paths;
    return paths;
}

void fill_data_paths(AppPaths& p) {
    p.DATA_DIR = p.BASE_DIR / "data";
    p.DB_PATH = p.DATA_DIR / "app.db";
    p.LOCK_PATH = p.DATA_DIR / "plumaris.lock";
    p.BACKUP_DIR = p.DATA_DIR / "backups";
    p.PHOTO_DIR = p.DATA_DIR / "photos";
    p.LOG_DIR = p.DATA_DIR / "logs";
    p.EXPORT_DIR = p.DATA_DIR / "exports";
    p.WINDOW_STATE_PATH = p.DATA_DIR / "window_state.json";
    p.ASSETS_DIR = p.PROGRAM_DIR / "assets";
}

fs::path home_dir(const EnvLookup& env) {
    auto home = env("HOME");
    if (home && !home->empty()) {
        return fs::path(*home);
    }
    auto profile = env("USERPROFILE");
    return profile && !profile->empty() ? fs::path(*profile) : fs::current_path();
}

fs::path former_local_app_data(const EnvLookup& env) {
    return home_dir(env) / "AppData" / "Local";
}

bool is_set(const std::optional<std::string>& value) {
    return value && !value->empty();
}

// The folder under which the runtime folder APP_NAME lies in packaged mode.
fs::path user_data_home(const EnvLookup& env) {
    if (auto local = env("LOCALAPPDATA"); is_set(local)) {
        return fs::path(*local);
    }
#ifdef _WIN32
    return former_local_app_data(env);
#else
    // The XDG base directories: a relative XDG_DATA_HOME is invalid and ignored.
    if (auto xdg = env("XDG_DATA_HOME"); is_set(xdg) && fs::path(*xdg).is_absolute()) {
        return fs::path(*xdg);
    }
    return home_dir(env) / ".local" / "share";
#endif
}

// Copies a file keeping its access and modification times. The copy is made
// beside the target and renamed into place: an interrupted copy (a full disk)
// must not leave half a database that later starts would take for the real one.
void copy_keeping_times(const fs::path& from, const fs::path& to) {
    fs::path partial = to;
    partial += ".part";
    try {
        fs::copy_file(from, partial, fs::copy_options::overwrite_existing);
        platform::copy_file_times(from, partial);
        fs::rename(partial, to);
    } catch (...) {
        std::error_code ignored;
        fs::remove(partial, ignored);
        throw;
    }
}

constexpr fs::perms PRIVATE_FOLDER = fs::perms::owner_all;
constexpr fs::perms PRIVATE_FILE = fs::perms::owner_read | fs::perms::owner_write;

void restrict_to(const fs::path& path, fs::perms wanted) {
    if ((fs::status(path).permissions() & fs::perms::mask) != wanted) {
        fs::permissions(path, wanted, fs::perm_options::replace);
    }
}

// The folder and the files directly in it readable by their user alone. A link
// is left as it is: what it points to is not the program's to change.
void make_private(const fs::path& folder) {
    restrict_to(folder, PRIVATE_FOLDER);
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && !entry.is_symlink()) {
            restrict_to(entry.path(), PRIVATE_FILE);
        }
    }
}

}  // namespace

std::optional<std::string> process_env(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) {
        return std::nullopt;
    }
    return std::string(value);
}

AppPaths resolve_paths(const fs::path& executable, const EnvLookup& env) {
    AppPaths p;
    fs::path exe_dir = fs::absolute(executable).lexically_normal().parent_path();
    fs::path share_dir = (exe_dir.parent_path() / "share" / "plumaris").lexically_normal();
    std::error_code ec;
    p.packaged = !fs::exists(exe_dir / "assets", ec) && fs::exists(share_dir / "assets", ec);
    if (p.packaged) {
        p.PROGRAM_DIR = share_dir;
        p.INSTALL_DIR = exe_dir;
        p.BASE_DIR = user_data_home(env) / APP_NAME;
        fs::path former = former_local_app_data(env) / APP_NAME / "data";
        if (!is_set(env("LOCALAPPDATA")) && former != p.BASE_DIR / "data") {
            p.FORMER_DATA_DIR = former;
        }
    } else {
        p.PROGRAM_DIR = exe_dir;
        p.INSTALL_DIR = exe_dir;
        p.BASE_DIR = exe_dir;
    }
    fill_data_paths(p);
    return p;
}

AppPaths paths_for_program_dir(const fs::path& program_dir) {
    AppPaths p;
    p.PROGRAM_DIR = p.INSTALL_DIR = p.BASE_DIR = program_dir;
    fill_data_paths(p);
    return p;
}

const AppPaths& app_paths() {
    return current();
}

void set_app_paths(AppPaths paths) {
    current() = std::move(paths);
}

fs::path current_executable(const char* argv0) {
    return platform::executable_path(argv0);
}

void ensure_directories(const AppPaths& p) {
    for (const auto& dir : {p.DATA_DIR, p.BACKUP_DIR, p.PHOTO_DIR, p.LOG_DIR}) {
        fs::create_directories(dir);
    }
    if (!p.packaged) {
        return;
    }
    fs::create_directories(p.EXPORT_DIR);
    fs::path seed = p.INSTALL_DIR / "data" / "app.db";
    if (!fs::exists(p.DB_PATH) && fs::exists(seed)) {
        copy_keeping_times(seed, p.DB_PATH);
    }
    for (const auto& dir : {p.DATA_DIR, p.BACKUP_DIR, p.PHOTO_DIR, p.LOG_DIR, p.EXPORT_DIR}) {
        make_private(dir);
    }
}

void ensure_directories() {
    ensure_directories(app_paths());
}

}  // namespace plumaris
