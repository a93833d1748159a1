/*
 * Joins the stored genotypes, the catalogues and the birds' parentage into what is shown and
 * crossed for each bird. Reads load the catalogue of the species, build a calculator on it and
 * fill a BirdGenotype from the bird's own genotype or, without one, from both parents. Writes go
 * through check first and reach the repository only when it passes. Genotype errors become text on
 * the bird when reading and a ValidationError when saving.
 */
#include "domain/genotypes/genotype_service.h"

#include <unordered_map>

#include "domain/birds/bird_labels.h"
#include "domain/birds/bird_service.h"
#include "domain/genetics/catalogue_file.h"
#include "domain/genetics/name_text.h"
#include "domain/genotypes/stored_genotype.h"
#include "store/database.h"
#include "store/event_bus.h"
#include "store/events.h"
#include "store/repositories/genotype_repository.h"
#include "util/errors.h"

namespace plumaris {

namespace {

constexpr double CERTAIN = 1 - 1e-9;

// What a young may carry from its parents, as the calculator takes it: the
// mutations it surely shows, and those it may carry hidden with their chance.
genetics::Genotype expected_genotype(const genetics::YoungOutlook& outlook) {
    genetics::Genotype genotype;
    for (const genetics::MutationChance& chance : outlook.chances) {
        // Showing is tested before carrying. A mutation with visual 0.5 and carrier 0.5 ends as a
        // possible carrier at 0.5, and one with visual 0.25 and carrier 0 is left out altogether.
        if (chance.visual >= CERTAIN) {
            // Two factors are claimed only when certain: a young sure to show the mutation, with a
            // double_factor chance of 0.5, is taken as single.
            genotype.states.push_back({chance.mutation, genetics::Status::visual,
                                       chance.double_factor >= CERTAIN ? genetics::Factor::double_
                                                                       : genetics::Factor::single});
        } else if (chance.carrier >= CERTAIN) {
            genotype.states.push_back({chance.mutation, genetics::Status::carrier});
        } else if (chance.carrier > 0) {
            // The factor is written out only because the chance comes after it in the list of
            // values.
            genotype.states.push_back({chance.mutation, genetics::Status::possible_carrier,
                                       genetics::Factor::single, chance.carrier});
        }
    }
    return genotype;
}

struct Family {
    std::optional<std::int64_t> father;
    std::optional<std::int64_t> mother;
};

// Fills what a bird without a genotype of its own may have from its parents'.
void read_from_parents(BirdGenotype& out, const genetics::Calculator& calculator,
                       const std::optional<genetics::Genotype>& father,
                       const std::optional<genetics::Genotype>& mother, genetics::Sex sex) {
    // One known parent is not enough: out stays as it was, with empty text and no genotype for
    // crossing.
    if (!father || !mother) {
        return;
    }
    try {
        const genetics::YoungOutlook outlook = calculator.young(*father, *mother, sex);
        out.from_parents = outlook.text.empty() ? std::string(genetics::NORMAL) : outlook.text;
        out.text = "Pelos pais: " + out.from_parents;
        genetics::Genotype expected = expected_genotype(outlook);
        // Checked before for_cross is set, so a refused genotype never reaches a cross. The
        // handler then replaces the text, while from_parents keeps what was already read.
        calculator.check(expected, sex);
        out.for_cross = std::move(expected);
    } catch (const genetics::GenotypeError& error) {
        // Parents whose stored genes no longer fit the catalogue: said on the
        // record rather than hidden.
        out.text = std::string("Pelos pais: ") + error.what();
    }
}

// Needs out.own to be set. for_cross is filled only after describe succeeds, so a genotype the
// calculator refuses shows its error as text and cannot be crossed.
void describe_own(BirdGenotype& out, const genetics::Calculator& calculator, genetics::Sex sex) {
    try {
        out.text = calculator.describe(*out.own, sex).text;
        out.for_cross = out.own;
    } catch (const genetics::GenotypeError& error) {
        out.text = error.what();
    }
}

}  // namespace

// The repository, bird service and bus are held by reference and must outlive this service.
GenotypeService::GenotypeService(GenotypeRepository& repository, BirdService& birds, EventBus& bus,
                                 std::filesystem::path catalogue_folder)
    : repository_(repository), birds_(birds), bus_(bus), folder_(std::move(catalogue_folder)) {}

// Nothing is cached between calls, so a mutation just saved appears in the next read. Each call
// loads the folder and queries once per catalogue, which is why loops should call it once and keep
// the result.
std::vector<genetics::Catalogue> GenotypeService::catalogues() {
    std::vector<genetics::Catalogue> catalogues = genetics::load_catalogues(folder_);
    for (genetics::Catalogue& catalogue : catalogues) {
        genotypes::add_breeder_mutations(catalogue,
                                         repository_.breeder_mutations(catalogue.species));
    }
    return catalogues;
}

std::optional<genetics::Catalogue> GenotypeService::catalogue_for(const std::string& species) {
    std::vector<genetics::Catalogue> all = catalogues();
    const auto index = genotypes::catalogue_index(all, species);
    if (!index) {
        return std::nullopt;
    }
    // The list is local and about to go, so the chosen catalogue is moved out rather than copied.
    return std::move(all[*index]);
}

void GenotypeService::add_mutation(const std::string& species, const std::string& name,
                                   const std::string& other_names, const std::string& locus,
                                   genetics::Mode mode) {
    std::optional<genetics::Catalogue> catalogue = catalogue_for(species);
    if (!catalogue) {
        throw ValidationError("A espécie " + species + " não tem catálogo genético.");
    }
    genetics::Mutation mutation;
    mutation.name = genetics::trim(name);
    mutation.other_names = genotypes::split_names(other_names);
    mutation.locus = genetics::trim(locus);
    mutation.mode = mode;
    if (mutation.name.empty() || mutation.locus.empty()) {
        throw ValidationError("Indica o nome e o locus da mutação.");
    }
    try {
        // Tried on this call's own copy of the catalogue, which already holds the breeder's
        // earlier mutations. A refusal throws here, before any row is written.
        genetics::add_mutation(*catalogue, mutation);
    } catch (const genetics::CatalogueError& error) {
        throw ValidationError(error.what());
    }
    BreederMutationRow row;
    // Saved under the catalogue's own species text, not the caller's, because catalogues() looks
    // the rows up by that text.
    row.species = catalogue->species;
    row.name = mutation.name;
    for (const std::string& other : mutation.other_names) {
        row.other_names += (row.other_names.empty() ? "" : ", ") + other;
    }
    row.locus = mutation.locus;
    row.mode = std::string(genetics::mode_text(mode));
    repository_.add_breeder_mutation(row);
    // Sent after the row is saved, so a listener that reads the catalogues again finds the new
    // mutation.
    bus_.emit(events::BIRD_CHANGED);
}

std::optional<genetics::Genotype> GenotypeService::own_genotype(std::int64_t bird_id) {
    const std::optional<StoredGenotype> stored = repository_.get(bird_id);
    // No row means nobody set a genotype. A stored one without states is still the bird's own, and
    // keeps the parents from being read.
    if (!stored) {
        return std::nullopt;
    }
    return genotypes::from_stored(*stored);
}

// An unknown bird gives an empty result, not an error. For a species without a catalogue, own is
// still returned but text and for_cross stay empty.
BirdGenotype GenotypeService::genotype_of(std::int64_t bird_id) {
    BirdGenotype out;
    const std::optional<Bird> bird = birds_.get_bird(bird_id);
    if (!bird) {
        return out;
    }
    out.catalogue = catalogue_for(bird->species);
    out.own = own_genotype(bird_id);
    if (!out.catalogue) {
        return out;
    }
    const genetics::Calculator calculator(*out.catalogue);
    const genetics::Sex sex = genetics::sex_from_code(bird->sex);
    if (out.own) {
        describe_own(out, calculator, sex);
        return out;
    }
    const std::optional<ParentsRow> parents = birds_.get_parents(bird_id);
    if (parents && parents->father_bird_id && parents->mother_bird_id) {
        // Only the parents' stored genotypes are used, so the reading goes back one generation: a
        // parent with none of its own is not worked out from the grandparents.
        read_from_parents(out, calculator, own_genotype(*parents->father_bird_id),
                          own_genotype(*parents->mother_bird_id), sex);
    }
    return out;
}

std::vector<CrossCandidate> GenotypeService::cross_candidates() {
    const std::vector<Bird> birds = birds_.list_birds();
    std::vector<std::int64_t> ids;
    ids.reserve(birds.size());
    for (const Bird& bird : birds) {
        ids.push_back(bird.id.value_or(0));
    }
    auto own = repository_.get_many(ids);
    // The young nobody set yet are read from their parents' genotypes: two more
    // queries for all of them.
    std::vector<std::int64_t> unset;
    for (const std::int64_t id : ids) {
        if (own.count(id) == 0) {
            unset.push_back(id);
        }
    }
    const auto parents = repository_.parents_of(unset);
    std::vector<std::int64_t> parent_ids;
    for (const auto& [bird, pair] : parents) {
        for (const auto& parent : {pair.first, pair.second}) {
            // Parents already loaded are not fetched again. If birds 1 and 2 have genotypes and
            // bird 3 comes from 1 and 9, only 9 is asked for.
            if (parent && own.count(*parent) == 0) {
                parent_ids.push_back(*parent);
            }
        }
    }
    // merge keeps the entries already there, and from here one map answers for both listed birds
    // and parents.
    own.merge(repository_.get_many(parent_ids));

    const std::vector<genetics::Catalogue> all = catalogues();
    // One slot per catalogue, filled when the first bird needs it. The vector is sized once and
    // never grows, so the references handed out stay valid through the loop.
    std::vector<std::optional<genetics::Calculator>> calculators(all.size());
    const auto calculator_of = [&](std::size_t index) -> const genetics::Calculator& {
        if (!calculators[index]) {
            calculators[index].emplace(all[index]);
        }
        return *calculators[index];
    };
    const auto stored = [&](std::optional<std::int64_t> id) -> std::optional<genetics::Genotype> {
        // A missing id and an id without a stored genotype both end at own.end(), so callers
        // handle a single absent case.
        const auto found = id ? own.find(*id) : own.end();
        if (found == own.end()) {
            return std::nullopt;
        }
        return genotypes::from_stored(found->second);
    };

    std::vector<CrossCandidate> out;
    out.reserve(birds.size());
    for (const Bird& bird : birds) {
        CrossCandidate candidate;
        candidate.bird_id = bird.id.value_or(0);
        candidate.label = labels::name_and_ring(bird.name, bird.ring_number, " (", ")");
        candidate.sex = bird.sex.empty() ? "U" : bird.sex;
        candidate.species = bird.species;
        const auto index = genotypes::catalogue_index(all, bird.species);
        // Birds of a species without a catalogue are still listed, only with no genotype or text.
        if (!index) {
            out.push_back(std::move(candidate));
            continue;
        }
        const genetics::Calculator& calculator = calculator_of(*index);
        const genetics::Sex sex = genetics::sex_from_code(candidate.sex);
        BirdGenotype read;
        // The two helpers turn the calculator's errors into text themselves. This handler covers a
        // GenotypeError raised outside them, such as while stored() converts a row, so one bird
        // carries the message and the rest of the list is still built.
        try {
            read.own = stored(candidate.bird_id);
            if (read.own) {
                describe_own(read, calculator, sex);
            } else if (const auto found = parents.find(candidate.bird_id); found != parents.end()) {
                read_from_parents(read, calculator, stored(found->second.first),
                                  stored(found->second.second), sex);
            }
        } catch (const genetics::GenotypeError& error) {
            read.for_cross.reset();
            read.text = error.what();
        }
        candidate.genotype = std::move(read.for_cross);
        candidate.genotype_text = std::move(read.text);
        out.push_back(std::move(candidate));
    }
    return out;
}

void GenotypeService::check(const BirdData& data,
                            const std::optional<genetics::Genotype>& genotype) {
    if (!genotype) {
        return;
    }
    const std::optional<genetics::Catalogue> catalogue = catalogue_for(data.species);
    if (!catalogue) {
        // An empty genotype passes without a catalogue, so such a bird can be saved as long as no
        // mutation is given.
        if (!genotype->states.empty()) {
            throw ValidationError("A espécie " + data.species + " não tem catálogo genético.");
        }
        return;
    }
    try {
        genetics::Calculator(*catalogue).check(*genotype, genetics::sex_from_code(data.sex));
    } catch (const genetics::GenotypeError& error) {
        throw ValidationError(error.what());
    }
}

void GenotypeService::store(std::int64_t bird_id,
                            const std::optional<genetics::Genotype>& genotype) {
    // An absent genotype leaves the stored one untouched, while one with no states is saved and
    // replaces it.
    if (genotype) {
        repository_.save(genotypes::to_stored(bird_id, *genotype));
    }
}

void GenotypeService::set_genotype(std::int64_t bird_id, const genetics::Genotype& genotype) {
    const std::optional<Bird> bird = birds_.get_bird(bird_id);
    if (!bird) {
        throw NotFoundError("Ave não encontrada.");
    }
    // Only species and sex are filled in, being all that check reads.
    BirdData data;
    data.species = bird->species;
    data.sex = bird->sex;
    check(data, genotype);
    repository_.save(genotypes::to_stored(bird_id, genotype));
    bus_.emit(events::BIRD_CHANGED);
}

Bird GenotypeService::create_bird(const BirdData& data,
                                  const std::optional<genetics::Genotype>& genotype) {
    // Checked before the unit of work opens, so a refused genotype creates no bird.
    check(data, genotype);
    return repository_.database().unit_of_work([&] {
        Bird created = birds_.create_bird(data);
        // The genotype is stored under the new bird's id, so the bird must be created first and
        // come back with its id set.
        store(*created.id, genotype);
        return created;
    });
}

Bird GenotypeService::update_bird(std::int64_t bird_id, const BirdData& data,
                                  const std::optional<genetics::Genotype>& genotype,
                                  std::vector<std::int64_t>* ended_pairs) {
    // Checked against the species and sex being saved, not those the bird held before.
    check(data, genotype);
    return repository_.database().unit_of_work([&] {
        Bird updated = birds_.update_bird(bird_id, data, ended_pairs);
        store(bird_id, genotype);
        return updated;
    });
}

}  // namespace plumaris
