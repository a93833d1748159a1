/*
 * Runs a program as a child process and collects its exit code and standard output. The
 * environment is built first, then the child is spawned with its output on a pipe, which is read
 * to the end before the child is waited for. Standard error is discarded.
 */
#include "program_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace plumaris::testing {

namespace {

// The display variables start out as removals, and `changes` may override them: passing DISPLAY as
// ":77" puts it back with that value. Inherited entries named in the map are dropped before the
// map's own values are added, so no variable appears twice.
std::vector<std::string> environment_with(
    const std::map<std::string, std::optional<std::string>>& changes) {
    std::map<std::string, std::optional<std::string>> all = {{"DISPLAY", std::nullopt},
                                                             {"WAYLAND_DISPLAY", std::nullopt},
                                                             {"QT_QPA_PLATFORM", std::nullopt}};
    for (const auto& [name, value] : changes) {
        all[name] = value;
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (!all.count(entry.substr(0, entry.find('=')))) {
            env.push_back(entry);
        }
    }
    for (const auto& [name, value] : all) {
        if (value) {
            env.push_back(name + "=" + *value);
        }
    }
    return env;
}

}  // namespace

ProgramRun run_program(const std::filesystem::path& executable,
                       const std::map<std::string, std::optional<std::string>>& env,
                       const std::vector<std::string>& args) {
    std::vector<std::string> entries = environment_with(env);
    std::vector<char*> envp;
    // The pointers lead into the strings of `entries`, which must therefore stay alive and
    // unchanged until the spawn. The same holds for `program` and `words`, copied because argv
    // needs writable characters.
    for (auto& entry : entries) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::string program = executable.string();
    std::vector<std::string> words = args;
    std::vector<char*> argv{program.data()};
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ProgramRun run;
    char buffer[4096];
    // Reading ends only when no write end of the pipe is open, hence the parent closes its own
    // first. Waiting before reading could hang on a child blocked by a full pipe.
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        run.out.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace plumaris::testing
