/*
 * Turns what a breeder declares about a bird into alleles with chances, and lays the sex-linked
 * ones out on Z chromosomes. compile_parent checks the states, sorts them by locus and has
 * alternatives_of list the allele pairs each locus may hold. phases_of then lists the ways a
 * cock's heterozygous sex-linked alleles may be split between his two Z. For one such phase
 * z_arrangements builds the pairs of haplotypes, and z_gametes lists what an arrangement passes
 * on. Impossible declarations end in a GenotypeError.
 */
#include "domain/genetics/parents.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "domain/genetics/name_text.h"

namespace plumaris::genetics::detail {

namespace {

// Slack for sums of probabilities, so that rounding in 0.1 + 0.2 + 0.7 neither counts as more than
// 100% nor leaves a tiny chance of no mutation.
constexpr double EPSILON = 1e-9;

// The states of one locus, by allele.
struct LocusStates {
    std::vector<std::pair<Allele, Factor>> visual;
    std::vector<Allele> carried;
    // The chance is that of carrying this allele hidden.
    std::vector<std::pair<Allele, double>> possible;
    std::vector<int> mutations;  // every mutation named, for the messages
};

// Holds the rules that a single state can break by itself; conflicts between states of the same
// locus are left to alternatives_of. The sex passed in is already male or female.
void check_state(const Model& model, const MutationState& state, int m, Sex sex) {
    const Mutation& mutation = model.mutation(m);
    const bool hidden = state.status != Status::visual;
    if (hidden && sex == Sex::female && is_sex_linked(mutation.mode)) {
        throw GenotypeError(HEN_CANNOT_CARRY_SEX_LINKED);
    }
    if (hidden && is_dominant(mutation.mode)) {
        throw GenotypeError("Uma mutação dominante vê-se sempre que está presente: " +
                            guillemets(mutation.name) + " não tem portadores.");
    }
    if (state.status == Status::visual && state.factor == Factor::double_) {
        if (!is_dominant(mutation.mode)) {
            throw GenotypeError("Só uma mutação dominante tem factor duplo; " +
                                guillemets(mutation.name) + " é recessiva.");
        }
        if (mutation.double_factor_lethal) {
            throw GenotypeError("O factor duplo de " + guillemets(mutation.name) +
                                " é letal: uma ave viva tem só um factor.");
        }
    }
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (state.status == Status::possible_carrier &&
        !(state.probability > 0 && state.probability < 1)) {
        throw GenotypeError("A probabilidade de ser portador de " + guillemets(mutation.name) +
                            " tem de ficar entre 0% e 100%.");
    }
}

std::string names_of(const Model& model, const std::vector<int>& mutations) {
    std::vector<std::string> names;
    names.reserve(mutations.size());
    for (int m : mutations) {
        names.push_back(guillemets(model.mutation(m).name));
    }
    return join_names(names);
}

// The shown mutations of a look, comparable with what the states declare.
std::vector<Shown> shown_of(const LocusLook& look) {
    std::vector<Shown> shown(look.shown.begin(), look.shown.begin() + look.shown_count);
    std::sort(shown.begin(), shown.end(),
              [](const Shown& a, const Shown& b) { return a.mutation < b.mutation; });
    return shown;
}

// Builds one allele pair for each thing the bird may carry hidden, then checks that the pair's
// look is what was declared. A possible carrier of allele 1 at 0.66 gives (1,0) with 0.66 and
// (0,0) with 0.34. A locus with no states gives just the wild pair with chance 1.
std::vector<Alternative> alternatives_of(const Model& model, int l, const LocusStates& states,
                                         Sex sex) {
    const Locus& locus = model.locus(l);
    const bool hemizygous = locus.sex_linked && sex == Sex::female;
    // A hen has one allele of a sex-linked locus, and any other locus has two.
    const std::size_t ploidy = hemizygous ? 1 : 2;
    // Alleles present in every alternative: the visual dominants, twice for a double factor, and
    // the known carried ones. Visual recessives are kept apart because they may also fill an empty
    // second place.
    std::vector<Allele> base;
    std::vector<Allele> recessive_visual;
    std::vector<Shown> declared_shown;
    for (const auto& [allele, factor] : states.visual) {
        const int m = locus.mutation[allele];
        if (is_dominant(model.mutation(m).mode)) {
            base.insert(base.end(), factor == Factor::double_ ? 2 : 1, allele);
            declared_shown.push_back({m, factor});
        } else {
            recessive_visual.push_back(allele);
            declared_shown.push_back({m, Factor::single});
        }
    }
    // shown_of sorts by mutation index, so the declared list needs the same order to be compared
    // with it.
    std::sort(declared_shown.begin(), declared_shown.end(),
              [](const Shown& a, const Shown& b) { return a.mutation < b.mutation; });
    base.insert(base.end(), states.carried.begin(), states.carried.end());

    // A possible carrier carries one of its possible mutations or none of them.
    std::vector<std::pair<int, double>> options;  // allele (-1 none), chance
    double possible_total = 0;
    for (const auto& [allele, p] : states.possible) {
        options.emplace_back(allele, p);
        possible_total += p;
    }
    // The possible mutations exclude each other, so their chances are added: 0.6 and 0.5 on one
    // locus cannot both hold.
    if (possible_total > 1 + EPSILON) {
        throw GenotypeError("As probabilidades de " + names_of(model, states.mutations) +
                            ", do mesmo locus, somam mais de 100%.");
    }
    // What is left over is the chance of carrying none. With no possible mutation that is 1; when
    // they already add up to 1, no such alternative is made.
    if (options.empty() || possible_total < 1 - EPSILON) {
        options.emplace_back(-1, 1 - possible_total);
    }

    std::vector<Alternative> out;
    for (const auto& [option, p] : options) {
        std::vector<Allele> copies = base;
        if (option >= 0) {
            copies.push_back(static_cast<Allele>(option));
        }
        copies.insert(copies.end(), recessive_visual.begin(), recessive_visual.end());
        // A double factor with a carried mutation makes three copies and is refused; so are two
        // mutations on a hen's single sex-linked allele.
        if (copies.size() > ploidy) {
            throw GenotypeError(
                names_of(model, states.mutations) + " são do mesmo locus (" + locus.name + "), e " +
                (hemizygous ? "uma fêmea tem só um alelo de cada locus ligado ao sexo."
                            : "uma ave tem só dois alelos de cada locus."));
        }
        // A recessive shows only when nothing masks it, so a lone visual recessive fills the free
        // place itself: allele 1 becomes (1,1). Otherwise the place is wild. A visual of allele 1
        // that may carry allele 2 at 0.5 thus gives (2,1) and (1,1), a half each.
        while (copies.size() < ploidy) {
            copies.push_back(recessive_visual.size() == 1 ? recessive_visual.front() : WILD);
        }
        const Allele b = hemizygous ? NONE : copies[1];
        const LocusLook& look = model.look(l, pair_code(copies[0], b));
        // One hidden mutation is enough to compare: a second one would make the look show
        // something that was not declared, or exceed the number of copies.
        const int declared_hidden = option >= 0 ? locus.mutation[static_cast<Allele>(option)]
                                    : states.carried.empty()
                                        ? -1
                                        : locus.mutation[states.carried.front()];
        // The look table decides whether the declaration can be true. If allele 1 is declared
        // visual and 2 carried, but 2 is the more dominant, the look shows 2 and hides 1, and the
        // bird is refused.
        if (shown_of(look) != declared_shown || look.hidden != declared_hidden) {
            throw GenotypeError(names_of(model, states.mutations) + " são do mesmo locus (" +
                                locus.name + ") e não podem estar assim na mesma ave.");
        }
        out.push_back({copies[0], b, p});
    }
    return out;
}

}  // namespace

// Gives a list of alternatives for every locus of the model, in locus order, including those the
// genotype does not mention; later code indexes genes.loci by locus number.
ParentGenes compile_parent(const Model& model, const Genotype& genotype, Sex sex) {
    ParentGenes genes;
    // Unknown sex becomes male here, and the checks below use this value, so such a bird may carry
    // sex-linked mutations and have a same-Z list.
    genes.sex = sex == Sex::female ? Sex::female : Sex::male;
    std::vector<LocusStates> by_locus(model.loci().size());
    std::set<int> named;
    for (const MutationState& state : genotype.states) {
        const int m = model.mutation_index(state.mutation);
        // Compares indexes, not names, so two names of one mutation also count as a repeat.
        if (!named.insert(m).second) {
            throw GenotypeError("A mutação " + guillemets(model.mutation(m).name) +
                                " aparece mais de uma vez.");
        }
        check_state(model, state, m, genes.sex);
        const auto [l, allele] = model.where(m);
        LocusStates& states = by_locus[static_cast<std::size_t>(l)];
        states.mutations.push_back(m);
        switch (state.status) {
            case Status::visual:
                states.visual.emplace_back(allele, state.factor);
                break;
            case Status::carrier:
                states.carried.push_back(allele);
                break;
            case Status::possible_carrier:
                states.possible.emplace_back(allele, state.probability);
                break;
        }
    }
    for (std::size_t l = 0; l < by_locus.size(); ++l) {
        // Messages then name the mutations in catalogue order, whatever order the breeder gave.
        std::sort(by_locus[l].mutations.begin(), by_locus[l].mutations.end());
        genes.loci.push_back(alternatives_of(model, static_cast<int>(l), by_locus[l], genes.sex));
    }
    if (!genotype.same_z.empty() && genes.sex == Sex::female) {
        throw GenotypeError(
            "Só um macho tem dois cromossomas Z: numa fêmea não se indica o que está no mesmo Z.");
    }
    for (const std::string& name : genotype.same_z) {
        const int m = model.mutation_index(name);
        // The list may name mutations that are shown, carried or only possible, as long as the
        // states include them.
        if (!is_sex_linked(model.mutation(m).mode) || named.count(m) == 0) {
            throw GenotypeError(guillemets(model.mutation(m).name) +
                                " não é uma mutação ligada ao sexo que esta ave mostre ou tenha.");
        }
        genes.same_z.push_back(m);
    }
    return genes;
}

namespace {

// NONE is tested first, because a hen's single allele would otherwise differ from it and count as
// a mixed pair.
bool heterozygous(const Alternative& alt) {
    return alt.b != NONE && alt.a != alt.b;
}

// 0 puts the higher allele on Z1, 1 on Z2, -1 when the breeder's "same Z" list
// does not tell.
int known_orientation(const Model& model, int locus, const Alternative& alt,
                      const std::vector<int>& same_z) {
    // Z1 is by convention the chromosome the list describes. With no list there is no such anchor.
    if (same_z.empty()) {
        return -1;
    }
    const Allele low = std::min(alt.a, alt.b);
    const Allele high = std::max(alt.a, alt.b);
    const auto on_same = [&](Allele allele) {
        const int m = model.locus(locus).mutation[allele];
        return std::find(same_z.begin(), same_z.end(), m) != same_z.end();
    };
    if (on_same(high)) {
        return 0;
    }
    // If the higher allele is not listed, it lies on the other Z when its partner is wild or is
    // the listed one. Two mutations that are both absent from the list leave the question open.
    if (low == WILD || on_same(low)) {
        return 1;
    }
    return -1;
}

// What the breeder knows wins over the phase, whose choice counts only where the list is silent.
// The choice vector needs an entry for each sex-linked locus.
int orientation(const Model& model, int position, const Alternative& alt, const ParentGenes& cock,
                const Phase& phase) {
    const int locus = model.z_loci()[static_cast<std::size_t>(position)];
    const int known = known_orientation(model, locus, alt, cock.same_z);
    return known >= 0 ? known : phase.choice[static_cast<std::size_t>(position)];
}

const std::vector<Alternative>& alternatives_at(const Model& model, const ParentGenes& bird,
                                                int position) {
    return bird.loci[static_cast<std::size_t>(model.z_loci()[static_cast<std::size_t>(position)])];
}

bool has_heterozygous(const std::vector<Alternative>& alts) {
    return std::any_of(alts.begin(), alts.end(), heterozygous);
}

// Describes a phase by which mutations lie together. With A and B at two loci, both with
// orientation 0, it gives "A e B no mesmo Z"; with B turned to 1 it gives "A num Z, B no outro".
std::string phase_label(const Model& model, const ParentGenes& cock, const Phase& phase) {
    // Sets of mutation indexes keep each strand in catalogue order and drop repeats that come from
    // several alternatives of one locus.
    std::set<int> strands[2];
    int het_positions = 0;
    for (std::size_t p = 0; p < model.z_loci().size(); ++p) {
        const int position = static_cast<int>(p);
        const auto& alts = alternatives_at(model, cock, position);
        if (!has_heterozygous(alts)) {
            continue;
        }
        ++het_positions;
        const Locus& locus = model.locus(model.z_loci()[p]);
        for (const Alternative& alt : alts) {
            if (!heterozygous(alt)) {
                continue;
            }
            const int o = orientation(model, position, alt, cock, phase);
            const Allele low = std::min(alt.a, alt.b);
            // The higher allele goes to strand o and a mutated lower one to the opposite strand; a
            // wild allele has no name to print.
            strands[o].insert(locus.mutation[std::max(alt.a, alt.b)]);
            if (low != WILD) {
                strands[1 - o].insert(locus.mutation[low]);
            }
        }
    }
    // With fewer than two mixed loci there is nothing to lie together or apart, so the label stays
    // empty.
    if (het_positions < 2) {
        return {};
    }
    std::vector<std::string> names[2];
    for (int s = 0; s < 2; ++s) {
        for (int m : strands[s]) {
            names[s].push_back(model.mutation(m).name);
        }
    }
    // The Z holding the first mutation in catalogue order is named first.
    if (!strands[1].empty() && (strands[0].empty() || *strands[1].begin() < *strands[0].begin())) {
        std::swap(names[0], names[1]);
    }
    if (names[0].empty() || names[1].empty()) {
        return join_names(names[0].empty() ? names[1] : names[0]) + " no mesmo Z";
    }
    return join_names(names[0]) + " num Z, " + join_names(names[1]) + " no outro";
}

}  // namespace

// Lists the distinct phases, at least one, each with a choice for every sex-linked locus. Two
// mixed loci of unknown phase give 2 phases and three give 4; if a third locus is known besides
// two unknown ones, there are 4.
std::vector<Phase> phases_of(const Model& model, const ParentGenes& cock) {
    const std::size_t positions = model.z_loci().size();
    std::vector<Phase> phases{Phase{std::vector<std::int8_t>(positions, 0), {}}};
    std::vector<int> het;
    std::vector<int> unknown;
    for (std::size_t p = 0; p < positions; ++p) {
        const int position = static_cast<int>(p);
        const auto& alts = alternatives_at(model, cock, position);
        if (!has_heterozygous(alts)) {
            continue;
        }
        het.push_back(position);
        const int locus = model.z_loci()[p];
        // A locus counts as known only when the list settles each of its mixed alternatives.
        const bool known = std::all_of(alts.begin(), alts.end(), [&](const Alternative& alt) {
            return !heterozygous(alt) || known_orientation(model, locus, alt, cock.same_z) >= 0;
        });
        if (!known) {
            unknown.push_back(position);
        }
    }
    if (het.size() >= 2 && !unknown.empty()) {
        // With nothing known, swapping the two Z changes nothing: the first
        // position's phase is fixed.
        if (unknown.size() == het.size()) {
            // This holds only while no locus is known: a known one already tells the two Z apart,
            // so every unknown locus then needs both choices.
            unknown.erase(unknown.begin());
        }
        for (int position : unknown) {
            // The count is taken before the loop because phases grows in it. Each pass doubles the
            // list, and the entry is copied out first since push_back may move the storage.
            const std::size_t count = phases.size();
            for (std::size_t i = 0; i < count; ++i) {
                Phase other = phases[i];
                other.choice[static_cast<std::size_t>(position)] = 1;
                phases.push_back(std::move(other));
            }
        }
    }
    for (Phase& phase : phases) {
        phase.label = phase_label(model, cock, phase);
    }
    return phases;
}

// Extends every partial arrangement by every alternative of the next locus, multiplying chances,
// so two loci with two alternatives each give four arrangements. Without sex-linked loci the
// single starting one is returned.
std::vector<ZChance> z_arrangements(const Model& model, const ParentGenes& bird,
                                    const Phase& phase) {
    std::vector<ZChance> out{ZChance{}};
    for (std::size_t position = 0; position < model.z_loci().size(); ++position) {
        const int pos = static_cast<int>(position);
        const auto& alts = alternatives_at(model, bird, pos);
        std::vector<ZChance> next;
        next.reserve(out.size() * alts.size());
        for (const ZChance& partial : out) {
            for (const Alternative& alt : alts) {
                ZChance z = partial;
                z.p *= alt.p;
                // Equal alleles, or a hen's single one, lie the same way in any phase, so
                // orientation is not asked. Her z2 gets WILD as filler, which keeps NONE out of
                // the haplotype.
                if (alt.b == NONE || alt.a == alt.b) {
                    z.z1 = with_allele(z.z1, pos, alt.a);
                    z.z2 = with_allele(z.z2, pos, alt.b == NONE ? WILD : alt.b);
                } else {
                    const Allele low = std::min(alt.a, alt.b);
                    const Allele high = std::max(alt.a, alt.b);
                    // Orientation 0 means the higher allele is on Z1, the same meaning that
                    // known_orientation and phase_label use.
                    const bool high_on_z1 = orientation(model, pos, alt, bird, phase) == 0;
                    z.z1 = with_allele(z.z1, pos, high_on_z1 ? high : low);
                    z.z2 = with_allele(z.z2, pos, high_on_z1 ? low : high);
                }
                next.push_back(z);
            }
        }
        out = std::move(next);
    }
    return out;
}

std::vector<std::pair<Haplotype, double>> z_gametes(const Model& model, const ZChance& cock) {
    // Each sex-linked locus passes on its own: either Z's allele with a half.
    std::vector<std::pair<Haplotype, double>> gametes{{0, 1}};
    for (std::size_t p = 0; p < model.z_loci().size(); ++p) {
        const int position = static_cast<int>(p);
        const Allele first = allele_at(cock.z1, position);
        const Allele second = allele_at(cock.z2, position);
        std::vector<std::pair<Haplotype, double>> next;
        next.reserve(gametes.size() * 2);
        for (const auto& [h, chance] : gametes) {
            // Equal alleles do not split the list, so no haplotype appears twice: three loci of
            // which two differ give 4 entries, not 8, and the chances still add up to 1.
            if (first == second) {
                next.emplace_back(with_allele(h, position, first), chance);
            } else {
                next.emplace_back(with_allele(h, position, first), chance / 2);
                next.emplace_back(with_allele(h, position, second), chance / 2);
            }
        }
        gametes = std::move(next);
    }
    return gametes;
}

}  // namespace plumaris::genetics::detail
