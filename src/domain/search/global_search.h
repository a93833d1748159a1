#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/clutches/clutch_metrics.h"
#include "store/models/clutch.h"
#include "store/models/pair.h"
#include "store/repositories/bird_rows.h"

namespace plumaris {
class BirdService;
class BreedingFigures;
class DatabaseManager;
class PairService;
}  // namespace plumaris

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

// A searched text as it is written: found in a field that holds it, without
// regard to case or accents as the lists' searches compare them
// (util/text_fold.h), and "%" and "_" standing for themselves. An empty text
// is found in every record.
class LiteralText {
  public:
    explicit LiteralText(std::string_view text);
    bool empty() const { return folded_.empty(); }
    bool found_in(std::string_view field) const;
    template <class... Fields>
    bool found_in_any(const Fields&... fields) const {
        return empty() || (found_in(fields) || ...);
    }

  private:
    std::string folded_;
    // Where a field that needs folding is folded, one buffer for every field.
    mutable std::string field_buffer_;
};

// Each record's result, or nothing when the filter leaves it out.
std::optional<SearchResult> bird_result(const BirdSearchRow& bird, const std::string& filter);
std::optional<SearchResult> pair_result(const Pair& pair, const std::string& filter);
std::optional<SearchResult> clutch_result(const Clutch& clutch, const ClutchListMetrics& metrics,
                                          const std::string& filter);

// By type, then by title in lower case with the numbers in it compared as numbers
// ("Postura #3" before "Postura #11"); equal results keep the order they were found in.
void order_results(std::vector<SearchResult>& results);

// The global search over the current species' birds, pairs and clutches.
class GlobalSearchService {
  public:
    GlobalSearchService(DatabaseManager& db, BirdService& birds, PairService& pairs,
                        BreedingFigures& figures)
        : db_(db), birds_(birds), pairs_(pairs), figures_(figures) {}

    // Searches the current species: the active birds holding the query, then the
    // archived ones, the pairs and the clutches, read on one connection, filtered
    // and ordered. The query is trimmed; it finds what it literally says, in the
    // fields the lists search (a bird's name, ring, species, visible mutation and
    // CITES name; a pair's birds' names and rings; a clutch's numbers and its
    // birds' names).
    std::vector<SearchResult> search_current_species(const std::string& query,
                                                     const std::string& filter);

  private:
    DatabaseManager& db_;
    BirdService& birds_;
    PairService& pairs_;
    BreedingFigures& figures_;
};

}  // namespace plumaris::search
