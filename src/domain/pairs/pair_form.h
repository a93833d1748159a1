#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "domain/pairs/pair_input.h"
#include "store/models/bird.h"

// What the pair form does with its values, away from its widgets: the labels of
// its bird choices and the checks of a save.
namespace plumaris::pair_form {

// "{id} - {name} ({ring})"; a bird without a name reads "{id} - {ring}", one
// without a ring "{id} - {name}". A bird already in another active pair says so
// at the end: " • já no casal #4".
std::string bird_choice_label(const Bird& bird, std::optional<std::int64_t> active_pair = {});

// The integer before the first " - " of a choice label; nothing for an empty
// label or one that does not start with an integer.
std::optional<std::int64_t> choice_id(const std::string& label);

// The typed pair with its dates normalised, after checking that the end does not
// come before the start; raises a ValidationError otherwise. The birds are not
// checked here: the pair service names a missing one.
PairInput validate(const PairInput& typed);

}  // namespace plumaris::pair_form
