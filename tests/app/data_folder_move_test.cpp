/*
 * Checks how move_former_data_folder brings a register from an earlier build's folder to the
 * present data folder, and when it must leave it alone. Tests lay out both places under a
 * temporary home, call the move, then compare the outcome and the files at either end. A file
 * counts as preserved only if its bytes and its modification time are both unchanged. Refusals
 * come back as an Outcome, whereas a move that breaks down throws filesystem_error.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>

#include "app/data_folder_move.h"
#include "support/test_support.h"
#include "util/paths.h"
#include "util/platform.h"

namespace plumaris {
namespace {

namespace fs = std::filesystem;
using Outcome = DataFolderMove::Outcome;

// A file that cannot be opened gives an empty string, not an error, so a missing file compares as
// different from any expected text.
std::string content(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The unnamed stream is closed at the end of this statement, so the text is on file before a
    // caller sets the modification time.
    std::ofstream(path, std::ios::binary) << text;
}

// A register as an earlier packaged build left it, with an old modification time.
const std::map<std::string, std::string> FORMER_FILES = {
    {"app.db", "registo de 2026"},
    {"backups/plumaris_startup_20260301_080000.zip", "arquivo"},
    {"logs/plumaris.log", "2026-03-01 08:00:00 | INFO | plumaris | A iniciar Plumaris\n"},
};
// Some 300 days back (24 * 300 hours), so a copy that took the time of the move would stand out.
// It is computed once, which lets the comparisons be exact.
const auto FORMER_TIME = fs::file_time_type::clock::now() - std::chrono::hours(24 * 300);

void write_register(const fs::path& folder) {
    for (const auto& [name, text] : FORMER_FILES) {
        write(folder / name, text);
        // Set after the text, because writing would bring the time back to now.
        fs::last_write_time(folder / name, FORMER_TIME);
    }
}

// Looks only at the files of FORMER_FILES; anything else in the folder, such as a lock file, does
// not make it fail.
void expect_register(const fs::path& folder) {
    for (const auto& [name, text] : FORMER_FILES) {
        EXPECT_EQ(content(folder / name), text) << folder / name;
        EXPECT_EQ(fs::last_write_time(folder / name), FORMER_TIME) << folder / name;
    }
}

// The program installed under a prefix, started by a user whose home has no
// LOCALAPPDATA: the data belongs in ~/.local/share, an earlier build's in
// ~/AppData/Local.
class DataFolderMoveTest : public ::testing::Test {
  protected:
    DataFolderMoveTest() {
        fs::create_directories(dir_.path() / "usr" / "bin");
        fs::create_directories(dir_.path() / "usr" / "share" / "plumaris" / "assets");
        // The lookup answers for HOME alone, so LOCALAPPDATA or XDG_DATA_HOME set on the test
        // machine cannot change the paths. The home folder itself is not created here.
        paths_ = resolve_paths(dir_.path() / "usr" / "bin" / "plumaris",
                               [this](const std::string& name) -> std::optional<std::string> {
                                   if (name == "HOME") {
                                       return home().string();
                                   }
                                   return std::nullopt;
                               });
    }
    fs::path home() const { return dir_.path() / "home"; }
    fs::path former() const { return home() / "AppData" / "Local" / "Plumaris" / "data"; }

    testing::TempDir dir_;
    AppPaths paths_;
};

TEST_F(DataFolderMoveTest, MovesTheFormerFolderOnceWithEveryFileAsItWas) {
    // These stop the test at once if the paths differ, since the checks after them would then look
    // in the wrong folders.
    ASSERT_EQ(paths_.FORMER_DATA_DIR, former());
    ASSERT_EQ(paths_.DATA_DIR, home() / ".local" / "share" / "Plumaris" / "data");
    write_register(former());

    const DataFolderMove moved = move_former_data_folder(paths_);

    EXPECT_EQ(moved.outcome, Outcome::moved);
    EXPECT_EQ(moved.message, "Pasta de dados movida de " + former().string() + " para " +
                                 paths_.DATA_DIR.string());
    expect_register(paths_.DATA_DIR);
    // The folders the earlier build made only for its data go with it.
    EXPECT_FALSE(fs::exists(home() / "AppData"));

    // With the former folder gone, a later start finds nothing to do and has no message to report.
    const DataFolderMove again = move_former_data_folder(paths_);
    EXPECT_EQ(again.outcome, Outcome::nothing_to_move);
    EXPECT_EQ(again.message, "");
    expect_register(paths_.DATA_DIR);
}

TEST_F(DataFolderMoveTest, FoldersThatHoldSomethingElseStay) {
    write_register(former());
    write(home() / "AppData" / "Local" / "OutroPrograma" / "config.ini", "x");

    EXPECT_EQ(move_former_data_folder(paths_).outcome, Outcome::moved);

    // Only the emptied Plumaris folder goes; Local and AppData still hold the other program's
    // file.
    EXPECT_FALSE(fs::exists(home() / "AppData" / "Local" / "Plumaris"));
    EXPECT_TRUE(fs::exists(home() / "AppData" / "Local" / "OutroPrograma" / "config.ini"));
}

// What lies in the user's data folder decides: only an empty one (or one with
// nothing but the lock a start left) is replaced.
TEST_F(DataFolderMoveTest, NeverMovesOverDataAlreadyThere) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> prepare;
        Outcome outcome;
    };
    // A lone log file already counts as data, even without an app.db, while a lone lock file does
    // not.
    const Case cases[] = {
        {"absent", [](const fs::path&) {}, Outcome::moved},
        {"empty", [](const fs::path& d) { fs::create_directories(d); }, Outcome::moved},
        {"only the lock", [](const fs::path& d) { write(d / "plumaris.lock", "123\n"); },
         Outcome::moved},
        {"a register", [](const fs::path& d) { write(d / "app.db", "registo novo"); },
         Outcome::kept_apart},
        {"only logs", [](const fs::path& d) { write(d / "logs" / "plumaris.log", "novo"); },
         Outcome::kept_apart},
        {"a file in its place", [](const fs::path& d) { write(d, "não é uma pasta"); },
         Outcome::kept_apart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears both folders of the previous case; otherwise a register moved there would decide
        // the next outcome.
        fs::remove_all(home());
        write_register(former());
        c.prepare(paths_.DATA_DIR);

        const DataFolderMove result = move_former_data_folder(paths_);

        EXPECT_EQ(result.outcome, c.outcome);
        if (c.outcome == Outcome::moved) {
            expect_register(paths_.DATA_DIR);
            EXPECT_FALSE(fs::exists(former()));
        } else {
            EXPECT_EQ(result.message, "Pasta de dados antiga " + former().string() +
                                          " deixada como está: " + paths_.DATA_DIR.string() +
                                          " já tem dados");
            expect_register(former());
            // Where the case made no app.db, content gives "" and this holds as well.
            EXPECT_NE(content(paths_.DATA_DIR / "app.db"), "registo de 2026");
        }
    }
}

TEST_F(DataFolderMoveTest, AFolderInUseWaitsForAnotherStart) {
    for (const bool former_in_use : {true, false}) {
        SCOPED_TRACE(former_in_use ? "the former folder" : "the new one");
        fs::remove_all(home());
        write_register(former());
        // An empty target would normally be replaced, so only the held lock can explain the in_use
        // outcome. The folder must also exist for the lock file to be made in it.
        fs::create_directories(paths_.DATA_DIR);
        // Held until the end of this pass, through all the checks below. The holder is this same
        // process, so the lock has to exclude a second taker there too.
        auto held = platform::FileLock::try_acquire((former_in_use ? former() : paths_.DATA_DIR) /
                                                    "plumaris.lock");
        ASSERT_TRUE(held.has_value());

        EXPECT_EQ(move_former_data_folder(paths_).outcome, Outcome::in_use);
        expect_register(former());
        EXPECT_FALSE(fs::exists(paths_.DB_PATH));
    }
}

TEST_F(DataFolderMoveTest, NothingToMoveTouchesNothing) {
    EXPECT_EQ(move_former_data_folder(paths_).outcome, Outcome::nothing_to_move);
    // Even the home folder is still absent: the call made no target folder in advance.
    EXPECT_FALSE(fs::exists(home()));

    // With LOCALAPPDATA set, its folder is the data folder and stays where it is.
    write_register(former());
    AppPaths windows_layout = paths_;
    // Without a former folder in the paths there is nowhere to look, so the register written above
    // is not touched although it exists.
    windows_layout.FORMER_DATA_DIR.reset();
    EXPECT_EQ(move_former_data_folder(windows_layout).outcome, Outcome::nothing_to_move);
    expect_register(former());
}

TEST_F(DataFolderMoveTest, AFailedMoveLeavesTheFormerFolderAsItWas) {
    write_register(former());
    // A plain file stands where a folder is needed, so the data folder cannot be created beneath
    // it.
    write(paths_.BASE_DIR, "um ficheiro onde devia estar a pasta Plumaris");

    EXPECT_THROW(move_former_data_folder(paths_), fs::filesystem_error);

    expect_register(former());
}

// Compares device numbers. It also gives false when either path cannot be read, so false alone
// does not prove two file systems.
bool same_file_system(const fs::path& a, const fs::path& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev;
}

// Another file system (XDG_DATA_HOME on another disk): the copy is made beside
// the target and renamed into place, and only then the former folder goes.
TEST_F(DataFolderMoveTest, MovesAcrossFileSystems) {
    write_register(former());
    const fs::path other_disk = "/dev/shm";
    // On a single file system a plain rename would do, and the copying would go untested.
    if (!fs::is_directory(other_disk) || same_file_system(former(), other_disk)) {
        GTEST_SKIP() << "no second file system at /dev/shm";
    }
    // The file serves only to obtain an unused name; it is removed so that a folder can take its
    // place.
    const fs::path elsewhere = platform::create_unique_file(other_disk, "plumaris_test_", "");
    fs::remove(elsewhere);
    // This folder lies outside dir_, which would not remove it. The destructor clears it even when
    // a check ends the test early.
    struct Cleanup {
        fs::path folder;
        ~Cleanup() { fs::remove_all(folder); }
    } cleanup{elsewhere};
    AppPaths p = paths_;
    p.DATA_DIR = elsewhere / "Plumaris" / "data";
    // LOCK_PATH is a stored path that does not follow DATA_DIR, so both are changed together.
    p.LOCK_PATH = p.DATA_DIR / "plumaris.lock";

    EXPECT_EQ(move_former_data_folder(p).outcome, Outcome::moved);

    expect_register(p.DATA_DIR);
    EXPECT_FALSE(fs::exists(former()));
    // One entry, the data folder itself: the temporary copy made beside it was not left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere / "Plumaris"), {}), 1);
}

}  // namespace
}  // namespace plumaris
