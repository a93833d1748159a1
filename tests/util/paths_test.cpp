/*
 * Checks where the program keeps its files and how those folders are first filled. resolve_paths
 * turns an executable path and an environment lookup into an AppPaths, and ensure_directories then
 * creates the folders, copies a seed database and tightens file modes. The environment is passed
 * in as a function, so the tests choose its values without touching the real one. The seed tests
 * share a fixture that lays out an installed program inside a temporary folder.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <fstream>
#include <map>

#include "support/test_support.h"
#include "util/paths.h"

namespace plumaris {
namespace {

namespace fs = std::filesystem;

// The map is captured by value, so the lookup stays valid after the argument is gone. An unset
// name gives nullopt while a name set to "" gives an empty string, a difference the cases below
// rely on.
EnvLookup env_of(std::map<std::string, std::string> values) {
    return [values](const std::string& name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end()) {
            return std::nullopt;
        }
        return it->second;
    };
}

// An installed layout: <prefix>/bin/plumaris and <prefix>/share/plumaris/assets.
fs::path make_installed(const fs::path& prefix) {
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "plumaris" / "assets");
    // Only the folders are made; the executable itself is just a path.
    return prefix / "bin" / "plumaris";
}

TEST(Paths, UnpackagedRunKeepsEverythingInTheProgramDirectory) {
    testing::TempDir dir;
    fs::create_directories(dir.path() / "assets");
    // Here assets lies beside the executable, while the installed layout has it under
    // share/plumaris; the expected packaged flag differs accordingly. LOCALAPPDATA is set to show
    // that an unpackaged run ignores it.
    AppPaths p = resolve_paths(dir.path() / "plumaris", env_of({{"LOCALAPPDATA", "/elsewhere"}}));
    EXPECT_FALSE(p.packaged);
    EXPECT_EQ(p.PROGRAM_DIR, dir.path());
    EXPECT_EQ(p.INSTALL_DIR, dir.path());
    EXPECT_EQ(p.BASE_DIR, dir.path());
    EXPECT_EQ(p.DB_PATH, dir.path() / "data" / "app.db");
    EXPECT_EQ(p.LOG_DIR, dir.path() / "data" / "logs");
    EXPECT_EQ(p.WINDOW_STATE_PATH, dir.path() / "data" / "window_state.json");
    EXPECT_EQ(p.FORMER_DATA_DIR, std::nullopt);
}

// LOCALAPPDATA keeps its Windows meaning wherever it is set; otherwise Linux's
// own data folder, and the ~/AppData/Local folder of earlier builds is named as
// the one to move from.
TEST(Paths, PackagedRunKeepsItsDataInTheUsersDataFolder) {
    testing::TempDir dir;
    fs::path exe = make_installed(dir.path() / "usr");
    const fs::path former = "/home/ana/AppData/Local/Plumaris/data";
    struct Case {
        std::map<std::string, std::string> env;
        fs::path base;
        std::optional<fs::path> former;
    };
    // The first row sets all three variables, and LOCALAPPDATA wins, with no former folder to
    // name. An empty LOCALAPPDATA or XDG_DATA_HOME counts as unset. Otherwise "Plumaris" is
    // appended to the folder found: /srv/ana/dados gives /srv/ana/dados/Plumaris, and the database
    // lies under its data folder.
    const Case cases[] = {
        {{{"LOCALAPPDATA", "/tmp/lad"}, {"HOME", "/home/ana"}, {"XDG_DATA_HOME", "/x"}},
         "/tmp/lad/Plumaris",
         std::nullopt},
        {{{"HOME", "/home/ana"}}, "/home/ana/.local/share/Plumaris", former},
        {{{"LOCALAPPDATA", ""}, {"HOME", "/home/ana"}}, "/home/ana/.local/share/Plumaris", former},
        {{{"HOME", "/home/ana"}, {"XDG_DATA_HOME", "/srv/ana/dados"}},
         "/srv/ana/dados/Plumaris",
         former},
        {{{"HOME", "/home/ana"}, {"XDG_DATA_HOME", ""}}, "/home/ana/.local/share/Plumaris", former},
        // A relative XDG_DATA_HOME is invalid and ignored.
        {{{"HOME", "/home/ana"}, {"XDG_DATA_HOME", "dados"}},
         "/home/ana/.local/share/Plumaris",
         former},
        // Nothing to move when the former folder is the one in use.
        {{{"HOME", "/home/ana"}, {"XDG_DATA_HOME", "/home/ana/AppData/Local"}},
         "/home/ana/AppData/Local/Plumaris",
         std::nullopt},
    };
    for (const auto& c : cases) {
        AppPaths p = resolve_paths(exe, env_of(c.env));
        SCOPED_TRACE(c.base);
        EXPECT_TRUE(p.packaged);
        EXPECT_EQ(p.PROGRAM_DIR, dir.path() / "usr" / "share" / "plumaris");
        EXPECT_EQ(p.ASSETS_DIR, dir.path() / "usr" / "share" / "plumaris" / "assets");
        // When packaged, the folder of the executable and the folder that holds the assets are two
        // different places; in an unpackaged run they are the same.
        EXPECT_EQ(p.INSTALL_DIR, dir.path() / "usr" / "bin");
        EXPECT_EQ(p.BASE_DIR, c.base);
        EXPECT_EQ(p.DB_PATH, c.base / "data" / "app.db");
        EXPECT_EQ(p.BACKUP_DIR, c.base / "data" / "backups");
        EXPECT_EQ(p.PHOTO_DIR, c.base / "data" / "photos");
        EXPECT_EQ(p.WINDOW_STATE_PATH, c.base / "data" / "window_state.json");
        EXPECT_EQ(p.FORMER_DATA_DIR, c.former);
    }
}

// An installed program with a small seed database in data/app.db beside its executable. The user's
// data goes to another folder of the same temporary directory, which does not exist until a test
// or ensure_directories creates it.
class SeedCopyTest : public ::testing::Test {
  protected:
    SeedCopyTest() {
        exe_ = make_installed(dir_.path() / "usr");
        fs::create_directories(dir_.path() / "usr" / "bin" / "data");
        seed_ = dir_.path() / "usr" / "bin" / "data" / "app.db";
        std::ofstream(seed_) << "seed";
        // A fixed time in the past is set after the seed is written, since writing would update
        // it. A copy that took the current time could then not pass for one that kept the seed's.
        struct timespec times[2] = {{1600000000, 0}, {1600000000, 0}};
        ::utimensat(AT_FDCWD, seed_.c_str(), times, 0);
    }
    AppPaths packaged() {
        // LOCALAPPDATA points into the temporary directory, so these tests do not write into the
        // data folder of whoever runs them.
        return resolve_paths(exe_, env_of({{"LOCALAPPDATA", (dir_.path() / "local").string()}}));
    }
    static std::string content(const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    testing::TempDir dir_;
    fs::path exe_;
    fs::path seed_;
};

TEST_F(SeedCopyTest, FirstPackagedRunCopiesTheSeedKeepingItsTime) {
    AppPaths p = packaged();
    ensure_directories(p);
    for (const auto& d : {p.DATA_DIR, p.BACKUP_DIR, p.PHOTO_DIR, p.LOG_DIR}) {
        EXPECT_TRUE(fs::is_directory(d)) << d;
    }
    ASSERT_TRUE(fs::exists(p.DB_PATH));
    EXPECT_EQ(content(p.DB_PATH), "seed");
    struct stat st {};
    ::stat(p.DB_PATH.c_str(), &st);
    EXPECT_EQ(st.st_mtim.tv_sec, 1600000000);
}

// A copy cut short (here by a file-size limit, as a full disk would) leaves no
// database, so the next start copies the seed again instead of opening half of it.
TEST_F(SeedCopyTest, AnInterruptedCopyLeavesNoDatabase) {
    // The seed grows to 256 KiB before the limit is lowered; at 64 KiB the copy must then fail
    // part of the way through.
    std::ofstream(seed_, std::ios::binary | std::ios::trunc) << std::string(256 * 1024, 's');
    AppPaths p = packaged();
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the file-size limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored, the write fails with an error that the copy can report.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard one stays, so the old value can be put back without
    // privileges.
    small.rlim_cur = 64 * 1024;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // A failed EXPECT lets the test go on, so the limit and the signal handler, which belong to
    // the whole process, are restored either way.
    EXPECT_THROW(ensure_directories(p), fs::filesystem_error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(fs::exists(p.DB_PATH));
    // backups, photos, logs and exports, and nothing half-written beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(p.DATA_DIR), fs::directory_iterator()), 4);
    // With the limit lifted, the same call must succeed on the folders the failed one left behind.
    ensure_directories(p);
    EXPECT_EQ(fs::file_size(p.DB_PATH), 256u * 1024u);
}

// Asks about the link itself and not about its target, unlike fs::status.
fs::perms mode_of(const fs::path& path) {
    return fs::symlink_status(path).permissions() & fs::perms::mask;
}

// A data folder as an earlier build, or the seed copy, leaves it: readable by all.
void make_readable_by_all(const AppPaths& p, const fs::path& outside) {
    for (const auto& dir : {p.DATA_DIR, p.BACKUP_DIR, p.PHOTO_DIR, p.LOG_DIR, p.EXPORT_DIR}) {
        fs::create_directories(dir);
        // The mode is set explicitly because the process's mask could have taken bits away when
        // the folder was created.
        fs::permissions(dir, static_cast<fs::perms>(0755));
    }
    for (const auto& file : {p.BACKUP_DIR / "plumaris_backup_20260101_101010.zip",
                             p.LOG_DIR / "plumaris.log", p.PHOTO_DIR / "canário.jpg",
                             p.EXPORT_DIR / "aves.csv", p.DATA_DIR / "window_state.json"}) {
        std::ofstream(file) << "x";
        fs::permissions(file, static_cast<fs::perms>(0644));
    }
    std::ofstream(outside) << "not the program's";
    fs::permissions(outside, static_cast<fs::perms>(0644));
    // The link leads from the exports folder to a file outside the data folder. Changing modes
    // through it would alter a file that belongs to something else.
    fs::create_symlink(outside, p.EXPORT_DIR / "ligação.csv");
}

TEST_F(SeedCopyTest, PackagedDataIsReadableByItsUserAlone) {
    AppPaths p = packaged();
    const fs::path outside = dir_.path() / "outside.csv";
    make_readable_by_all(p, outside);
    // The seed is made readable by all, so a copy with mode 0600 cannot have got it from the seed.
    fs::permissions(seed_, static_cast<fs::perms>(0644));

    ensure_directories(p);

    const auto private_folder = static_cast<fs::perms>(0700);
    const auto private_file = static_cast<fs::perms>(0600);
    for (const auto& dir : {p.DATA_DIR, p.BACKUP_DIR, p.PHOTO_DIR, p.LOG_DIR, p.EXPORT_DIR}) {
        EXPECT_EQ(mode_of(dir), private_folder) << dir;
        for (const auto& entry : fs::directory_iterator(dir)) {
            // is_regular_file follows links, so the link to the outside file would count as a
            // regular file without the first test. Subfolders are skipped here because the outer
            // list covers them.
            if (!entry.is_symlink() && entry.is_regular_file()) {
                EXPECT_EQ(mode_of(entry.path()), private_file) << entry.path();
            }
        }
    }
    EXPECT_EQ(mode_of(p.DB_PATH), private_file);                // the seed's copy
    EXPECT_EQ(mode_of(outside), static_cast<fs::perms>(0644));  // a link's target stays

    // Run from its program directory, the program leaves the modes as they are.
    AppPaths local = paths_for_program_dir(dir_.path() / "programa");
    // The same starting modes as above, so the difference in the result comes from the kind of
    // paths alone.
    make_readable_by_all(local, dir_.path() / "outside_2.csv");
    ensure_directories(local);
    EXPECT_EQ(mode_of(local.DATA_DIR), static_cast<fs::perms>(0755));
    EXPECT_EQ(mode_of(local.LOG_DIR / "plumaris.log"), static_cast<fs::perms>(0644));
}

TEST_F(SeedCopyTest, LaterRunsAndUnpackagedRunsCopyNothing) {
    AppPaths p = packaged();
    fs::create_directories(p.DATA_DIR);
    // The user's database exists before the first start, and its content differs from the seed's,
    // so an overwrite would show.
    std::ofstream(p.DB_PATH) << "mine";
    ensure_directories(p);
    EXPECT_EQ(content(p.DB_PATH), "mine");

    // With bin as the program directory, DB_PATH is bin/data/app.db, the very file the fixture
    // uses as its seed.
    AppPaths local = paths_for_program_dir(dir_.path() / "usr" / "bin");
    fs::remove(seed_);
    std::ofstream(seed_) << "seed";
    ensure_directories(local);  // same folder holds seed and DB_PATH: nothing to copy
    EXPECT_EQ(content(local.DB_PATH), "seed");
    testing::TempDir other;
    AppPaths plain = paths_for_program_dir(other.path());
    ensure_directories(plain);
    // With no seed in the program directory, the folders are made but no empty database is put in
    // place of one.
    EXPECT_FALSE(fs::exists(plain.DB_PATH));
}

}  // namespace
}  // namespace plumaris
