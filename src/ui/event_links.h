#pragma once

#include <QObject>
#include <QPointer>
#include <exception>
#include <string>

#include "store/event_bus.h"

namespace plumaris::ui {

// "SettingsController 'settings.controller'": the subscriber named in the log.
std::string subscriber_name(const QObject* owner);

// Subscribes a handler that runs only while `owner` exists. Subscriptions last
// for the life of the program, so a screen destroyed before the bus (a closed
// window in a test, the main window after a restore) is never called.
//
// The handler runs guarded: an error it raises is logged with its trace and the
// owner's name and reported once for the emission round (event_bus.h), never
// thrown back at the emitter, whose data is committed.
template <class Handler>
void subscribe(EventBus& bus, const std::string& event_name, QObject* owner, Handler handler) {
    bus.subscribe(event_name, [event_name, guard = QPointer<QObject>(owner),
                               fn = std::move(handler)](const EventPayload& payload) {
        if (!guard) {
            return;
        }
        try {
            fn(payload);
        } catch (...) {
            report_subscriber_error(event_name, subscriber_name(guard.data()),
                                    std::current_exception());
        }
    });
}

}  // namespace plumaris::ui
