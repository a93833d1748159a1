/*
 * Turns the typed fields of the calendar form into checked figures and decides which calendar the
 * current species shows: the stored one, or a proposal worked out from a scientific name. A save
 * checks the name and figures first, then writes, then announces the change on the event bus. The
 * current species is asked of the provider at each call rather than remembered, so a switch of
 * species takes effect at once.
 */
#include "domain/season/calendar_service.h"

#include <charconv>

#include "domain/clutches/clutch_rules.h"
#include "store/event_bus.h"
#include "store/events.h"
#include "store/repositories/collection_repository.h"
#include "store/repositories/season_repository.h"
#include "util/errors.h"
#include "util/validation.h"

namespace plumaris {

namespace {

// Past these no bird kept in an aviary incubates, is ringed or is weaned: a value
// beyond them is a slip of the keyboard.
constexpr int MAX_INCUBATION_DAYS = 60;
// The messages in checked_figures spell these limits out as text, so a changed limit needs its
// message changed with it.
constexpr int MAX_RINGING_DAY = 60;
constexpr int MAX_WEANING_DAY = 119;

// The number must fill the whole trimmed text: "18" is read, while "18 dias" and "18.5" stop
// before the end and give nothing. A value too large for int comes back as an error from
// from_chars and gives nothing too.
std::optional<int> whole_number(const std::string& typed) {
    const std::string text = std::string(validation::trimmed(typed));
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Text that is no number and a number out of range get the same message; with a maximum of 60, "",
// "abc", "0" and "61" all raise it.
int in_range(const std::string& typed, int max, const std::string& message) {
    const auto value = whole_number(typed);
    if (!value || *value < 1 || *value > max) {
        throw ValidationError(message);
    }
    return *value;
}

BreedingCalendar calendar_of(std::int64_t collection_id, const std::string& scientific_name,
                             const season::CalendarFigures& figures) {
    // The values go in by position, and four of them are plain ints: two swapped here would still
    // compile.
    return {collection_id,         scientific_name,     figures.incubation_days,
            figures.ring_from_day, figures.ring_to_day, figures.weaning_day};
}

}  // namespace

season::CalendarFigures checked_figures(const CalendarInput& input) {
    season::CalendarFigures figures;
    figures.incubation_days = in_range(input.incubation_days, MAX_INCUBATION_DAYS,
                                       "Dias de incubação: indica um número inteiro entre 1 e 60.");
    const std::string window = "Anilhar entre os dias: indica dois números inteiros entre 1 e 60.";
    figures.ring_from_day = in_range(input.ring_from_day, MAX_RINGING_DAY, window);
    figures.ring_to_day = in_range(input.ring_to_day, MAX_RINGING_DAY, window);
    // Equal days pass, so a window from 7 to 7 is a single day of ringing.
    if (figures.ring_to_day < figures.ring_from_day) {
        throw ValidationError(
            "Anilhar entre os dias: o último dia não pode ser anterior ao primeiro.");
    }
    figures.weaning_day = in_range(input.weaning_day, MAX_WEANING_DAY,
                                   "Desmame aos dias: indica um número inteiro entre 1 e 119.");
    // Compared only once the window itself holds. With a window of 7 to 10, weaning on day 10
    // passes and on day 9 is refused.
    if (figures.weaning_day < figures.ring_to_day) {
        throw ValidationError(
            "Desmame aos dias: o desmame não pode ser antes do fim da janela de anilhagem.");
    }
    return figures;
}

std::optional<BreedingCalendar> CalendarService::stored_calendar() {
    const auto species = species_();
    // No species, or the id 0, means no calendar here rather than an error, so
    // new_clutch_incubation_days can fall back to its default.
    if (!species || *species == 0) {
        return std::nullopt;
    }
    return season_.calendar(*species);
}

CalendarView CalendarService::calendar_view() {
    const std::int64_t species = require_current_species(species_);
    if (auto stored = season_.calendar(species)) {
        return {*stored, true, false};
    }
    // The species of the birds already registered decides first; the collection's own name is
    // consulted only when they give none.
    std::string name = season_.most_common_bird_species(species);
    if (name.empty()) {
        if (const auto collection = collections_.get_by_id(species)) {
            name = season::scientific_name_for_tab(collection->name);
        }
    }
    return proposal_for(name);
}

CalendarView CalendarService::proposal_for(const std::string& scientific_name) {
    const std::int64_t species = require_current_species(species_);
    const std::string name = std::string(validation::trimmed(scientific_name));
    const season::CalendarProposal proposal = season::propose_calendar(name);
    // Nothing is stored here: the view is marked as not stored, and to be checked when the name
    // was not in the table.
    return {calendar_of(species, name, proposal.figures), false, !proposal.known};
}

BreedingCalendar CalendarService::save_calendar(const CalendarInput& input) {
    const std::int64_t species = require_current_species(species_);
    const std::string name = std::string(validation::trimmed(input.scientific_name));
    validation::check_text(name, "O nome científico", validation::SHORT_TEXT_MAX);
    BreedingCalendar calendar = calendar_of(species, name, checked_figures(input));
    season_.save_calendar(calendar);
    // Emitted after the write, so a listener that reads the calendar back finds the new figures.
    bus_.emit(events::BREEDING_CALENDAR_CHANGED, species);
    return calendar;
}

int CalendarService::new_clutch_incubation_days() {
    const auto stored = stored_calendar();
    return stored ? stored->incubation_days : clutch_rules::DEFAULT_INCUBATION_DAYS;
}

}  // namespace plumaris
