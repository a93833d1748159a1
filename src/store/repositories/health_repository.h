#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "store/models/health.h"

namespace plumaris {

class DatabaseManager;

// The `treatments` and `quarantines` tables of the health book.
class HealthRepository {
  public:
    explicit HealthRepository(DatabaseManager& db) : db_(db) {}

    DatabaseManager& database() { return db_; }

    Treatment create_treatment(Treatment treatment);
    // Every stored column of the course but its species, kept as it was.
    void update_treatment(const Treatment& treatment);
    void remove_treatment(std::int64_t treatment_id);
    // The species' treatments, the latest start first, with their birds' labels.
    std::vector<Treatment> list_treatments(std::int64_t collection_id);

    Quarantine create_quarantine(Quarantine quarantine);
    void update_quarantine(const Quarantine& quarantine);
    void remove_quarantine(std::int64_t quarantine_id);
    // The species' quarantines, the latest end first.
    std::vector<Quarantine> list_quarantines(std::int64_t collection_id);

    // Every species' treatments and quarantines, for the general page's daily
    // lines: one query each.
    std::vector<Treatment> list_all_treatments();
    std::vector<Quarantine> list_all_quarantines();

    // The birds of the active stock of the species by cage (a bird without a
    // cage under ""): one query, for the number of birds a treatment reaches.
    std::map<std::string, int> active_birds_by_cage(std::int64_t collection_id);

  private:
    DatabaseManager& db_;
};

}  // namespace plumaris
