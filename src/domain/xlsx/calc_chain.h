#pragma once

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace plumaris::xlsx {

// Removes the calculation-chain entries of these cells of the sheet with this
// id. Returns whether entries remain (a chain without any must be dropped).
bool remove_from_calc_chain(pugi::xml_document& chain, const std::string& sheet_id,
                            const std::vector<std::string>& references);

}  // namespace plumaris::xlsx
