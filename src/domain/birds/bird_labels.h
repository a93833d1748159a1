#pragma once

#include <string>
#include <string_view>

#include "store/models/clutch.h"
#include "store/models/pair.h"

// How a bird or a pair is named wherever the program labels one. A bird without
// a name (a bird entered by hand: the bird form has no name field) goes by its
// ring, so no label reads "1 -  ×" or "( × )".
namespace plumaris::labels {

// The bird's name, else its ring, else `fallback` (spaces alone count as none).
std::string bird_name(std::string_view name, std::string_view ring,
                      std::string_view fallback = "—");

// The name with the ring after it between `open` and `close` ("Leão (PT-1)",
// "Leão [PT-1]"); a bird without a name reads as its ring alone, one without a
// ring as its name, one with neither as `fallback`.
std::string name_and_ring(std::string_view name, std::string_view ring, std::string_view open,
                          std::string_view close, std::string_view fallback = "—");

// "{male} × {female}", each by bird_name.
std::string pair_name(const Pair& pair);
std::string pair_name(const Clutch& clutch);

}  // namespace plumaris::labels
