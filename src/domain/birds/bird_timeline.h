#pragma once

#include <string>
#include <vector>

#include "domain/birds/bird_record.h"

// The timeline of a bird's life on its record: birth, origin clutch, purchase,
// pairs, breeding, children, and its sale or present status.
namespace plumaris::birds {

struct TimelineEvent {
    std::string date;  // "—" when the event has no date
    std::string label;
    std::string detail;
    bool operator==(const TimelineEvent&) const = default;
};

// Without repeats, by date (undated last), then label, then detail, in
// character order; one "Sem eventos" line when there is nothing to tell.
std::vector<TimelineEvent> build_timeline(const BirdRecord& record);

// The events as collected, before repeats are dropped and the order is set.
std::vector<TimelineEvent> collect_timeline_events(const BirdRecord& record);
// Drops repeats (the first stays), writes "—" for an empty date and sorts.
std::vector<TimelineEvent> order_timeline(std::vector<TimelineEvent> events);

}  // namespace plumaris::birds
