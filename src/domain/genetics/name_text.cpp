/*
 * Helpers for the names and figures the genetics library reads and prints. They work on UTF-8
 * bytes: trim and is_utf8 look at multi-byte sequences as a whole, while the others build
 * Portuguese text from parts and leave the names unchanged.
 */
#include "domain/genetics/name_text.h"

#include <cmath>

namespace plumaris::genetics {

namespace {

// The bytes of the blank that starts at text[i], or 0.
std::size_t blank_at(std::string_view text, std::size_t i) {
    if (text[i] == ' ' || text[i] == '\t') {
        return 1;
    }
    if (text.substr(i, 2) == "\xC2\xA0") {
        return 2;  // U+00A0
    }
    if (text.substr(i, 3) == "\xE2\x80\xAF") {
        return 3;  // U+202F, the narrow no-break space before "%" or ":"
    }
    return 0;
}

}  // namespace

std::string trim(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t blank = blank_at(text, start);
        if (blank == 0) {
            break;
        }
        start += blank;
    }
    std::size_t end = text.size();
    // Going backwards, a multi-byte blank must match as a whole, so that no character is cut in
    // half. The tests on end - start keep the match from reaching back before the text that is
    // left.
    while (end > start) {
        if (text[end - 1] == ' ' || text[end - 1] == '\t') {
            --end;
        } else if (end - start >= 2 && text.substr(end - 2, 2) == "\xC2\xA0") {
            end -= 2;
        } else if (end - start >= 3 && text.substr(end - 3, 3) == "\xE2\x80\xAF") {
            end -= 3;
        } else {
            break;
        }
    }
    return std::string(text.substr(start, end - start));
}

bool is_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // Leads 0xC0 and 0xC1 could only begin overlong forms and those above 0xF4 would pass
        // U+10FFFF, so they fall through to the rejection, as does a stray continuation byte.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if ((byte & 0xC0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xE9, "é".
            c = (c << 6) | (byte & 0x3F);
        }
        // Two-byte forms need no test here, as a lead of at least 0xC2 already gives 0x80 or more.
        const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
        if (overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string guillemets(std::string_view name) {
    return "«" + std::string(name) + "»";
}

std::string join_names(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            out += i + 1 == names.size() ? " e " : ", ";
        }
        out += names[i];
    }
    return out;
}

std::string percent_text(double probability) {
    const double percent = probability * 100;
    // Under 0.05 the rounding below would print "0%" for something possible; the next test
    // likewise keeps a near certainty from printing as "100%".
    if (percent > 0 && percent < 0.05) {
        return "< 0,1%";
    }
    if (percent < 100 && percent > 99.95) {
        return "> 99,9%";
    }
    // Rounding once to whole tenths lets a carry reach the integer part: 2/3 gives 667, so
    // "66,7%", and 0.5 gives 500, printed without decimals as "50%".
    const long tenths = std::lround(percent * 10);
    std::string out = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        out += "," + std::to_string(tenths % 10);
    }
    return out + "%";
}

}  // namespace plumaris::genetics
