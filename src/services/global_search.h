#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/bird.h"
#include "models/clutch.h"
#include "models/pair.h"
#include "services/clutch_metrics.h"

namespace plumaris {
struct AppContext;
}

// The global search: the birds, pairs and clutches of the current species that
// match a text, narrowed by a quick filter, as one ordered list of results.
namespace plumaris::search {

inline constexpr const char* BIRD_TYPE = "Ave";
inline constexpr const char* PAIR_TYPE = "Casal";
inline constexpr const char* CLUTCH_TYPE = "Postura";

// The quick filters, in the order the dialog offers them.
inline constexpr std::array<const char*, 7> QUICK_FILTERS = {
    "todos", "ativos", "histórico", "com anilha", "sem anilha", "próxima eclosão", "por criar"};

struct SearchResult {
    std::string type;  // BIRD_TYPE, PAIR_TYPE or CLUTCH_TYPE
    std::int64_t id = 0;
    std::string title;
    std::string detail;
    std::string state;
    std::string action = "Abrir";
    bool operator==(const SearchResult&) const = default;
};

// The filter as the dialog reads its choice: trimmed and lower-cased, "todos" when empty.
std::string normalized_filter(const std::string& choice);

// Whether one of the fields holds the query as it is written, letters A to Z
// compared without regard to case, as the lists compare them: "%" and "_" stand
// for themselves. An empty query is held by every record.
bool holds_literally(const std::string& query, const std::vector<const std::string*>& fields);

// Each record's result, or nothing when the filter leaves it out.
std::optional<SearchResult> bird_result(const Bird& bird, const std::string& filter);
std::optional<SearchResult> pair_result(const Pair& pair, const std::string& filter);
std::optional<SearchResult> clutch_result(const Clutch& clutch, const ClutchListMetrics& metrics,
                                          const std::string& filter);

// By type, then by title in lower case; equal results keep the order they were found in.
void order_results(std::vector<SearchResult>& results);

// Searches the current species: the active birds matching the query, then the
// archived ones, the pairs and the clutches, read on one connection, filtered
// and ordered. The query is trimmed; it finds what it literally says.
std::vector<SearchResult> search_current_species(AppContext& context, const std::string& query,
                                                 const std::string& filter);

}  // namespace plumaris::search
