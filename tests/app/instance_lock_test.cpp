#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "app/instance_lock.h"
#include "support/test_support.h"

namespace plumaris {
namespace {

namespace fs = std::filesystem;

// A second process that takes the lock, says so through a pipe and then waits
// to be killed, as a running (or hung) copy of the program would.
class LockHolder {
  public:
    explicit LockHolder(const AppPaths& paths) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            auto lock = take_instance_lock(paths);
            const char answer = lock ? 'y' : 'n';
            [[maybe_unused]] auto written = ::write(ready[1], &answer, 1);
            for (;;) {
                ::pause();
            }
        }
        ::close(ready[1]);
        char answer = 0;
        EXPECT_EQ(::read(ready[0], &answer, 1), 1);
        ::close(ready[0]);
        held_ = answer == 'y';
    }
    ~LockHolder() { crash(); }
    bool held() const { return held_; }
    // Ends the process as a crash would: no destructor, no clean-up of its own.
    void crash() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

  private:
    pid_t pid_ = -1;
    bool held_ = false;
};

TEST(InstanceLock, ASecondProcessIsRefusedWhileTheFirstRunsAndTakesOverAfterItsCrash) {
    testing::TempDir dir;
    const AppPaths paths = paths_for_program_dir(dir.path());

    LockHolder first(paths);
    ASSERT_TRUE(first.held());
    EXPECT_TRUE(fs::exists(paths.LOCK_PATH));
    EXPECT_FALSE(take_instance_lock(paths).has_value());
    {
        LockHolder second(paths);
        EXPECT_FALSE(second.held());
    }

    first.crash();  // the lock file stays behind, held by nobody
    ASSERT_TRUE(fs::exists(paths.LOCK_PATH));
    auto taken = take_instance_lock(paths);
    ASSERT_TRUE(taken.has_value());
    std::string holder;
    std::getline(std::ifstream(paths.LOCK_PATH), holder);
    EXPECT_EQ(holder, std::to_string(::getpid()));

    // Held here now, so another process is refused in turn; released, it gets it.
    {
        LockHolder another(paths);
        EXPECT_FALSE(another.held());
    }
    taken.reset();
    LockHolder last(paths);
    EXPECT_TRUE(last.held());
}

enum class Attempt { took, refused, failed };

// A second start in a process of its own (optionally as another user): whether it
// got the lock of the data folder. The process ends without releasing anything.
Attempt second_process_tries(const AppPaths& paths, std::optional<uid_t> as_user = {}) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (as_user && (::setgid(*as_user) != 0 || ::setuid(*as_user) != 0)) {
            ::_exit(3);
        }
        try {
            ::_exit(take_instance_lock(paths) ? 0 : 1);
        } catch (const std::exception&) {
            ::_exit(2);
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 2) << "status " << status;
    switch (WIFEXITED(status) ? WEXITSTATUS(status) : 2) {
        case 0:
            return Attempt::took;
        case 1:
            return Attempt::refused;
        default:
            return Attempt::failed;
    }
}

// The lock file taken away from under a running program, as a user, a sync tool
// or an export written over it would: a second start is refused all the same
// (the database is held too), and the running program puts its lock file back.
TEST(InstanceLock, ALockFileRemovedOrReplacedWhileTheProgramRunsLetsNoSecondCopyIn) {
    struct Case {
        const char* what;
        std::function<void(const AppPaths&)> tamper;
    };
    const Case cases[] = {
        {"removed", [](const AppPaths& p) { fs::remove(p.LOCK_PATH); }},
        {"replaced by rename",
         [](const AppPaths& p) {
             std::ofstream(p.DATA_DIR / "novo") << "exportação";
             fs::rename(p.DATA_DIR / "novo", p.LOCK_PATH);
         }},
        {"removed and made again",
         [](const AppPaths& p) {
             fs::remove(p.LOCK_PATH);
             std::ofstream(p.LOCK_PATH) << "";
         }},
        {"rewritten in place", [](const AppPaths& p) { std::ofstream(p.LOCK_PATH) << "0\n"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempDir dir;
        const AppPaths paths = paths_for_program_dir(dir.path());
        auto running = take_instance_lock(paths);
        ASSERT_TRUE(running.has_value());
        std::ofstream(paths.DB_PATH) << "";  // the database the first start creates
        running->renew();

        c.tamper(paths);
        EXPECT_EQ(second_process_tries(paths), Attempt::refused);

        // Put back, the lock file alone refuses a second start again.
        running->renew();
        fs::remove(paths.DB_PATH);
        EXPECT_EQ(second_process_tries(paths), Attempt::refused);
        running.reset();
        EXPECT_EQ(second_process_tries(paths), Attempt::took);
    }
}

// Another user of the machine left the lock file behind (the program now makes
// its files private, 0600): it can stop neither a start nor the lock itself.
TEST(InstanceLock, ALockFileLeftByAnotherUserCannotBlockTheProgram) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as two users";
    }
    const uid_t other = 65534;  // nobody: the user who starts the program now
    struct Case {
        const char* what;
        fs::perms mode;
        bool still_held;  // the other user's program still runs
        Attempt expected;
    };
    const Case cases[] = {
        {"private leftover", fs::perms::owner_read | fs::perms::owner_write, false, Attempt::took},
        {"readable leftover", fs::perms(0644), false, Attempt::took},
        {"held by a running program", fs::perms(0644), true, Attempt::refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempDir dir;
        const AppPaths paths = paths_for_program_dir(dir.path());
        fs::create_directories(paths.DATA_DIR);
        std::optional<platform::FileLock> holder;
        if (c.still_held) {
            holder = platform::FileLock::try_acquire(paths.LOCK_PATH);
            ASSERT_TRUE(holder.has_value());
        } else {
            std::ofstream(paths.LOCK_PATH) << "1\n";
        }
        fs::permissions(paths.LOCK_PATH, c.mode);
        ASSERT_EQ(::chown(paths.DATA_DIR.c_str(), other, other), 0);
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        EXPECT_EQ(second_process_tries(paths, other), c.expected);
    }
}

}  // namespace
}  // namespace plumaris
