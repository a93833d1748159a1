#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "core/paths.h"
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

}  // namespace
}  // namespace plumaris
