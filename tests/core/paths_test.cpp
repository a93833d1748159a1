/*
 * Checks which folders resolve_paths derives from the executable's place and the environment, and
 * what ensure_directories then creates or copies in them. The environment comes in through a
 * lookup function, so no test changes the real one. The Paths tests only compare the resulting
 * paths, while the SeedCopyTest ones run ensure_directories and look at the disk. Folders are laid
 * out before the paths are resolved, in either the unpackaged or the installed shape.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <fstream>
#include <map>

#include "core/paths.h"
#include "support/test_support.h"

namespace plumaris {
namespace {

namespace fs = std::filesystem;

// The lambda keeps its own copy of the map, so the lookup stays valid after the argument is gone.
// An absent name gives nullopt and an empty variable gives an empty string, which lets a test tell
// unset from empty.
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
    // Only the folders are made; the returned executable path names a file that does not exist,
    // which is enough for resolving paths.
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "plumaris" / "assets");
    return prefix / "bin" / "plumaris";
}

TEST(Paths, UnpackagedRunKeepsEverythingInTheProgramDirectory) {
    testing::TempDir dir;
    fs::create_directories(dir.path() / "assets");
    // LOCALAPPDATA is set on purpose: an unpackaged run must ignore it, so BASE_DIR stays the
    // program's folder and not /elsewhere.
    AppPaths p = resolve_paths(dir.path() / "plumaris", env_of({{"LOCALAPPDATA", "/elsewhere"}}));
    EXPECT_FALSE(p.packaged);
    EXPECT_EQ(p.PROGRAM_DIR, dir.path());
    EXPECT_EQ(p.INSTALL_DIR, dir.path());
    EXPECT_EQ(p.BASE_DIR, dir.path());
    EXPECT_EQ(p.DB_PATH, dir.path() / "data" / "app.db");
    EXPECT_EQ(p.LOG_DIR, dir.path() / "data" / "logs");
}

TEST(Paths, PackagedRunUsesLocalAppDataOrItsFallback) {
    testing::TempDir dir;
    fs::path exe = make_installed(dir.path() / "usr");
    struct Case {
        std::map<std::string, std::string> env;
        fs::path base;
    };
    // LOCALAPPDATA set, empty and absent. An empty value counts as absent, so the last two both
    // fall back to AppData/Local under HOME.
    const Case cases[] = {
        {{{"LOCALAPPDATA", "/tmp/lad"}, {"HOME", "/home/ana"}}, "/tmp/lad/Plumaris"},
        {{{"LOCALAPPDATA", ""}, {"HOME", "/home/ana"}}, "/home/ana/AppData/Local/Plumaris"},
        {{{"HOME", "/home/ana"}}, "/home/ana/AppData/Local/Plumaris"},
    };
    for (const auto& c : cases) {
        AppPaths p = resolve_paths(exe, env_of(c.env));
        EXPECT_TRUE(p.packaged);
        EXPECT_EQ(p.PROGRAM_DIR, dir.path() / "usr" / "share" / "plumaris");
        EXPECT_EQ(p.INSTALL_DIR, dir.path() / "usr" / "bin");
        EXPECT_EQ(p.BASE_DIR, c.base);
        EXPECT_EQ(p.BACKUP_DIR, c.base / "data" / "backups");
    }
}

class SeedCopyTest : public ::testing::Test {
  protected:
    SeedCopyTest() {
        exe_ = make_installed(dir_.path() / "usr");
        fs::create_directories(dir_.path() / "usr" / "bin" / "data");
        seed_ = dir_.path() / "usr" / "bin" / "data" / "app.db";
        std::ofstream(seed_) << "seed";
        // Set after the write, which would otherwise renew the modification time. With a fixed
        // past time, a copy that merely got the current time is told apart from one that kept the
        // seed's.
        struct timespec times[2] = {{1600000000, 0}, {1600000000, 0}};
        ::utimensat(AT_FDCWD, seed_.c_str(), times, 0);
    }
    AppPaths packaged() {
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
    // Four times the 64 KiB limit set below, so the copy is bound to fail partway.
    std::ofstream(seed_, std::ios::binary | std::ios::trunc) << std::string(256 * 1024, 's');
    AppPaths p = packaged();
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. Ignored,
    // the write fails with an error instead, and that can surface as the filesystem_error expected
    // here.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered: an unprivileged process may raise that again up to the hard
    // one. The limit holds for the whole process, so it is restored before anything else is
    // written.
    small.rlim_cur = 64 * 1024;
    ::setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(ensure_directories(p), fs::filesystem_error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(fs::exists(p.DB_PATH));
    // backups, photos and logs, and nothing half-written beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(p.DATA_DIR), fs::directory_iterator()), 3);
    ensure_directories(p);
    EXPECT_EQ(fs::file_size(p.DB_PATH), 256u * 1024u);
}

TEST_F(SeedCopyTest, LaterRunsAndUnpackagedRunsCopyNothing) {
    AppPaths p = packaged();
    fs::create_directories(p.DATA_DIR);
    // Stands for the database of an earlier run. Its content differs from the seed's, so an
    // overwrite would show.
    std::ofstream(p.DB_PATH) << "mine";
    ensure_directories(p);
    EXPECT_EQ(content(p.DB_PATH), "mine");

    AppPaths local = paths_for_program_dir(dir_.path() / "usr" / "bin");
    fs::remove(seed_);
    std::ofstream(seed_) << "seed";
    ensure_directories(local);  // same folder holds seed and DB_PATH: nothing to copy
    EXPECT_EQ(content(local.DB_PATH), "seed");
    // A folder with no seed at all: ensure_directories must neither fail nor create an empty
    // database.
    testing::TempDir other;
    AppPaths plain = paths_for_program_dir(other.path());
    ensure_directories(plain);
    EXPECT_FALSE(fs::exists(plain.DB_PATH));
}

}  // namespace
}  // namespace plumaris
