/*
 * Turns arbitrary bytes into well-formed UTF-8 and cuts text into lines. Decoding walks the input
 * once: sequence_length judges the sequence at the current position, and the loop either copies it
 * whole or writes one U+FFFD and skips the bytes judged to belong together. Splitting copies no
 * text: the lines are views into the caller's buffer, which must outlive them, and joined in order
 * they give it back exactly.
 */
#include "util/text_lines.h"

namespace plumaris::text {

namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The number of bytes of a well-formed sequence starting at i, or 0 when it is
// ill-formed; `consumed` is then the length of its longest well-formed prefix
// (at least 1), which is replaced as one unit.
std::size_t sequence_length(std::string_view s, std::size_t i, std::size_t& consumed) {
    auto lead = static_cast<unsigned char>(s[i]);
    consumed = 1;
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    // Only the second byte can have a range narrower than 80 to BF: a lower one after E0 or F0
    // would be an overlong form, a higher one after ED a surrogate, and after F4 a value past
    // U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= s.size()) {
            return 0;
        }
        auto byte = static_cast<unsigned char>(s[i + k]);
        bool in_range = k == 1 ? (byte >= low && byte <= high) : is_continuation(byte);
        if (!in_range) {
            return 0;
        }
        // With E2 82 41 the third byte fails while this is 2, so E2 82 becomes one U+FFFD and 41
        // is read afresh as "A".
        consumed = k + 1;
    }
    return length;
}

}  // namespace

std::string decode_utf8_lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t consumed = 1;
        std::size_t length = sequence_length(bytes, i, consumed);
        if (length == 0) {
            out += REPLACEMENT;
            i += consumed;
        } else {
            out.append(bytes.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::vector<std::string_view> split_lines_keeping_ends(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n' || text[i] == '\r') {
            std::size_t end = i + 1;
            // "\r\n" is one end: without this look ahead, "a\r\nb" would yield a stray "\n" line.
            if (text[i] == '\r' && end < text.size() && text[end] == '\n') {
                ++end;
            }
            lines.push_back(text.substr(start, end - start));
            start = i = end;
        } else {
            ++i;
        }
    }
    // Text that closes with a line end gets no extra empty line, and empty text gives no lines.
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

}  // namespace plumaris::text
