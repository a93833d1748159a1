#pragma once

#include <filesystem>
#include <vector>

#include "util/paths.h"

namespace plumaris {

// The file an export writes before it becomes the target: beside the target,
// named "<target>.plumaris_tmp_XXXXXX" so that it sorts next to the file it
// stands for and says whose it is, and noted in the data folder until it has been
// renamed into place or removed. A process that is killed mid-export leaves the
// note behind, and the next start removes the temporary it names
// (remove_interrupted_exports): nothing half written stays in the breeder's folder.
class ExportTemporary {
  public:
    // Creates the empty, private temporary beside `target` (whose folder must
    // exist). Raises FileError naming the target when it cannot be created.
    explicit ExportTemporary(const std::filesystem::path& target,
                             const AppPaths& paths = app_paths());
    // Removes the temporary (and its note) unless it was committed.
    ~ExportTemporary();
    ExportTemporary(const ExportTemporary&) = delete;
    ExportTemporary& operator=(const ExportTemporary&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Gives the complete file the usual mode, writes it through to the disk and
    // renames it onto the target.
    // Raises FileError naming the target; the temporary is then removed.
    void commit();

  private:
    void discard() noexcept;

    std::filesystem::path target_;
    std::filesystem::path path_;
    std::filesystem::path note_;  // empty when the data folder could not take one
};

// Whether a file name is one an export temporary gets.
bool is_export_temporary_name(const std::filesystem::path& file_name);

// The folder of the notes (inside the data folder).
std::filesystem::path pending_exports_dir(const AppPaths& paths);

// Removes the temporaries that interrupted exports left, as their notes name
// them, and the notes; returns the temporaries removed. Called at start-up, while
// the instance lock is held, so no export of this program is running.
std::vector<std::filesystem::path> remove_interrupted_exports(const AppPaths& paths);

}  // namespace plumaris
