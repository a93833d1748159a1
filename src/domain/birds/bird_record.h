#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/pedigree/pedigree_service.h"
#include "store/models/bird.h"
#include "store/models/health.h"
#include "store/repositories/bird_rows.h"

namespace plumaris {
class BirdService;
}

// The bird's record: everything its sheet shows, read in one go, and the texts
// made of it. The sheet's widgets only place these texts.
namespace plumaris::birds {

struct BirdRecord {
    Bird bird;
    std::optional<ParentsRow> parents;
    std::optional<PartnerRow> current_partner;
    std::optional<BirthRecord> birth_record;
    std::vector<RelativeRow> children;
    std::vector<RelativeRow> siblings;
    std::vector<PartnerRow> partners;
    std::vector<ReproductionHistoryRow> history;
    // Over every recorded ancestor (PedigreeService); absent when not read.
    std::optional<InbreedingReport> inbreeding;
    // The courses of medicine that reached it (its own, its cage's, the
    // species'); read by the record's controller.
    std::vector<Treatment> treatments;
    // The colour genes as breeders write them (GenotypeService); absent when not
    // read or for a species without a genetics catalogue.
    std::optional<std::string> genotype;
};

// The bird and its relations (relations of the current species); absent when
// the bird does not exist.
std::optional<BirdRecord> read_bird_record(BirdService& birds, std::int64_t bird_id);

// "Ficha da ave #12 • PT-1" ("Sem anilha" without a ring).
std::string record_window_title(const Bird& bird);

// One line of "Dados principais": the label (shown with a colon) and its value.
struct DataLine {
    std::string key;  // the line's name in the code ("ring_number", "parents", …)
    std::string label;
    std::string value;
};
// The lines in their order; every empty value reads "—".
std::vector<DataLine> record_data_lines(const BirdRecord& record);

enum class BadgeKind { initial, breeding, sold, dead, transferred, active };
struct Badge {
    std::string text;
    BadgeKind kind;
};
inline constexpr const char* INITIAL_BADGE_TEXT = "ATIVA";
Badge record_badge(const BirdRecord& record);

// Which quick actions apply to the bird.
struct RecordActions {
    bool create_pair = false;
    bool open_pair = false;
    bool new_clutch = false;
    bool mark_sale = false;
    bool mark_death = false;
};
RecordActions record_actions(const BirdRecord& record);
bool in_active_pair(const BirdRecord& record);

struct RecordCounts {
    int children = 0;
    int siblings = 0;
    int partners = 0;
    int clutches = 0;
    int born = 0;
};
RecordCounts record_counts(const BirdRecord& record);

// The latest of the sale, purchase and birth dates and every pair's last event; "—" without any.
std::string last_activity(const BirdRecord& record);
// "Resumo: 2 parceiro(s) • 5 postura(s) • 9 filho(s) • última atividade 2025-03-01."
std::string summary_line(const BirdRecord& record);

// A line of the relatives' lists and the bird it leads to.
struct RecordLine {
    std::string text;
    std::optional<std::int64_t> bird_id;
};
std::vector<RecordLine> relative_lines(const std::vector<RelativeRow>& relatives);
std::vector<RecordLine> partner_lines(const std::vector<PartnerRow>& partners);

// The cells of "Histórico reprodutivo", one row per pair (or the one row that
// says there is none).
std::vector<std::vector<std::string>> history_rows(const BirdRecord& record);

// "Ficha aberta: ave #12 - Kiwi".
std::string record_status_text(const Bird& bird);

}  // namespace plumaris::birds
