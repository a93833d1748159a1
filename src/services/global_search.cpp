/*
 * Searches the birds, pairs and clutches of the current species and turns the matches into one
 * ordered list of results. search_current_species asks the services for records matching the text,
 * drops those that matched only through a LIKE wildcard, and passes the others to the result
 * function of their kind. That function applies the quick filter and words the title, detail and
 * state. order_results then sorts what is left, and filters are expected in the form
 * normalized_filter gives.
 */
#include "services/global_search.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>

#include "core/app_context.h"
#include "core/database.h"
#include "services/bird_service.h"
#include "services/breeding_figures.h"
#include "services/pair_service.h"
#include "shared/validation.h"

namespace plumaris::search {

namespace {

// Stands in for blank values in titles, details and states.
constexpr const char* NONE = "—";

std::string unicode_lower(const std::string& text) {
    // A byte with its high bit set belongs to a non-ASCII UTF-8 character. Text without any skips
    // the ICU conversion.
    if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) {
        return validation::ascii_lower(text);
    }
    std::string out;
    // The root locale keeps the result independent of the user's language; under Turkish rules "I"
    // would not become "i".
    icu::UnicodeString::fromUTF8(text).toLower(icu::Locale::getRoot()).toUTF8String(out);
    return out;
}

bool blank(const std::string& text) {
    return validation::trimmed(text).empty();
}

// Blanks alone count as nothing, but other text is returned as it is, surrounding blanks included.
std::string or_none(const std::string& text) {
    return blank(text) ? std::string(NONE) : text;
}

// Leaves the action at its default, "Abrir", and replaces blank texts with a dash.
SearchResult result(const char* type, std::int64_t id, std::string title, std::string detail,
                    std::string state) {
    return {type, id, or_none(title), or_none(detail), or_none(state)};
}

bool is_active_word(const std::string& state) {
    const std::string lowered = unicode_lower(state);
    return lowered == "ativa" || lowered == "ativo" || lowered == "active";
}

// The LIKE searches of the lists take "%" and "_" as wildcards; the rows they
// return hold every literal match, so keeping the literal ones gives the exact answer.
bool has_wildcard(const std::string& query) {
    return query.find_first_of("%_") != std::string::npos;
}

}  // namespace

// Accented capitals must fold as well: " HISTÓRICO " has to become "histórico" to equal the filter
// names used below.
std::string normalized_filter(const std::string& choice) {
    const std::string filter = unicode_lower(std::string(validation::trimmed(choice)));
    return filter.empty() ? std::string("todos") : filter;
}

bool holds_literally(const std::string& query, const std::vector<const std::string*>& fields) {
    const std::string wanted = validation::ascii_lower(query);
    return std::any_of(fields.begin(), fields.end(), [&](const std::string* field) {
        return validation::ascii_lower(*field).find(wanted) != std::string::npos;
    });
}

std::optional<SearchResult> bird_result(const Bird& bird, const std::string& filter) {
    const std::string ring(validation::trimmed(bird.ring_number));
    const std::string status(validation::trimmed(bird.status));
    // A bird without a status counts as active, so "ativos" keeps it and "histórico" drops it.
    const std::string state = status.empty() ? std::string("Ativa") : status;
    // Each filter names the birds it removes, so one that does not concern birds, such as "por
    // criar", leaves them all in. Pairs and clutches follow the same pattern.
    if ((filter == "ativos" && !is_active_word(state)) ||
        (filter == "histórico" && is_active_word(state)) ||
        (filter == "com anilha" && ring.empty()) || (filter == "sem anilha" && !ring.empty())) {
        return std::nullopt;
    }
    const std::int64_t id = bird.id.value_or(0);
    // The title falls back from the name to the ring and then to the id, as in "Ave #12".
    const std::string title = !blank(bird.name) ? bird.name
                              : !ring.empty()   ? ring
                                                : "Ave #" + std::to_string(id);
    const std::string detail = or_none(bird.species) + " • " + or_none(bird.mutation_visual) +
                               " • Anilha: " + or_none(ring);
    return result(BIRD_TYPE, id, title, detail, state);
}

