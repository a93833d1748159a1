/*
 * Routes each event one of two ways: emit hands it to the open unit of work, whose deferred call
 * runs deliver later, or calls deliver at once.
 */
#include "core/event_bus.h"

#include "core/unit_of_work.h"

namespace plumaris {

void EventBus::subscribe(const std::string& event_name, Handler handler) {
    // Held by shared pointer so the snapshot in deliver copies pointers, not callables.
    handlers_[event_name].push_back(std::make_shared<Handler>(std::move(handler)));
}

void EventBus::emit(const std::string& event_name, const EventPayload& payload) {
    if (unit_of_work::is_open()) {
        // Name and payload are captured by value, as the caller's references may be gone when this
        // runs; the bus is captured by pointer and must still exist then.
        unit_of_work::defer([this, event_name, payload] { deliver(event_name, payload); });
        return;
    }
    deliver(event_name, payload);
}

std::size_t EventBus::subscriber_count(const std::string& event_name) const {
    auto it = handlers_.find(event_name);
    return it == handlers_.end() ? 0 : it->second.size();
}

void EventBus::deliver(const std::string& event_name, const EventPayload& payload) {
    auto it = handlers_.find(event_name);
    if (it == handlers_.end()) {
        return;
    }
    // A copy, so a handler that subscribes while we iterate cannot invalidate the loop.
    const auto snapshot = it->second;
    for (const auto& handler : snapshot) {
        (*handler)(payload);
    }
}

}  // namespace plumaris
