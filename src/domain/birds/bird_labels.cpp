/*
 * Builds the display text for birds and pairs, with bird_name as the shared fallback rule beneath
 * the other labels.
 */
#include "domain/birds/bird_labels.h"

#include "util/validation.h"

namespace plumaris::labels {

std::string bird_name(std::string_view name, std::string_view ring, std::string_view fallback) {
    // Trimming only decides whether there is a name; the name is returned as stored, whereas a
    // ring is returned trimmed.
    if (!validation::trimmed(name).empty()) {
        return std::string(name);
    }
    const std::string_view trimmed_ring = validation::trimmed(ring);
    return std::string(trimmed_ring.empty() ? fallback : trimmed_ring);
}

std::string name_and_ring(std::string_view name, std::string_view ring, std::string_view open,
                          std::string_view close, std::string_view fallback) {
    const std::string_view trimmed_ring = validation::trimmed(ring);
    // Brackets need both parts, so with either one blank bird_name picks what is left.
    if (validation::trimmed(name).empty() || trimmed_ring.empty()) {
        return bird_name(name, ring, fallback);
    }
    return std::string(name) + std::string(open) + std::string(trimmed_ring) + std::string(close);
}

// Each side falls back on its own: a male with neither name nor ring and a female with ring PT-2
// read "— × PT-2".
std::string pair_name(const Pair& pair) {
    return bird_name(pair.male_name, pair.male_ring) + " × " +
           bird_name(pair.female_name, pair.female_ring);
}

std::string pair_name(const Clutch& clutch) {
    return bird_name(clutch.male_name, clutch.male_ring) + " × " +
           bird_name(clutch.female_name, clutch.female_ring);
}

}  // namespace plumaris::labels
