#pragma once

#include <string>
#include <vector>

namespace plumaris::fault_injection {

// A child process whose standard output is read through a pipe; killed without
// warning when asked, as a power cut or a crash would end it.
class ChildProcess {
  public:
    // Starts `program` with the arguments; its standard error stays the tool's.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line the child wrote, without its end; empty once it has ended.
    std::string read_line();
    // SIGKILL, then waits for the end. Returns false when the child had already
    // ended by itself (it never should: it writes until it is killed).
    bool kill_hard();

  private:
    int pid_ = -1;
    int out_ = -1;
    std::string buffered_;
};

// The path of the running executable.
std::string own_executable();

}  // namespace plumaris::fault_injection
