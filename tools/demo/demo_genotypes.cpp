/*
 * Draws a genotype for the founder birds of every collection and stores it through the genotype
 * service. A fixed table says, per species, which catalogue mutations a visual mutation shows and
 * which ones a bird may carry hidden. The entry point visits the collections one by one, making
 * each current before it lists the birds, and puts the earlier choice back at the end. All chance
 * comes from the run's one generator, so the order of collections, birds and draws shapes the
 * result.
 */
#include "demo/demo_genotypes.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "demo/demo_run.h"
#include "domain/birds/bird_service.h"
#include "domain/collections/collection_service.h"
#include "domain/genetics/genotype.h"
#include "domain/genotypes/genotype_service.h"
#include "domain/genotypes/stored_genotype.h"

namespace plumaris::demo {

namespace {

using genetics::Genotype;
using genetics::Status;

// One species' table. Neither hidden pool may be empty, because a mutation is picked from the pool
// before the chance of using it is tested.
struct SpeciesGenes {
    // A demo visual mutation and the catalogue mutations it shows.
    std::map<std::string, std::vector<std::string>> shows;
    std::vector<std::string> sex_linked;  // what a cock may carry hidden
    std::vector<std::string> autosomal;   // what either sex may carry hidden
};

const std::map<std::string, SpeciesGenes>& species_genes() {
    // Built on the first call and kept for the whole program, so the references and iterators
    // callers take from it stay valid.
    static const std::map<std::string, SpeciesGenes> genes{
        {"Nymphicus hollandicus",
         {{{"Lutino", {"lutino"}},
           {"Pérola", {"pérola"}},
           {"Canela", {"canela"}},
           {"Cara branca", {"cara branca"}},
           {"Arlequim", {"arlequim"}},
           {"Albino", {"lutino", "cara branca"}},
           {"Pastel", {"cara pastel"}}},
          {"lutino", "pérola", "canela"},
          {"cara branca", "arlequim"}}},
        {"Melopsittacus undulatus",
         {{{"Azul celeste", {"azul"}},
           {"Violeta", {"violeta"}},
           {"Opalino", {"opalino"}},
           {"Arlequim", {"arlequim recessivo"}},
           {"Lutino", {"lutino"}},
           {"Canela", {"canela"}},
           {"Cinzento", {"cinza"}}},
          {"opalino", "canela", "lutino"},
          {"azul", "arlequim recessivo"}}},
        {"Serinus canaria",
         {{{"Branco dominante", {"branco dominante"}},
           {"Vermelho mosaico", {"mosaico"}},
           {"Ágata", {"ágata"}},
           {"Isabel", {"canela", "ágata"}},
           {"Pastel", {"pastel"}}},
          {"canela", "ágata", "pastel"},
          {"mosaico", "opala"}}},
    };
    return genes;
}

bool named(const Genotype& genotype, const std::string& mutation) {
    for (const genetics::MutationState& state : genotype.states) {
        if (state.mutation == mutation) {
            return true;
        }
    }
    return false;
}

// What the bird shows goes in first, so that the hidden draws can see it and not name the same
// mutation twice. A visual mutation missing from the table adds no state, and the genotype may end
// up empty.
Genotype founder_genotype(Random& rng, const SpeciesGenes& genes, const Bird& bird) {
    Genotype genotype;
    if (const auto shown = genes.shows.find(bird.mutation_visual); shown != genes.shows.end()) {
        for (const std::string& mutation : shown->second) {
            genotype.states.push_back({mutation, Status::visual});
        }
    }
    // Adds at most one mutation from the pool. A cock showing "Albino" already has "lutino" and
    // "cara branca" as visual, so drawing "lutino" for him adds nothing. At a chance of 0.5, and
    // before such repeats, about a third of the cocks become certain carriers and a sixth possible
    // ones.
    const auto hide = [&](const std::vector<std::string>& pool, double chance) {
        const std::string& mutation = rng.pick(pool);
        if (!rng.chance(chance) || named(genotype, mutation)) {
            return;
        }
        // One in three is only known as a possible carrier, from its breeder's word.
        if (rng.chance(1.0 / 3)) {
            genotype.states.push_back({mutation, Status::possible_carrier, genetics::Factor::single,
                                       rng.chance(0.5) ? 0.5 : 2.0 / 3});
        } else {
            genotype.states.push_back({mutation, Status::carrier});
        }
    };
    if (bird.sex == "M") {
        hide(genes.sex_linked, 0.5);
    }
    hide(genes.autosomal, 0.35);
    return genotype;
}

}  // namespace

void add_demo_genotypes(DemoRun& run) {
    AppContext& context = run.context;
    const std::optional<std::int64_t> current = context.current_collection_id();
    const std::vector<genetics::Catalogue> catalogues = context.genotype_service().catalogues();
    for (const Collection& collection : context.collection_service().list_collections()) {
        context.set_current_collection(*collection.id);
        std::vector<Bird> birds = context.bird_service().list_birds();
        // Archived birds can be founders too, so they join the active ones.
        const std::vector<Bird> archived = context.bird_service().list_archived_birds();
        birds.insert(birds.end(), archived.begin(), archived.end());
        for (const Bird& bird : birds) {
            const auto index = genotypes::catalogue_index(catalogues, bird.species);
            if (!index) {
                continue;
            }
            // Looked up by the catalogue's own species name, not by the bird's text, so the
            // table's keys must match the catalogue's spelling.
            const auto genes = species_genes().find(catalogues[*index].species);
            const auto parents = context.bird_service().get_parents(*bird.id);
            // A bird with a recorded father is passed over, and so is a species that has a
            // catalogue but no entry in the table.
            if (genes == species_genes().end() || (parents && parents->father_bird_id)) {
                continue;
            }
            context.genotype_service().set_genotype(*bird.id,
                                                    founder_genotype(run.rng, genes->second, bird));
        }
    }
    if (current) {
        context.set_current_collection(*current);
    }
}

}  // namespace plumaris::demo
