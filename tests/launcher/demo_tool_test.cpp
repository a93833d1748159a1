// The demo aviary's tool, run as the executable it is.
#include <gtest/gtest.h>

#include "program_run.h"

namespace plumaris::testing {
namespace {

TEST(DemoToolTest, HelpNamesEveryOptionAndEndsWell) {
    for (const char* asked : {"--help", "-h"}) {
        const ProgramRun run = run_program(PLUMARIS_DEMO_EXECUTABLE, {}, {asked});
        EXPECT_EQ(run.status, 0) << asked;
        EXPECT_NE(run.out.find("Uso: plumaris_demo BASE_DE_DADOS"), std::string::npos) << asked;
        for (const char* option : {"--scale N", "--season", "--legacy", "-h, --help"}) {
            EXPECT_NE(run.out.find(option), std::string::npos) << option << "\n" << run.out;
        }
    }
    // A mistake still says how to use it, as an error.
    const ProgramRun wrong = run_program(PLUMARIS_DEMO_EXECUTABLE, {}, {"--scale"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(wrong.out.empty());
}

}  // namespace
}  // namespace plumaris::testing
