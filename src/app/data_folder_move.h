#pragma once

#include <string>

#include "util/paths.h"

// Earlier packaged builds kept the data on Linux under ~/AppData/Local, a folder
// only Windows programs use. The first start of this build moves that folder to
// the user's data folder, once, and never over data that is already there.
namespace plumaris {

struct DataFolderMove {
    enum class Outcome {
        nothing_to_move,  // no former folder
        moved,            // the former folder is now DATA_DIR
        kept_apart,       // DATA_DIR already holds data: both are left as they are
        in_use,           // a program still running holds the former folder: next start
    };
    Outcome outcome = Outcome::nothing_to_move;
    // The log line that says what happened; empty when nothing was looked at.
    std::string message;
};

// Moves paths.FORMER_DATA_DIR to paths.DATA_DIR when the one holds data and the
// other none (a folder with nothing but the instance lock counts as empty).
// Within one file system the folder is renamed in one step; across two, it is
// copied beside the target, renamed into place, and only then removed where it
// was, so an interruption never leaves the data in neither place. Run before the
// instance lock is taken: the lock file lies in DATA_DIR. Raises
// std::filesystem::filesystem_error when the move fails; the former folder is
// then as it was.
DataFolderMove move_former_data_folder(const AppPaths& paths);

}  // namespace plumaris
