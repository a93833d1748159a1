#pragma once

#include <filesystem>

// A register as an older version of the program left it (no species on its
// rows, no cage numbers, no closed flag on clutches), which the migration brings
// to the program's schema in one transaction. Child and parent share its shape.
namespace plumaris::fault_injection {

inline constexpr int OLDER_BIRDS = 40;
inline constexpr int OLDER_PAIRS = 4;
inline constexpr int OLDER_CLUTCHES = 6;

// Writes it, in one transaction, into a new file.
void write_older_register(const std::filesystem::path& file);

}  // namespace plumaris::fault_injection
