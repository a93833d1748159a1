#pragma once

#include "util/version_number.h"

namespace plumaris {

// The project's version (CMakeLists.txt), also the package's.
inline constexpr const char* APP_VERSION = PLUMARIS_VERSION;
inline constexpr int DB_SCHEMA_VERSION = 5;

}  // namespace plumaris
