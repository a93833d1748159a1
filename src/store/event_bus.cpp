#include "store/event_bus.h"

#include <utility>

#include "store/unit_of_work.h"
#include "util/logging.h"

namespace plumaris {

namespace {

SubscriberErrorReporter& reporter() {
    static SubscriberErrorReporter fn;
    return fn;
}

// The emission round under way on this thread: how deeply rounds are nested and
// the first subscriber error since the outermost one began.
struct Round {
    int depth = 0;
    std::exception_ptr first_error;
};

Round& round() {
    thread_local Round r;
    return r;
}

void tell_reporter(const std::exception_ptr& first_error) noexcept {
    try {
        if (reporter()) {
            reporter()(first_error);
        }
    } catch (...) {
        logging::log_exception(logging::EVENTS_SOURCE, "Falha ao comunicar o erro de um subscritor",
                               std::current_exception());
    }
}

}  // namespace

void EventBus::subscribe(const std::string& event_name, Handler handler) {
    handlers_[event_name].push_back(std::make_shared<Handler>(std::move(handler)));
}

void EventBus::emit(const std::string& event_name, const EventPayload& payload) {
    if (unit_of_work::is_open()) {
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
    EmissionRound emission;
    // A copy, so a handler that subscribes while we iterate cannot invalidate the loop.
    const auto snapshot = it->second;
    for (const auto& handler : snapshot) {
        try {
            (*handler)(payload);
        } catch (...) {
            report_subscriber_error(event_name, {}, std::current_exception());
        }
    }
}

void set_subscriber_error_reporter(SubscriberErrorReporter fn) {
    reporter() = std::move(fn);
}

void report_subscriber_error(const std::string& event_name, const std::string& where,
                             const std::exception_ptr& error) noexcept {
    std::string message = "Falha num subscritor do evento '" + event_name + "'";
    if (!where.empty()) {
        message += " (" + where + ")";
    }
    logging::log_exception(logging::EVENTS_SOURCE, message, error);
    Round& r = round();
    if (r.depth == 0) {
        tell_reporter(error);
    } else if (!r.first_error) {
        r.first_error = error;
    }
}

EmissionRound::EmissionRound() noexcept {
    ++round().depth;
}

EmissionRound::~EmissionRound() {
    Round& r = round();
    if (--r.depth > 0 || !r.first_error) {
        return;
    }
    // Cleared first: the reporter may show a box whose event loop starts new rounds.
    std::exception_ptr first = std::exchange(r.first_error, nullptr);
    tell_reporter(first);
}

}  // namespace plumaris
