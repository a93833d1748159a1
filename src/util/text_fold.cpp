#include "util/text_fold.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>

namespace plumaris::text_fold {

namespace {

// Folding through ICU: case folding, canonical decomposition, the nonspacing
// marks left out, recomposition.
std::string fold_with_icu(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* decompose = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* compose = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) {
        return std::string(text);
    }
    icu::UnicodeString folded = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    folded.foldCase(U_FOLD_CASE_DEFAULT);
    const icu::UnicodeString decomposed = decompose->normalize(folded, status);
    icu::UnicodeString bare;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        if (u_charType(c) != U_NON_SPACING_MARK) {
            bare.append(c);
        }
        i += U16_LENGTH(c);
    }
    const icu::UnicodeString composed = compose->normalize(bare, status);
    if (U_FAILURE(status)) {
        return std::string(text);
    }
    std::string out;
    composed.toUTF8String(out);
    return out;
}

// The letters of Latin-1 and Latin Extended-A and B, where nearly every
// non-ASCII character of a breeder's texts lies ("ã", "ç", "é", "×"), folded
// once through ICU: the searches fold thousands of names per keystroke. Each
// is a whole character with no mark to compose with, so folding it alone gives
// what folding it within a text gives.
constexpr char32_t FIRST_TABULATED = 0x80;
constexpr char32_t LAST_TABULATED = 0x24F;

const std::array<std::string, LAST_TABULATED - FIRST_TABULATED + 1>& tabulated() {
    static const auto table = [] {
        std::array<std::string, LAST_TABULATED - FIRST_TABULATED + 1> folded;
        for (char32_t c = FIRST_TABULATED; c <= LAST_TABULATED; ++c) {
            const char utf8[] = {static_cast<char>(0xC0 | (c >> 6)),
                                 static_cast<char>(0x80 | (c & 0x3F))};
            folded[c - FIRST_TABULATED] = fold_with_icu(std::string_view(utf8, 2));
        }
        return folded;
    }();
    return table;
}

// Whether a character of the table starts at text[i]: two bytes led by C2 to C9.
bool tabulated_at(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    return lead >= 0xC2 && lead <= 0xC9 && i + 1 < text.size() &&
           (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
}

char lower_ascii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool is_ascii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

void fold_into(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    const auto& table = tabulated();
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(lower_ascii(text[i]));
            ++i;
            continue;
        }
        // Beyond the table, or before a character that may be a mark to compose
        // with: the rest goes through ICU whole.
        if (!tabulated_at(text, i) ||
            !(i + 2 == text.size() || static_cast<unsigned char>(text[i + 2]) < 0x80 ||
              tabulated_at(text, i + 2))) {
            out += fold_with_icu(text.substr(i));
            return;
        }
        const char32_t c =
            (char32_t(lead & 0x1F) << 6) | char32_t(static_cast<unsigned char>(text[i + 1]) & 0x3F);
        out += table[c - FIRST_TABULATED];
        i += 2;
    }
}

std::string fold(std::string_view text) {
    std::string out;
    fold_into(text, out);
    return out;
}

}  // namespace plumaris::text_fold
