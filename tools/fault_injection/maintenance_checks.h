#pragma once

#include <filesystem>

#include "aftermath.h"
#include "ledger.h"

// The checks of the files the maintenance units move, after a kill.
namespace plumaris::fault_injection {

// Each older register said begun is whole in its old shape or migrated whole,
// with every row, and migrated when reported so.
void check_migrations(const std::filesystem::path& folder, Ledger& ledger, Aftermath& result);
// Every archive reported made is there, and every archive of the backups folder
// (not the temporaries) passes the program's own validation.
void check_backups(const std::filesystem::path& folder, Ledger& ledger, Aftermath& result);
// The second register passes integrity_check and holds what it held before the
// restore under way or what that restore put there, nothing in between.
void check_restored(const std::filesystem::path& folder, Ledger& ledger, Aftermath& result);
// The exported file, when there, is a whole CSV: its byte-order mark, its
// header, every record with the header's fields and ended.
void check_export(const std::filesystem::path& folder, Aftermath& result);

}  // namespace plumaris::fault_injection
