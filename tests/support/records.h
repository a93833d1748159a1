#pragma once

#include <cstdint>
#include <string>

#include "domain/birds/bird_data.h"
#include "domain/finance/entry_input.h"
#include "domain/pairs/pair_input.h"

// Small records as the forms hand them to the services.
namespace plumaris::testing {

BirdData bird_data(const std::string& name, const std::string& sex = "U",
                   const std::string& ring = "");
PairInput pair_input(std::int64_t male, std::int64_t female,
                     const std::string& start = "2024-01-01", const std::string& cage = "");
// A finance movement as the finance form gives it, dated in entry_date.
EntryInput entry(const std::string& date, const std::string& category, const std::string& amount,
                 const std::string& description = "");

}  // namespace plumaris::testing
