/*
 * Runs a child with a pipe on its standard output and another on its standard input, and turns the
 * bytes it writes into whole lines. The reading methods share one buffer, so a line split between
 * two reads, or left over by one method, is completed by the next. A run reads the first line,
 * sends a word, gathers lines until a deadline, kills the child, then drains the pipe.
 */
#include "child_process.h"

#include <poll.h>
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
    // These pointers lead into the strings of `words`, which must stay unchanged until posix_spawn
    // returns.
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);  // and the closing null
    for (auto& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    int pipe_ends[2];
    int input_ends[2];
    if (::pipe(pipe_ends) != 0 || ::pipe(input_ends) != 0) {
        throw std::runtime_error("Não foi possível criar o canal para o processo filho.");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, input_ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    posix_spawn_file_actions_addclose(&actions, input_ends[1]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    // The child's ends are closed in the parent next: while the parent held the write end, reading
    // would not reach end of file after the child's death.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);
    ::close(input_ends[0]);
    // posix_spawn returns the error number itself, 0 meaning success.
    if (spawned != 0) {
        ::close(pipe_ends[0]);
        ::close(input_ends[1]);
        throw std::runtime_error("Não foi possível iniciar o processo filho " + program + ".");
    }
    pid_ = pid;
    out_ = pipe_ends[0];
    in_ = input_ends[1];
}

void ChildProcess::send(const std::string& line) {
    const std::string text = line + "\n";
    // A short write counts as a failure too. A child already dead shows here as -1 only while
    // SIGPIPE is ignored.
    if (::write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        throw std::runtime_error("Não foi possível escrever para o processo filho.");
    }
}

ChildProcess::~ChildProcess() {
    kill_hard();
    if (out_ >= 0) {
        ::close(out_);
    }
    if (in_ >= 0) {
        ::close(in_);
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
        // End of file and a read error both give the empty string, and an unfinished line stays in
        // the buffer.
        if (got <= 0) {
            return "";
        }
        buffered_.append(chunk, static_cast<std::size_t>(got));
    }
}

void ChildProcess::take_lines(std::vector<std::string>& lines) {
    for (auto end = buffered_.find('\n'); end != std::string::npos; end = buffered_.find('\n')) {
        lines.push_back(buffered_.substr(0, end));
        buffered_.erase(0, end + 1);
    }
}

std::vector<std::string> ChildProcess::lines_until(std::chrono::steady_clock::time_point deadline) {
    std::vector<std::string> lines;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd ready{out_, POLLIN, 0};
        // ppoll wants whole seconds and the rest apart: 80 ms left gives 0 s and 80,000,000 ns.
        const timespec wait{static_cast<time_t>(left.count() / 1'000'000'000),
                            static_cast<long>(left.count() % 1'000'000'000)};
        // Zero is the deadline reached, a negative value an error or a signal; both end the wait.
        if (::ppoll(&ready, 1, &wait, nullptr) <= 0) {
            break;
        }
        char chunk[4096];
        const ssize_t got = ::read(out_, chunk, sizeof chunk);
        if (got <= 0) {
            break;
        }
        buffered_.append(chunk, static_cast<std::size_t>(got));
        take_lines(lines);
    }
    // Needed when the deadline has passed before the first read: read_line may have buffered more
    // than the line it returned.
    take_lines(lines);
    return lines;
}

std::vector<std::string> ChildProcess::remaining_lines() {
    std::vector<std::string> lines;
    char chunk[4096];
    // Reads to end of file, so it would block on a child still running; call it after kill_hard.
    for (ssize_t got; (got = ::read(out_, chunk, sizeof chunk)) > 0;) {
        buffered_.append(chunk, static_cast<std::size_t>(got));
    }
    take_lines(lines);
    buffered_.clear();
    return lines;
}

bool ChildProcess::kill_hard() {
    if (pid_ < 0) {
        return true;
    }
    int status = 0;
    // With WNOHANG, 0 means still running; a child that had ended is reaped by this very call.
    const bool still_running = ::waitpid(pid_, &status, WNOHANG) == 0;
    if (still_running) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
    }
    // Makes a second call, such as the destructor's, harmless: the number may by then belong to
    // another process.
    pid_ = -1;
    return still_running;
}

std::string own_executable() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

}  // namespace plumaris::fault_injection
