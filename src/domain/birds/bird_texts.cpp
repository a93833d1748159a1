/*
 * Formats numbers, sex codes and statuses as text for the birds screens, without using the process
 * locale. The status helpers build on each other: the key is trimmed and lower-cased, then
 * searched for the fragments of an archived status.
 */
#include "domain/birds/bird_texts.h"

#include <charconv>

#include "store/models/vocabulary.h"
#include "util/validation.h"

namespace plumaris::birds {

std::string two_decimals(double value) {
    // The largest double has 309 digits before the point, so sign, point and two decimals make 313
    // characters and the buffer cannot run out.
    char buffer[400];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, written.ptr);
}

std::string plain_decimal(double value) {
    char buffer[400];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, written.ptr);
}

std::string or_text(const std::string& text, std::string_view fallback) {
    return text.empty() ? std::string(fallback) : text;
}

std::string sex_name(const std::string& sex, std::string_view undetermined) {
    if (sex == "M") {
        return "Macho";
    }
    if (sex == "F") {
        return "Fêmea";
    }
    if (sex == "U" || sex.empty()) {
        return std::string(undetermined);
    }
    return sex;
}

std::string sex_sign(const std::string& sex) {
    if (sex == "M") {
        return "♂";
    }
    if (sex == "F") {
        return "♀";
    }
    return "?";
}

std::string status_key(const std::string& status) {
    return validation::ascii_lower(std::string(validation::trimmed(status)));
}

// Looks for fragments, so a longer free text that contains one also counts.
bool has_left_stock(const std::string& status) {
    return vocabulary::contains_any(status_key(status), vocabulary::ARCHIVED_FRAGMENTS);
}

std::string first_characters(const std::string& text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size() && seen < count; ++seen) {
        ++end;
        // Bytes of the form 10xxxxxx continue a character, so "é" is taken whole as two bytes.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
    }
    return text.substr(0, end);
}

}  // namespace plumaris::birds
