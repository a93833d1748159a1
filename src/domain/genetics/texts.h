#pragma once

#include <string>
#include <utility>
#include <vector>

#include "domain/genetics/model.h"

// How breeders write a bird's colour: what it shows ("opalino canela"), then what
// it carries after "/" ("canela / portador de lutino", short "canela/lutino") and
// what it may carry after "//" ("normal / possível portador de azul (50%)", short
// "normal//azul"). Internal to the library.
namespace plumaris::genetics::detail {

// The names of what a bird shows, in catalogue order: two codominant alleles by
// their compound's name, all the members of a combination by its name ("isabel"),
// a dominant with its factor ("spangle factor duplo", short "spangle FD").
std::vector<std::string> shown_names(const Model& model, const std::vector<Shown>& shown,
                                     bool short_form);

// The shown names joined, or "normal".
std::string look_text(const std::vector<std::string>& shown_names);
std::string look_text(const Model& model, const std::vector<Shown>& shown, bool short_form);

// The look followed by the mutations carried for certain and those carried with
// a chance.
std::string genotype_text(const std::string& look, const std::vector<std::string>& carried,
                          const std::vector<std::pair<std::string, double>>& possible,
                          bool short_form);

// One mutation's name with a factor, as shown_names writes it.
std::string factor_name(const Mutation& mutation, Factor factor, bool short_form);

}  // namespace plumaris::genetics::detail
