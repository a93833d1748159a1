#pragma once

#include <optional>
#include <string>

// What the child tells the parent through its standard output, a pipe: one line
// per event, each written whole by one write(2) once the event has happened.
//
//   "pronto"                           the child started as the program does; it waits
//                                      for the parent's "vai" (its standard input)
//                                      while the parent looks at what the start left
//   "inicio <tipo> [dados…]"           a unit of work of that kind begins
//   "feito <tipo> <chave> [dados…]"    that unit is committed: its service call returned
//
// A kill between a commit and its line leaves a unit that is there unreported,
// which is fine; a unit reported and not there, or there in part, is a fault.
namespace plumaris::fault_injection {

enum class Unit {
    bird,          // a bird on its own; key: its ring
    with_parents,  // a bird with its parent link; key: its ring
    with_finance,  // a bird with its purchase expense (and sale revenue); key: its ring
    pair,          // a new pair; key: the male's ring
    exchange,      // a pair ended and its successor with a new male; key: that male's ring
    clutch,        // a clutch closed with its ringed young; key: the clutch's id
    migration,     // an older register brought to the program's schema; key: its file
    backup,        // "Criar backup agora"; key: the archive's file
    restore,       // the newest archive restored into a second register; key: the archive
    export_csv,    // the birds exported as CSV; key: the file
};

const char* name_of(Unit unit);
std::optional<Unit> unit_named(const std::string& name);
inline constexpr int UNIT_KINDS = 10;

inline constexpr const char* READY = "pronto";
inline constexpr const char* GO = "vai";
inline constexpr const char* BEGIN = "inicio";
inline constexpr const char* DONE = "feito";

}  // namespace plumaris::fault_injection
