/*
 * Reduces text to a key in which case and accents no longer count, and cuts such a key into words.
 * folded_words works on the result of folded, which is why its ASCII test knows small letters and
 * digits alone.
 */
#include "domain/import/text_key.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "util/utf8.h"

namespace plumaris::bird_import {

namespace {

bool is_ascii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

bool is_word_character(char32_t c) {
    return c < 0x80 ? (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                    : u_isalnum(static_cast<UChar32>(c)) != 0;
}

}  // namespace

std::string folded(std::string_view text) {
    // ASCII has nothing to decompose and no marks, so this path gives the same key without ICU.
    if (is_ascii(text)) {
        std::string out(text);
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return out;
    }
    const icu::UnicodeString source = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
    icu::UnicodeString decomposed = U_SUCCESS(status) ? nfkd->normalize(source, status) : source;
    // If the normalizer fails, the accents stay but case is still folded.
    if (U_FAILURE(status)) {
        decomposed = source;
    }
    icu::UnicodeString kept;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        i += U16_LENGTH(c);
        // By now "Ê" is an "E" and a combining circumflex; the mark is dropped and the letter
        // folded to "e".
        if (u_charType(c) != U_NON_SPACING_MARK) {
            kept.append(u_foldCase(c, U_FOLD_CASE_DEFAULT));
        }
    }
    std::string out;
    kept.toUTF8String(out);
    return out;
}

std::vector<std::string> folded_words(std::string_view text) {
    const std::string key = folded(text);
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < key.size();) {
        // next moves i past the character, so the bytes from start to i are its own.
        const std::size_t start = i;
        const char32_t c = utf8::next(key, i);
        if (c != utf8::INVALID && is_word_character(c)) {
            word.append(key, start, i - start);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            // A string that was moved from has unspecified content, so it is emptied before the
            // next word.
            word.clear();
        }
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace plumaris::bird_import
