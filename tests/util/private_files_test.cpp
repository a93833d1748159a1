/*
 * Checks that new files and folders are private to the user, except those made inside
 * with_session_file_modes. The work runs in a child process that reports through its exit status
 * and its error output.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "support/test_support.h"
#include "util/platform.h"

namespace plumaris {
namespace {

namespace fs = std::filesystem;

unsigned mode_of(const fs::path& path) {
    return static_cast<unsigned>(fs::status(path).permissions() & fs::perms::mask);
}

// Run in a child process: the file-mode mask belongs to the whole process.
void check_modes(const fs::path& dir) {
    ::umask(022);  // a session's usual default
    platform::make_new_files_private();
    std::ofstream(dir / "app.db") << "x";
    fs::create_directory(dir / "backups");
    platform::with_session_file_modes([&] { std::ofstream(dir / "aberto.csv") << "x"; });
    std::ofstream(dir / "depois.csv") << "x";

    // Files ask for 0666 and folders for 0777. The session's mask 022 leaves 0644, while a private
    // file keeps 0600 and a folder 0700. The last file shows that the private mask returns after
    // the callback.
    const std::pair<const char*, unsigned> expected[] = {
        {"app.db", 0600}, {"backups", 0700}, {"aberto.csv", 0644}, {"depois.csv", 0600}};
    int wrong = 0;
    for (const auto& [name, mode] : expected) {
        if (mode_of(dir / name) != mode) {
            std::fprintf(stderr, "%s: %o\n", name, mode_of(dir / name));
            ++wrong;
        }
    }
    // _exit skips the usual flushing of streams, so the messages are pushed out first.
    std::fflush(stderr);
    ::_exit(wrong);
}

TEST(PrivateFiles, NewFilesAreTheUsersAloneExceptForTheProgramsItStarts) {
    testing::TempDir dir;
    // Status 0 means no wrong mode was counted, and "^$" requires that nothing was printed either.
    EXPECT_EXIT(check_modes(dir.path()), ::testing::ExitedWithCode(0), "^$");
}

}  // namespace
}  // namespace plumaris
