#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The colour mutations known for one species: what each is called, the locus it
// sits on and how it is inherited. The shipped catalogues are read from files
// (catalogue_file.h); a breeder's own mutation is added to the same value, so the
// calculator never asks where an entry came from.
namespace plumaris::genetics {

enum class Mode {
    autosomal_recessive,
    autosomal_dominant,    // one or two factors, both visible
    incomplete_dominant,   // one and two factors look different
    sex_linked_recessive,  // on the Z chromosome: cocks ZZ, hens ZW
};

inline bool is_sex_linked(Mode mode) {
    return mode == Mode::sex_linked_recessive;
}
inline bool is_dominant(Mode mode) {
    return mode == Mode::autosomal_dominant || mode == Mode::incomplete_dominant;
}

// As the catalogue files write it: "recessiva autossómica", "dominante autossómica",
// "dominante incompleta", "recessiva ligada ao sexo".
std::string_view mode_text(Mode mode);
std::optional<Mode> mode_from_text(std::string_view text);

// The name of the wild allele in a dominance series and of a bird that shows no
// mutation.
inline constexpr const char* NORMAL = "normal";

struct Mutation {
    std::string name;                      // the Portuguese name, unique in the catalogue
    std::vector<std::string> other_names;  // the names breeders also use
    std::string locus;
    Mode mode = Mode::autosomal_recessive;
    // An incomplete dominant's looks with one and with two factors ("jade",
    // "oliva"); empty where breeders say "factor simples" / "factor duplo".
    std::string single_factor_name = {};
    std::string double_factor_name = {};
    // Two factors kill the embryo (the canary's dominant white).
    bool double_factor_lethal = false;
    bool added_by_breeder = false;
    int source_line = 0;  // where a catalogue file defines it; 0 otherwise
};

// The alleles of one locus from the most dominant to the most recessive, the wild
// allele written NORMAL; alleles in one group are codominant (both show).
struct DominanceSeries {
    std::string locus;
    std::vector<std::vector<std::string>> ranks;
    int source_line = 0;
};

// The look of two codominant alleles of one locus together, named on its own
// ("asa cinza de corpo intenso" for greywing with clearwing).
struct Compound {
    std::string name;
    std::string first;
    std::string second;
    int source_line = 0;
};

// The name breeders give a bird that shows all these mutations ("isabel" for
// canela with ágata); it replaces their names in what is shown.
struct Combination {
    std::string name;
    std::vector<std::string> members;
    int source_line = 0;
};

struct Catalogue {
    std::string species;  // the scientific name ("Melopsittacus undulatus")
    std::string common_name;
    std::vector<std::string> sources;
    std::vector<Mutation> mutations;  // in the order names are shown
    std::vector<DominanceSeries> series;
    std::vector<Compound> compounds;
    std::vector<Combination> combinations;
};

// A catalogue that cannot be used. `line` is the line of its file the fault is on
// (0 when not known); the message already names the file and the line.
class CatalogueError : public std::runtime_error {
  public:
    explicit CatalogueError(const std::string& message, int line = 0)
        : std::runtime_error(message), line_(line) {}
    int line() const { return line_; }

  private:
    int line_;
};

// Refuses an inconsistent catalogue with a Portuguese sentence (CatalogueError
// carrying the line of the entry at fault): names repeated, a locus mixing
// sex-linked and autosomal mutations, a locus of several alleles without a series
// that orders them all, a recessive allele above normal, an unknown name in a
// series, compound or combination.
void check_catalogue(const Catalogue& catalogue);

// The index of the mutation with this name or one of its other names, compared
// without regard to case; none when unknown.
std::optional<std::size_t> find_mutation(const Catalogue& catalogue, std::string_view name);

// Adds a breeder's own mutation (name, locus, mode, other names). On a locus that
// already holds alleles it goes below the others when recessive and above them
// when dominant. Refused, with the catalogue left as it was, when the result is
// inconsistent (a name already in use, a dominant on a sex-linked locus...).
void add_mutation(Catalogue& catalogue, Mutation mutation);

// Changes how a mutation is inherited (sources disagree on some, such as the
// cockatiel's yellowcheek). Refused where the mutation shares its locus with
// others and the new mode does not fit their series.
void set_mode(Catalogue& catalogue, std::string_view mutation, Mode mode);

// Lower case for comparing names: ASCII and the Latin-1 letters of Portuguese.
std::string fold_name(std::string_view text);

}  // namespace plumaris::genetics
