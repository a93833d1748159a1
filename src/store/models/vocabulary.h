#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// The register's words, each defined once: the rules in C++ and the SQL the
// repositories build read them from here. Statuses are compared trimmed and with
// the ASCII letters lower-cased.
namespace plumaris::vocabulary {

// The words of the sets, one after the other, in the order given: the schema's
// indexes are built from some sets, and an index must keep its text.
template <std::size_t... N>
constexpr auto joined(const std::array<std::string_view, N>&... sets) {
    std::array<std::string_view, (N + ...)> all{};
    auto next = all.begin();
    ((next = std::copy(sets.begin(), sets.end(), next)), ...);
    return all;
}

// Whether a text is the word with its ASCII letters lower-cased: how a status key
// relates to the text the forms offer and store.
constexpr bool is_key_of(std::string_view key, std::string_view text) {
    if (key.size() != text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char c = text[i];
        if (key[i] != (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c)) {
            return false;
        }
    }
    return true;
}

// A bird's status as the program stores it, whatever was typed, and as the bird
// form offers it, in the form's order.
inline constexpr std::string_view STATUS_ACTIVE = "Ativa";
inline constexpr std::string_view STATUS_KEPT = "Retida";
inline constexpr std::string_view STATUS_SOLD = "Vendida";
inline constexpr std::string_view STATUS_RESERVED = "Reservada";
inline constexpr std::string_view STATUS_DEAD = "Falecida";
inline constexpr std::string_view STATUS_TRANSFERRED = "Transferida";
inline constexpr std::array<std::string_view, 6> BIRD_STATUS_CHOICES = {
    STATUS_ACTIVE, STATUS_KEPT, STATUS_SOLD, STATUS_RESERVED, STATUS_DEAD, STATUS_TRANSFERRED};
// The stored statuses of the active stock.
inline constexpr std::array<std::string_view, 3> ACTIVE_STOCK_STATUSES = {
    STATUS_ACTIVE, STATUS_KEPT, STATUS_RESERVED};

// The Portuguese fragment of a sold bird's status ("Vendida").
inline constexpr std::string_view SOLD_PT = "vend";

// A bird's status holding one of these fragments: sold, dead, transferred.
inline constexpr std::array<std::string_view, 2> SOLD_FRAGMENTS = {SOLD_PT, "sold"};
inline constexpr std::array<std::string_view, 3> DEAD_FRAGMENTS = {"falec", "morr", "dead"};
inline constexpr std::array<std::string_view, 1> TRANSFERRED_FRAGMENTS = {"transfer"};
// Any of the three: the bird belongs to the archive, not to the active stock.
inline constexpr auto ARCHIVED_FRAGMENTS =
    joined(SOLD_FRAGMENTS, DEAD_FRAGMENTS, TRANSFERRED_FRAGMENTS);
// A sold or dead bird's active pairs end with it.
inline constexpr auto PAIR_ENDING_FRAGMENTS = joined(SOLD_FRAGMENTS, DEAD_FRAGMENTS);
// The birds list's indicators and row colour read a sale by its Portuguese
// fragment alone: a legacy "sold" shows there as the status text it is.
inline constexpr std::array<std::string_view, 1> LISTED_SOLD_FRAGMENTS = {SOLD_PT};
inline constexpr auto LISTED_LEFT_STOCK_FRAGMENTS =
    joined(LISTED_SOLD_FRAGMENTS, DEAD_FRAGMENTS, TRANSFERRED_FRAGMENTS);
// Statuses that mean the bird is in the active stock.
inline constexpr std::array<std::string_view, 3> ACTIVE_WORDS = {"ativa", "ativo", "active"};

// A bird's origin holding one of these fragments: the bird was bought.
inline constexpr std::string_view BOUGHT_PT = "compr";
inline constexpr std::array<std::string_view, 2> BOUGHT_FRAGMENTS = {BOUGHT_PT, "purchase"};
// A bought bird's origin as its purchase expense reads it, "adquirida" included.
inline constexpr auto PURCHASE_EXPENSE_FRAGMENTS =
    joined(BOUGHT_FRAGMENTS, std::array<std::string_view, 1>{"adquir"});

// A young bird's status in an egg slot of a clutch, as the clutch form offers and
// stores it, and its key.
inline constexpr std::string_view YOUNG_HATCHED_TEXT = "Nasceu";
inline constexpr std::string_view YOUNG_DIED_TEXT = "Morreu";
inline constexpr std::string_view YOUNG_SOLD_TEXT = "Vendido";
inline constexpr std::string_view YOUNG_KEPT_TEXT = "Retido";
inline constexpr std::array<std::string_view, 4> YOUNG_STATUS_CHOICES = {
    YOUNG_HATCHED_TEXT, YOUNG_DIED_TEXT, YOUNG_SOLD_TEXT, YOUNG_KEPT_TEXT};
inline constexpr std::string_view YOUNG_HATCHED = "nasceu";
inline constexpr std::string_view YOUNG_DIED = "morreu";
inline constexpr std::string_view YOUNG_SOLD = "vendido";
inline constexpr std::string_view YOUNG_KEPT = "retido";
static_assert(is_key_of(YOUNG_HATCHED, YOUNG_HATCHED_TEXT) &&
              is_key_of(YOUNG_DIED, YOUNG_DIED_TEXT) && is_key_of(YOUNG_SOLD, YOUNG_SOLD_TEXT) &&
              is_key_of(YOUNG_KEPT, YOUNG_KEPT_TEXT));
// The born set: the young hatched, whatever became of it since.
inline constexpr std::array<std::string_view, 3> BORN_YOUNG = {YOUNG_HATCHED, YOUNG_KEPT,
                                                               YOUNG_SOLD};

// An egg's own status, as the clutch form offers and stores it, and its key.
inline constexpr std::string_view EGG_FERTILE_TEXT = "Fecundado";
inline constexpr std::string_view EGG_NOT_FERTILE_TEXT = "Não fecundado";
inline constexpr std::string_view EGG_EMPTY_TEXT = "Vazio";
inline constexpr std::array<std::string_view, 3> EGG_STATUS_CHOICES = {
    EGG_FERTILE_TEXT, EGG_NOT_FERTILE_TEXT, EGG_EMPTY_TEXT};
inline constexpr std::string_view EGG_FERTILE = "fecundado";
inline constexpr std::string_view EGG_NOT_FERTILE = "não fecundado";
inline constexpr std::string_view EGG_EMPTY = "vazio";
static_assert(is_key_of(EGG_FERTILE, EGG_FERTILE_TEXT) &&
              is_key_of(EGG_NOT_FERTILE, EGG_NOT_FERTILE_TEXT) &&
              is_key_of(EGG_EMPTY, EGG_EMPTY_TEXT));
// The two offered statuses of an egg that will never hatch, which a born young
// contradicts in the clutch form.
inline constexpr std::array<std::string_view, 2> OFFERED_UNHATCHABLE_EGGS = {EGG_EMPTY,
                                                                             EGG_NOT_FERTILE};
// An egg's own status that says it will never hatch, the unaccented spelling too.
inline constexpr std::array<std::string_view, 3> UNHATCHABLE_EGGS = {EGG_NOT_FERTILE,
                                                                     "nao fecundado", EGG_EMPTY};
// An egg's own status that says it was fertile (the reproduction figures); the
// keys are lower-cased, the É of "FÉRTIL" as well.
inline constexpr std::array<std::string_view, 4> FERTILE_EGGS = {"fertil", "fértil", EGG_FERTILE,
                                                                 "fertile"};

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

// Whether the text is exactly one of the words (a status lowered first when the
// words are keys, as stored when they are the stored statuses).
template <class Words>
bool is_one_of(std::string_view text, const Words& words) {
    for (std::string_view word : words) {
        if (text == word) {
            return true;
        }
    }
    return false;
}

}  // namespace plumaris::vocabulary
