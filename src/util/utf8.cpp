/*
 * Reads and writes UTF-8 by code point. Validation and repair both rest on next, which moves the
 * index forward even on bad input, so their loops end on any bytes. After an ill-formed sequence
 * reading resumes one byte further on, so a cut E2 82 yields two replacements, one for each byte.
 */
#include "util/utf8.h"

namespace plumaris::utf8 {

namespace {

bool is_continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

// The caller keeps i below text.size(): the first byte is read without a bounds check.
char32_t next(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    std::size_t length = 0;
    char32_t code_point = 0;
    // The lowest code point that needs this many bytes; E0 80 80 decodes to 0, below 0x800, and is
    // refused as overlong.
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code_point = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code_point = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code_point = lead & 0x07, smallest = 0x10000;
    }
    // Length is still 0 for a stray continuation byte, C0, C1 and F5 upwards.
    if (length == 0 || text.size() - i < length) {
        ++i;
        return INVALID;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if (!is_continuation(c)) {
            ++i;
            return INVALID;
        }
        // C3 A9 starts as 3 and becomes (3 << 6) | 0x29, which is U+00E9.
        code_point = (code_point << 6) | (c & 0x3F);
    }
    if (code_point < smallest || code_point > 0x10FFFF ||
        (code_point >= 0xD800 && code_point <= 0xDFFF)) {
        ++i;
        return INVALID;
    }
    i += length;
    return code_point;
}

std::string encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC comes out as E2 82 AC: its top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool is_valid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (next(text, i) == INVALID) {
            return false;
        }
    }
    return true;
}

std::string replace_invalid(std::string_view text) {
    if (is_valid(text)) {
        return std::string(text);
    }
    std::string out;
    // Each replaced byte grows to three, so the result can outgrow the input; the reserve is only
    // a starting size.
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        // Well-formed characters are copied from their original bytes, not encoded again.
        const std::size_t start = i;
        if (next(text, i) == INVALID) {
            out += REPLACEMENT;
        } else {
            out.append(text, start, i - start);
        }
    }
    return out;
}

}  // namespace plumaris::utf8
