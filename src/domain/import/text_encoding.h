#pragma once

#include <string>
#include <string_view>

// The encodings in which spreadsheet programs and older tools save a CSV file,
// told apart from the bytes themselves and read as UTF-8.
namespace plumaris::bird_import {

enum class TextEncoding {
    utf8,          // without a byte-order mark
    utf8_bom,      // Excel's "CSV UTF-8"
    utf16_le,      // Excel's "Texto Unicode", with its byte-order mark
    utf16_be,      // the same, big-endian
    windows_1252,  // the ANSI code page of Western European Windows
};

// "UTF-8", "UTF-8 com BOM", "UTF-16", "Windows-1252".
std::string encoding_name(TextEncoding encoding);

struct DecodedText {
    std::string text;  // UTF-8, without the byte-order mark
    TextEncoding encoding = TextEncoding::utf8;
};

// A byte-order mark names the encoding; without one, bytes that read as UTF-8
// are UTF-8 (an ASCII file among them), and any other bytes are Windows-1252,
// in which every byte is a character. UTF-16 that is cut or holds an unpaired
// surrogate gives U+FFFD there, as the five bytes Windows-1252 leaves undefined.
DecodedText decode_text(std::string bytes);

}  // namespace plumaris::bird_import
