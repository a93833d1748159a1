#pragma once

#include <string>
#include <vector>

#include "domain/paper/paper_page.h"
#include "store/repositories/register_repository.h"

namespace plumaris::paper {

inline constexpr int CARDS_PER_PAGE = 4;
// The ruled lines of a card's clutch table, for the breeder to fill by hand.
inline constexpr int CARD_CLUTCH_LINES = 8;

// The cards of a page: left to right, top to bottom, an A4 sheet cut in four.
Rect card_area(int position);

// The cage cards of the species' active pairs, four to an A4 page, in the given
// order: the cage in large type, the pair's number and start date, the male and
// the female with ring and mutation, and a ruled table for the clutches (lay
// date, eggs, hatch date, rings) with dashed lines to cut along.
Document layout_cage_cards(const std::vector<CageCardRow>& pairs, const std::string& species,
                           const std::string& issued_on);

}  // namespace plumaris::paper
