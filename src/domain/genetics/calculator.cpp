/*
 * Works out the young of a cock and a hen and puts genotypes into breeders' words. Both parents
 * are compiled against the model, which refuses a genotype their sex cannot have; the brood then
 * comes as classes of young with a chance each, which are gathered by look, worded through a text
 * cache and sorted. For a young already seen, the classes that do not match its look are left out
 * and the chances are taken again over the rest. A calculator keeps nothing but its model between
 * calls, so its methods may be called in any order.
 */
#include "domain/genetics/calculator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "domain/genetics/model.h"
#include "domain/genetics/name_text.h"
#include "domain/genetics/offspring.h"
#include "domain/genetics/parents.h"
#include "domain/genetics/texts.h"

namespace plumaris::genetics {

using detail::Brood;
using detail::Shown;
using detail::YoungClass;
using detail::YoungDistribution;

namespace {

// Chances are sums of floating-point numbers, so a mutation carried by every young of a group may
// come out a hair under 1. From this value up it counts as certain.
constexpr double CERTAIN = 1 - 1e-9;
// Chances closer than this count as equal, so that rounding noise does not decide the order and
// the text does.
constexpr double TIE = 1e-12;

// Most likely first; equal chances in the order of their text.
template <class T>
void order_by_chance(std::vector<T>& items, std::string T::*text) {
    // The member pointer lets one sort serve both outcomes and look groups. With chances 0.25
    // "canela", 0.5 "normal" and 0.25 "azul", the order becomes normal, azul, canela.
    std::sort(items.begin(), items.end(), [text](const T& a, const T& b) {
        if (std::abs(a.probability - b.probability) > TIE) {
            return a.probability > b.probability;
        }
        return a.*text < b.*text;
    });
}

// The texts of a look, shared by the outcomes of its group.
struct LookTexts {
    std::vector<std::string> shown;
    std::string look;
    std::string short_look;
};

// The texts of looks and outcomes, each written once for a whole calculation:
// the same young recur in every phase of the cock and in both sexes.
class TextCache {
  public:
    // The model is held by reference and must outlive the cache; each cache here lives within a
    // single calculation.
    explicit TextCache(const detail::Model& model) : model_(model) {}

    // The texts are written when a look_key is first met and reused afterwards. The returned
    // reference stays good while more looks are added, because an unordered_map does not move its
    // elements when it grows; group_of relies on this.
    const LookTexts& look(const YoungClass& young) {
        auto [found, added] = looks_.try_emplace(young.look_key);
        if (added) {
            LookTexts& texts = found->second;
            texts.shown = detail::shown_names(model_, young.shown, false);
            texts.look = detail::look_text(texts.shown);
            texts.short_look = detail::look_text(model_, young.shown, true);
        }
        return found->second;
    }

    // Without its probability.
    const Outcome& outcome(const YoungClass& young) {
        // The key is that of the whole class, not of its look: a normal young and a normal young
        // carrying azul share their LookTexts but have an outcome each.
        auto [found, added] = outcomes_.try_emplace(young.key);
        if (added) {
            const LookTexts& texts = look(young);
            Outcome& outcome = found->second;
            for (int m : young.hidden) {
                outcome.carried.push_back(model_.mutation(m).name);
            }
            // A class is one exact genotype, so whatever it hides is certain and the list of
            // possible mutations stays empty.
            outcome.text = detail::genotype_text(texts.look, outcome.carried, {}, false);
            outcome.short_text = detail::genotype_text(texts.short_look, outcome.carried, {}, true);
        }
        return found->second;
    }

    const detail::Model& model() const { return model_; }

