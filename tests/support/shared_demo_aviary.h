#pragma once

#include <filesystem>

#include "demo/demo_aviary.h"
#include "support/test_support.h"
#include "util/clock.h"

namespace plumaris::testing {

// The demo aviary of the default options, dated 10 June 2025, written once for a
// whole test suite (writing it takes seconds) and copied into each test's own
// program directory, so a test may change its register without touching the
// next one's. A suite on it runs as one process: register it with
// plumaris_tests_share_suites (tests/CMakeLists.txt), or each of its tests would
// write the aviary again.
class SharedDemoAviaryTest : public ContextTest {
  public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

  protected:
    SharedDemoAviaryTest();

    // What writing the shared aviary reported.
    static const demo::DemoTotals& totals();

    // The day every test of the suite runs on, the aviary's own.
    clock::FrozenClock frozen_{2025, 6, 10};
};

}  // namespace plumaris::testing
