#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plumaris {

class BirdService;
class BreedingFigures;
class DatabaseManager;
class PairService;

struct AlertCounts {
    int upcoming_hatches = 0;
    int overdue = 0;
    int pending_creation = 0;  // young to create, summed over the clutches
    int missing_sex = 0;
    int missing_ring = 0;
    int inactive_pairs = 0;
    int low_success_pairs = 0;
    // The health book's, read by the health service (HealthService::alert_counts).
    int treatments_today = 0;
    int quarantines_ending = 0;
};

// The rows of the six alert tables; the first value is the id of the record the
// row stands for.
struct UpcomingHatchRow {
    std::int64_t clutch_id = 0;
    std::string next_hatch_date;
    std::string pair_label;
    std::string detail;  // "Hoje", "Amanhã", "Faltam 5d"
};

struct OverdueClutchRow {
    std::int64_t clutch_id = 0;
    std::string next_hatch_date;
    std::string delay;  // "3d"
    std::string pair_label;
};

struct PendingCreationRow {
    std::int64_t clutch_id = 0;
    std::string pair_label;
    int young = 0;
    std::string situation;
};

struct IncompleteBirdRow {
    std::int64_t bird_id = 0;
    std::string name;
    std::string ring_number;  // "—" when none
    std::string sex;
    std::string missing;  // "Sexo", "Anilha" or "Sexo / Anilha"
};

struct InactivePairRow {
    std::int64_t pair_id = 0;
    std::string pair_label;
    std::string start_date;     // "—" when none
    std::string last_activity;  // "—" when none
};

struct LowSuccessPairRow {
    std::int64_t pair_id = 0;
    std::string pair_label;
    int eggs = 0;
    int born = 0;
    std::string rate;  // "25.0%"
    int awaited = 0;   // eggs still awaited, outside the rate
};

struct PairRankingRow {
    std::int64_t pair_id = 0;
    std::string pair_label;
    int eggs = 0;
    int born = 0;
    int losses = 0;
    double success_rate = 0.0;
    int open_clutches = 0;
    std::string last_birth_date;
    int awaited = 0;  // eggs still awaited: neither born nor lost, outside the rate
};

struct ProStats {
    int eggs_total = 0;
    int born_total = 0;
    int losses_total = 0;
    double success_rate_total = 0.0;
    int active_clutches = 0;
    int recent_births = 0;
    std::vector<PairRankingRow> ranking_rows;  // at most 12
    std::optional<PairRankingRow> best_pair;
    std::optional<PairRankingRow> worst_pair;
};

// Everything the dashboard shows for the current species.
struct DashboardAlerts {
    AlertCounts counts;
    std::vector<UpcomingHatchRow> upcoming_rows;  // each list at most 8 rows
    std::vector<OverdueClutchRow> overdue_rows;
    std::vector<PendingCreationRow> pending_rows;
    std::vector<IncompleteBirdRow> incomplete_rows;
    std::vector<InactivePairRow> inactive_pair_rows;
    std::vector<LowSuccessPairRow> low_success_pair_rows;
    int birds_total = 0;
    int pairs_total = 0;
    int clutches_total = 0;
    std::string summary;
    ProStats pro_stats;
};

// Reads the current species' birds, pairs and breeding figures through the
// services and turns them into the dashboard's alerts and breeding statistics.
// Stores nothing.
class AlertService {
  public:
    AlertService(DatabaseManager& db, BirdService& birds, PairService& pairs,
                 BreedingFigures& figures)
        : db_(db), birds_(birds), pairs_(pairs), figures_(figures) {}

    // The id is only tested for presence; the services read the current species.
    DashboardAlerts get_dashboard_alerts(std::optional<std::int64_t> collection_id);

  private:
    DatabaseManager& db_;
    BirdService& birds_;
    PairService& pairs_;
    BreedingFigures& figures_;
};

}  // namespace plumaris
