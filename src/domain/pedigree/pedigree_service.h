#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "domain/collections/current_collection.h"
#include "store/models/bird.h"

namespace plumaris {

class PedigreeRepository;

// A common ancestor of the father and the mother, with its share of the coefficient.
struct CommonAncestorRow {
    std::int64_t id = 0;
    std::string label;
    double contribution = 0;
    double own_coefficient = 0;
};

// What the young of a male and a female would be, for a list of many pairs.
struct YoungCoefficient {
    double coefficient = 0;  // 0 to 1
    // The longest recorded line of the young's ancestors; 1: only the pair's own
    // two birds are known, so nothing can be said.
    int generations = 0;
};

// The inbreeding coefficient of a bird, or of the young of a prospective pair.
struct InbreedingReport {
    double coefficient = 0;  // 0 to 1
    // The longest recorded line of ancestors it could follow.
    int generations = 0;
    std::vector<CommonAncestorRow> common_ancestors;  // largest share first
    // A bird found among its own ancestors: the pedigree was read up to it only.
    std::optional<std::int64_t> repeated_bird;
    std::string repeated_label;
};

// A bird over four generations: slot 0 is the bird, and the father and mother of
// the bird in slot k are in slots 2k + 1 and 2k + 2 (absent when not recorded).
struct FourGenerations {
    static constexpr std::size_t SLOTS = 15;
    std::array<std::optional<Bird>, SLOTS> birds;
    InbreedingReport inbreeding;
};

// The pedigrees of the register: inbreeding coefficients over every recorded
// ancestor, whatever species it is kept in, and a bird's four generations. Each
// answer reads the parent links once (a fixed few queries however many
// ancestors there are) and works in memory; nothing is kept between calls.
class PedigreeService {
  public:
    PedigreeService(PedigreeRepository& pedigrees, CollectionProvider context_getter);

    // Of any species; a bird that does not exist has 0 and no ancestors.
    InbreedingReport bird_inbreeding(std::int64_t bird_id);
    // What the young of this male and female would have.
    InbreedingReport young_inbreeding(std::optional<std::int64_t> male_id,
                                      std::optional<std::int64_t> female_id);
    // Every bird of the current species with its coefficient.
    std::unordered_map<std::int64_t, double> species_inbreeding();
    // The young of each (male, female), in their order: the ancestors of all of
    // them read in one query, each kinship worked out once.
    std::vector<YoungCoefficient> young_coefficients(
        const std::vector<std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>>>&
            parents);
    // Raises "Ave não encontrada." when the bird does not exist.
    FourGenerations four_generations(std::int64_t bird_id);

  private:
    PedigreeRepository& pedigrees_;
    CollectionProvider context_getter_;
};

// How the screens and the paper write the coefficient.
namespace pedigree_text {

inline constexpr const char* COI_LABEL = "Consanguinidade (COI)";
// From here on the pair form warns about the young of the chosen pair.
inline constexpr double WARNING_COEFFICIENT = 0.0625;

// "Kiwi ♂ [PT-1]": the name (or "Sem nome"), the sex sign ("♂", "♀", "?") and the
// ring (or "sem anilha") in brackets; a bird without a name but with a ring goes
// by its ring: "PT-1 ♂".
std::string bird_label(const Bird& bird);
// The coefficient as a percentage with two decimals, rounded half up at the
// third: "6.25 %", "3.13 %", "0.00 %".
std::string percent(double coefficient);
// When nothing is known of the bird's ancestors.
inline constexpr const char* NO_ANCESTORS = "sem antepassados registados";
// A bird's coefficient, or NO_ANCESTORS when no parent of it is recorded (its
// 0 would say nothing).
std::string coefficient_text(const InbreedingReport& report);
// The young of a pair: NO_ANCESTORS when neither bird has a recorded parent.
std::string young_coefficient_text(const YoungCoefficient& young);
// "Consanguinidade (COI): 6.25 %".
std::string coi_line(double coefficient);
// "1 geração", "3 gerações".
std::string generations(int count);
// "Consanguinidade (COI): 6.25 % (3 gerações analisadas)", or "Consanguinidade
// (COI): sem antepassados registados".
std::string coi_summary(const InbreedingReport& report);
// Empty for a consistent pedigree; else the sentence that says where it stopped.
std::string inconsistency(const InbreedingReport& report);
bool warrants_warning(const InbreedingReport& report);
// "Consanguinidade (COI) dos filhos: 12.50 % • antepassados comuns: …" (at most
// five labels, then how many more), and the inconsistency when there is one.
std::string young_warning(const InbreedingReport& report);

}  // namespace pedigree_text

}  // namespace plumaris
