/*
 * Loads a list of names and finds those that match typed text. A file is read whole, checked as
 * UTF-8, split into trimmed lines and stripped of duplicates; SuggestionList then keeps each name
 * beside its normalised form. The typed text goes through the same trimming and folding, so
 * matching is a plain byte comparison of two normalised strings. ICU does the folding in UTF-16,
 * which is why the text is converted there and back, while pure ASCII text skips that path.
 */
#include "domain/birds/suggestion_list.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>

#include "util/paths.h"

namespace plumaris::birds {

namespace {

// The code point that starts at `at` (moving `at` past it); -1 for bytes that
// are not well-formed UTF-8.
char32_t next_code_point(std::string_view text, std::size_t& at) {
    // Becomes 0xFFFFFFFF, above the last code point 0x10FFFF, so it cannot clash with a decoded
    // character.
    constexpr char32_t bad = static_cast<char32_t>(-1);
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Needs `at` inside the text. The lead byte is consumed even when it is bad, so the loops of
    // the callers always advance.
    const unsigned char lead = byte(at++);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    // The lead byte gives the number of continuation bytes, its own payload bits and the smallest
    // value that needs this length. For "ß", bytes C3 9F, c starts as 3 and becomes (3 << 6) |
    // 0x1F = 0xDF.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, minimum = 0x10000;
    } else {
        return bad;
    }
    for (; extra > 0; --extra, ++at) {
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80) {
            // `at` stays on the offending byte, which the next call reads as a lead byte.
            return bad;
        }
        c = (c << 6) | (byte(at) & 0x3F);
    }
    // Refuses overlong forms (C0 80 decodes to 0, below 0x80), values past the Unicode range and
    // UTF-16 surrogates.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return bad;
    }
    return c;
}

bool valid_utf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        if (next_code_point(text, at) == static_cast<char32_t>(-1)) {
            return false;
        }
    }
    return true;
}

// Malformed bytes count as non-blank, so trimming never drops them.
bool is_white_space(char32_t c) {
    return c != static_cast<char32_t>(-1) && u_isUWhiteSpace(static_cast<UChar32>(c));
}

std::u16string to_utf16(std::string_view text) {
    // One unit per byte is enough room: a sequence of one to three bytes gives one UTF-16 unit,
    // and one of four bytes gives two.
    std::u16string out(text.size(), u'\0');
    int32_t written = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(out.data(), static_cast<int32_t>(out.size()), &written, text.data(),
                  static_cast<int32_t>(text.size()), &status);
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(written) : 0);
    return out;
}

std::string to_utf8(const std::u16string& text) {
    int32_t needed = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(nullptr, 0, &needed, text.data(), static_cast<int32_t>(text.size()), &status);
    std::string out(static_cast<std::size_t>(needed), '\0');
    // The sizing call reports a buffer overflow by design, and ICU functions do nothing when
    // entered with a failed status, so it must be cleared before the real call.
    status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), needed, &needed, text.data(), static_cast<int32_t>(text.size()),
                &status);
    return U_SUCCESS(status) ? out : std::string();
}

bool ascii_only(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

std::string_view trim_unicode(std::string_view text) {
    // One walk forwards: the text runs from after the leading blanks to the
    // end of the last character that is no blank.
    std::size_t begin = 0;
    std::size_t end = 0;
    bool leading = true;
    for (std::size_t at = 0; at < text.size();) {
        // For "  ab c " begin stops at 2 and end at 6, giving "ab c": an inner blank moves
        // neither. The result is a view into the caller's text.
        const bool blank = is_white_space(next_code_point(text, at));
        if (leading && blank) {
            begin = at;
        } else if (!blank) {
            leading = false;
            end = at;
        }
    }
    return leading ? std::string_view() : text.substr(begin, end - begin);
}

std::optional<std::string> read_utf8_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A single malformed byte rejects the whole file, which sends load_suggestions on to its next
    // candidate.
    if (in.bad() || !valid_utf8(text)) {
        return std::nullopt;
    }
    // A byte-order mark is no part of the first name.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    return text;
}

}  // namespace

