#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "domain/collections/current_collection.h"
#include "store/models/health.h"

namespace plumaris {

class BirdRepository;
class EventBus;
class HealthRepository;

// What the treatment form gives, as typed.
struct TreatmentInput {
    std::string product;
    std::string dose;
    std::string route;
    std::string start_date;
    std::string days;
    std::string interval_hours;
    std::string target;  // "bird", "cage" or "species"
    std::optional<std::int64_t> bird_id;
    std::string cage_no;
    std::string notes;
};

struct QuarantineInput {
    std::optional<std::int64_t> bird_id;
    std::string start_date;
    std::string end_date;
    std::string reason;
    std::string notes;
};

// A course with doses today, and the birds of the active stock it reaches.
struct TodaysDose {
    Treatment treatment;
    std::vector<std::string> times;
    int birds = 0;
};

// The dashboard's two health cards.
struct HealthAlertCounts {
    int treatments_today = 0;
    int quarantines_ending = 0;
};

// The health book of the current species ("Saúde"): courses of medicine for one
// bird, a cage or the whole species, and quarantines. Every change emits
// "health_changed".
class HealthService {
  public:
    HealthService(HealthRepository& health, BirdRepository& birds, EventBus& bus,
                  CollectionProvider current_collection);

    std::vector<Treatment> list_treatments();
    Treatment add_treatment(const TreatmentInput& input);
    void remove_treatment(std::int64_t treatment_id);

    std::vector<Quarantine> list_quarantines();
    Quarantine add_quarantine(const QuarantineInput& input);
    void remove_quarantine(std::int64_t quarantine_id);

    // "Tratamentos hoje": the courses with a dose today, each with its times and
    // the number of birds it reaches (two queries).
    std::vector<TodaysDose> todays_doses();
    // "Quarentenas a terminar".
    std::vector<Quarantine> quarantines_ending();
    // The cards' counts, by the rules the page's filters keep rows with (two
    // queries).
    HealthAlertCounts alert_counts();
    // The birds kept apart today, for the birds list's mark.
    std::set<std::int64_t> birds_in_quarantine();
    // The courses that reach the bird: its own, its cage's and the species'.
    std::vector<Treatment> treatments_of_bird(std::int64_t bird_id);

  private:
    std::int64_t species() const;

    HealthRepository& health_;
    BirdRepository& birds_;
    EventBus& bus_;
    CollectionProvider current_collection_;
};

}  // namespace plumaris
