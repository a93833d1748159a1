#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ledger.h"

// What a killed child left: the database must pass its integrity checks, every
// unit of work the children reported committed must be there, whole, and no
// other unit may be there in part; the files the maintenance units move
// (migrated registers, archives, the restored register, the export) must each be
// whole in their old or their new form.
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
    // What the maintenance checks looked at.
    int migrations_checked = 0;
    int migrations_found_whole_old = 0;
    int archives_validated = 0;
    int restores_checked = 0;
    int exports_checked = 0;
};

// Opens the database as the next start would (a read-write connection, which
// rolls back what a killed transaction left), then checks it and the files of
// the folder against what the children reported. Notes in the ledger what the
// second register was found to hold.
Aftermath inspect(const std::filesystem::path& folder, Ledger& ledger);

// Right after a child started, as the program does: nothing a killed backup or
// export left may remain (its temporaries, a partial archive, a note).
std::vector<std::string> leftovers_after_start(const std::filesystem::path& folder);

}  // namespace plumaris::fault_injection
