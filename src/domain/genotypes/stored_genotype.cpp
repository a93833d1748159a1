/*
 * Translates a bird's genotype between the calculator's enums and the text rows that are stored,
 * and feeds the breeder's own mutations into a catalogue. status_code and status_of are two halves
 * of one vocabulary and have to change together. The list of names on the same Z is flattened into
 * one flag per state on the way out, and rebuilt from those flags on the way in.
 */
#include "domain/genotypes/stored_genotype.h"

#include <algorithm>

#include "domain/genetics/name_text.h"

namespace plumaris::genotypes {

namespace {

const char* status_code(genetics::Status status) {
    switch (status) {
        case genetics::Status::visual:
            return "visual";
        case genetics::Status::carrier:
            return "carrier";
        case genetics::Status::possible_carrier:
            return "possible_carrier";
    }
    return "visual";
}

genetics::Status status_of(const std::string& code) {
    if (code == "visual") {
        return genetics::Status::visual;
    }
    if (code == "carrier") {
        return genetics::Status::carrier;
    }
    if (code == "possible_carrier") {
        return genetics::Status::possible_carrier;
    }
    // One unknown status stops the whole from_stored call, so no caller receives a genotype with
    // some of its states missing.
    throw genetics::GenotypeError("O estado genético " + genetics::guillemets(code) +
                                  " gravado não é conhecido.");
}

}  // namespace

StoredGenotype to_stored(std::int64_t bird_id, const genetics::Genotype& genotype) {
    StoredGenotype stored;
    stored.bird_id = bird_id;
    for (const genetics::MutationState& state : genotype.states) {
        StoredGeneState row;
        row.mutation = state.mutation;
        row.status = status_code(state.status);
        row.factor = state.factor == genetics::Factor::double_ ? "double" : "single";
        // The other two statuses are certain, so their probability is not written; from_stored
        // reads an absent one as 1.
        if (state.status == genetics::Status::possible_carrier) {
            row.probability = state.probability;
        }
        const std::string folded = genetics::fold_name(state.mutation);
        // Both sides are folded, so a name spelled with other letter case still marks its row. A
        // same_z name that matches no state has no row to carry it and is dropped.
        row.same_z = std::any_of(
            genotype.same_z.begin(), genotype.same_z.end(),
            [&](const std::string& name) { return genetics::fold_name(name) == folded; });
        stored.states.push_back(std::move(row));
    }
    return stored;
}

genetics::Genotype from_stored(const StoredGenotype& stored) {
    genetics::Genotype genotype;
    for (const StoredGeneState& row : stored.states) {
        genetics::MutationState state;
        state.mutation = row.mutation;
        state.status = status_of(row.status);
        state.factor =
            row.factor == "double" ? genetics::Factor::double_ : genetics::Factor::single;
        state.probability = row.probability.value_or(1);
        genotype.states.push_back(std::move(state));
        if (row.same_z) {
            // The list comes back in the order of the states and with their spelling, not as
            // to_stored received it.
            genotype.same_z.push_back(row.mutation);
        }
    }
    return genotype;
}

std::vector<std::string> split_names(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further comma, find gives npos and min turns it into the text's end. "a,,b" is
        // cut at starts 0, 2 and 3; the empty middle piece is dropped, and start becomes 5, past
        // the size of 4, which ends the loop.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::string name = genetics::trim(std::string_view(text).substr(start, comma - start));
        if (!name.empty()) {
            names.push_back(std::move(name));
        }
        start = comma + 1;
    }
    return names;
}

void add_breeder_mutations(genetics::Catalogue& catalogue,
                           const std::vector<BreederMutationRow>& rows) {
    for (const BreederMutationRow& row : rows) {
        const auto mode = genetics::mode_from_text(row.mode);
        // A row whose mode cannot be read is passed over, and the rows after it are still added.
        if (!mode) {
            continue;
        }
        genetics::Mutation mutation;
        mutation.name = row.name;
        mutation.other_names = split_names(row.other_names);
        mutation.locus = row.locus;
        mutation.mode = *mode;
        try {
            genetics::add_mutation(catalogue, std::move(mutation));
        } catch (const genetics::CatalogueError&) {
            // A newer shipped catalogue may list it now, under this name or
            // another of its names: the shipped entry stands, and the bird's
            // states name it still.
            continue;
        }
    }
}

std::optional<std::size_t> catalogue_index(const std::vector<genetics::Catalogue>& catalogues,
                                           const std::string& species) {
    const std::string wanted = genetics::fold_name(genetics::trim(species));
    for (std::size_t i = 0; i < catalogues.size(); ++i) {
        const std::string name = genetics::fold_name(catalogues[i].species);
        // The blank after the name makes the prefix end at a whole word: "Serinus canaria
        // domestica" matches "Serinus canaria", but "Serinus canariax" does not. The first
        // catalogue that matches wins, so their order matters if one name begins another.
        if (wanted == name || (wanted.size() > name.size() && wanted.rfind(name + " ", 0) == 0)) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace plumaris::genotypes
