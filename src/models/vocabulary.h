#pragma once

#include <array>
#include <string_view>

// The register's words, each defined once: the rules in C++ and the SQL the
// repositories build read them from here. Statuses are compared trimmed and with
// the ASCII letters lower-cased.
namespace plumaris::vocabulary {

// A bird's status holding one of these fragments: sold, dead, transferred.
inline constexpr std::array<std::string_view, 2> SOLD_FRAGMENTS = {"vend", "sold"};
inline constexpr std::array<std::string_view, 3> DEAD_FRAGMENTS = {"falec", "morr", "dead"};
inline constexpr std::array<std::string_view, 1> TRANSFERRED_FRAGMENTS = {"transfer"};
// Any of the three: the bird belongs to the archive, not to the active stock.
inline constexpr std::array<std::string_view, 6> ARCHIVED_FRAGMENTS = {"vend", "sold", "falec",
                                                                       "morr", "dead", "transfer"};
// A sold or dead bird's active pairs end with it.
inline constexpr std::array<std::string_view, 5> PAIR_ENDING_FRAGMENTS = {"vend", "sold", "falec",
                                                                          "morr", "dead"};
// Statuses that mean the bird is in the active stock.
inline constexpr std::array<std::string_view, 3> ACTIVE_WORDS = {"ativa", "ativo", "active"};

// A young bird's status in an egg slot of a clutch.
inline constexpr std::string_view YOUNG_HATCHED = "nasceu";
inline constexpr std::string_view YOUNG_DIED = "morreu";
inline constexpr std::string_view YOUNG_SOLD = "vendido";
inline constexpr std::string_view YOUNG_KEPT = "retido";
// The born set: the young hatched, whatever became of it since.
inline constexpr std::array<std::string_view, 3> BORN_YOUNG = {YOUNG_HATCHED, YOUNG_KEPT,
                                                               YOUNG_SOLD};
// An egg's own status that says it will never hatch.
inline constexpr std::array<std::string_view, 3> UNHATCHABLE_EGGS = {"não fecundado",
                                                                     "nao fecundado", "vazio"};

// The day words of the breeding figures and the alerts.
inline constexpr std::string_view TODAY = "Hoje";
inline constexpr std::string_view TOMORROW = "Amanhã";

// Whether the lowered text holds any of the fragments (any range of texts).
template <class Fragments>
bool contains_any(std::string_view lowered, const Fragments& fragments) {
    for (std::string_view fragment : fragments) {
        if (lowered.find(fragment) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// Whether the lowered text is one of the words.
template <class Words>
bool is_one_of(std::string_view lowered, const Words& words) {
    for (std::string_view word : words) {
        if (lowered == word) {
            return true;
        }
    }
    return false;
}

}  // namespace plumaris::vocabulary
