/*
 * Checks what the forms give, turns it into treatments and quarantines of the current species, and
 * works out the day's lists and counts from the stored rows. No result is kept between calls: the
 * rows are read again and judged against today's date each time. The adding methods check every
 * field before they open a unit of work, so a refused form writes nothing. Changes announce
 * themselves on the event bus, after the repository call has returned.
 */
#include "domain/health/health_service.h"

#include <algorithm>
#include <map>

#include "domain/alerts/health_alert_rules.h"
#include "domain/health/treatment_calendar.h"
#include "store/database.h"
#include "store/event_bus.h"
#include "store/events.h"
#include "store/repositories/bird_repository.h"
#include "store/repositories/health_repository.h"
#include "util/clock.h"
#include "util/errors.h"
#include "util/validation.h"

namespace plumaris {

namespace {

constexpr const char* BIRD_NOT_FOUND = "Ave não encontrada.";

// The clock's text has to be a date that Day::read accepts, since the result is dereferenced
// directly.
Day today() {
    return *Day::read(clock::today_iso());
}

// Accepts digits only, so a sign or a decimal comma is refused. The limit of four characters keeps
// the value at 9999 or less, which std::stoi can always hold; "007" gives 7. The range that makes
// sense for the field is left to the caller.
int whole_number(const std::string& text, const std::string& field) {
    const std::string clean = validation::clean_text(text);
    if (clean.empty() || clean.size() > 4 ||
        !std::all_of(clean.begin(), clean.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        throw ValidationError(field + " deve ser um número inteiro.");
    }
    return std::stoi(clean);
}

// The check sees the text as typed, before it is cleaned. A text that cleans down to nothing
// counts as missing.
std::string required_text(const std::string& text, const std::string& field) {
    validation::check_text(text, field, validation::SHORT_TEXT_MAX);
    std::string clean = validation::clean_text(text);
    if (clean.empty()) {
        throw ValidationError(field + " é obrigatório.");
    }
    return clean;
}

std::string optional_text(const std::string& text, const std::string& field, std::size_t max) {
    validation::check_text(text, field, max);
    return validation::clean_text(text);
}

}  // namespace

// The repositories and the bus are held by reference, so they must outlive the service.
HealthService::HealthService(HealthRepository& health, BirdRepository& birds, EventBus& bus,
                             CollectionProvider current_collection)
    : health_(health),
      birds_(birds),
      bus_(bus),
      current_collection_(std::move(current_collection)) {}

std::int64_t HealthService::species() const {
    return require_current_species(current_collection_);
}

std::vector<Treatment> HealthService::list_treatments() {
    return health_.list_treatments(species());
}

// The checks run in the order below and the first failure throws, so the breeder sees one message
// at a time.
Treatment HealthService::add_treatment(const TreatmentInput& input) {
    Treatment treatment;
    treatment.collection_id = species();
    treatment.product = required_text(input.product, "O campo \"Produto\"");
    treatment.dose = optional_text(input.dose, "O campo \"Dose\"", validation::SHORT_TEXT_MAX);
    treatment.route = optional_text(input.route, "O campo \"Via\"", validation::SHORT_TEXT_MAX);
    treatment.start_date = validation::require_iso_date(input.start_date, "A data de início");
    treatment.days = whole_number(input.days, "O campo \"Dias\"");
    if (treatment.days < 1 || treatment.days > health::MAX_DAYS) {
        throw ValidationError("O tratamento dura de 1 a " + std::to_string(health::MAX_DAYS) +
                              " dias.");
    }
    treatment.interval_hours = whole_number(input.interval_hours, "O campo \"Intervalo\"");
    // An interval of 5 hours is refused because it does not divide 24, and 36 because it is not a
    // number of whole days. dose_times gives no doses for such an interval, so the course would
    // never come up.
    if (!health::valid_interval(treatment.interval_hours)) {
        throw ValidationError(
            "O intervalo entre doses deve dividir o dia (1, 2, 3, 4, 6, 8, 12 ou 24 horas) ou ser "
            "de dias inteiros (48, 72… até 168 horas).");
    }
    treatment.target = input.target;
    if (treatment.target == "bird") {
        // No bird chosen, an id that is not found and a bird of another collection all end in the
        // same message. The collection test keeps a course from being tied to a bird outside the
        // current species.
        const auto bird = input.bird_id ? birds_.get_by_id(*input.bird_id) : std::nullopt;
        if (!bird || bird->collection_id != treatment.collection_id) {
            throw ValidationError("Escolhe a ave a tratar.");
        }
        treatment.bird_id = bird->id;
    } else if (treatment.target == "cage") {
        // Stored in its cleaned form, which treatments_of_bird relies on when it compares cages
        // for exact equality.
        treatment.cage_no = required_text(input.cage_no, "O campo \"Gaiola\"");
    } else if (treatment.target != "species") {
        throw ValidationError(
            "Escolhe para quem é o tratamento: uma ave, uma gaiola ou a espécie.");
    }
    treatment.notes = optional_text(input.notes, "O campo \"Notas\"", validation::LONG_TEXT_MAX);
    // The event comes after the row is created and within the same unit of work; if the creation
    // throws, nothing is announced.
    return health_.database().unit_of_work([&] {
        Treatment stored = health_.create_treatment(treatment);
        bus_.emit(events::HEALTH_CHANGED);
        return stored;
    });
}

void HealthService::remove_treatment(std::int64_t treatment_id) {
    health_.remove_treatment(treatment_id);
    bus_.emit(events::HEALTH_CHANGED);
}

std::vector<Quarantine> HealthService::list_quarantines() {
    return health_.list_quarantines(species());
}

Quarantine HealthService::add_quarantine(const QuarantineInput& input) {
    Quarantine quarantine;
    quarantine.collection_id = species();
    const auto bird = input.bird_id ? birds_.get_by_id(*input.bird_id) : std::nullopt;
    if (!bird || bird->collection_id != quarantine.collection_id) {
        throw ValidationError("Escolhe a ave em quarentena.");
    }
    quarantine.bird_id = *bird->id;
    quarantine.start_date = validation::require_iso_date(input.start_date, "A data de início");
    quarantine.end_date = validation::require_iso_date(input.end_date, "A data de fim");
    // The dates are ISO text, so comparing the strings orders them as the calendar does. Equal
    // dates pass: a quarantine may last a single day.
    if (quarantine.end_date < quarantine.start_date) {
        throw ValidationError("A quarentena não pode acabar antes de começar.");
    }
    quarantine.reason =
        optional_text(input.reason, "O campo \"Motivo\"", validation::SHORT_TEXT_MAX);
    quarantine.notes = optional_text(input.notes, "O campo \"Notas\"", validation::LONG_TEXT_MAX);
    return health_.database().unit_of_work([&] {
        Quarantine stored = health_.create_quarantine(quarantine);
        bus_.emit(events::HEALTH_CHANGED);
        return stored;
    });
}

void HealthService::remove_quarantine(std::int64_t quarantine_id) {
    health_.remove_quarantine(quarantine_id);
    bus_.emit(events::HEALTH_CHANGED);
}

// Keeps the courses that dose_times finds due today and adds to each the number of birds it
// reaches.
std::vector<TodaysDose> HealthService::todays_doses() {
    const std::int64_t collection_id = species();
    const Day day = today();
    std::vector<TodaysDose> doses;
    std::map<std::string, int> cages;
    bool cages_read = false;
    for (Treatment& treatment : health_.list_treatments(collection_id)) {
        std::vector<std::string> times = health::dose_times(treatment, day);
        if (times.empty()) {
            continue;
        }
        // The cage counts are read at most once, at the first due course that is not for a single
        // bird. A day with only single-bird courses, or none, does without that query.
        if (!cages_read && treatment.target != "bird") {
            cages = health_.active_birds_by_cage(collection_id);
            cages_read = true;
        }
        int reached = 1;
        // With counts of 2 in G1 and 4 in G3, a course for G3 reaches 4 and one for the species 6.
        // A cage absent from the counts gives 0, and its course is still listed.
        if (treatment.target == "cage") {
            const auto found = cages.find(treatment.cage_no);
            reached = found == cages.end() ? 0 : found->second;
        } else if (treatment.target == "species") {
            reached = 0;
            for (const auto& [cage, count] : cages) {
                reached += count;
            }
        }
        // The treatment is moved away here, so its target and cage must be read before this line.
        doses.push_back({std::move(treatment), std::move(times), reached});
    }
    // The result rests on the order in which list_treatments returns its rows; a change of order
    // there changes it here too.
    std::reverse(doses.begin(), doses.end());  // the oldest course first, as the day goes
    return doses;
}

std::vector<Quarantine> HealthService::quarantines_ending() {
    const Day day = today();
    std::vector<Quarantine> ending;
    for (Quarantine& quarantine : health_.list_quarantines(species())) {
        if (alerts::quarantine_ending(quarantine, day)) {
            ending.push_back(std::move(quarantine));
        }
    }
    // As in todays_doses, this depends on the order of the repository's list.
    std::reverse(ending.begin(), ending.end());  // the first to end first
    return ending;
}

// Needs only the number of rows, so it skips the cage query that todays_doses may make.
HealthAlertCounts HealthService::alert_counts() {
    const std::int64_t collection_id = species();
    const Day day = today();
    HealthAlertCounts counts;
    for (const Treatment& treatment : health_.list_treatments(collection_id)) {
        if (alerts::keeps_treatment(alerts::AlertFilter::treatments_today, treatment, day)) {
            ++counts.treatments_today;
        }
    }
    for (const Quarantine& quarantine : health_.list_quarantines(collection_id)) {
        if (alerts::keeps_quarantine(alerts::AlertFilter::quarantines_ending, quarantine, day)) {
            ++counts.quarantines_ending;
        }
    }
    return counts;
}

// Being a set, it holds a bird once even when two of its quarantines overlap today.
std::set<std::int64_t> HealthService::birds_in_quarantine() {
    const Day day = today();
    std::set<std::int64_t> birds;
    for (const Quarantine& quarantine : health_.list_quarantines(species())) {
        if (alerts::in_quarantine(quarantine, day)) {
            birds.insert(quarantine.bird_id);
        }
    }
    return birds;
}

std::vector<Treatment> HealthService::treatments_of_bird(std::int64_t bird_id) {
    const auto bird = birds_.get_by_id(bird_id);
    if (!bird) {
        throw NotFoundError(BIRD_NOT_FOUND);
    }
    const std::string cage = validation::clean_text(bird->cage_no);
    std::vector<Treatment> reached;
    // Searches the bird's own collection rather than the current one, so a bird's record finds its
    // courses whichever species is selected. Dates are not looked at: finished and future courses
    // are included.
    for (Treatment& treatment : health_.list_treatments(bird->collection_id.value_or(0))) {
        if ((treatment.target == "bird" && treatment.bird_id == bird->id) ||
            (treatment.target == "cage" && !cage.empty() && treatment.cage_no == cage) ||
            treatment.target == "species") {
            reached.push_back(std::move(treatment));
        }
    }
    return reached;
}

}  // namespace plumaris
