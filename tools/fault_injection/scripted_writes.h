#pragma once

#include <filesystem>
#include <functional>

// What the child process does until it is killed: units of work through the
// program's own services, in a random order from the seed, on the database the
// program would open (build_context: migration and integrity check first).
namespace plumaris::fault_injection {

// The marks the writes leave, so the checks can find each kind of unit.
inline constexpr const char* SPECIES_NAME = "Injeção de falhas";
inline constexpr const char* EXCHANGE_NOTE = "troca";     // pairs whose male is exchanged
inline constexpr const char* CLUTCH_NOTE = "injeção";     // clutches closed with their young
inline constexpr const char* PARENTS_PREFIX = "Cria ";    // birds created with parents
inline constexpr const char* FINANCE_PREFIX = "Compra ";  // birds with finance entries
inline constexpr int EGGS_PER_CLUTCH = 8;

// Calls `ready` once the database is open, then writes forever.
[[noreturn]] void run_scripted_writes(const std::filesystem::path& folder, unsigned seed,
                                      const std::function<void()>& ready);

}  // namespace plumaris::fault_injection
