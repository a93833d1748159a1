#pragma once

#include <QObject>
#include <QPointer>
#include <string>

#include "core/event_bus.h"

namespace plumaris::ui {

// Subscribes a handler that runs only while `owner` exists. Subscriptions last
// for the life of the program, so a screen destroyed before the bus (a closed
// window in a test, the main window after a restore) is never called.
template <class Handler>
void subscribe(EventBus& bus, const std::string& event_name, QObject* owner, Handler handler) {
    bus.subscribe(event_name, [guard = QPointer<QObject>(owner),
                               fn = std::move(handler)](const EventPayload& payload) {
        if (guard) {
            fn(payload);
        }
    });
}

}  // namespace plumaris::ui
