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

// Unicode's white space: the ASCII blanks (tab to carriage return, space), U+0085,
// the no-break spaces U+00A0 and U+202F, U+1680, the spaces U+2000 to U+200A, the
// line and paragraph separators U+2028 and U+2029, U+205F and U+3000.
inline bool is_white_space(char32_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// The same white space as a list, for what needs the characters themselves (the
// set SQLite's trim() is given); a test holds the two to the same characters.
inline constexpr char32_t WHITE_SPACE[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,
                                           0xA0,   0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004,
                                           0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028,
                                           0x2029, 0x202F, 0x205F, 0x3000};

// The UTF-8 form of a code point (a valid one: not a surrogate, at most U+10FFFF).
std::string encode(char32_t c);

// The bytes of the white-space character that starts at text[i], or 0.
inline std::size_t white_space_at(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        return lead == ' ' || (lead >= '\t' && lead <= '\r') ? 1 : 0;
    }
    // Every other white space is two or three bytes, led by C2, E1, E2 or E3.
    if (lead != 0xC2 && (lead < 0xE1 || lead > 0xE3)) {
        return 0;
    }
    std::size_t end = i;
    const char32_t c = next(text, end);
    return c != INVALID && is_white_space(c) ? end - i : 0;
}

// The bytes of the white-space character that ends just before text[end], or 0.
inline std::size_t white_space_before(std::string_view text, std::size_t end) {
    for (std::size_t length = 1; length <= 3 && length <= end; ++length) {
        const auto byte = static_cast<unsigned char>(text[end - length]);
        if ((byte & 0xC0) != 0x80) {  // the lead byte (or an ASCII one)
            return white_space_at(text, end - length) == length ? length : 0;
        }
    }
    return 0;
}

}  // namespace plumaris::utf8
