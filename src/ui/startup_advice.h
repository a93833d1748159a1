#pragma once

#include <QString>

#include "util/file_faults.h"

namespace plumaris {
struct AppPaths;
}

// What the "Erro ao iniciar" box tells the breeder to do, by what stopped the
// start. Every fault of the machine (a full disk, a read-only disk, a missing
// permission, a folder where a file belongs) has its own remedy and leaves the
// data as it was, so none of them is told to replace app.db with a backup: that
// would lose the work done since. Only a damaged database is (startup.cpp).
namespace plumaris::ui {

// The sentence for a fault of the machine; empty for a damaged database and for
// a fault nothing tells apart.
QString fault_advice(const file_faults::Diagnosis& diagnosis, const AppPaths& paths);

// The sentence for a database that could not be opened for a reason nothing
// tells apart: try again, send the log, and do not replace it blindly.
QString unknown_database_advice(const AppPaths& paths);

}  // namespace plumaris::ui
