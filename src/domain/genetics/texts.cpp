/*
 * Turns the mutations a bird shows into the words breeders use. shown_names makes three passes
 * over one list: compounds, then combinations, then whatever is left as single names. A shared
 * list of used flags stops an entry claimed by one pass from being named again by the next. The
 * result is sorted by catalogue place, look_text joins it with spaces, and genotype_text adds what
 * the bird carries or may carry.
 */
#include "domain/genetics/texts.h"

#include <algorithm>

#include "domain/genetics/name_text.h"

namespace plumaris::genetics::detail {

namespace {

struct Item {
    int order;  // the first member's place in the catalogue
    std::string name;
};

// Entries already claimed do not count, so a mutation folded into a compound cannot also complete
// a combination.
bool shows(const std::vector<Shown>& shown, const std::vector<bool>& used, int mutation) {
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!used[i] && shown[i].mutation == mutation) {
            return true;
        }
    }
    return false;
}

// Claims the mutation's free entries and hands its index back so that callers can take a minimum.
// It returns the index even when nothing was free, so shows() has to be asked first.
int take(const std::vector<Shown>& shown, std::vector<bool>& used, int mutation) {
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!used[i] && shown[i].mutation == mutation) {
            used[i] = true;
        }
    }
    return mutation;
}

}  // namespace

std::string factor_name(const Mutation& mutation, Factor factor, bool short_form) {
    if (mutation.mode == Mode::incomplete_dominant) {
        const std::string& own =
            factor == Factor::single ? mutation.single_factor_name : mutation.double_factor_name;
        if (!own.empty()) {
            return own;
        }
    }
    if (!is_dominant(mutation.mode) || mutation.double_factor_lethal) {
        return mutation.name;  // a lethal double factor leaves only single-factor birds
    }
    if (short_form) {
        return mutation.name + (factor == Factor::single ? " FS" : " FD");
    }
    return mutation.name + " " + std::string(factor_text(factor));
}

std::vector<std::string> shown_names(const Model& model, const std::vector<Shown>& shown,
                                     bool short_form) {
    const Catalogue& catalogue = model.catalogue();
    std::vector<bool> used(shown.size(), false);
    std::vector<Item> items;
    const auto& compounds = model.compound_members();
    // The index c also picks the name from catalogue.compounds, so both lists must keep the same
    // order.
    for (std::size_t c = 0; c < compounds.size(); ++c) {
        const auto [a, b] = compounds[c];
        if (shows(shown, used, a) && shows(shown, used, b)) {
            // The compound sorts at its earlier member: members 7 and 2 give order 2, ahead of a
            // single mutation at 4.
            items.push_back({std::min(take(shown, used, a), take(shown, used, b)),
                             catalogue.compounds[c].name});
        }
    }
    // The first match claims its members, so a later combination sharing one of them no longer
    // matches. The order the model gives therefore decides the outcome.
    for (const auto& [c, members] : model.combinations_by_size()) {
        if (std::all_of(members.begin(), members.end(),
                        [&](int m) { return shows(shown, used, m); })) {
            int first = members.front();
            for (int m : members) {
                first = std::min(first, take(shown, used, m));
            }
            items.push_back({first, catalogue.combinations[static_cast<std::size_t>(c)].name});
        }
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!used[i]) {
            items.push_back({shown[i].mutation, factor_name(model.mutation(shown[i].mutation),
                                                            shown[i].factor, short_form)});
        }
    }
    // Being stable, the sort keeps entries of equal order as the passes added them.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.order < b.order; });
    std::vector<std::string> names;
    names.reserve(items.size());
    for (Item& item : items) {
        names.push_back(std::move(item.name));
    }
    return names;
}

std::string look_text(const Model& model, const std::vector<Shown>& shown, bool short_form) {
    return look_text(shown_names(model, shown, short_form));
}

std::string look_text(const std::vector<std::string>& names) {
    if (names.empty()) {
        return NORMAL;
    }
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : " ") + name;
    }
    return text;
}

std::string genotype_text(const std::string& look, const std::vector<std::string>& carried,
                          const std::vector<std::pair<std::string, double>>& possible,
                          bool short_form) {
    std::string text = look;
    // The short form repeats the slash for each name, as in "normal/canela/lutino", and drops the
    // chances.
    if (short_form) {
        for (const std::string& name : carried) {
            text += "/" + name;
        }
        for (const auto& [name, p] : possible) {
            text += "//" + name;
        }
        return text;
    }
    if (!carried.empty()) {
        text += " / portador de " + join_names(carried);
    }
    if (!possible.empty()) {
        std::vector<std::string> names;
        names.reserve(possible.size());
        for (const auto& [name, p] : possible) {
            names.push_back(name + " (" + percent_text(p) + ")");
        }
        text += " / possível portador de " + join_names(names);
    }
    return text;
}

}  // namespace plumaris::genetics::detail
