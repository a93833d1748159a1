#pragma once

#include <filesystem>

// What the child process does until it is killed: starts as the program does
// (the instance lock, the clean-up of what killed runs left, the database opened,
// migrated and checked, the start-up archive), says it is ready, then runs units
// of work through the program's own services in a random order from the seed,
// reporting each one committed (protocol.h).
namespace plumaris::fault_injection {

// The marks the writes leave, so the checks can find each kind of unit.
inline constexpr const char* SPECIES_NAME = "Injeção de falhas";
inline constexpr const char* EXCHANGE_NOTE = "troca";     // pairs whose male is exchanged
inline constexpr const char* CLUTCH_NOTE = "injeção";     // clutches closed with their young
inline constexpr const char* PARENTS_PREFIX = "Cria ";    // birds created with parents
inline constexpr const char* FINANCE_PREFIX = "Compra ";  // birds with finance entries
inline constexpr int EGGS_PER_CLUTCH = 8;

// A fault built in on purpose, which the checks must catch.
enum class Sabotage {
    none,
    // Every bought-and-sold bird is dropped without a word: its unit of work is
    // rolled back, and the child reports it committed as the service returned.
    drop_sales,
    // Once started, the child no longer syncs the database to the disk: the
    // power cut of every kill (--power-loss implied) takes the units it wrote.
    no_sync,
};

struct ChildRun {
    std::filesystem::path folder;  // the program directory of the register
    unsigned seed = 1;
    bool power_loss = false;
    Sabotage sabotage = Sabotage::none;
};

// The register's folders the tool adds beside the program's own.
std::filesystem::path exports_folder(const std::filesystem::path& folder);
std::filesystem::path migrations_folder(const std::filesystem::path& folder);
std::filesystem::path restored_folder(const std::filesystem::path& folder);
std::filesystem::path undo_log(const std::filesystem::path& folder);

// Writes forever; returns only by an error.
[[noreturn]] void run_scripted_writes(const ChildRun& run);

}  // namespace plumaris::fault_injection
