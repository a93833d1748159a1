#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What a killed child left: the database must pass its integrity checks, and
// every unit of work must be there whole or not at all.
namespace plumaris::fault_injection {

struct Aftermath {
    bool hot_journal = false;         // the kill came inside a write transaction
    std::vector<std::string> faults;  // empty when all is well
    // The units found whole, by kind.
    int exchanges = 0;
    int closed_clutches = 0;
    int young = 0;
    int open_clutches = 0;
    int birds_with_parents = 0;
    int birds_with_finance = 0;
};

// Opens the database as the next start would (a read-write connection, which
// rolls back what a killed transaction left), then checks it.
Aftermath inspect(const std::filesystem::path& db_path);

}  // namespace plumaris::fault_injection
