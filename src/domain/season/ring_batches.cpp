/*
 * Reads ring numbers out of typed rings and works out from them what each batch has used, what it
 * can still offer and whether a new batch collides with another. Everything rests on ring_key:
 * rings and prefixes are compared only in that form, and number_in_batch then reads the digits
 * left after the prefix. The functions keep no state and query nothing; the caller hands in the
 * batches and the rings in use.
 */
#include "domain/season/ring_batches.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "util/day.h"
#include "util/errors.h"
#include "util/validation.h"

namespace plumaris::season {

namespace {

// More rings than any breeder buys in one batch: a slip of the keyboard.
constexpr std::int64_t MAX_BATCH_RINGS = 100000;
// Both years are allowed, and the message in checked_batch repeats them as text.
constexpr int FIRST_YEAR = 2000;
constexpr int LAST_YEAR = 2100;

// Blanks around the number are dropped, but anything else left over, or a number too large for 64
// bits, gives nothing.
std::optional<std::int64_t> whole(std::string_view typed) {
    const std::string_view text = validation::trimmed(typed);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> millimetres(std::string_view typed) {
    std::string text(validation::trimmed(typed));
    // from_chars reads only a point as the decimal mark, whatever the locale, so "2,7" becomes
    // "2.7" first. "1,2,3" becomes "1.2.3", where reading stops at the second point and the text
    // is refused.
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The rings' numbers of the batch that are in use, each once.
std::set<std::int64_t> used_numbers(const RingBatch& batch,
                                    const std::vector<std::string>& rings_in_use) {
    // A set, because "012" and "12" after the same prefix are both the number 12 and must count as
    // one ring.
    std::set<std::int64_t> used;
    for (const auto& ring : rings_in_use) {
        if (const auto number = number_in_batch(batch, ring)) {
            used.insert(*number);
        }
    }
    return used;
}

}  // namespace

std::string ring_key(std::string_view ring) {
    std::string key;
    key.reserve(ring.size());
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const char c = ring[i];
        if (c == ' ' || c == '\t') {
            continue;
        }
        // U+00A0, the no-break space a pasted ring may carry.
        if (c == '\xC2' && i + 1 < ring.size() && ring[i + 1] == '\xA0') {
            // Moves to the second byte of the pair, which the loop's own increment then passes.
            ++i;
            continue;
        }
        // Only a to z change; the bytes of accented letters are kept as they are, so these still
        // compare by case.
        key += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return key;
}

// With the prefix "FOP 4R27 26", the ring "fop 4r27 26 012" has the key "FOP4R2726012"; past the
// prefix "FOP4R2726" is left "012", which is read as 12 and then held against the batch's range.
std::optional<std::int64_t> number_in_batch(const RingBatch& batch, std::string_view ring) {
    const std::string key = ring_key(ring);
    const std::string prefix = ring_key(batch.prefix);
    // A ring that is the prefix alone has no number, hence "<=" and not "<".
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    const std::string_view digits = std::string_view(key).substr(prefix.size());
    // whole would also take a minus sign, so the digits are checked before it reads them.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const auto number = whole(digits);
    if (!number || *number < batch.first_number || *number > batch.last_number) {
        return std::nullopt;
    }
    return number;
}

std::string ring_text(const RingBatch& batch, std::int64_t number) {
    // The number is written without leading zeros. The blank in between vanishes again in
    // ring_key, so number_in_batch reads the offered ring back to the same number.
    return std::string(validation::trimmed(batch.prefix)) + " " + std::to_string(number);
}

bool batches_overlap(const RingBatch& a, const RingBatch& b) {
    // Both ends belong to a range: 1 to 50 and 50 to 80 share ring 50 and overlap, 1 to 50 and 51
    // to 80 do not. The year plays no part.
    return ring_key(a.prefix) == ring_key(b.prefix) && a.first_number <= b.last_number &&
           b.first_number <= a.last_number;
}

BatchUsage usage_of(const RingBatch& batch, const std::vector<std::string>& rings_in_use) {
    const std::set<std::int64_t> used = used_numbers(batch, rings_in_use);
    BatchUsage usage{batch, static_cast<std::int64_t>(used.size()), 0, std::nullopt};
    // The used numbers are distinct and within the range, so the subtraction counts right: a batch
    // of 1 to 10 with 3 used has 10 - 1 + 1 - 3 = 7 free.
    usage.free = batch.last_number - batch.first_number + 1 - usage.used;
    // Stops at the first gap, even below used numbers; a full batch leaves next_free unset.
    for (std::int64_t n = batch.first_number; n <= batch.last_number; ++n) {
        if (!used.contains(n)) {
            usage.next_free = n;
            break;
        }
    }
    return usage;
}

std::vector<std::string> free_rings(const std::vector<RingBatch>& batches,
                                    const std::vector<std::string>& rings_in_use,
                                    std::size_t count) {
    std::vector<std::string> offered;
    for (const auto& batch : batches) {
        const std::set<std::int64_t> used = used_numbers(batch, rings_in_use);
        for (std::int64_t n = batch.first_number; n <= batch.last_number; ++n) {
            // Tested before a ring is added, so a count of 0 offers nothing. When the batches run
            // out first, the list is simply shorter than asked.
            if (offered.size() >= count) {
                return offered;
            }
            if (!used.contains(n)) {
                offered.push_back(ring_text(batch, n));
            }
        }
    }
    return offered;
}

RingBatch checked_batch(const RingBatchInput& input, std::int64_t collection_id,
                        const std::vector<RingBatch>& others) {
    // The id is not set here; a caller that edits a stored batch puts it in afterwards.
    RingBatch batch;
    batch.collection_id = collection_id;
    const auto year = whole(input.year);
    if (!year || *year < FIRST_YEAR || *year > LAST_YEAR) {
        throw ValidationError("Ano: indica um ano entre 2000 e 2100.");
    }
    batch.year = static_cast<int>(*year);
    if (!validation::trimmed(input.diameter_mm).empty()) {
        const auto diameter = millimetres(input.diameter_mm);
        if (!diameter || *diameter <= 0.0 || *diameter > 30.0) {
            throw ValidationError("Diâmetro: indica os milímetros da anilha (por exemplo 2,7).");
        }
        batch.diameter_mm = *diameter;
    }
    batch.prefix = std::string(validation::trimmed(input.prefix));
    // Tested on the key, not the trimmed text, so a prefix made only of blanks is refused too. An
    // empty key would make any ring of digits alone a candidate for the batch.
    if (ring_key(batch.prefix).empty()) {
        throw ValidationError(
            "Texto antes do número: indica o que a anilha traz antes do número (por exemplo FOP "
            "4R27 26).");
    }
    validation::check_text(batch.prefix, "O texto antes do número", validation::SHORT_TEXT_MAX);
    const auto first = whole(input.first_number);
    const auto last = whole(input.last_number);
    if (!first || !last || *first < 0 || *last < *first) {
        throw ValidationError(
            "Números: indica o primeiro e o último número do lote, o último não inferior ao "
            "primeiro.");
    }
    // The batch holds last - first + 1 rings, so 1 to 100000 passes and 1 to 100001 does not.
    // Neither number is negative at this point, so the subtraction cannot overflow. The limit also
    // bounds the loops of usage_of and free_rings.
    if (*last - *first >= MAX_BATCH_RINGS) {
        throw ValidationError("Números: um lote tem no máximo 100000 anilhas.");
    }
    batch.first_number = *first;
    batch.last_number = *last;
    batch.colour = std::string(validation::trimmed(input.colour));
    batch.supplier = std::string(validation::trimmed(input.supplier));
    validation::check_text(batch.colour, "A cor", validation::SHORT_TEXT_MAX);
    validation::check_text(batch.supplier, "O fornecedor", validation::SHORT_TEXT_MAX);
    const std::string_view bought = validation::trimmed(input.bought_on);
    if (!bought.empty()) {
        const auto day = Day::read(bought);
        if (!day) {
            throw ValidationError("Data de compra: indica a data no formato AAAA-MM-DD.");
        }
        batch.bought_on = day->iso();
    }
    // Comes last, when the prefix and range it compares are complete; the first batch that
    // collides is the one named.
    for (const auto& other : others) {
        if (batches_overlap(batch, other)) {
            throw ValidationError(
                "Este lote sobrepõe-se ao lote " + ring_text(other, other.first_number) + " a " +
                std::to_string(other.last_number) + " de " + std::to_string(other.year) + ".");
        }
    }
    return batch;
}

}  // namespace plumaris::season
