#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/events.h"

namespace plumaris {

// Synchronous, re-entrant publish/subscribe. Handlers run in subscription order;
// a handler may emit again (dispatched at once, depth first).
//
// Every subscriber runs, even when an earlier one fails: the emitter's data is
// committed already, so a subscriber's error is never its failure. The error is
// logged with its trace, and once the emission round ends (the outermost emit,
// with everything it set off) the program's reporter hears of it once, however
// many subscribers failed.
//
// While a unit of work is open on this thread, emitted events are queued and
// delivered in order, as one round, once its outermost transaction has committed
// and closed (dropped on rollback), so subscribers only ever read committed data.
class EventBus {
  public:
    using Handler = std::function<void(const EventPayload&)>;

    void subscribe(const std::string& event_name, Handler handler);
    void emit(const std::string& event_name, const EventPayload& payload = {});
    std::size_t subscriber_count(const std::string& event_name) const;

  private:
    void deliver(const std::string& event_name, const EventPayload& payload);

    std::map<std::string, std::vector<std::shared_ptr<Handler>>, std::less<>> handlers_;
};

// What the program does at the end of an emission round in which a subscriber
// failed, after the errors were logged: shows one box, for instance. Gets the
// first error of the round. Without a reporter the log is all.
using SubscriberErrorReporter = std::function<void(const std::exception_ptr& first_error)>;
void set_subscriber_error_reporter(SubscriberErrorReporter reporter);

// Logs a subscriber's error with its trace ("where" names the subscriber when
// known) and counts it for the round under way; outside a round the reporter
// hears of it at once. For subscribers that catch their own errors (ui::subscribe).
void report_subscriber_error(const std::string& event_name, const std::string& where,
                             const std::exception_ptr& error) noexcept;

// Everything delivered while one lives is one emission round: the reporter hears
// once, when the outermost round ends. Emit opens one itself; the unit of work
// opens one around the events it delivers after its commit.
class EmissionRound {
  public:
    EmissionRound() noexcept;
    ~EmissionRound();
    EmissionRound(const EmissionRound&) = delete;
    EmissionRound& operator=(const EmissionRound&) = delete;
};

}  // namespace plumaris
