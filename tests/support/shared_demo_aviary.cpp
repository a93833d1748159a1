/*
 * Writes the demo database on first use, keeps it in a function-local static and lets each test
 * start from a copy of it. Suite setup triggers the writing, the fixture's constructor passes the
 * file to ContextTest, and suite teardown drops the holder together with its temporary directory.
 */
#include "support/shared_demo_aviary.h"

#include "util/paths.h"

#include <memory>

namespace plumaris::testing {

namespace {

struct SharedAviary {
    TempDir dir;
    // Built from dir, which therefore has to stay declared above it.
    std::filesystem::path file = dir.path() / "demo.db";
    demo::DemoTotals totals;
};

std::unique_ptr<SharedAviary>& shared() {
    static std::unique_ptr<SharedAviary> aviary;
    return aviary;
}

// Written in a program directory of its own, under the suite's frozen day.
const SharedAviary& written() {
    auto& aviary = shared();
    if (!aviary) {
        const clock::FrozenClock day{2025, 6, 10};
        auto fresh = std::make_unique<SharedAviary>();
        const AppPaths paths = paths_for_program_dir(fresh->dir.path());
        set_app_paths(paths);
        ensure_directories(paths);
        fresh->totals = demo::write_demo_database(fresh->file, demo::DemoOptions{});
        set_app_paths(AppPaths{});
        // Stored only once writing has succeeded, so an exception leaves the holder empty and the
        // next call starts afresh.
        aviary = std::move(fresh);
    }
    return *aviary;
}

}  // namespace

void SharedDemoAviaryTest::SetUpTestSuite() {
    written();
}

void SharedDemoAviaryTest::TearDownTestSuite() {
    shared().reset();
}

SharedDemoAviaryTest::SharedDemoAviaryTest() : ContextTest(written().file) {}

const demo::DemoTotals& SharedDemoAviaryTest::totals() {
    return written().totals;
}

}  // namespace plumaris::testing
