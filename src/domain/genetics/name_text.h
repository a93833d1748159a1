#pragma once

#include <string>
#include <string_view>
#include <vector>

// Small text helpers of the genetics library, which links nothing of the program.
namespace plumaris::genetics {

// Without the blanks (spaces, tabs, no-break spaces) around it.
std::string trim(std::string_view text);

bool is_utf8(std::string_view text);

// A name between Portuguese quotation marks: «name».
std::string guillemets(std::string_view name);

// "a", "a e b", "a, b e c".
std::string join_names(const std::vector<std::string>& names);

// A probability as a Portuguese percentage: "50%", "66,7%", "12,5%"; below 0,1 %
// (but not nothing) "< 0,1%", above 99,9 % (but not certain) "> 99,9%".
std::string percent_text(double probability);

}  // namespace plumaris::genetics
