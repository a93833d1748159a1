#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/test_support.h"

namespace plumaris::testing {
namespace {

using ::testing::HasSubstr;

struct ToolRun {
    int status = -1;
    std::string output;  // standard output and error together
};

ToolRun run_tool(const std::string& arguments) {
    TempDir dir;
    const std::string command = std::string(PLUMARIS_FAULT_INJECTION) + " --seed 5 --dir " +
                                dir.path().string() + " " + arguments + " 2>&1";
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        run.output.append(buffer, got);
    }
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The tool is only worth its runs if it fails where a unit of work is lost: a
// sale dropped without a word, commits a power cut takes because nothing was
// synced, a run too short to have committed anything. A sound build under power
// cuts passes.
TEST(FaultInjection, PassesASoundBuildAndFailsOnEveryFaultBuiltIn) {
    const struct {
        const char* what;
        std::string arguments;
        int status;
        std::string said;
    } cases[] = {
        {"power cuts on a sound build", "--kills 25 --power-loss --max-delay-ms 160", 0,
         "25 interrupções com corte de energia em "},
        {"every bought-and-sold bird dropped",
         "--kills 10 --sabotage drop-sales --max-delay-ms 160", 1,
         "unidade(s) \"compra\" relatada(s) como gravada(s) não está(ão) na base de dados"},
        {"a build that stopped syncing, under power cuts",
         "--kills 10 --sabotage no-sync --max-delay-ms 160", 1,
         "relatada(s) como gravada(s) não está(ão) na base de dados"},
        {"children killed before they commit", "--kills 10 --max-delay-ms 1", 1,
         "unidades de trabalho gravadas em 10 interrupções: o processo de escrita não avançou"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = run_tool(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_THAT(run.output, HasSubstr(c.said));
    }
}

}  // namespace
}  // namespace plumaris::testing
