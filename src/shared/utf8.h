#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Reading UTF-8 one code point at a time, strictly: an overlong form, an encoded
// surrogate, a value past U+10FFFF or a cut sequence is ill-formed, as every
// conforming reader (XML parsers among them) treats it.
namespace plumaris::utf8 {

inline constexpr char32_t INVALID = 0xFFFFFFFF;
inline constexpr const char* REPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD

// The code point that starts at text[i], moving i past it; INVALID for an
// ill-formed sequence, with i moved past its first byte only.
char32_t next(std::string_view text, std::size_t& i);

bool is_valid(std::string_view text);

// The text with each byte of an ill-formed sequence replaced by U+FFFD.
std::string replace_invalid(std::string_view text);

}  // namespace plumaris::utf8