  private:
    const detail::Model& model_;
    std::unordered_map<std::string, LookTexts> looks_;
    std::unordered_map<std::string, Outcome> outcomes_;
};

// Needs at least one member, all with the same look_key, since the first one's texts stand for the
// group. Chances of carrying are relative to the look: with normal young at 0.25 carrying nothing
// and 0.5 carrying azul, the group has 0.75 and azul gets 0.5 / 0.75, about 67%.
LookGroup group_of(TextCache& cache, const std::vector<const YoungClass*>& members) {
    const detail::Model& model = cache.model();
    const LookTexts& texts = cache.look(*members.front());
    LookGroup group;
    // Keyed by mutation index, so carriers and texts list the mutations in index order whatever
    // the order of the members.
    std::map<int, double> hidden;
    group.outcomes.reserve(members.size());
    for (const YoungClass* young : members) {
        group.probability += young->p;
        group.outcomes.push_back(cache.outcome(*young));
        // Set on the group's own copy; the cached outcome serves other groups, where the same
        // class may have another chance.
        group.outcomes.back().probability = young->p;
        for (int m : young->hidden) {
            hidden[m] += young->p;
        }
    }
    group.look = texts.look;
    group.shown = texts.shown;
    std::vector<std::string> certain;
    std::vector<std::pair<std::string, double>> possible;
    for (const auto& [m, p] : hidden) {
        // Rounding can push the quotient slightly over 1, hence the cap.
        const double chance = std::min(1.0, p / group.probability);
        const std::string& name = model.mutation(m).name;
        group.carriers.push_back({name, chance >= CERTAIN ? 1.0 : chance});
        if (chance >= CERTAIN) {
            certain.push_back(name);
        } else {
            possible.emplace_back(name, chance);
        }
    }
    group.text = detail::genotype_text(group.look, certain, possible, false);
    group.short_text = detail::genotype_text(texts.short_look, certain, possible, true);
    order_by_chance(group.outcomes, &Outcome::text);
    return group;
}

// The groups hold pointers into young.classes while they are built, so the distribution must stay
// unchanged until this returns.
YoungOfSex young_of_sex(TextCache& cache, const YoungDistribution& young) {
    std::unordered_map<std::string, std::vector<const YoungClass*>> by_look;
    for (const YoungClass& c : young.classes) {
        by_look[c.look_key].push_back(&c);
    }
    YoungOfSex out;
    out.lethal = young.lethal;
    out.groups.reserve(by_look.size());
    for (const auto& [key, members] : by_look) {
        out.groups.push_back(group_of(cache, members));
    }
    // The hash map yields the groups in no fixed order; this sort is what makes the result
    // repeatable.
    order_by_chance(out.groups, &LookGroup::look);
    return out;
}

struct Pair {
    detail::ParentGenes cock;
    detail::ParentGenes hen;
};

// The cock is compiled first, so when both genotypes are wrong the error reported is his.
Pair compile_pair(const detail::Model& model, const Genotype& cock, const Genotype& hen) {
    return {detail::compile_parent(model, cock, Sex::male),
            detail::compile_parent(model, hen, Sex::female)};
}

// The loci being independent, any phase of the cock gives the same young.
Brood brood_of_pair(const detail::Model& model, const Pair& pair) {
    // Relies on phases_of giving at least one phase, also for a cock that has none worth naming;
    // front() on an empty list would be undefined.
    return detail::brood_of(model, pair.cock, pair.hen,
                            detail::phases_of(model, pair.cock).front());
}

// The young of one sex (or of either).
YoungDistribution young_distribution(const detail::Model& model, const Pair& pair, Sex sex) {
    // When the sex is neither male nor female, sons and daughters are mixed with a weight of 0.5
    // each.
    const Brood brood = brood_of_pair(model, pair);
    if (sex == Sex::male) {
        return brood.sons;
    }
    if (sex == Sex::female) {
        return brood.daughters;
    }
    return detail::mix({{&brood.sons, 0.5}, {&brood.daughters, 0.5}});
}

// Zero chances give no text, so a mutation may yield an empty list. A dominant is split by factor,
// double first, and its visual total is not written; a recessive gives that total under its plain
// name.
std::vector<std::string> chance_texts(const Mutation& mutation, const MutationChance& chance) {
    std::vector<std::string> texts;
    const auto add = [&](double p, const std::string& what) {
        if (p > 0) {
            texts.push_back(percent_text(p) + " " + what);
        }
    };
    if (is_dominant(mutation.mode)) {
        add(chance.double_factor, detail::factor_name(mutation, Factor::double_, false));
        add(chance.single_factor, detail::factor_name(mutation, Factor::single, false));
    } else {
        add(chance.visual, mutation.name);
    }
    add(chance.carrier, "portador de " + mutation.name);
    return texts;
}

// Puts the visual states in the form the classes of young use, so that young_seen can compare the
// two with ==. The names must be known to the model, which is why callers run check first.
std::vector<Shown> shown_of(const detail::Model& model, const Genotype& genotype) {
    std::vector<Shown> shown;
    for (const MutationState& state : genotype.states) {
        if (state.status == Status::visual) {
            const int m = model.mutation_index(state.mutation);
            const bool dominant = is_dominant(model.mutation(m).mode);
            // The factor stated for a recessive is dropped and set to single; otherwise an
            // irrelevant factor could spoil the comparison.
            shown.push_back({m, dominant ? state.factor : Factor::single});
        }
    }
    // Vectors compare element by element, so the order in which the states were entered must not
    // matter.
    std::sort(shown.begin(), shown.end(),
              [](const Shown& a, const Shown& b) { return a.mutation < b.mutation; });
    return shown;
}

}  // namespace

Calculator::Calculator(Catalogue catalogue)
    : model_(std::make_unique<detail::Model>(std::move(catalogue))) {}
// Defined here, where Model is a complete type: the header only declares it, and unique_ptr needs
// the full type to delete it.
Calculator::~Calculator() = default;
// A moved-from calculator has no model left; it may only be destroyed or assigned to.
Calculator::Calculator(Calculator&&) noexcept = default;
Calculator& Calculator::operator=(Calculator&&) noexcept = default;

// The reference points into the model, so it lasts as long as the model does, even if the
// calculator is moved.
const Catalogue& Calculator::catalogue() const {
    return model_->catalogue();
}

void Calculator::check(const Genotype& genotype, Sex sex) const {
    // The compiled genes are thrown away; the call is made for the error it raises, so check and
    // cross refuse the same genotypes.
    detail::compile_parent(*model_, genotype, sex);
}

CrossResult Calculator::cross(const Genotype& cock, const Genotype& hen) const {
    const Pair pair = compile_pair(*model_, cock, hen);
    TextCache texts(*model_);
    CrossResult result;
    for (const detail::Phase& phase : detail::phases_of(*model_, pair.cock)) {
        // An empty label marks a cock with no phase to tell apart, and adds nothing to the list.
        if (!phase.label.empty()) {
            result.phases.push_back(phase.label);
        }
    }
    const Brood brood = brood_of_pair(*model_, pair);
    result.sons = young_of_sex(texts, brood.sons);
    result.daughters = young_of_sex(texts, brood.daughters);
    return result;
}

YoungOutlook Calculator::young(const Genotype& cock, const Genotype& hen, Sex sex) const {
    const YoungDistribution young =
        young_distribution(*model_, compile_pair(*model_, cock, hen), sex);
    // One slot for each mutation of the catalogue, addressed by mutation index, so the outlook
    // comes out in catalogue order.
    std::vector<MutationChance> chances(model_->catalogue().mutations.size());
    for (const YoungClass& c : young.classes) {
        for (const Shown& shown : c.shown) {
            MutationChance& chance = chances[static_cast<std::size_t>(shown.mutation)];
            // Each showing class adds its chance here and to one of the two factor sums, so those
            // two always add up to visual.
            chance.visual += c.p;
            (shown.factor == Factor::double_ ? chance.double_factor : chance.single_factor) += c.p;
        }
        for (int m : c.hidden) {
            chances[static_cast<std::size_t>(m)].carrier += c.p;
        }
    }
    YoungOutlook outlook;
    std::vector<std::string> texts;
    for (std::size_t m = 0; m < chances.size(); ++m) {
        MutationChance& chance = chances[m];
        if (chance.visual <= 0 && chance.carrier <= 0) {
            continue;
        }
        const Mutation& mutation = model_->mutation(static_cast<int>(m));
        chance.mutation = mutation.name;
        chance.texts = chance_texts(mutation, chance);
        // The texts are copied before the chance is moved into the outlook on the next line.
        texts.insert(texts.end(), chance.texts.begin(), chance.texts.end());
        outlook.chances.push_back(std::move(chance));
    }
    for (const std::string& text : texts) {
        outlook.text += (outlook.text.empty() ? "" : ", ") + text;
    }
    TextCache cache(*model_);
    outlook.young = young_of_sex(cache, young);
    return outlook;
}

SeenYoung Calculator::young_seen(const Genotype& cock, const Genotype& hen, Sex sex,
                                 const Genotype& seen) const {
    check(seen, sex);
    const YoungDistribution young =
        young_distribution(*model_, compile_pair(*model_, cock, hen), sex);
    const std::vector<Shown> look = shown_of(*model_, seen);
    double total = 0;
    std::map<int, double> hidden;
    for (const YoungClass& c : young.classes) {
        // The whole look must match, every mutation with its factor: a young seen with a single
        // factor does not match a class showing the double one.
        if (c.shown == look) {
            total += c.p;
            for (int m : c.hidden) {
                hidden[m] += c.p;
            }
        }
    }
    // A zero total means that no class has this look. Returning early also keeps the division by
    // total below from dividing by zero.
    SeenYoung out{seen, total > 0};
    if (!out.fits_parents) {
        return out;
    }
    for (const auto& [index, p] : hidden) {
        // A lambda cannot capture a structured binding before C++20, so the index is copied to a
        // plain variable.
        const int m = index;
        const Mutation& mutation = model_->mutation(m);
        // Compared by index rather than by spelling, so a mutation stated under another of its
        // names still counts as stated.
        const bool stated =
            std::any_of(seen.states.begin(), seen.states.end(), [&](const MutationState& state) {
                return model_->mutation_index(state.mutation) == m;
            });
        if (stated) {
            continue;  // what the breeder knows stands
        }
        // For a normal young of two carriers of azul, total is 0.75 and p is 0.5, so azul is added
        // as possible with about 0.67. With p equal to total it is added as a plain carrier.
        const double chance = std::min(1.0, p / total);
        out.genotype.states.push_back(
            chance >= CERTAIN
                ? MutationState{mutation.name, Status::carrier}
                : MutationState{mutation.name, Status::possible_carrier, Factor::single, chance});
    }
    return out;
}

GenotypeText Calculator::describe(const Genotype& genotype, Sex sex) const {
    check(genotype, sex);
    // The pointers lead into genotype.states, which stays untouched here. Sorting by index makes
    // the text independent of the order in which the states were entered.
    std::vector<std::pair<int, const MutationState*>> hidden;
    for (const MutationState& state : genotype.states) {
        if (state.status != Status::visual) {
            hidden.emplace_back(model_->mutation_index(state.mutation), &state);
        }
    }
    std::sort(hidden.begin(), hidden.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> carried;
    std::vector<std::pair<std::string, double>> possible;
    for (const auto& [m, state] : hidden) {
        const std::string& name = model_->mutation(m).name;
        if (state->status == Status::carrier) {
            carried.push_back(name);
        } else {
            possible.emplace_back(name, state->probability);
        }
    }
    const std::vector<Shown> shown = shown_of(*model_, genotype);
    return {
        detail::genotype_text(detail::look_text(*model_, shown, false), carried, possible, false),
        detail::genotype_text(detail::look_text(*model_, shown, true), carried, possible, true)};
}

// Words for the breeder the same assumption that lets brood_of_pair use just the first phase; if
// one changes, so must the other.
std::string Calculator::independence_note() const {
    return "Os loci são tratados como independentes: cada um passa às crias sem depender dos "
           "outros, também os ligados ao sexo.";
}

}  // namespace plumaris::genetics
