/*
 * Checks that a species' catalogue is consistent, finds mutations in it by name and applies the
 * breeder's changes. Names and loci are compared in folded form throughout. The checks run from
 * names to factors, loci, compounds and combinations, because the later ones look mutations up by
 * name and rely on what the earlier ones established; the first broken rule throws. A change is
 * made on a copy, which is checked whole before it replaces the catalogue, so a refused change
 * leaves the caller's catalogue as it was.
 */
#include "domain/genetics/catalogue.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <utility>

#include "domain/genetics/name_text.h"

namespace plumaris::genetics {

namespace {

// Serves both directions. The texts must stay in lower case, because mode_from_text folds its
// input but not these.
constexpr std::array<std::pair<Mode, std::string_view>, 4> MODE_TEXTS{{
    {Mode::autosomal_recessive, "recessiva autossómica"},
    {Mode::autosomal_dominant, "dominante autossómica"},
    {Mode::incomplete_dominant, "dominante incompleta"},
    {Mode::sex_linked_recessive, "recessiva ligada ao sexo"},
}};

[[noreturn]] void refuse(const std::string& message, int line) {
    throw CatalogueError(message, line);
}

void check_names(const Catalogue& catalogue) {
    if (catalogue.species.empty()) {
        refuse("O catálogo não indica a espécie.", 0);
    }
    // One set for the whole catalogue, so a name may not recur as another mutation's name or
    // alternative name, nor twice within the same mutation. Folding makes "Azul" and "azul"
    // collide.
    std::set<std::string> seen;
    for (const Mutation& m : catalogue.mutations) {
        if (m.name.empty()) {
            refuse("Uma mutação não tem nome.", m.source_line);
        }
        std::vector<std::string> names{m.name};
        names.insert(names.end(), m.other_names.begin(), m.other_names.end());
        for (const std::string& name : names) {
            if (name.empty()) {
                refuse("A mutação " + guillemets(m.name) + " tem um nome vazio.", m.source_line);
            }
            const std::string folded = fold_name(name);
            // The name is reserved because the series use it for the wild allele; a mutation so
            // named could not be told from it there. The test needs NORMAL itself to be in folded
            // form.
            if (folded == NORMAL) {
                refuse(
                    guillemets(NORMAL) + " é o nome da ave sem mutações; dá outro nome à mutação.",
                    m.source_line);
            }
            if (!seen.insert(folded).second) {
                refuse("O nome " + guillemets(name) + " é dado a mais de uma mutação.",
                       m.source_line);
            }
        }
    }
}

void check_factors(const Mutation& m) {
    if (m.locus.empty()) {
        refuse("A mutação " + guillemets(m.name) + " não indica o locus.", m.source_line);
    }
    const bool named = !m.single_factor_name.empty() || !m.double_factor_name.empty();
    if (named && m.mode != Mode::incomplete_dominant) {
        refuse(
            "Só uma mutação dominante incompleta dá nomes ao factor simples e ao factor duplo (" +
                guillemets(m.name) + ").",
            m.source_line);
    }
    if (m.double_factor_lethal && !is_dominant(m.mode)) {
        refuse(
            "Só uma mutação dominante pode ter o factor duplo letal (" + guillemets(m.name) + ").",
            m.source_line);
    }
    // Embryos with a lethal double factor die, so there is no bird for such a name to describe.
    if (m.double_factor_lethal && !m.double_factor_name.empty()) {
        refuse("O factor duplo de " + guillemets(m.name) + " é letal e não pode ter um nome.",
               m.source_line);
    }
}

// The mutations of each locus, in catalogue order.
std::map<std::string, std::vector<const Mutation*>> by_locus(const Catalogue& catalogue) {
    // Keyed by the folded locus, so spellings that differ in case share an entry. The pointers
    // lead into catalogue.mutations and hold only while that vector is not changed.
    std::map<std::string, std::vector<const Mutation*>> loci;
    for (const Mutation& m : catalogue.mutations) {
        loci[fold_name(m.locus)].push_back(&m);
    }
    return loci;
}

// Gives null for an unknown name. Callers compare these pointers to tell mutations apart, which
// works because they all point into the same catalogue.
const Mutation* mutation_named(const Catalogue& catalogue, std::string_view name) {
    const auto index = find_mutation(catalogue, name);
    return index ? &catalogue.mutations[*index] : nullptr;
}

// Two passes: the first settles that the ranks hold normal once and each allele of the locus once,
// the second that every allele lies on the side of normal its mode demands. With ranks A, normal,
// b, normal_rank is 1, so A must be dominant and b recessive.
void check_series(const Catalogue& catalogue, const DominanceSeries& series,
                  const std::vector<const Mutation*>& alleles) {
    const std::string locus = guillemets(series.locus);
    const int line = series.source_line;
    std::set<const Mutation*> listed;
    // Stays at -1 until normal is met, which also shows afterwards that it was missing.
    int normal_rank = -1;
    for (std::size_t rank = 0; rank < series.ranks.size(); ++rank) {
        for (const std::string& name : series.ranks[rank]) {
            if (fold_name(name) == NORMAL) {
                if (normal_rank >= 0) {
                    refuse("A série do locus " + locus + " inclui " + guillemets(NORMAL) +
                               " mais de uma vez.",
                           line);
                }
                if (series.ranks[rank].size() > 1) {
                    refuse("Na série do locus " + locus + ", " + guillemets(NORMAL) +
                               " não pode ficar a par de outro alelo: a mutação que se vê com "
                               "um só factor é dominante.",
                           line);
                }
                normal_rank = static_cast<int>(rank);
                continue;
            }
            const Mutation* m = mutation_named(catalogue, name);
            // Refuses unknown names as well as known mutations that belong to another locus.
            if (m == nullptr || std::find(alleles.begin(), alleles.end(), m) == alleles.end()) {
                refuse("A série do locus " + locus + " inclui " + guillemets(name) +
                           ", que não é uma mutação deste locus.",
                       line);
            }
            // The set holds mutations, not names, so listing one under two of its names is caught
            // too.
            if (!listed.insert(m).second) {
                refuse("A série do locus " + locus + " inclui " + guillemets(m->name) +
                           " mais de uma vez.",
                       line);
            }
        }
    }
    if (normal_rank < 0) {
        refuse("A série do locus " + locus + " tem de incluir " + guillemets(NORMAL) + ".", line);
    }
    for (const Mutation* m : alleles) {
        if (listed.count(m) == 0) {
            refuse("A série do locus " + locus + " não inclui " + guillemets(m->name) + ".", line);
        }
    }
    for (std::size_t rank = 0; rank < series.ranks.size(); ++rank) {
        for (const std::string& name : series.ranks[rank]) {
            const Mutation* m = mutation_named(catalogue, name);
            // The first pass refused every unknown name, so null can only mean normal here.
            if (m == nullptr) {
                continue;  // normal
            }
            // No mutation shares normal's rank, as the first pass made sure, so whatever is not
            // above normal is below it.
            const bool above = static_cast<int>(rank) < normal_rank;
            if (above && !is_dominant(m->mode)) {
                refuse("Na série do locus " + locus + ", " + guillemets(m->name) +
                           " é recessiva e tem de ficar abaixo de " + guillemets(NORMAL) + ".",
                       line);
            }
            if (!above && is_dominant(m->mode)) {
                refuse("Na série do locus " + locus + ", " + guillemets(m->name) +
                           " é dominante e tem de ficar acima de " + guillemets(NORMAL) + ".",
                       line);
            }
        }
    }
}

void check_loci(const Catalogue& catalogue) {
    const auto loci = by_locus(catalogue);
    for (const auto& [locus, alleles] : loci) {
        for (const Mutation* m : alleles) {
            // Comparing each allele with the first is enough: if all agree with it, they agree
            // with one another.
            if (is_sex_linked(m->mode) != is_sex_linked(alleles.front()->mode)) {
                refuse("O locus " + guillemets(m->locus) +
                           " junta mutações ligadas ao sexo e autossómicas.",
                       m->source_line);
            }
        }
    }
    // Holds the folded loci that have a series, first to refuse a second series, then to find loci
    // that lack one.
    std::set<std::string> ordered;
    for (const DominanceSeries& series : catalogue.series) {
        const auto found = loci.find(fold_name(series.locus));
        if (found == loci.end()) {
            refuse("A série do locus " + guillemets(series.locus) +
                       " não corresponde a nenhuma mutação do catálogo.",
                   series.source_line);
        }
        if (!ordered.insert(found->first).second) {
            refuse("O locus " + guillemets(series.locus) + " tem mais de uma série.",
                   series.source_line);
        }
        check_series(catalogue, series, found->second);
    }
    for (const auto& [locus, alleles] : loci) {
        // A lone allele needs no series, since its mode already says whether it lies above or
        // below normal. With two or more, their order among themselves cannot be derived and must
        // be stated. The error points at the second mutation, the one that made the series
        // necessary.
        if (alleles.size() > 1 && ordered.count(locus) == 0) {
            refuse("O locus " + guillemets(alleles.front()->locus) + " tem várias mutações (" +
                       guillemets(alleles[0]->name) + ", " + guillemets(alleles[1]->name) +
                       "); falta a série que as ordena.",
                   alleles[1]->source_line);
        }
    }
}

// The rank of a mutation in its locus's series; none where the locus has no series.
std::optional<std::size_t> rank_in_series(const Catalogue& catalogue, const Mutation& m) {
    // The mutation is recognised by its address, so m must be an element of this very catalogue; a
    // copy would find no rank.
    for (const DominanceSeries& series : catalogue.series) {
        if (fold_name(series.locus) != fold_name(m.locus)) {
            continue;
        }
        for (std::size_t rank = 0; rank < series.ranks.size(); ++rank) {
            for (const std::string& name : series.ranks[rank]) {
                if (mutation_named(catalogue, name) == &m) {
                    return rank;
                }
            }
        }
    }
    return std::nullopt;
}

// On entry names holds every mutation name, folded; each compound adds its own, so that later
// compounds and the combinations cannot reuse it.
void check_compounds(const Catalogue& catalogue, std::set<std::string>& names) {
    std::set<std::pair<const Mutation*, const Mutation*>> pairs;
    for (const Compound& c : catalogue.compounds) {
        const int line = c.source_line;
        const Mutation* a = mutation_named(catalogue, c.first);
        const Mutation* b = mutation_named(catalogue, c.second);
        for (const auto& [m, name] : {std::pair{a, &c.first}, std::pair{b, &c.second}}) {
            if (m == nullptr) {
                refuse("O composto " + guillemets(c.name) + " inclui " + guillemets(*name) +
                           ", que não é uma mutação do catálogo.",
                       line);
            }
        }
        // From here on a and b are not null, as the loop above refused a missing one.
        const std::string joined = " junta " + guillemets(a->name) + " e " + guillemets(b->name);
        // Compares the mutations, so naming one of them by an alternative name does not get past
        // this.
        if (a == b) {
            refuse("O composto " + guillemets(c.name) + " junta " + guillemets(a->name) +
                       " consigo mesma.",
                   line);
        }
        if (fold_name(a->locus) != fold_name(b->locus)) {
            refuse("O composto " + guillemets(c.name) + joined + ", que não são do mesmo locus.",
                   line);
        }
        // Two different mutations of one locus imply a series that lists both, by check_loci, so
        // two absent ranks cannot pass as equal here. Alleles on different ranks are refused
        // because the upper one hides the lower.
        if (rank_in_series(catalogue, *a) != rank_in_series(catalogue, *b)) {
            refuse("O composto " + guillemets(c.name) + joined +
                       ", mas só alelos a par na série (com «=») formam um composto.",
                   line);
        }
        // The pair is put in a fixed order first, so that "canela, isabel" and "isabel, canela"
        // count as the same compound.
        if (!pairs.insert(std::minmax(a, b)).second) {
            refuse("Há mais de um composto de " + guillemets(a->name) + " e " +
                       guillemets(b->name) + ".",
                   line);
        }
        // The insertion is both the test and the reservation of the name.
        if (c.name.empty() || !names.insert(fold_name(c.name)).second) {
            refuse("O nome do composto " + guillemets(c.name) + " já está em uso.", line);
        }
    }
}

// Members are looked up by any of their names but compared as mutations, so two names of one
// mutation do not make a combination. Unlike compounds, the members may come from different loci.
void check_combinations(const Catalogue& catalogue, std::set<std::string>& names) {
    for (const Combination& c : catalogue.combinations) {
        const int line = c.source_line;
        if (c.members.size() < 2) {
            refuse("A combinação " + guillemets(c.name) + " precisa de pelo menos duas mutações.",
                   line);
        }
        std::set<const Mutation*> members;
        for (const std::string& name : c.members) {
            const Mutation* m = mutation_named(catalogue, name);
            if (m == nullptr) {
                refuse("A combinação " + guillemets(c.name) + " inclui " + guillemets(name) +
                           ", que não é uma mutação do catálogo.",
                       line);
            }
            if (is_dominant(m->mode)) {
                refuse("A combinação " + guillemets(c.name) +
                           " só pode juntar mutações recessivas; " + guillemets(m->name) +
                           " é dominante.",
                       line);
            }
            if (!members.insert(m).second) {
                refuse("A combinação " + guillemets(c.name) + " inclui " + guillemets(m->name) +
                           " mais de uma vez.",
                       line);
            }
        }
        // The set already holds the mutation and compound names, so a combination cannot take one
        // of those either.
        if (c.name.empty() || !names.insert(fold_name(c.name)).second) {
            refuse("O nome da combinação " + guillemets(c.name) + " já está em uso.", line);
        }
    }
}

// The series of the mutation's locus, created from the modes where the locus
// holds a single allele so far.
DominanceSeries& series_for(Catalogue& catalogue, const std::string& locus) {
    // An existing series is returned as it stands. The reference leads into catalogue.series and
    // is lost once another series is added.
    for (DominanceSeries& series : catalogue.series) {
        if (fold_name(series.locus) == fold_name(locus)) {
            return series;
        }
    }
    // Starts from normal alone and places the allele by its mode: a dominant A gives A, normal; a
    // recessive b gives normal, b. add_mutation must call this before storing the new mutation, or
    // the new one would be placed here and then again by the caller.
    DominanceSeries created{locus, {{NORMAL}}, 0};
    for (const Mutation& m : catalogue.mutations) {
        if (fold_name(m.locus) != fold_name(locus)) {
            continue;
        }
        if (is_dominant(m.mode)) {
            created.ranks.insert(created.ranks.begin(), {m.name});
        } else {
            created.ranks.push_back({m.name});
        }
    }
    catalogue.series.push_back(std::move(created));
    return catalogue.series.back();
}

bool locus_in_use(const Catalogue& catalogue, const std::string& locus) {
    return std::any_of(catalogue.mutations.begin(), catalogue.mutations.end(),
                       [&](const Mutation& m) { return fold_name(m.locus) == fold_name(locus); });
}

}  // namespace

std::string_view mode_text(Mode mode) {
    for (const auto& [m, text] : MODE_TEXTS) {
        if (m == mode) {
            return text;
        }
    }
    // A mode missing from the table gives an empty text rather than an error.
    return {};
}

// Case does not matter but accents do: "Recessiva Autossómica" is recognised, "recessiva
// autossomica" is not.
std::optional<Mode> mode_from_text(std::string_view text) {
    const std::string folded = fold_name(text);
    for (const auto& [m, name] : MODE_TEXTS) {
        if (folded == name) {
            return m;
        }
    }
    return std::nullopt;
}

// Lowers A to Z and the accented Latin capitals that UTF-8 writes with the lead byte 0xC3,
// independently of the locale. Accents are kept, so "pérola" and "perola" remain different names.
// Other bytes pass unchanged, and the length never changes.
std::string fold_name(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto byte = static_cast<unsigned char>(out[i]);
        if (byte >= 'A' && byte <= 'Z') {
            out[i] = static_cast<char>(byte + ('a' - 'A'));
        } else if (byte == 0xC3 && i + 1 < out.size()) {
            // U+00C0 to U+00DE (but U+00D7, the multiplication sign) are the
            // capitals of U+00E0 to U+00FE.
            auto next = static_cast<unsigned char>(out[i + 1]);
            // For example É is C3 89, and 0x89 + 0x20 = 0xA9 gives é, C3 A9. The bound at 0x9E
            // leaves out ß (C3 9F), which is already a small letter.
            if (next >= 0x80 && next <= 0x9E && next != 0x97) {
                out[i + 1] = static_cast<char>(next + 0x20);
            }
            // Steps over the second byte of the pair, which has just been dealt with.
            ++i;
        }
    }
    return out;
}

