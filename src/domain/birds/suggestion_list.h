#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The species suggestions of the bird form: the names read from the program's
// list of scientific names and the ones that match what is typed, compared
// without regard to case by full Unicode case folding.
namespace plumaris::birds {

inline constexpr const char* SPECIES_LIST_FILE = "lista_nomes_cientificos_corrigida.txt";
inline constexpr std::size_t MAX_SUGGESTIONS = 8;

// The text with full Unicode case folding ("Straße" -> "strasse"). Bytes that are
// not valid UTF-8 are kept as they are.
std::string fold_case(std::string_view text);

// Trimmed of Unicode white space, then case-folded.
std::string normalize_suggestion(std::string_view text);

// Suggestions with their normalised forms computed once, for matching on every key.
class SuggestionList {
  public:
    SuggestionList() = default;
    // Empty suggestions are dropped.
    explicit SuggestionList(std::vector<std::string> values);

    const std::vector<std::string>& values() const { return values_; }
    bool empty() const { return values_.empty(); }

    // With nothing typed, the first `limit` suggestions. Otherwise those equal to
    // the typed text, then those that start with it, then those that contain it
    // further on, each group in list order, the first `limit` of them together.
    std::vector<std::string> matches(std::string_view typed,
                                     std::size_t limit = MAX_SUGGESTIONS) const;

  private:
    std::vector<std::string> values_;
    std::vector<std::string> normalised_;
};

// The lines of a list file: trimmed, without empty lines, each name once (the
// first of those equal after case folding), in the file's order.
std::vector<std::string> suggestion_lines(std::string_view text);

// The names of the first of the files that exists and reads as UTF-8 text; none
// without such a file.
std::vector<std::string> load_suggestions(const std::vector<std::filesystem::path>& candidates);

// The list in assets/templates of the program directory, else in the program
// directory itself; read again on every call.
std::vector<std::string> load_species_suggestions();

}  // namespace plumaris::birds
