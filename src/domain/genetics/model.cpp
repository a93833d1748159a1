/*
 * Compiles a checked catalogue into numbered tables, so that later lookups go by index instead of
 * by name. The constructor groups mutations into loci and numbers their alleles, ranks them and
 * works out what each pair looks like, then numbers the sex-linked loci and turns compounds and
 * combinations into mutation indexes. Those indexes follow catalogue order throughout.
 */
#include "domain/genetics/model.h"

#include <algorithm>
#include <map>

#include "domain/genetics/name_text.h"

namespace plumaris::genetics::detail {

// The order matters: the check runs before the builders, which dereference some name lookups
// without testing them, and build_z_loci reads the loci that build_loci makes.
Model::Model(Catalogue catalogue) : catalogue_(std::move(catalogue)) {
    check_catalogue(catalogue_);
    build_loci();
    build_z_loci();
    build_names();
}

void Model::build_names() {
    const auto index = [&](const std::string& name) {
        return static_cast<int>(*find_mutation(catalogue_, name));
    };
    for (const Compound& compound : catalogue_.compounds) {
        compounds_.emplace_back(index(compound.first), index(compound.second));
    }
    for (std::size_t c = 0; c < catalogue_.combinations.size(); ++c) {
        std::vector<int> members;
        for (const std::string& name : catalogue_.combinations[c].members) {
            members.push_back(index(name));
        }
        combinations_.emplace_back(static_cast<int>(c), std::move(members));
    }
    // The sort is stable so that equal sizes stay in catalogue order: member counts 2, 3, 2 come
    // out as combinations 1, 0, 2.
    std::stable_sort(combinations_.begin(), combinations_.end(), [](const auto& a, const auto& b) {
        return a.second.size() > b.second.size();
    });
}

void Model::build_loci() {
    std::map<std::string, int> index_of;
    where_.resize(catalogue_.mutations.size());
    for (std::size_t m = 0; m < catalogue_.mutations.size(); ++m) {
        const Mutation& mutation = catalogue_.mutations[m];
        // Spellings that fold alike share one locus; the first mutation met gives it its name and
        // its sex linkage.
        const std::string key = fold_name(mutation.locus);
        auto found = index_of.find(key);
        if (found == index_of.end()) {
            found = index_of.emplace(key, static_cast<int>(loci_.size())).first;
            Locus locus;
            locus.name = mutation.locus;
            locus.sex_linked = is_sex_linked(mutation.mode);
            // The wild allele takes slot 0, so mutations number from 1 and a position in this
            // vector is the allele itself.
            locus.mutation.push_back(-1);
            loci_.push_back(std::move(locus));
        }
        Locus& locus = loci_[static_cast<std::size_t>(found->second)];
        // The size counts the wild slot: at 14 the mutation still fits as allele 14, while one
        // more would get 15, which is NONE.
        if (locus.mutation.size() > MAX_ALLELES) {
            throw CatalogueError("O locus " + guillemets(locus.name) + " tem mais de " +
                                     std::to_string(MAX_ALLELES) + " mutações.",
                                 mutation.source_line);
        }
        where_[m] = {found->second, static_cast<Allele>(locus.mutation.size())};
        locus.mutation.push_back(static_cast<int>(m));
    }
    for (Locus& locus : loci_) {
        // Without a series the locus holds one mutation, above or below normal by its mode.
        locus.rank.assign(locus.mutation.size(), 0);
        if (locus.mutation.size() == 2) {
            const bool dominant = is_dominant(mutation(locus.mutation[1]).mode);
            locus.rank[WILD] = dominant ? 1 : 0;
            locus.rank[1] = dominant ? 0 : 1;
        }
    }
    for (const DominanceSeries& series : catalogue_.series) {
        Locus& locus = loci_[static_cast<std::size_t>(index_of.at(fold_name(series.locus)))];
        for (std::size_t rank = 0; rank < series.ranks.size(); ++rank) {
            for (const std::string& name : series.ranks[rank]) {
                const auto m = find_mutation(catalogue_, name);
                // A name in the series that is no mutation stands for the wild allele, which is
                // how normal gets its rank among the mutations.
                const Allele allele = m ? where_[*m].second : WILD;
                locus.rank[allele] = static_cast<int>(rank);
            }
        }
    }
    for (Locus& locus : loci_) {
        build_looks(locus);
    }
}

// Filling pairs with low <= high is enough, since pair_code puts the lower allele first: 1 and 2
// give 0x12 either way. Two wild alleles keep the empty default look.
void Model::build_looks(Locus& locus) const {
    const auto alleles = static_cast<Allele>(locus.mutation.size());
    for (Allele low = 0; low < alleles; ++low) {
        for (Allele high = low; high < alleles; ++high) {
            LocusLook& look = locus.looks[pair_code(low, high)];
            const auto show = [&](Allele allele, Factor factor) {
                look.shown[static_cast<std::size_t>(look.shown_count++)] = {locus.mutation[allele],
                                                                            factor};
            };
            if (low == high) {
                if (low != WILD) {
                    const Mutation& m = mutation(locus.mutation[low]);
                    show(low, is_dominant(m.mode) ? Factor::double_ : Factor::single);
                    look.lethal = m.double_factor_lethal;
                }
                continue;
            }
            if (locus.rank[low] == locus.rank[high]) {  // codominant mutations
                show(low, Factor::single);
                show(high, Factor::single);
                continue;
            }
            // A recessive mutation has rank 1 against the wild 0, so wild is on top and the
            // mutation is hidden; a dominant one has the ranks reversed and is shown with a single
            // factor.
            const bool low_on_top = locus.rank[low] < locus.rank[high];
            const Allele top = low_on_top ? low : high;
            const Allele under = low_on_top ? high : low;
            if (top != WILD) {
                show(top, Factor::single);
            }
            if (under != WILD) {
                look.hidden = locus.mutation[under];
            }
        }
        // With no second allele to mask it, even a recessive mutation shows; allele 2 is stored at
        // 0x2F.
        if (locus.sex_linked && low != WILD) {
            LocusLook& hemizygous = locus.looks[pair_code(low, NONE)];
            hemizygous.shown[0] = {locus.mutation[low], Factor::single};
            hemizygous.shown_count = 1;
        }
    }
}

void Model::build_z_loci() {
    z_position_.assign(loci_.size(), -1);
    for (std::size_t l = 0; l < loci_.size(); ++l) {
        if (loci_[l].sex_linked) {
            z_position_[l] = static_cast<int>(z_loci_.size());
            z_loci_.push_back(static_cast<int>(l));
        }
    }
    if (z_loci_.size() > MAX_Z_LOCI) {
        throw CatalogueError("Um catálogo pode ter até " + std::to_string(MAX_Z_LOCI) +
                             " loci ligados ao sexo.");
    }
}

int Model::mutation_index(std::string_view name) const {
    const auto found = find_mutation(catalogue_, name);
    if (!found) {
        throw GenotypeError("A mutação " + guillemets(name) + " não existe no catálogo de " +
                            catalogue_.species + ".");
    }
    return static_cast<int>(*found);
}

}  // namespace plumaris::genetics::detail
