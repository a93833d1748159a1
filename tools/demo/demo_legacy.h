#pragma once

#include <SQLiteCpp/Database.h>

// The demo aviary as another program would have kept the same register: blank
// texts where this program stores nothing, the statuses of older versions, and
// money spread over twenty years rather than the few the aviary has lived.
namespace plumaris::demo {

// Rewrites the aviary on the connection, in place, with the three steps below;
// `this_year` is the last year the money is spread over.
void rewrite_as_legacy_register(SQLite::Database& connection, int this_year);

// Every text this program leaves null becomes the empty text (but the birds'
// rings, which are unique): it changes no figure.
void blank_unset_texts(SQLite::Database& connection);
// The statuses of older versions: "active" and "sold" for the birds, the eggs'
// statuses in small letters.
void use_legacy_statuses(SQLite::Database& connection);
// Each entry keeps its month and day and takes one of the twenty years up to
// `this_year`, by its id.
void spread_money_over_years(SQLite::Database& connection, int this_year);

}  // namespace plumaris::demo
