/*
 * Finds the birds, pairs and clutches of the current species that hold a typed text and turns them
 * into one ordered list. search_current_species reads the records together, tests each against a
 * LiteralText, and passes the matches to bird_result, pair_result or clutch_result, which either
 * drop the record under the quick filter or build its result. order_results then sorts what is
 * left. The filter must already have gone through normalized_filter, because the result functions
 * compare it exactly with lower-case words.
 */
#include "domain/search/global_search.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "domain/birds/bird_labels.h"
#include "domain/birds/bird_service.h"
#include "domain/clutches/breeding_figures.h"
#include "domain/clutches/clutch_rules.h"
#include "domain/pairs/pair_service.h"
#include "store/database.h"
#include "store/models/vocabulary.h"
#include "util/text_fold.h"
#include "util/validation.h"

namespace plumaris::search {

namespace {

constexpr const char* NONE = "—";

// Plain ASCII skips the conversion to UTF-16 and back. Other text needs ICU, since a byte-wise
// change would leave the accented capital in "HISTÓRICO" as it is; the root locale keeps the
// outcome independent of the user's language settings.
std::string unicode_lower(const std::string& text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) {
        return validation::ascii_lower(text);
    }
    std::string out;
    icu::UnicodeString::fromUTF8(text).toLower(icu::Locale::getRoot()).toUTF8String(out);
    return out;
}

bool blank(std::string_view text) {
    return validation::trimmed(text).empty();
}

// The view returned points into the argument, so the caller's string must outlive it. Text that is
// not blank comes back untrimmed.
std::string_view or_none(std::string_view text) {
    return blank(text) ? std::string_view(NONE) : text;
}

// The parts one after the other, built once.
std::string joined(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (auto part : parts) {
        size += part.size();
    }
    std::string text;
    text.reserve(size);
    for (auto part : parts) {
        text += part;
    }
    return text;
}

SearchResult result(const char* type, std::int64_t id, std::string title, std::string detail,
                    std::string_view state) {
    auto dash_if_blank = [](std::string& text) {
        if (blank(text)) {
            text = NONE;
        }
    };
    dash_if_blank(title);
    dash_if_blank(detail);
    return {type, id, std::move(title), std::move(detail), std::string(or_none(state))};
}

// Lower-cased first, so that "ATIVO" and "Ativo" are judged alike.
bool is_active_word(const std::string& state) {
    return vocabulary::is_one_of(unicode_lower(state), vocabulary::ACTIVE_WORDS);
}

// The title with every run of digits padded to one width, so that comparing the
// keys byte by byte puts "Postura #3" before "Postura #11".
std::string numbers_in_order(const std::string& title) {
    constexpr std::size_t DIGITS = 20;
    std::string key;
    key.reserve(title.size() + 8);
    for (std::size_t i = 0; i < title.size();) {
        if (title[i] < '0' || title[i] > '9') {
            key += title[i++];
            continue;
        }
        const std::size_t start = i;
        while (i < title.size() && title[i] >= '0' && title[i] <= '9') {
            ++i;
        }
        const std::size_t length = i - start;
        // The length is compared before subtracting because these are unsigned: a run of more than
        // 20 digits would wrap round to a huge count, and is instead copied without padding. "7"
        // and "007" get the same key.
        key.append(length < DIGITS ? DIGITS - length : 0, '0');
        key.append(title, start, length);
    }
    return key;
}

char fold(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

// "Ativos" passed on without this step would equal none of the words the result functions test
// for, and so would narrow nothing.
std::string normalized_filter(const std::string& choice) {
    const std::string filter = unicode_lower(std::string(validation::trimmed(choice)));
    return filter.empty() ? std::string("todos") : filter;
}

LiteralText::LiteralText(std::string_view text)
    : folded_(text_fold::fold(validation::trimmed(text))) {}

// An ASCII field is compared in place, A to Z folded as they are read; any
// other is folded whole first.
bool LiteralText::found_in(std::string_view field) const {
    // Only the field's characters are folded in the comparison, because folded_ was folded once in
    // the constructor: for the query "KIWI", the K of a field "Kiwi 2" is folded and met by the
    // stored k.
    if (text_fold::is_ascii(field)) {
        return std::search(field.begin(), field.end(), folded_.begin(), folded_.end(),
                           [](char a, char b) { return fold(a) == b; }) != field.end();
    }
    // This const method writes to a buffer shared by its calls, so one LiteralText must not be
    // used by two threads at once.
    text_fold::fold_into(field, field_buffer_);
    return field_buffer_.find(folded_) != std::string::npos;
}

std::optional<SearchResult> bird_result(const BirdSearchRow& bird, const std::string& filter) {
    const std::string_view ring = validation::trimmed(bird.ring_number);
    const std::string_view status = validation::trimmed(bird.status);
    // A bird with a blank status counts as active, both for the filters below and in the state
    // shown.
    const std::string state(status.empty() ? vocabulary::STATUS_ACTIVE : status);
    if ((filter == "ativos" && !is_active_word(state)) ||
        (filter == "histórico" && is_active_word(state)) ||
        (filter == "com anilha" && ring.empty()) || (filter == "sem anilha" && !ring.empty())) {
        return std::nullopt;
    }
    const std::int64_t id = bird.id;
    // The title falls back from name to ring to number: a bird with neither name nor ring and id 7
    // is titled "Ave #7".
    std::string title = !blank(bird.name) ? bird.name
                        : !ring.empty()   ? std::string(ring)
                                          : "Ave #" + std::to_string(id);
    return result(BIRD_TYPE, id, std::move(title),
                  joined({or_none(bird.species), " • ", or_none(bird.mutation_visual),
                          " • Anilha: ", or_none(ring)}),
                  state);
}

std::optional<SearchResult> pair_result(const Pair& pair, const std::string& filter) {
    // Any value of is_active other than 1 makes the pair "Histórico". Filters that concern rings
    // or clutches match no condition below and leave the pair in.
    const std::string state = pair.is_active == 1 ? "Ativo" : "Histórico";
    if ((filter == "ativos" && state != "Ativo") ||
        (filter == "histórico" && state != "Histórico")) {
        return std::nullopt;
    }
    return result(
        PAIR_TYPE, pair.id.value_or(0), labels::pair_name(pair),
        joined({"Início: ", or_none(pair.start_date), " • Gaiola: ", or_none(pair.cage_no)}),
        state);
}

std::optional<SearchResult> clutch_result(const Clutch& clutch, const ClutchListMetrics& metrics,
                                          const std::string& filter) {
    // The active and history filters go by is_open, while the state shown is metrics.status; a
    // change to one does not carry over to the other.
    const bool closed = !clutch_rules::is_open(clutch);
    if ((filter == "ativos" && closed) || (filter == "histórico" && !closed) ||
        (filter == "próxima eclosão" && metrics.visual_tag != "hatching_soon") ||
        (filter == "por criar" && metrics.pending_creation <= 0)) {
        return std::nullopt;
    }
    const std::int64_t id = clutch.id.value_or(0);
    // These strings are named because joined takes views: the text they point to has to live until
    // the parts have been copied.
    const std::string number = std::to_string(id);
    const std::string eggs = std::to_string(metrics.eggs_total);
    const std::string born = std::to_string(metrics.born_total);
    return result(
        CLUTCH_TYPE, id, joined({"Postura #", number, " • ", labels::pair_name(clutch)}),
        joined({"Data: ", or_none(clutch.lay_date), " • Ovos: ", eggs, " • Nascidos: ", born}),
        metrics.status);
}

// Sorts small keys instead of the results, so each title is lower-cased and padded once rather
// than at every comparison. The zero byte ends the type before the title begins, which keeps the
// types apart: "Ave", then "Casal", then "Postura".
void order_results(std::vector<SearchResult>& results) {
    struct Key {
        std::string order;  // the type, a zero byte, the title in lower case, numbers in order
        std::size_t found;  // the position it was found in: equal results keep their order
    };
    std::vector<Key> keys;
    keys.reserve(results.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        keys.push_back(
            {results[i].type + '\0' + numbers_in_order(unicode_lower(results[i].title)), i});
    }
    // std::sort does not keep equal elements in place by itself; comparing the found positions
    // makes the order of equal titles definite.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        const int order = a.order.compare(b.order);
        return order != 0 ? order < 0 : a.found < b.found;
    });
    std::vector<SearchResult> ordered;
    ordered.reserve(results.size());
    // Each position occurs in exactly one key, so every result is moved out once and none is read
    // after its move.
    for (const Key& key : keys) {
        ordered.push_back(std::move(results[key.found]));
    }
    results = std::move(ordered);
}

