#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace plumaris::fault_injection {

// A child process whose standard output is read through a pipe, and whose
// standard input is another; killed without warning when asked, as a power cut
// or a crash would end it.
class ChildProcess {
  public:
    // Starts `program` with the arguments; its standard error stays the tool's.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // One line to the child's standard input.
    void send(const std::string& line);
    // The next line the child wrote, without its end; empty once it has ended.
    std::string read_line();
    // The lines the child writes until the deadline (it keeps writing meanwhile).
    std::vector<std::string> lines_until(std::chrono::steady_clock::time_point deadline);
    // Once it has ended: every whole line it wrote and no one has read yet (a
    // line the kill cut short is left out).
    std::vector<std::string> remaining_lines();
    // SIGKILL, then waits for the end. Returns false when the child had already
    // ended by itself (it never should: it writes until it is killed).
    bool kill_hard();

  private:
    // Moves the whole lines read so far out of the buffer.
    void take_lines(std::vector<std::string>& lines);

    int pid_ = -1;
    int out_ = -1;
    int in_ = -1;
    std::string buffered_;
};

// The path of the running executable.
std::string own_executable();

}  // namespace plumaris::fault_injection
