/*
 * Answers membership, label and format questions on legal codes by exact comparison with fixed
 * tables, so callers clean the text beforehand.
 */
#include "domain/paper/legal_codes.h"

#include <algorithm>

namespace plumaris::legal {

bool is_origin_code(const std::string& code) {
    return std::any_of(ORIGIN_CODES.begin(), ORIGIN_CODES.end(),
                       [&](const OriginCode& origin) { return origin.code == code; });
}

bool is_annex(const std::string& annex) {
    return std::find(ANNEXES.begin(), ANNEXES.end(), annex) != ANNEXES.end();
}

// An unknown or empty code comes back unchanged instead of failing.
std::string origin_label(const std::string& code) {
    for (const OriginCode& origin : ORIGIN_CODES) {
        if (origin.code == code) {
            return std::string(origin.code) + " — " + std::string(origin.meaning);
        }
    }
    return code;
}

// Spaces or hyphens between the digits make it fail, as nothing is stripped here.
bool is_microchip(const std::string& text) {
    return text.size() == 15 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace plumaris::legal