std::optional<SearchResult> pair_result(const Pair& pair, const std::string& filter) {
    // Any value other than 1 makes the pair historical.
    const std::string state = pair.is_active == 1 ? "Ativo" : "Histórico";
    if ((filter == "ativos" && state != "Ativo") ||
        (filter == "histórico" && state != "Histórico")) {
        return std::nullopt;
    }
    const std::string detail =
        "Início: " + or_none(pair.start_date) + " • Gaiola: " + or_none(pair.cage_no);
    return result(PAIR_TYPE, pair.id.value_or(0), pair.male_name + " × " + pair.female_name, detail,
                  state);
}

std::optional<SearchResult> clutch_result(const Clutch& clutch, const ClutchListMetrics& metrics,
                                          const std::string& filter) {
    const bool closed = clutch.is_closed == 1;
    // A clutch with nothing pending is dropped under "por criar", and "próxima eclosão" goes by
    // the tag already worked out in the metrics.
    if ((filter == "ativos" && closed) || (filter == "histórico" && !closed) ||
        (filter == "próxima eclosão" && metrics.visual_tag != "hatching_soon") ||
        (filter == "por criar" && metrics.pending_creation <= 0)) {
        return std::nullopt;
    }
    const std::int64_t id = clutch.id.value_or(0);
    const std::string title =
        "Postura #" + std::to_string(id) + " • " + clutch.male_name + " × " + clutch.female_name;
    const std::string detail = "Data: " + or_none(clutch.lay_date) +
                               " • Ovos: " + std::to_string(metrics.eggs_total) +
                               " • Nascidos: " + std::to_string(metrics.born_total);
    return result(CLUTCH_TYPE, id, title, detail, metrics.status);
}

// Lower-cases each title once beforehand instead of at each comparison. Titles compare byte by
// byte, so one starting with "á" comes after one starting with "z".
void order_results(std::vector<SearchResult>& results) {
    struct Keyed {
        std::string title;
        SearchResult* result;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(results.size());
    for (auto& result : results) {
        keyed.push_back({unicode_lower(result.title), &result});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.result->type != b.result->type) {
            return a.result->type < b.result->type;
        }
        return a.title < b.title;
    });
    // The keys point into results, so its elements are moved to a second vector in sorted order
    // and results is replaced only after the last one has been taken.
    std::vector<SearchResult> ordered;
    ordered.reserve(results.size());
    for (auto& item : keyed) {
        ordered.push_back(std::move(*item.result));
    }
    results = std::move(ordered);
}

// The filter is used as given and must already be normalized: "Ativos" with a capital would match
// no rule and let everything through.
std::vector<SearchResult> search_current_species(AppContext& context, const std::string& query,
                                                 const std::string& filter) {
    const std::string text(validation::trimmed(query));
    // The literal check below runs only when the text holds a wildcard. Searching "A_1" may bring
    // back "AB1" from the lists, and the check drops it.
    const bool literal = has_wildcard(text);
    std::vector<SearchResult> results;
    auto keep = [&](std::optional<SearchResult> found) {
        if (found) {
            results.push_back(std::move(*found));
        }
    };
    context.db->unit_of_work([&] {
        BirdService& birds = *context.bird_service;
        for (const auto& side : {birds.list_birds(text), birds.list_archived_birds(text)}) {
            for (const Bird& bird : side) {
                if (!literal || holds_literally(text, {&bird.name, &bird.ring_number, &bird.species,
                                                       &bird.mutation_visual, &bird.cites_name})) {
                    keep(bird_result(bird, filter));
                }
            }
        }
        for (const Pair& pair : context.pair_service->list_pairs(text)) {
            if (!literal || holds_literally(text, {&pair.male_name, &pair.female_name,
                                                   &pair.male_ring, &pair.female_ring})) {
                keep(pair_result(pair, filter));
            }
        }
        for (const auto& listed : context.breeding_figures->list_clutches_with_metrics(text)) {
            const Clutch& c = listed.clutch;
            if (!literal || holds_literally(text, {&c.reg_number, &c.ninhada_no, &c.viveiro_no,
                                                   &c.male_name, &c.female_name})) {
                keep(clutch_result(c, listed.metrics, filter));
            }
        }
    });
    order_results(results);
    return results;
}

}  // namespace plumaris::search
