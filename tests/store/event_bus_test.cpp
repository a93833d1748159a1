/*
 * Checks how the bus delivers events: tests subscribe lambdas that write into local variables,
 * emit, and read those variables as soon as emit returns, so delivery has to be synchronous. They
 * cover order, repeated subscriptions, failing handlers, nested emissions, subscribing during
 * delivery and typed payloads. The subscriber error reporter is not part of a bus object but is
 * set by a free function, so a test that installs one has to clear it again.
 */
#include <gtest/gtest.h>

#include "store/event_bus.h"
#include "support/test_support.h"
#include "util/errors.h"
#include "util/logging.h"

namespace plumaris {
namespace {

TEST(EventBus, NameWithoutSubscribersDoesNothing) {
    EventBus bus;
    EXPECT_NO_THROW(bus.emit("nobody_listens", std::int64_t{3}));
}

// The same callable registered twice counts as two subscriptions, each keeping its own place: "b"
// was subscribed between them and runs between them.
TEST(EventBus, HandlersRunInOrderAndTwiceWhenSubscribedTwice) {
    EventBus bus;
    std::vector<std::string> calls;
    auto first = [&](const EventPayload& p) {
        calls.push_back("a" + std::to_string(std::get<std::int64_t>(p)));
    };
    bus.subscribe("x", first);
    bus.subscribe("x", [&](const EventPayload&) { calls.push_back("b"); });
    bus.subscribe("x", first);
    bus.emit("x", std::int64_t{7});
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b", "a7"}));
}

// Every subscriber runs; each failure is logged with its trace, and the reporter
// hears once per emission round, nested emissions included, never the emitter.
TEST(EventBus, FailingHandlersAreLoggedAndReportedOncePerRound) {
    testing::TempDir dir;
    const auto log_file = logging::setup_logging(dir.path());
    std::vector<std::string> reported;
    // The reporter receives an exception_ptr, so the message can only be read by rethrowing it.
    set_subscriber_error_reporter([&](const std::exception_ptr& first) {
        try {
            std::rethrow_exception(first);
        } catch (const std::exception& e) {
            reported.emplace_back(e.what());
        }
    });
    EventBus bus;
    std::vector<int> calls;
    bus.subscribe("x", [&](const EventPayload&) { calls.push_back(1); });
    bus.subscribe("x", [&](const EventPayload&) { throw ValidationError("Primeira falha."); });
    // Runs although the handler before it threw, and sets off a second failure inside the same
    // round through "inner".
    bus.subscribe("x", [&](const EventPayload&) {
        calls.push_back(3);
        bus.emit("inner");
    });
    bus.subscribe("x", [&](const EventPayload&) { calls.push_back(4); });
    bus.subscribe("inner", [](const EventPayload&) { throw std::runtime_error("segunda"); });

    EXPECT_NO_THROW(bus.emit("x"));
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 4}));
    // Both "x" and the nested "inner" failed, but only the first error raised is handed on;
    // "segunda" shows up in the log alone.
    EXPECT_EQ(reported, std::vector<std::string>{"Primeira falha."});

    bus.emit("inner");  // a round of its own
    EXPECT_EQ(reported, (std::vector<std::string>{"Primeira falha.", "segunda"}));
    // The installed lambda refers to the local vector, so it must be gone before the test returns.
    set_subscriber_error_reporter({});

    const std::string log = testing::read_log(log_file);
    EXPECT_NE(log.find("| ERROR | plumaris.events | Falha num subscritor do evento 'x'\n"
                       "plumaris::ValidationError: Primeira falha.\n  at "),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Falha num subscritor do evento 'inner'\nstd::runtime_error: segunda"),
              std::string::npos);
}

// An inner emit finishes before the outer handler continues, so "inner-k" comes before "outer-2";
// a queue would put it last.
TEST(EventBus, NestedEmissionRunsDepthFirst) {
    EventBus bus;
    std::vector<std::string> calls;
    bus.subscribe("outer", [&](const EventPayload&) {
        calls.push_back("outer-1");
        bus.emit("inner", std::string("k"));
    });
    bus.subscribe("outer", [&](const EventPayload&) { calls.push_back("outer-2"); });
    bus.subscribe("inner", [&](const EventPayload& p) {
        calls.push_back("inner-" + std::get<std::string>(p));
    });
    bus.emit("outer");
    EXPECT_EQ(calls, (std::vector<std::string>{"outer-1", "inner-k", "outer-2"}));
}

TEST(EventBus, HandlerMaySubscribeWhileBeingCalled) {
    EventBus bus;
    int late_calls = 0;
    bus.subscribe("x", [&](const EventPayload&) {
        // Fifty additions are enough to make a plain vector reallocate while its handler is still
        // running, so delivery must not depend on the live list staying put.
        for (int i = 0; i < 50; ++i) {
            bus.subscribe("x", [&](const EventPayload&) { ++late_calls; });
        }
    });
    bus.emit("x");
    EXPECT_EQ(late_calls, 0);  // joins from the next emission on
    // The original handler plus the 50 it added.
    EXPECT_EQ(bus.subscriber_count("x"), 51u);
}

TEST(EventBus, FinancePayloadsTravelIntact) {
    EventBus bus;
    EventPayload got;
    bus.subscribe(events::FINANCE_CATEGORY_FILTER_REQUESTED,
                  [&](const EventPayload& p) { got = p; });
    bus.emit(events::FINANCE_CATEGORY_FILTER_REQUESTED,
             FinanceCategoryFilter{2025, "expense", "Ração"});
    // std::get throws if the payload holds another type, so the type is checked along with the
    // fields.
    EXPECT_EQ(std::get<FinanceCategoryFilter>(got),
              (FinanceCategoryFilter{2025, "expense", "Ração"}));
}

}  // namespace
}  // namespace plumaris
