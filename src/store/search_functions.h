#pragma once

struct sqlite3;

// The SQL functions through which the database compares texts as the
// program's searches do (util/text_fold.h), installed on every connection:
//   search_fold(text)                     the text folded; NULL stays NULL
//   search_like(pattern, text, text...)   1 when one of the texts, folded,
//                                         matches the folded pattern as LIKE
//                                         matches ("%" and "_" are wildcards,
//                                         no escape character); NULL texts as
//                                         empty ones; else 0
// Both are deterministic, so a call on a constant (a bound parameter) is worked
// out once per statement.
namespace plumaris::search_functions {

// Raises std::runtime_error when SQLite refuses them.
void install(sqlite3* connection);

}  // namespace plumaris::search_functions
