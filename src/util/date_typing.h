#pragma once

#include <string>

// Quick ways of typing a date in a date field, turned into the ISO date the
// field's validation reads. Relative to today's local date (util/clock):
//   "h", "hoje"                today
//   "o", "ontem"               yesterday
//   "-5", "+18"                five days ago, in eighteen days
//   "1/5", "0105"              the 1 May nearest to today, past or future
//                              (the past one when both are as near)
//   "1/5/24", "01052024"       1 May 2024 (a two-digit year is of this century
//                              unless that lies more than 20 years ahead)
// "." and "-" separate day, month and year as "/" does. Blanks around the text
// and the case of the words do not matter. Anything else, a day that does not
// exist (31/2) included, is returned exactly as typed, for the field's own
// validation to judge.
namespace plumaris::date_typing {

std::string expand(const std::string& typed);

}  // namespace plumaris::date_typing
