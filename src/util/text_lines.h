#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plumaris::text {

// The bytes as UTF-8, each ill-formed sequence replaced by U+FFFD.
std::string decode_utf8_lossy(std::string_view bytes);

// The lines of a text, each with its own line end ("\n", "\r\n" or "\r"); a
// last line without an end is a line too.
std::vector<std::string_view> split_lines_keeping_ends(std::string_view text);

}  // namespace plumaris::text
