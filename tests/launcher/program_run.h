#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Starts the program as the executable it is and waits for it to end.
namespace plumaris::testing {

struct ProgramRun {
    int status = -1;  // the exit code; -1 when it did not exit normally
    std::string out;  // its standard output
};

// Runs `executable` with `args` and this process's environment less any display
// (so its boxes come as text on standard output), changed by `env`: a value sets
// the variable, an absent one removes it.
ProgramRun run_program(const std::filesystem::path& executable,
                       const std::map<std::string, std::optional<std::string>>& env,
                       const std::vector<std::string>& args = {});

}  // namespace plumaris::testing
