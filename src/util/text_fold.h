#pragma once

#include <string>
#include <string_view>

// How the program's searches compare texts: without regard to case or to
// accents, so that "leao", "LEÃO" and "Leão" are one text and "agata" finds
// "Ágata ópalo". Used by every search of the lists, the global search, the ring
// searches and the finance duplicate check, in C++ and, through the SQL
// functions of store/search_functions.h, in the database.
namespace plumaris::text_fold {

// The text with Unicode's full case folding (ICU's default folding: "ß" becomes
// "ss"), then without the marks that canonical decomposition takes off its
// letters ("á" -> "a", "ç" -> "c"), recomposed. A letter that carries no mark
// in its decomposition keeps its form ("ø", "ł"). Bytes that are no UTF-8 read
// as U+FFFD. ASCII text only has A to Z lower-cased.
std::string fold(std::string_view text);

// The same, written into `out` (its earlier content replaced), so that a caller
// folding many texts reuses one buffer.
void fold_into(std::string_view text, std::string& out);

// True when the text is ASCII, which folding changes at most by lower-casing A
// to Z: a comparison that ignores the case of A to Z needs no folded copy.
bool is_ascii(std::string_view text);

}  // namespace plumaris::text_fold
