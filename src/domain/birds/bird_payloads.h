#pragma once

#include "domain/birds/bird_data.h"
#include "store/models/bird.h"

// The bird data maps the birds screens build from a stored bird.
namespace plumaris::birds {

// The stored bird as a complete data map, without parent ids, for a quick action
// (sale, death) to change a field or two of: prices as plain decimal text.
BirdData quick_action_payload(const Bird& bird);

// What the edit form opens with: every field but the name, prices with two decimals.
BirdData form_initial_values(const Bird& bird);

}  // namespace plumaris::birds
