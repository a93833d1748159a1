#pragma once

#include <string>
#include <vector>

// The fixed vocabulary of the demo aviary: species as a Portuguese breeder keeps
// them, with their incubation, clutch sizes, colour mutations and prices.
namespace plumaris::demo {

struct SpeciesProfile {
    std::string collection_name;  // the species tab
    std::string scientific_name;  // the birds' species field
    std::string cites_name;       // empty for species outside the CITES lists
    int incubation_days;
    int min_eggs;
    int max_eggs;
    int egg_interval_days;  // days between two eggs of one clutch
    double purchase_price_min;
    double purchase_price_max;
    double sale_price_min;
    double sale_price_max;
    std::vector<std::string> mutations;
};

const std::vector<SpeciesProfile>& species_profiles();
const std::vector<std::string>& male_names();
const std::vector<std::string>& female_names();
// Breeder codes of the clubs the founders were bought from.
const std::vector<std::string>& breeder_codes();
const std::vector<std::string>& pair_notes();
const std::vector<std::string>& clutch_notes();
const std::vector<std::string>& exhibitions();

}  // namespace plumaris::demo
