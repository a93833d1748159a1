#include "domain/season/calendar_proposals.h"

#include "util/text_fold.h"

namespace plumaris::season {

namespace {

// Folded, with every run of blanks, hyphens and underscores made one space and
// none at either end, so "serinus  canaria" and "Serinus canaria" are one name.
std::string name_key(std::string_view text) {
    const std::string folded = text_fold::fold(text);
    std::string key;
    bool gap = false;
    for (char c : folded) {
        const bool blank = c == ' ' || c == '\t' || c == '-' || c == '_' || c == '\n';
        if (blank) {
            gap = !key.empty();
            continue;
        }
        if (gap) {
            key += ' ';
            gap = false;
        }
        key += c;
    }
    return key;
}

// The genus of a binomial key (its first word).
std::string genus_of(const std::string& key) {
    return key.substr(0, key.find(' '));
}

// "canarios" -> "canario", "pintassilgos" -> "pintassilgo"; a name of one word
// or more, its last word only.
std::string singular(std::string key) {
    if (key.size() > 3 && key.ends_with("es") && !key.ends_with("des")) {
        std::string without_es = key.substr(0, key.size() - 2);
        if (without_es.ends_with('r') || without_es.ends_with('z')) {
            return without_es;
        }
    }
    if (key.size() > 2 && key.ends_with('s')) {
        key.pop_back();
    }
    return key;
}

}  // namespace

// Incubation, ringing window and weaning from the breeders' references the
// README names (federation and specialist-society guidance for each species).
const std::vector<KnownSpecies>& known_species() {
    static const std::vector<KnownSpecies> table = {
        {"Serinus canaria",
         false,
         {13, 5, 8, 25},
         {"Canário", "Canário de cor", "Canário de porte"}},
        {"Melopsittacus undulatus",
         false,
         {18, 7, 10, 42},
         {"Periquito", "Periquito ondulado", "Periquito comum"}},
        {"Nymphicus hollandicus", false, {19, 8, 12, 49}, {"Caturra", "Calopsita"}},
        {"Agapornis", true, {23, 10, 14, 49}, {"Agapornis", "Inseparável"}},
        {"Taeniopygia guttata", false, {14, 7, 10, 35}, {"Mandarim", "Diamante mandarim"}},
        {"Erythrura gouldiae", false, {15, 8, 10, 42}, {"Diamante de Gould", "Gould"}},
        {"Carduelis carduelis", false, {13, 5, 7, 30}, {"Pintassilgo"}},
        {"Psittacula krameri", false, {23, 12, 16, 56}, {"Periquito de colar", "Ringneck"}},
    };
    return table;
}

CalendarProposal propose_calendar(std::string_view scientific_name) {
    const std::string key = name_key(scientific_name);
    if (key.empty()) {
        return {UNKNOWN_SPECIES, false};
    }
    for (const auto& species : known_species()) {
        const std::string known = name_key(species.scientific_name);
        if (key == known || (species.whole_genus && genus_of(key) == known)) {
            return {species.figures, true};
        }
    }
    return {UNKNOWN_SPECIES, false};
}

std::string scientific_name_for_tab(std::string_view tab_name) {
    const std::string key = singular(name_key(tab_name));
    if (key.empty()) {
        return {};
    }
    for (const auto& species : known_species()) {
        if (name_key(species.scientific_name) == key ||
            singular(name_key(species.scientific_name)) == key) {
            return species.scientific_name;
        }
        for (const auto& common : species.common_names) {
            if (singular(name_key(common)) == key) {
                return species.scientific_name;
            }
        }
    }
    return {};
}

}  // namespace plumaris::season
