#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events.h"

namespace plumaris {

// Synchronous, re-entrant publish/subscribe. Handlers run in subscription order;
// a handler may emit again (dispatched at once, depth first). An error raised by a
// handler leaves emit at once and reaches the emitter.
//
// While a unit of work is open on this thread, emitted events are queued and
// delivered in order right after its outermost commit (dropped on rollback), so
// subscribers only ever read committed data.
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

}  // namespace plumaris
