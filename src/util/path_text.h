#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The core's text is UTF-8: a path becomes text for a message, a log line, a
// stored setting or an SQLite file name, and stored text becomes a path, only
// through these two. path::string() and path(std::string) use the native narrow
// form instead, which on Windows is the ANSI code page: a name such as
// "Criação/ração.xlsx" would come out garbled there, or not at all.
namespace plumaris {

std::string utf8_of(const std::filesystem::path& path);
std::filesystem::path path_of_utf8(std::string_view text);

}  // namespace plumaris
