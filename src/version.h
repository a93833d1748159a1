/*
 * Holds the program's version text and database schema number as compile-time constants.
 */
#pragma once

namespace plumaris {

inline constexpr const char* APP_VERSION = "1.5.7";
inline constexpr int DB_SCHEMA_VERSION = 4;

}  // namespace plumaris