// Returns the first match in catalogue order. In a checked catalogue it is also the only one,
// since check_names refuses repeated names.
std::optional<std::size_t> find_mutation(const Catalogue& catalogue, std::string_view name) {
    const std::string folded = fold_name(name);
    for (std::size_t i = 0; i < catalogue.mutations.size(); ++i) {
        const Mutation& m = catalogue.mutations[i];
        if (fold_name(m.name) == folded) {
            return i;
        }
        for (const std::string& other : m.other_names) {
            if (fold_name(other) == folded) {
                return i;
            }
        }
    }
    return std::nullopt;
}

void check_catalogue(const Catalogue& catalogue) {
    check_names(catalogue);
    for (const Mutation& m : catalogue.mutations) {
        check_factors(m);
    }
    check_loci(catalogue);
    // Gathered once check_names has found the names distinct; the next two checks share this set
    // and add to it, so names stay unique across mutations, compounds and combinations.
    std::set<std::string> names;
    for (const Mutation& m : catalogue.mutations) {
        names.insert(fold_name(m.name));
        for (const std::string& other : m.other_names) {
            names.insert(fold_name(other));
        }
    }
    check_compounds(catalogue, names);
    check_combinations(catalogue, names);
}

void add_mutation(Catalogue& catalogue, Mutation mutation) {
    Catalogue changed = catalogue;
    mutation.added_by_breeder = true;
    mutation.source_line = 0;
    // Asked before the mutation is stored; afterwards the locus would be in use by the mutation
    // itself.
    const bool shared = locus_in_use(changed, mutation.locus);
    if (shared) {
        DominanceSeries& series = series_for(changed, mutation.locus);
        // A new dominant goes to the very top and a new recessive to the very bottom: adding a
        // recessive c to A, normal, b gives A, normal, b, c. Both places are on the right side of
        // normal, as check_series demands.
        if (is_dominant(mutation.mode)) {
            series.ranks.insert(series.ranks.begin(), {mutation.name});
        } else {
            series.ranks.push_back({mutation.name});
        }
    }
    changed.mutations.push_back(std::move(mutation));
    // Throws if the new mutation breaks a rule, before the caller's catalogue is touched.
    check_catalogue(changed);
    catalogue = std::move(changed);
}

