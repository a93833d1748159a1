/*
 * Turns the raw bytes of a text file into UTF-8 and tells which encoding they were taken for.
 * decode_text looks for a mark, then tests for UTF-8, and leaves the rest to Windows-1252; the two
 * converters put a replacement character where they find none, so they do not fail.
 */
#include "domain/import/text_encoding.h"

#include <array>
#include <utility>

#include "util/utf8.h"

namespace plumaris::bird_import {

namespace {

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";
constexpr std::string_view UTF16_LE_BOM = "\xFF\xFE";
constexpr std::string_view UTF16_BE_BOM = "\xFE\xFF";

// The characters of bytes 0x80 to 0x9F, where Windows-1252 differs from
// Latin-1; 0 for the five it leaves undefined.
constexpr std::array<char16_t, 32> WINDOWS_1252_HIGH = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::string from_windows_1252(std::string_view bytes) {
    std::string out;
    // Room for one byte in eight to become two; the string grows if the text needs more.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x80) {
            out += byte;
        } else if (b < 0xA0) {
            const char16_t c = WINDOWS_1252_HIGH[b - 0x80];
            out += c == 0 ? std::string(utf8::REPLACEMENT) : utf8::encode(c);
        } else {
            out += utf8::encode(b);  // Latin-1 from 0xA0 on
        }
    }
    return out;
}

std::string from_utf16(std::string_view bytes, bool little_endian) {
    std::string out;
    out.reserve(bytes.size());
    // Reads two bytes, so the caller makes sure that i + 1 is still inside the text.
    auto unit_at = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(little_endian ? first | (second << 8) : (first << 8) | second);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t unit = unit_at(i);
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        // A pair needs four bytes. In big-endian order D8 3C DF 00 gives 0x10000 + (0x3C << 10) +
        // 0x300 = 0x1F300; the extra step of 2 skips the second unit.
        if (high && i + 3 < bytes.size()) {
            const char32_t next = unit_at(i + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                out += utf8::encode(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                i += 2;
                continue;
            }
        }
        // Just the unpaired unit is replaced: what follows a lone high surrogate is read in its
        // own turn.
        out += high || low ? std::string(utf8::REPLACEMENT) : utf8::encode(unit);
    }
    if (i < bytes.size()) {
        out += utf8::REPLACEMENT;  // half a unit at the end
    }
    return out;
}

}  // namespace

std::string encoding_name(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::utf8:
            return "UTF-8";
        case TextEncoding::utf8_bom:
            return "UTF-8 com BOM";
        case TextEncoding::utf16_le:
        case TextEncoding::utf16_be:
            return "UTF-16";
        case TextEncoding::windows_1252:
            return "Windows-1252";
    }
    return "UTF-8";
}

DecodedText decode_text(std::string bytes) {
    const std::string_view view(bytes);
    // The mark is itself valid UTF-8, so the test further down would accept it and leave it in
    // front of the first word.
    if (view.starts_with(UTF8_BOM)) {
        return {bytes.substr(UTF8_BOM.size()), TextEncoding::utf8_bom};
    }
    if (view.starts_with(UTF16_LE_BOM)) {
        return {from_utf16(view.substr(2), true), TextEncoding::utf16_le};
    }
    if (view.starts_with(UTF16_BE_BOM)) {
        return {from_utf16(view.substr(2), false), TextEncoding::utf16_be};
    }
    // UTF-8 is tried before Windows-1252 because the latter takes its bytes too, but wrongly: C3
    // A9, "é", would read as "Ã©". A lone E9 followed by a plain letter fails this test.
    if (utf8::is_valid(view)) {
        return {std::move(bytes), TextEncoding::utf8};
    }
    return {from_windows_1252(view), TextEncoding::windows_1252};
}

}  // namespace plumaris::bird_import
