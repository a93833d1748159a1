#pragma once

#include <cstdint>
#include <string>

#include "domain/collections/current_collection.h"
#include "domain/season/calendar_proposals.h"
#include "store/models/season.h"

namespace plumaris {

class CollectionRepository;
class EventBus;
class SeasonRepository;

// The calendar form's fields as typed.
struct CalendarInput {
    std::string scientific_name;
    std::string incubation_days;
    std::string ring_from_day;
    std::string ring_to_day;
    std::string weaning_day;
};

// What the species' calendar group shows: the stored calendar, or the proposal
// for a species that has none yet.
struct CalendarView {
    BreedingCalendar calendar;
    bool stored = false;
    // Not stored, and proposed from the general figures: the breeder should check it.
    bool to_check = false;
};

// The figures of a calendar, checked: each a whole number in its range, the
// ringing window's end not before its start, the weaning not before the end of
// the window. Raises ValidationError with the field's message.
season::CalendarFigures checked_figures(const CalendarInput& input);

// The current species' breeding calendar: shown (stored or proposed), saved, and
// read by the clutches (the incubation of a new clutch) and the reminders.
class CalendarService {
  public:
    CalendarService(SeasonRepository& season, CollectionRepository& collections, EventBus& bus,
                    CollectionProvider species)
        : season_(season), collections_(collections), bus_(bus), species_(std::move(species)) {}

    CalendarView calendar_view();
    // The proposal for a scientific name the breeder typed.
    CalendarView proposal_for(const std::string& scientific_name);
    // Checks and stores the calendar; emits "breeding_calendar_changed".
    BreedingCalendar save_calendar(const CalendarInput& input);
    // The stored calendar of the current species, if any.
    std::optional<BreedingCalendar> stored_calendar();
    // The incubation a new clutch of the current species starts from: its
    // calendar's, or 18 for a species without one.
    int new_clutch_incubation_days();

  private:
    SeasonRepository& season_;
    CollectionRepository& collections_;
    EventBus& bus_;
    CollectionProvider species_;
};

}  // namespace plumaris