void set_mode(Catalogue& catalogue, std::string_view mutation, Mode mode) {
    const auto index = find_mutation(catalogue, mutation);
    if (!index) {
        throw CatalogueError("A mutação " + guillemets(mutation) + " não existe no catálogo de " +
                             catalogue.species + ".");
    }
    Catalogue changed = catalogue;
    // Refers to the copy, so the edits below do not reach the caller's catalogue yet.
    Mutation& m = changed.mutations[*index];
    const bool was_dominant = is_dominant(m.mode);
    m.mode = mode;
    // Factor names are allowed for incomplete dominants alone; left in place, they would make
    // check_factors refuse the new mode. The lethal mark below is cleared for the same reason when
    // the mode is no longer dominant.
    if (mode != Mode::incomplete_dominant) {
        m.single_factor_name.clear();
        m.double_factor_name.clear();
    }
    if (!is_dominant(mode)) {
        m.double_factor_lethal = false;
    }
    // A lone allele's series only restates its mode: it follows the new one.
    const std::string locus = fold_name(m.locus);
    const auto alleles =
        std::count_if(changed.mutations.begin(), changed.mutations.end(),
                      [&](const Mutation& other) { return fold_name(other.locus) == locus; });
    // Reversing turns normal, b into b, normal when b becomes dominant. Where the locus has
    // several alleles the series is left alone, so a change between dominant and recessive puts
    // the mutation on the wrong side of normal and the check below refuses it.
    if (alleles == 1 && was_dominant != is_dominant(mode)) {
        for (DominanceSeries& series : changed.series) {
            if (fold_name(series.locus) == locus) {
                std::reverse(series.ranks.begin(), series.ranks.end());
            }
        }
    }
    // Also catches what the new mode breaks elsewhere, such as a combination whose member has
    // become dominant or a locus that now mixes sex-linked and autosomal mutations.
    check_catalogue(changed);
    catalogue = std::move(changed);
}

}  // namespace plumaris::genetics
