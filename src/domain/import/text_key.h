#pragma once

#include <string>
#include <string_view>
#include <vector>

// Texts of a breeder's file compared as a person reads them: without regard to
// case or accents, so that "FÊMEA", "Femea" and "fêmea" are one word. Unlike the
// searches' folding (util/text_fold.h), the decomposition here is the
// compatibility one, so the "º" of a header's "Nº" is the letter "o".
namespace plumaris::bird_import {

// The text in compatibility decomposition (NFKD: "º" is "o") without its marks
// and case-folded; bytes that are no UTF-8 read as U+FFFD.
std::string folded(std::string_view text);

// The words of a folded text: runs of letters and digits, everything else a break
// ("Nº da anilha (pai)" gives "no", "da", "anilha", "pai").
std::vector<std::string> folded_words(std::string_view text);

}  // namespace plumaris::bird_import