// Every record of the species is read and the text is looked for here, so that
// "%" and "_" stand for themselves (the lists' LIKE searches take them as
// wildcards), and a text found in nearly every record costs no more than none.
std::vector<SearchResult> GlobalSearchService::search_current_species(const std::string& query,
                                                                      const std::string& filter) {
    std::vector<BirdSearchRow> active;
    std::vector<BirdSearchRow> archived;
    std::vector<Pair> pairs;
    std::vector<ListedClutch> clutches;
    // The four reads share one unit of work; the matching below runs on the copies in memory,
    // after it has ended.
    db_.unit_of_work([&] {
        active = birds_.list_bird_search_rows();
        archived = birds_.list_archived_bird_search_rows();
        pairs = pairs_.list_pairs();
        clutches = figures_.list_clutches_with_metrics();
    });

    const LiteralText text(query);
    std::vector<SearchResult> results;
    results.reserve(active.size() + archived.size() + pairs.size() + clutches.size());
    auto keep = [&](std::optional<SearchResult> found) {
        if (found) {
            results.push_back(std::move(*found));
        }
    };
    // Active birds go first because order_results settles equal titles by position: of two birds
    // named "Kiwi", the active one is listed before the archived one.
    for (const auto* side : {&active, &archived}) {
        for (const BirdSearchRow& bird : *side) {
            // The text is tested before the filter, so titles and details are built only for
            // records that hold the query.
            if (text.found_in_any(bird.name, bird.ring_number, bird.species, bird.mutation_visual,
                                  bird.cites_name)) {
                keep(bird_result(bird, filter));
            }
        }
    }
    for (const Pair& pair : pairs) {
        if (text.found_in_any(pair.male_name, pair.female_name, pair.male_ring, pair.female_ring)) {
            keep(pair_result(pair, filter));
        }
    }
    for (const auto& [clutch, metrics] : clutches) {
        if (text.found_in_any(clutch.reg_number, clutch.ninhada_no, clutch.viveiro_no,
                              clutch.male_name, clutch.female_name)) {
            keep(clutch_result(clutch, metrics, filter));
        }
    }
    order_results(results);
    return results;
}

}  // namespace plumaris::search
