#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/models/season.h"

// The arithmetic of ring batches: which batch a typed ring belongs to, whichever
// way its blanks and letters were typed, the rings a batch still has free, and
// the checks of a new batch.
namespace plumaris::season {

// A ring as the batches compare it: without blanks (spaces, tabs, no-break
// spaces), A to Z upper-cased. "fop 4r27 26 012" and "FOP4R2726 12" are one ring
// once the number is read.
std::string ring_key(std::string_view ring);

// The ring's number within the batch, when the ring is one of its rings.
std::optional<std::int64_t> number_in_batch(const RingBatch& batch, std::string_view ring);

// The ring of that number as the program offers it: "FOP 4R27 26 12".
std::string ring_text(const RingBatch& batch, std::int64_t number);

// Two batches that hold a ring in common: the same text before the number and
// ranges that meet.
bool batches_overlap(const RingBatch& a, const RingBatch& b);

// What a batch has used and left, from the rings held by birds and young.
struct BatchUsage {
    RingBatch batch;
    std::int64_t used = 0;
    std::int64_t free = 0;
    std::optional<std::int64_t> next_free;
};
BatchUsage usage_of(const RingBatch& batch, const std::vector<std::string>& rings_in_use);

// The first `count` free rings of the batches, in the order given, each batch's
// from its first number up.
std::vector<std::string> free_rings(const std::vector<RingBatch>& batches,
                                    const std::vector<std::string>& rings_in_use,
                                    std::size_t count);

// The batch form's fields as typed.
struct RingBatchInput {
    std::string year;
    std::string diameter_mm;  // "2,7" or "2.7", or empty
    std::string prefix;
    std::string first_number;
    std::string last_number;
    std::string colour;
    std::string supplier;
    std::string bought_on;
};

// The batch the input describes, checked; raises ValidationError with the
// field's message. `others`: the species' batches it must not overlap (the batch
// being edited left out).
RingBatch checked_batch(const RingBatchInput& input, std::int64_t collection_id,
                        const std::vector<RingBatch>& others);

}  // namespace plumaris::season
