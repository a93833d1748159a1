/*
 * Works out inbreeding coefficients and four-generation charts from recorded parent links, and
 * writes them as Portuguese text. A service method reads the links its birds need, hands them to a
 * Calculator that lives only for that call, and turns the numbers into a report or plain values.
 * Reports go through report_of, which makes a further read for the labels of the birds they name.
 * The pedigree_text functions at the end read nothing from the repository: they format what they
 * are given, and the longer sentences are put together from the shorter ones.
 */
#include "domain/pedigree/pedigree_service.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "domain/collections/current_collection.h"
#include "domain/pedigree/inbreeding.h"
#include "store/repositories/pedigree_repository.h"
#include "util/errors.h"
#include "util/validation.h"

namespace plumaris {

namespace {

// Used when the read returned no row for an id, so that the report can still name the bird: id 12
// becomes "Ave #12".
std::string fallback_label(std::int64_t id) {
    return "Ave #" + std::to_string(id);
}

// The labels of the common ancestors and of a repeated bird, in one read.
InbreedingReport report_of(const inbreeding::Result& result, PedigreeRepository& pedigrees) {
    InbreedingReport report;
    report.coefficient = result.coefficient;
    report.generations = result.generations;
    report.repeated_bird = result.repeated_bird;
    std::vector<std::int64_t> ids;
    for (const auto& ancestor : result.common_ancestors) {
        ids.push_back(ancestor.id);
    }
    // The repeated bird may also be a common ancestor, in which case its id is asked for twice;
    // the map below keeps one label per id, so both places in the report show the same text.
    if (result.repeated_bird) {
        ids.push_back(*result.repeated_bird);
    }
    std::unordered_map<std::int64_t, std::string> labels;
    for (const Bird& bird : pedigrees.birds_by_ids(ids)) {
        labels[*bird.id] = pedigree_text::bird_label(bird);
    }
    const auto label_of = [&](std::int64_t id) {
        const auto found = labels.find(id);
        return found == labels.end() ? fallback_label(id) : found->second;
    };
    // The Calculator's order, largest share first, is carried over unchanged; young_warning relies
    // on it when it shows only the first few.
    for (const auto& ancestor : result.common_ancestors) {
        report.common_ancestors.push_back(
            {ancestor.id, label_of(ancestor.id), ancestor.contribution, ancestor.own_coefficient});
    }
    if (result.repeated_bird) {
        report.repeated_label = label_of(*result.repeated_bird);
    }
    return report;
}

}  // namespace

PedigreeService::PedigreeService(PedigreeRepository& pedigrees, CollectionProvider context_getter)
    : pedigrees_(pedigrees), context_getter_(std::move(context_getter)) {}

InbreedingReport PedigreeService::bird_inbreeding(std::int64_t bird_id) {
    inbreeding::Calculator calculator(pedigrees_.ancestor_links({bird_id}));
    return report_of(calculator.of_bird(bird_id), pedigrees_);
}

InbreedingReport PedigreeService::young_inbreeding(std::optional<std::int64_t> male_id,
                                                   std::optional<std::int64_t> female_id) {
    std::vector<std::int64_t> parents;
    for (const auto& id : {male_id, female_id}) {
        if (id) {
            parents.push_back(*id);
        }
    }
    inbreeding::Calculator calculator(pedigrees_.ancestor_links(parents));
    return report_of(calculator.of_young(male_id, female_id), pedigrees_);
}

std::unordered_map<std::int64_t, double> PedigreeService::species_inbreeding() {
    const std::int64_t species = require_current_species(context_getter_);
    const std::vector<std::int64_t> birds = pedigrees_.species_bird_ids(species);
    // Every link at once: the ancestors of a whole species are most of the register.
    inbreeding::Calculator calculator(pedigrees_.all_parent_links());
    std::unordered_map<std::int64_t, double> coefficients;
    coefficients.reserve(birds.size());
    // The calculator stays outside the loop so that its stored kinships carry over: two full
    // siblings need the same kinship of their parents, which is worked out for the first and
    // looked up for the second.
    for (const std::int64_t bird : birds) {
        coefficients[bird] = calculator.coefficient_of(bird);
    }
    return coefficients;
}

std::vector<YoungCoefficient> PedigreeService::young_coefficients(
    const std::vector<std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>>>&
        parents) {
    std::vector<std::int64_t> birds;
    for (const auto& [male, female] : parents) {
        for (const auto& bird : {male, female}) {
            if (bird) {
                birds.push_back(*bird);
            }
        }
    }
    // Sorting comes first because unique only drops equal neighbours. The size compared with
    // BOUND_IDS is thus a count of distinct birds: 1500 pairs of one male with different females
    // give 1501 ids, not 3000, and stay with the narrower query.
    std::sort(birds.begin(), birds.end());
    birds.erase(std::unique(birds.begin(), birds.end()), birds.end());
    // Past a few thousand birds the whole register's links are the cheaper read
    // (and one query holds only so many bound ids).
    constexpr std::size_t BOUND_IDS = 2000;
    inbreeding::Calculator calculator(birds.size() > BOUND_IDS ? pedigrees_.all_parent_links()
                                                               : pedigrees_.ancestor_links(birds));
    std::vector<YoungCoefficient> young;
    young.reserve(parents.size());
    // Each pair gets an entry, even one with both birds absent, so that young[i] remains the
    // answer for parents[i].
    for (const auto& [male, female] : parents) {
        const inbreeding::Result result = calculator.of_young(male, female);
        young.push_back({result.coefficient, result.generations});
    }
    return young;
}

FourGenerations PedigreeService::four_generations(std::int64_t bird_id) {
    const inbreeding::ParentMap links = pedigrees_.ancestor_links({bird_id});
    std::array<std::optional<std::int64_t>, FourGenerations::SLOTS> ids;
    ids[0] = bird_id;
    // Parents' slots lie beyond their child's, so ids[slot] is settled before the loop reaches it.
    // The last slot visited is 6, which fills 13 and 14; slots 7 to 14 are the oldest generation
    // and their parents are not looked up. An empty slot leaves the slots of its ancestors empty
    // too.
    for (std::size_t slot = 0; 2 * slot + 2 < FourGenerations::SLOTS; ++slot) {
        if (!ids[slot]) {
            continue;
        }
        const auto found = links.find(*ids[slot]);
        if (found != links.end()) {
            ids[2 * slot + 1] = found->second.father;
            ids[2 * slot + 2] = found->second.mother;
        }
    }
    std::vector<std::int64_t> wanted;
    for (const auto& id : ids) {
        if (id) {
            wanted.push_back(*id);
        }
    }
    // One bird can stand in several slots, as when both parents have the same father, so wanted
    // may repeat an id; emplace keeps the first row for it.
    std::unordered_map<std::int64_t, Bird> birds;
    for (Bird& bird : pedigrees_.birds_by_ids(wanted)) {
        const std::int64_t id = *bird.id;
        birds.emplace(id, std::move(bird));
    }
    // Checked on the rows rather than on the links, where a missing entry only means that no
    // parents are recorded.
    if (!birds.contains(bird_id)) {
        throw NotFoundError("Ave não encontrada.");
    }
    FourGenerations chart;
    for (std::size_t slot = 0; slot < FourGenerations::SLOTS; ++slot) {
        // Copied out of the map, not moved, since a later slot may need the same bird. An id
        // without a row leaves its own slot empty, while its parents, found through the links, can
        // still appear.
        if (ids[slot] && birds.contains(*ids[slot])) {
            chart.birds[slot] = birds.at(*ids[slot]);
        }
    }
    inbreeding::Calculator calculator(links);
    chart.inbreeding = report_of(calculator.of_bird(bird_id), pedigrees_);
    return chart;
}

namespace pedigree_text {

std::string bird_label(const Bird& bird) {
    const std::string sign = bird.sex == "M" ? "♂" : bird.sex == "F" ? "♀" : "?";
    if (validation::trimmed(bird.name).empty() && !validation::trimmed(bird.ring_number).empty()) {
        return bird.ring_number + " " + sign;  // a bird without a name goes by its ring
    }
    return (bird.name.empty() ? std::string("Sem nome") : bird.name) + " " + sign + " [" +
           (bird.ring_number.empty() ? std::string("sem anilha") : bird.ring_number) + "]";
}

std::string percent(double coefficient) {
    // Hundredths of a percent, a half rounded up: first cousins' 6.25 % shows as
    // it is, and 1/32 (3.125 %) as 3.13 %.
    const double hundredths = std::floor(coefficient * 10000 + 0.5 + 1e-9);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", hundredths / 100);
    return text;
}

std::string coefficient_text(const InbreedingReport& report) {
    return report.generations == 0 ? std::string(NO_ANCESTORS) : percent(report.coefficient);
}

// The limit is 1 here but 0 in coefficient_text because the young's ancestors begin with the pair
// itself, which already makes one generation.
std::string young_coefficient_text(const YoungCoefficient& young) {
    return young.generations <= 1 ? std::string(NO_ANCESTORS) : percent(young.coefficient);
}

std::string coi_line(double coefficient) {
    return std::string(COI_LABEL) + ": " + percent(coefficient);
}

std::string generations(int count) {
    return std::to_string(count) + (count == 1 ? " geração" : " gerações");
}

std::string coi_summary(const InbreedingReport& report) {
    if (report.generations == 0) {
        return std::string(COI_LABEL) + ": " + NO_ANCESTORS;
    }
    return coi_line(report.coefficient) + " (" + generations(report.generations) + " analisadas)";
}

std::string inconsistency(const InbreedingReport& report) {
    if (!report.repeated_bird) {
        return "";
    }
    // report_of fills repeated_label whenever repeated_bird is set; a report built any other way
    // must keep the two together, or this sentence loses its subject.
    return "Dados inconsistentes: " + report.repeated_label +
           " aparece entre os seus próprios antepassados; a árvore foi lida só até essa ave.";
}

bool warrants_warning(const InbreedingReport& report) {
    // A hair below the line still warns: 6.25 % reached through sums of halves.
    return report.coefficient >= WARNING_COEFFICIENT - 1e-12;
}

std::string young_warning(const InbreedingReport& report) {
    constexpr std::size_t SHOWN = 5;
    std::string text = std::string(COI_LABEL) + " dos filhos: " + percent(report.coefficient);
    if (!report.common_ancestors.empty()) {
        text += " • antepassados comuns: ";
        // Seven common ancestors give five labels and then " e mais 2"; exactly five give no tail.
        // The ones left unnamed are those with the smallest shares.
        for (std::size_t i = 0; i < report.common_ancestors.size() && i < SHOWN; ++i) {
            text += (i > 0 ? ", " : "") + report.common_ancestors[i].label;
        }
        if (report.common_ancestors.size() > SHOWN) {
            text += " e mais " + std::to_string(report.common_ancestors.size() - SHOWN);
        }
    }
    const std::string inconsistent = inconsistency(report);
    return inconsistent.empty() ? text : text + ". " + inconsistent;
}

}  // namespace pedigree_text

}  // namespace plumaris
