#include "child_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace plumaris::fault_injection {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);  // and the closing null
    for (auto& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) {
        throw std::runtime_error("Não foi possível criar o canal para o processo filho.");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);
    if (spawned != 0) {
        ::close(pipe_ends[0]);
        throw std::runtime_error("Não foi possível iniciar o processo filho " + program + ".");
    }
    pid_ = pid;
    out_ = pipe_ends[0];
}

ChildProcess::~ChildProcess() {
    kill_hard();
    if (out_ >= 0) {
        ::close(out_);
    }
}

std::string ChildProcess::read_line() {
    for (;;) {
        const auto end = buffered_.find('\n');
        if (end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        char chunk[256];
        const ssize_t got = ::read(out_, chunk, sizeof chunk);
        if (got <= 0) {
            return "";
        }
        buffered_.append(chunk, static_cast<std::size_t>(got));
    }
}

bool ChildProcess::kill_hard() {
    if (pid_ < 0) {
        return true;
    }
    int status = 0;
    const bool still_running = ::waitpid(pid_, &status, WNOHANG) == 0;
    if (still_running) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
    }
    pid_ = -1;
    return still_running;
}

std::string own_executable() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

}  // namespace plumaris::fault_injection