std::string fold_case(std::string_view text) {
    if (ascii_only(text)) {
        std::string out(text);
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return out;
    }
    if (!valid_utf8(text)) {
        return std::string(text);
    }
    const std::u16string source = to_utf16(text);
    // Full folding can lengthen the text ("ß" -> "ss"): ask for the size first.
    UErrorCode status = U_ZERO_ERROR;
    const int32_t needed =
        u_strFoldCase(nullptr, 0, source.data(), static_cast<int32_t>(source.size()),
                      U_FOLD_CASE_DEFAULT, &status);
    // Sized exactly, "Straße" growing from 6 units to 7. ICU then has no room for a terminator,
    // which is only a warning and still passes U_SUCCESS.
    std::u16string folded(static_cast<std::size_t>(needed), u'\0');
    status = U_ZERO_ERROR;
    u_strFoldCase(folded.data(), needed, source.data(), static_cast<int32_t>(source.size()),
                  U_FOLD_CASE_DEFAULT, &status);
    return U_SUCCESS(status) ? to_utf8(folded) : std::string(text);
}

std::string normalize_suggestion(std::string_view text) {
    return fold_case(trim_unicode(text));
}

// values_ and normalised_ stay parallel, index for index, as matches relies on; the normalised
// form is taken before the value is moved away.
SuggestionList::SuggestionList(std::vector<std::string> values) {
    for (std::string& value : values) {
        if (!value.empty()) {
            normalised_.push_back(normalize_suggestion(value));
            values_.push_back(std::move(value));
        }
    }
}

std::vector<std::string> SuggestionList::matches(std::string_view typed, std::size_t limit) const {
    const std::string query = normalize_suggestion(typed);
    std::vector<std::string> out;
    if (query.empty()) {
        for (std::size_t i = 0; i < values_.size() && out.size() < limit; ++i) {
            out.push_back(values_[i]);
        }
        return out;
    }
    enum Group { exact, prefix, inside, none };
    auto group_of = [&](const std::string& candidate) {
        if (candidate == query) {
            return exact;
        }
        if (candidate.starts_with(query)) {
            return prefix;
        }
        return candidate.find(query) != std::string::npos ? inside : none;
    };
    // One pass per group keeps list order within it, and all passes share the limit. Typing "an"
    // over Canary, Ant, An gives An, Ant, Canary; with a limit of 2, Canary is left out. A
    // candidate belongs to one group, so none appears twice.
    for (Group wanted : {exact, prefix, inside}) {
        for (std::size_t i = 0; i < values_.size() && out.size() < limit; ++i) {
            if (group_of(normalised_[i]) == wanted) {
                out.push_back(values_[i]);
            }
        }
    }
    return out;
}

std::vector<std::string> suggestion_lines(std::string_view text) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    std::size_t start = 0;
    // The last line sets start to size + 1, which ends the loop. A carriage return before the
    // newline is white space and is trimmed with the rest.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = trim_unicode(text.substr(start, end - start));
        if (!line.empty() && seen.insert(fold_case(line)).second) {
            out.emplace_back(line);
        }
        start = end + 1;
    }
    return out;
}

std::vector<std::string> load_suggestions(const std::vector<std::filesystem::path>& candidates) {
    for (const auto& path : candidates) {
        // With the error code, a path that cannot be examined is skipped instead of throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            continue;
        }
        if (auto text = read_utf8_file(path)) {
            // The first readable file decides, even if it yields no names.
            return suggestion_lines(*text);
        }
    }
    return {};
}

std::vector<std::string> load_species_suggestions() {
    const auto& paths = app_paths();
    return load_suggestions({paths.ASSETS_DIR / "templates" / SPECIES_LIST_FILE,
                             paths.PROGRAM_DIR / SPECIES_LIST_FILE});
}

}  // namespace plumaris::birds
