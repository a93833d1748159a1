#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// What a breeder knows of a bird's colour genes: for each mutation of its species
// that concerns it, whether the bird shows it, carries it hidden, or may carry it
// with some probability. A mutation not listed is one the bird neither shows nor
// carries.
namespace plumaris::genetics {

// Cocks are ZZ, hens ZW. A bird whose sex is not known yet is checked as a cock
// would be (it may carry a sex-linked mutation) and is young of either sex with
// equal chances.
enum class Sex { male, female, unknown };

// The register's sex codes: "M", "F", anything else (the default "U") unknown.
Sex sex_from_code(std::string_view code);

enum class Status {
    visual,            // "visual": the bird shows it
    carrier,           // "portador": known to carry it hidden
    possible_carrier,  // "possível portador": carries it with `probability`
};

std::string_view status_text(Status status);  // "visual", "portador", "possível portador"

// How many copies of a dominant mutation a visual bird has: "factor simples" or
// "factor duplo". A recessive one is always single here.
enum class Factor { single, double_ };

std::string_view factor_text(Factor factor);  // "factor simples", "factor duplo"

struct MutationState {
    std::string mutation;  // its name or one of its other names in the catalogue
    Status status = Status::visual;
    // For a visual dominant. Where the breeder cannot tell, single is the usual
    // reading: a bird of two factors is the rarer one.
    Factor factor = Factor::single;
    double probability = 1;  // a possible carrier's chance, strictly between 0 and 1
};

struct Genotype {
    std::vector<MutationState> states = {};
    // For a cock, the sex-linked mutations he carries or shows on one and the same
    // Z chromosome, when the breeder knows it (a son of a lacewing hen has canela
    // and lutino on his mother's Z); the others he carries lie on the other Z.
    // Empty when the phase is unknown, for which the calculator gives the young of
    // each phase. Only a cock has it.
    std::vector<std::string> same_z = {};
};

// A genotype that cannot be: the message is one Portuguese sentence.
class GenotypeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* HEN_CANNOT_CARRY_SEX_LINKED =
    "Uma fêmea não pode ser portadora de uma mutação ligada ao sexo.";

}  // namespace plumaris::genetics
