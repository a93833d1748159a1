#pragma once

#include <filesystem>

#include "util/paths.h"

namespace plumaris {

// Refuses, with a Portuguese sentence naming the file, an export target that
// would overwrite the program's own data: the live database, its journal files
// ("-journal", "-wal", "-shm"), anything inside the backups folder or elsewhere in
// the data folder (lock, log, photos, exports), and anything inside the program's
// own folders (assets, window sizes, photo copies, the seed database). Paths are
// compared as the file system resolves them, so a link, "..", or another letter
// case where the file system ignores case name the same file.
void check_export_target(const std::filesystem::path& target, const AppPaths& paths);

// Whether two paths name one existing file or folder.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace plumaris
